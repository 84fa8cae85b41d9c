/*
 * Calls the form's drawing and frame methods directly and checks the pixels they leave. Each test
 * begins with a started form and a surface cleared to colour 0, which the readers take for
 * background; it then sets the form's fields, draws, and reads rows back as text, runs or picture
 * names. Tables of cases carry the boundary values, and only the extra-life frame tests enter a
 * stage first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/tests/shell_harness.h"

namespace felohop {
namespace {

using testing::ReadCells;
using testing::RowRuns;
using testing::TRun;
using testing::TShellHarness;

// The leading :: is needed: inside felohop, testing alone names the harness's namespace.
// GoogleTest builds a new fixture for each test, so a changed Score or Stage does not reach the
// next one.
class ShellHud : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    Surface().Fill(0);
  }
  TSurface& Surface() { return h.Display.Surface(); }
  // The digits drawn in `cells` cells of "number" from x on row 2.
  std::string Digits(int x, int cells) {
    return ReadCells(Surface(), x, 2, cells, 12, "number", '0');
  }

  TShellHarness h;
};

struct TNumberCase {
  int32_t Value;
  int Digits;
  int X;             // where reading starts
  std::string Read;  // one character per 12-pixel cell, '.' where nothing is drawn
};

class ShellNumber : public ShellHud, public ::testing::WithParamInterface<TNumberCase> {};

TEST_P(ShellNumber, DrawsRightAlignedDigitsOnly) {
  const TNumberCase& c = GetParam();
  // Right alignment holds only while the text fits: 0 in 8 cells lands at 110 + 7 * 12 = 194, but
  // nine digits in 8 cells start at 110 and run on to the right.
  h.Form->DrawNumber(110, 2, c.Value, c.Digits, "number");
  EXPECT_EQ(Digits(c.X, static_cast<int>(c.Read.size())), c.Read);
  // Nothing left of the field or beyond the text.
  EXPECT_EQ(Surface().Row(2)[109], 0);
  EXPECT_EQ(Surface().Row(2)[c.X + 12 * static_cast<int>(c.Read.size())], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, ShellNumber,
    ::testing::Values(TNumberCase{1234, 8, 110, "....1234"},  // "1234" begins at x 158
                      TNumberCase{0, 8, 194, "0"},
                      TNumberCase{123456789, 8, 110, "123456789"},  // runs to x 218
                      TNumberCase{-5000, 8, 110, "....5000"},       // the minus takes a blank cell
                      TNumberCase{-7, 1, 110, ".7"},                // "-7" is two cells
                      TNumberCase{12, 1, 110, "12"}, TNumberCase{5, 3, 110, "..5"}));

TEST_F(ShellHud, StatusLineLayout) {
  TMainForm& f = *h.Form;
  // Neither score has two equal digits side by side, because RowRuns would merge them into one
  // run.
  f.Score = 1234;
  f.TimeLeft = -3;  // never shown below 0
  f.Lives = 3;
  f.HiScore = 98765;
  f.NextLifeScore = 100000;
  f.DrawHud();
  const std::vector<TRun> expected = {
      {50, 110, "score", 0},    {158, 170, "number", 1}, {170, 182, "number", 2},
      {182, 194, "number", 3},  {194, 206, "number", 4}, {230, 268, "time", 0},
      {294, 306, "number", 0},  {330, 362, "remain", 0}, {370, 382, "number", 3},
      {414, 494, "hiscore", 0}, {530, 542, "number", 9}, {542, 554, "number", 8},
      {554, 566, "number", 7},  {566, 578, "number", 6}, {578, 590, "number", 5}};
  EXPECT_EQ(RowRuns(Surface(), 2, 0, 640), expected);
  // The line is 18 pixels high from y 2.
  EXPECT_EQ(RowRuns(Surface(), 19, 0, 640), expected);
  // Rows 20 and 1 are the first outside the line, below and above, so its height is pinned from
  // both sides.
  EXPECT_TRUE(RowRuns(Surface(), 20, 0, 640).empty());
  EXPECT_TRUE(RowRuns(Surface(), 1, 0, 640).empty());
}

TEST_F(ShellHud, TenLivesTakeTwoCells) {
  h.Form->Lives = 10;
  h.Form->DrawHud();
  // The count starts at a fixed x and grows to the right: the 1 stands at 370 and the 0 at 382.
  EXPECT_EQ(Digits(370, 2), "10");
}

struct TExtraLifeCase {
  int32_t Score;
  int32_t NextLifeScore;
  int32_t LivesAfter;
  int32_t NextLifeAfter;
  int OneUpSounds;
};

class ShellExtraLife : public ShellHud, public ::testing::WithParamInterface<TExtraLifeCase> {};

TEST_P(ShellExtraLife, GivenOnceAboveTheMark) {
  const TExtraLifeCase& c = GetParam();
  TMainForm& f = *h.Form;
  f.Lives = 3;
  f.Score = c.Score;
  f.NextLifeScore = c.NextLifeScore;
  f.TickLog.Clear();
  for (int frame = 0; frame < 2; ++frame) {  // a second frame gives nothing more
    f.AwardExtraLife();
    f.DrawHud();
  }
  EXPECT_EQ(f.Lives, c.LivesAfter);
  EXPECT_EQ(f.NextLifeScore, c.NextLifeAfter);
  EXPECT_EQ(f.TickLog.Sounds, std::vector<std::string>(c.OneUpSounds, "1up"));
  // The frame that gives the life already shows it.
  EXPECT_EQ(Digits(370, 1), std::to_string(c.LivesAfter));
}

// The mark must be exceeded, not just reached: 100000 against 100000 gives nothing, 100001 gives a
// life. A score of 250000 still gives a single life, and the mark then becomes 0, which turns the
// award off however high the score is.
INSTANTIATE_TEST_SUITE_P(Shell, ShellExtraLife,
                         ::testing::Values(TExtraLifeCase{100000, 100000, 3, 100000, 0},
                                           TExtraLifeCase{100001, 100000, 4, 0, 1},
                                           TExtraLifeCase{250000, 100000, 4, 0, 1},
                                           TExtraLifeCase{250000, 0, 3, 0, 0}));

// Every frame that shows the status line gives the life, before the line
// is drawn.
class ShellExtraLifeFrames : public ShellHud,
                             public ::testing::WithParamInterface<void (TMainForm::*)()> {};

TEST_P(ShellExtraLifeFrames, GiveTheLifeTheyShow) {
  TMainForm& f = *h.Form;
  h.StartGame();
  // Set after StartGame, so that the frame method starts from exactly these values whatever the
  // two ticks did.
  f.Lives = 3;
  f.Score = 100001;
  f.NextLifeScore = 100000;
  f.TickLog.Clear();
  (f.*GetParam())();
  EXPECT_EQ(f.Lives, 4);
  EXPECT_EQ(f.NextLifeScore, 0);
  EXPECT_EQ(std::count(f.TickLog.Sounds.begin(), f.TickLog.Sounds.end(), "1up"), 1);
  EXPECT_EQ(Digits(370, 1), "4");
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellExtraLifeFrames,
                         ::testing::Values(&TMainForm::PlayFrame, &TMainForm::ClearFrame,
                                           &TMainForm::GameOverFrame));

TEST_F(ShellHud, AsciiTextUsesFixedCellsAndSkipsCharactersWithoutAGlyph) {
  // The literal is split because \x7fB would be read as one hexadecimal escape. The space is drawn
  // as pattern 0, so it reads back as ' ' and not as '.'.
  h.Form->DrawAsciiText(100, 50,
                        "A1 -a_Z\x7f"
                        "B");
  // 'a' (97) and DEL (127) lie beyond the font: their cells stay empty.
  EXPECT_EQ(ReadCells(Surface(), 100, 50, 9, 24, "ascii", ' '), "A1 -._Z.B");
  // ReadCells also gives '.' for a pixel of another picture; colour 0 shows that the cell of 'a'
  // was left untouched there.
  EXPECT_EQ(Surface().Row(50)[100 + 24 * 4], 0);
  // Cells are 24 x 40.
  EXPECT_EQ(Surface().Row(89)[100], Surface().Row(50)[100]);
  EXPECT_EQ(Surface().Row(90)[100], 0);
}

struct TBackgroundCase {
  int32_t Stage;
  std::string Picture;
};

class ShellBackground : public ShellHud, public ::testing::WithParamInterface<TBackgroundCase> {};

TEST_P(ShellBackground, RepeatsTheTwentyStageTable) {
  h.Form->Stage = GetParam().Stage;
  h.Form->DrawBackground();
  // Two opposite corners and the centre must show the same picture, so one that stops short of 640
  // x 480 fails.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{639, 479}, std::pair{320, 240}}) {
    EXPECT_EQ(testing::WhatIsDrawn(Surface().Row(y)[x]).Picture, GetParam().Picture);
  }
}

// Several cases sit where the picture changes, such as 9 to 10 and 13 to 14. Stages 21, 30 and 40
// repeat 1, 10 and 20; 40 checks that a multiple of 20 takes the last entry of the table, not the
// first.
INSTANTIATE_TEST_SUITE_P(Shell, ShellBackground,
                         ::testing::Values(TBackgroundCase{1, "bg1"}, TBackgroundCase{3, "bg1"},
                                           TBackgroundCase{4, "bg2"}, TBackgroundCase{7, "bg3"},
                                           TBackgroundCase{9, "bg3"}, TBackgroundCase{10, "bg5"},
                                           TBackgroundCase{13, "bg5"}, TBackgroundCase{14, "bg6"},
                                           TBackgroundCase{17, "bg7"}, TBackgroundCase{19, "bg7"},
                                           TBackgroundCase{20, "bg4"}, TBackgroundCase{21, "bg1"},
                                           TBackgroundCase{30, "bg5"}, TBackgroundCase{40, "bg4"}));

}  // namespace
}  // namespace felohop

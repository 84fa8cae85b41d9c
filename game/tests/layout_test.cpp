/*
 * Checks the balloon layouts, the stages built from them and the validation that refuses broken
 * tables. The tables end with a record whose path or list number is -1, and the counting loops
 * here stop at it. LayoutForStage takes a stage and not a layout number, so the tests go through
 * the stage that plays a layout. The built stages are examined through the main form, which
 * receives the balloons, the paths, the time and the cloud settings from BuildStage.
 * ValidateLayout reports by text, where an empty string means that the tables passed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/fhRound.h"
#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

// Expected totals for one layout, written down separately from the tables so that an accidental
// edit there is caught. The colours must add up to Balloons, as in layout 1 with 14 + 14 + 14 + 0
// = 42.
struct TLayoutRow {
  int Layout;
  int Balloons;
  std::array<int, 4> Colours;  // blue, green, purple, red
  int Lists;                   // path numbers the balloons use
  int Waypoints;               // records of the waypoint table, its end left out
};

class LayoutRows : public ::testing::TestWithParam<TLayoutRow> {};

// The stage that first plays a layout.
int StageOfLayout(int layout) {
  // Searches backwards because stages play the layouts in another order: layout 2, for example,
  // first comes up in stage 17. The result is -1 if none of the first twenty stages plays the
  // layout.
  for (int stage = 1; stage <= 20; ++stage)
    if (LayoutNumberForStage(stage) == layout) return stage;
  return -1;
}

TEST_P(LayoutRows, MatchesItsCounts) {
  const TLayoutRow& row = GetParam();
  const TLayout& layout = LayoutForStage(StageOfLayout(row.Layout));
  std::array<int, 4> colours{};
  std::set<int> lists;
  int balloons = 0;
  for (const TBalloonRec& b : layout.Balloons) {
    // The end record is not a balloon and must not reach the counts below.
    if (b.Path == -1) break;
    ++balloons;
    // The checked access throws on a colour outside 0 to 3, so a bad table fails the test instead
    // of writing past the array.
    ++colours.at(b.Color);
    // A set, so each path counts once however many balloons use it. Paths no balloon uses are left
    // out: layout 1 has waypoints for lists 0 to 3, but its balloons use just three of them.
    lists.insert(b.Path);
  }
  int waypoints = 0;
  for (const TWaypointRec& w : layout.Waypoints) {
    if (w.List == -1) break;
    ++waypoints;
  }
  EXPECT_EQ(balloons, row.Balloons);
  EXPECT_EQ(colours, row.Colours);
  EXPECT_EQ(static_cast<int>(lists.size()), row.Lists);
  EXPECT_EQ(waypoints, row.Waypoints);
  EXPECT_EQ(ValidateLayout(layout), "");
}

INSTANTIATE_TEST_SUITE_P(
    All, LayoutRows,
    ::testing::Values(
        TLayoutRow{1, 42, {14, 14, 14, 0}, 3, 8}, TLayoutRow{2, 90, {38, 30, 22, 0}, 3, 15},
        TLayoutRow{3, 64, {20, 20, 12, 12}, 4, 20}, TLayoutRow{4, 48, {12, 12, 12, 12}, 4, 20},
        TLayoutRow{5, 102, {34, 34, 17, 17}, 6, 24}, TLayoutRow{6, 56, {15, 17, 11, 13}, 2, 18},
        TLayoutRow{7, 68, {17, 17, 17, 17}, 4, 16}, TLayoutRow{8, 61, {17, 12, 12, 20}, 4, 22},
        TLayoutRow{9, 52, {15, 15, 11, 11}, 2, 10}, TLayoutRow{10, 56, {17, 17, 11, 11}, 2, 14},
        TLayoutRow{11, 44, {13, 13, 9, 9}, 3, 12}, TLayoutRow{12, 48, {16, 16, 16, 0}, 3, 12},
        TLayoutRow{13, 40, {12, 8, 12, 8}, 2, 14}, TLayoutRow{14, 46, {15, 15, 8, 8}, 2, 11},
        TLayoutRow{15, 70, {15, 20, 20, 15}, 4, 22}, TLayoutRow{16, 41, {14, 14, 0, 13}, 3, 1},
        TLayoutRow{17, 38, {0, 0, 21, 17}, 4, 1}, TLayoutRow{18, 36, {20, 0, 0, 16}, 7, 1},
        TLayoutRow{19, 63, {0, 23, 24, 16}, 3, 16}, TLayoutRow{20, 114, {42, 34, 19, 19}, 4, 26}),
    [](const auto& p) { return "Layout" + std::to_string(p.param.Layout); });

// Comparing with the empty string makes a failure print the validator's own message.
TEST(Layouts, AllTwentyPassValidation) { EXPECT_EQ(ValidateLayouts(), ""); }

// Pins down layout 1 record by record. Each list is a lane of two waypoints, a start with a
// velocity and an end with velocity zero.
TEST(Layouts, FirstLayoutIsTheThreeScrollingRows) {
  const TLayout& layout = LayoutForStage(1);
  const std::vector<TWaypointRec> expected = {
      {0, -39, 118, 1, 0}, {0, -38, 118, 0, 0}, {1, -39, 118, 1, 0}, {1, 687, 118, 0, 0},
      {2, 644, 70, -1, 0}, {2, -82, 70, 0, 0},  {3, -39, 27, 1, 0},  {3, 687, 27, 0, 0}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const TWaypointRec& w = layout.Waypoints[i];
    EXPECT_EQ(w.List, expected[i].List) << i;
    EXPECT_EQ(w.X, expected[i].X) << i;
    EXPECT_EQ(w.Y, expected[i].Y) << i;
    EXPECT_EQ(w.VX, expected[i].VX) << i;
    EXPECT_EQ(w.VY, expected[i].VY) << i;
  }
  // Directly after the eight waypoints comes the end of the table.
  EXPECT_EQ(layout.Waypoints[8].List, -1);
  // The balloons are stored in blocks of fourteen by colour, so 0, 14 and 28 begin the rows.
  // Neighbours are 52 pixels apart, which takes the blue row from -39 to 637. The green row runs
  // the other way, from 644 down to -32.
  for (int i = 0; i < 14; ++i) {
    const TBalloonRec& blue = layout.Balloons[i];
    const TBalloonRec& green = layout.Balloons[14 + i];
    const TBalloonRec& purple = layout.Balloons[28 + i];
    EXPECT_EQ(blue.Path, 1);
    EXPECT_EQ(blue.Color, 0);
    EXPECT_EQ(blue.X, -39 + 52 * i);
    EXPECT_EQ(blue.Y, 118);
    EXPECT_EQ(blue.VX, 1);
    EXPECT_EQ(green.Path, 2);
    EXPECT_EQ(green.X, 644 - 52 * i);
    EXPECT_EQ(green.Y, 70);
    EXPECT_EQ(green.VX, -1);
    EXPECT_EQ(purple.Path, 3);
    EXPECT_EQ(purple.X, -39 + 52 * i);
    EXPECT_EQ(purple.Y, 27);
    for (const TBalloonRec* b : {&blue, &green, &purple}) {
      EXPECT_EQ(b->VY, 0);
      // Each balloon is already on its lane and heads for waypoint 1, the lane's end.
      EXPECT_EQ(b->Step, 1);
    }
  }
}

TEST(Layouts, SecondLayoutOuterRingIsTheGivenRectangle) {
  // Stage 17 is the one that plays layout 2.
  const TLayout& layout = LayoutForStage(17);
  // The ring runs clockwise round a rectangle 560 wide and 200 high. Its last record, at 11, lies
  // just above the start at 14 and has velocity zero, which sends the balloon back to the first
  // record.
  const std::vector<TWaypointRec> expected = {{0, 20, 14, 1, 0},
                                              {0, 580, 14, 0, 1},
                                              {0, 580, 214, -1, 0},
                                              {0, 20, 214, 0, -1},
                                              {0, 20, 11, 0, 0}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(layout.Waypoints[i].X, expected[i].X);
    EXPECT_EQ(layout.Waypoints[i].Y, expected[i].Y);
    EXPECT_EQ(layout.Waypoints[i].VX, expected[i].VX);
    EXPECT_EQ(layout.Waypoints[i].VY, expected[i].VY);
  }
}

// Every balloon starts heading for a waypoint of its own path at one pixel a
// move, and none ever wanders off: the paths bring every balloon back.
TEST(Layouts, MovingBalloonsStayOnTheirPaths) {
  for (int stage = 1; stage <= 20; ++stage) {
    testing::TField field;
    TMainForm& f = field.F();
    // The form's own stage number is set along with the one given to BuildStage, so the two agree.
    f.Stage = stage;
    BuildStage(f, f.SpriteEngine, stage);
    for (TBalloonSprite* b : f.BalloonList) {
      // The length of the velocity is compared, so slanted paths count as well. Their parts need
      // not be whole numbers, hence the small tolerance.
      EXPECT_TRUE(b->VX == 0 || std::abs(std::hypot(b->VX, b->VY) - 1) < 1e-9) << "stage " << stage;
      EXPECT_GE(b->Step, 0);
      // A still balloon never reads its path, so its Step needs no matching waypoint. For a moving
      // one it has to be a valid index.
      if (b->VX != 0 || b->VY != 0) {
        EXPECT_LT(b->Step, static_cast<int>(f.RoundLists[b->Path].size()));
      }
    }
    // No balloon ever leaves its path: after many moves all still lie inside
    // a frame just around the field.
    field.Move(2000);
    // At one pixel a move, 2000 moves cover a lane like the 726 pixels of layout 1 more than
    // twice, so the jump back to the start is tested too.
    for (TBalloonSprite* b : f.BalloonList) {
      // The sides lie far outside the visible field because lanes begin and end beyond its edges,
      // at -82 for example.
      EXPECT_GT(b->X, -100) << "stage " << stage;
      EXPECT_LT(b->X, 740) << "stage " << stage;
      EXPECT_GT(b->Y, -10) << "stage " << stage;
      EXPECT_LT(b->Y, 330) << "stage " << stage;
    }
  }
}

// What a stage must contain once built. Weights and PowerUps count the balloons carrying such an
// item, not loose items.
struct TStageRow {
  int Stage;
  int Layout;
  int Balloons;
  int Weights;
  int PowerUps;
  int TimeLeft;
  int CloudInterval;
  int CloudMax;
};

class StageRows : public ::testing::TestWithParam<TStageRow> {};

// Only the number of carried items is checked, not which balloons hold them.
TEST_P(StageRows, BuildsTheStage) {
  const TStageRow& row = GetParam();
  testing::TField field;
  TMainForm& f = field.F();
  EXPECT_EQ(LayoutNumberForStage(row.Stage), row.Layout);
  BuildStage(f, f.SpriteEngine, row.Stage);
  ASSERT_EQ(static_cast<int>(f.BalloonList.size()), row.Balloons);
  int weights = 0, powerUps = 0;
  for (TBalloonSprite* b : f.BalloonList) {
    EXPECT_EQ(b->State, TBalloonState::InPlay);
    // The colour number is used directly as the index of the balloon's sheet.
    EXPECT_EQ(b->Sheet, &f.BalloonData[b->Color]);
    if (b->ItemKind == TPowerUp::Weight) ++weights;
    // Weights have their own count, so they are kept out of this one.
    if (b->ItemKind != TPowerUp::None && b->ItemKind != TPowerUp::Weight) ++powerUps;
  }
  EXPECT_EQ(weights, row.Weights);
  EXPECT_EQ(powerUps, row.PowerUps);
  EXPECT_EQ(f.TimeLeft, row.TimeLeft);
  EXPECT_EQ(f.CloudInterval, row.CloudInterval);
  EXPECT_EQ(f.CloudMax, row.CloudMax);
}

// Weights are the stage divided by 3, rounded down and at most 10: stage 20 has 6 and stage 40 has
// 10. Time follows the balloons: the rows with up to 56 get 70, those with 61 to 70 get 80 and
// those with 90 or more get 90. Power-ups fall from 8 to 2 as the stages rise.
INSTANTIATE_TEST_SUITE_P(
    All, StageRows,
    ::testing::Values(TStageRow{1, 1, 42, 0, 8, 70, 15, 1}, TStageRow{2, 9, 52, 0, 8, 70, 15, 1},
                      TStageRow{3, 12, 48, 1, 8, 70, 15, 1}, TStageRow{4, 6, 56, 1, 8, 70, 15, 1},
                      TStageRow{5, 16, 41, 1, 6, 70, 5, 1}, TStageRow{6, 14, 46, 2, 6, 70, 5, 1},
                      TStageRow{7, 7, 68, 2, 6, 80, 5, 1}, TStageRow{8, 10, 56, 2, 6, 70, 5, 1},
                      TStageRow{9, 4, 48, 3, 6, 70, 5, 1}, TStageRow{10, 17, 38, 3, 4, 70, 5, 2},
                      TStageRow{11, 3, 64, 3, 4, 80, 5, 2}, TStageRow{12, 13, 40, 4, 4, 70, 5, 2},
                      TStageRow{13, 8, 61, 4, 4, 80, 5, 2}, TStageRow{14, 11, 44, 4, 4, 70, 5, 2},
                      TStageRow{15, 18, 36, 5, 2, 70, 3, 2}, TStageRow{16, 19, 63, 5, 2, 80, 3, 2},
                      TStageRow{17, 2, 90, 5, 2, 90, 3, 2}, TStageRow{18, 15, 70, 6, 2, 80, 3, 2},
                      TStageRow{19, 5, 102, 6, 2, 90, 3, 2}, TStageRow{20, 20, 114, 6, 2, 90, 3, 3},
                      // Beyond 20 the layouts repeat; weights grow to 10 at stage 30.
                      TStageRow{21, 1, 42, 7, 2, 70, 3, 3}, TStageRow{30, 17, 38, 10, 2, 70, 3, 3},
                      TStageRow{40, 20, 114, 10, 2, 90, 3, 3}),
    [](const auto& p) { return "Stage" + std::to_string(p.param.Stage); });

// The larger stage is built first, so its leftover balloons or paths would show in the smaller
// one.
TEST(BuildStageRules, RebuildingFreesTheOldBalloonsAndPaths) {
  testing::TField field;
  TMainForm& f = field.F();
  BuildStage(f, f.SpriteEngine, 20);
  BuildStage(f, f.SpriteEngine, 1);
  EXPECT_EQ(f.BalloonList.size(), 42u);
  // The engine is counted as well as the list, because a balloon dropped from the list alone would
  // go on living there.
  EXPECT_EQ(field.CountOf("TBalloonSprite"), 42);
  EXPECT_EQ(f.RoundLists[0].size(), 2u);
  // Layout 1 has lists 0 to 3, so list 4 must be empty after the second build.
  EXPECT_TRUE(f.RoundLists[4].empty());
}

// Broken tables the loader must refuse, each with what its message names.
struct TBrokenCase {
  const char* Name;
  std::vector<TBalloonRec> Balloons;
  std::vector<TWaypointRec> Waypoints;
  // A part of the expected message, not the whole text.
  const char* Message;
};

// Makes n still balloons on path 0, 40 pixels apart, and closes the table. The default for extra
// has path -1, which stands for no extra balloon, so a case can add one faulty record to an
// otherwise good table.
std::vector<TBalloonRec> ManyStill(int n, TBalloonRec extra = {-1, 0, 0, 0, 0, 0, 0}) {
  std::vector<TBalloonRec> out;
  for (int i = 0; i < n; ++i) out.push_back({0, 0, 40 * i, 20, 0, 0, 0});
  if (extra.Path != -1) out.push_back(extra);
  out.push_back({-1, 0, 0, 0, 0, 0, 0});
  return out;
}

class BrokenLayouts : public ::testing::TestWithParam<TBrokenCase> {};

// Looks for the expected words anywhere in the message, so a table refused for a different reason
// still fails the test.
TEST_P(BrokenLayouts, AreRefusedWithAClearMessage) {
  const TBrokenCase& c = GetParam();
  const TLayout layout{c.Balloons, c.Waypoints};
  const std::string error = ValidateLayout(layout);
  EXPECT_NE(error.find(c.Message), std::string::npos) << error;
}

// A valid lane from 0 to 700, used where the fault lies in the balloons, so that the waypoints
// give no cause for refusal.
const std::vector<TWaypointRec> kGoodLane = {
    {0, 0, 20, 1, 0}, {0, 700, 20, 0, 0}, {-1, 0, 0, 0, 0}};

// Most cases use 20 balloons, above the 19 the items need, so the count is not what gets them
// refused. Step 2 is outside path 0 because the good lane has just the indexes 0 and 1. The
// balloon that never gets back starts at 0 and flies left, away from its waypoint at 700.
INSTANTIATE_TEST_SUITE_P(
    All, BrokenLayouts,
    ::testing::Values(
        TBrokenCase{"NoBalloon", {{-1, 0, 0, 0, 0, 0, 0}}, kGoodLane, "no balloon"},
        TBrokenCase{"TooFewForTheItems", ManyStill(18), kGoodLane, "fewer than the 19"},
        TBrokenCase{"PathWithoutStop",
                    ManyStill(20),
                    {{0, 0, 20, 1, 0}, {0, 700, 20, 1, 0}, {-1, 0, 0, 0, 0}},
                    "path 0 does not end with a velocity-0 waypoint"},
        TBrokenCase{"StepOutsideItsList", ManyStill(20, {0, 0, 0, 20, 1, 0, 2}), kGoodLane,
                    "Step 2 is outside path 0"},
        TBrokenCase{"MovingOnAMissingList", ManyStill(20, {3, 0, 0, 20, 1, 0, 1}), kGoodLane,
                    "moves on path 3, which has no waypoints"},
        TBrokenCase{"NeverComesBack", ManyStill(20, {0, 0, 0, 20, -1, 0, 1}), kGoodLane,
                    "never gets back"},
        TBrokenCase{"SplitList",
                    ManyStill(20),
                    {{0, 0, 20, 1, 0}, {1, 0, 40, 0, 0}, {0, 700, 20, 0, 0}, {-1, 0, 0, 0, 0}},
                    "not together"},
        TBrokenCase{"NoEndOfWaypoints", ManyStill(20), {{0, 0, 20, 0, 0}}, "no end record"},
        TBrokenCase{"NoEndOfBalloons", {{0, 0, 0, 0, 0, 0, 0}}, kGoodLane, "no end record"},
        TBrokenCase{"FastVelocity",
                    ManyStill(20),
                    {{0, 0, 20, 2, 0}, {0, 700, 20, 0, 0}, {-1, 0, 0, 0, 0}},
                    "one pixel a move"}),
    [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace felohop

/*
 * Feeds short score texts to ParseScore and compares the resulting notes, track settings and times
 * with values worked out by hand. Two tables carry most of the cases: one of note lines with the
 * events they must give, one of faulty texts with the line and message they must be refused with.
 * Separate tests cover patterns, swing timing and a file that cannot be read. Positions and
 * lengths are in beats, where a quarter note is one beat.
 */
#include "assets/audio/score.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace felohop::audio {
namespace {

// One row of the table of valid note lines. The expected notes are listed as start beat, length in
// beats, key and velocity.
struct GoodCase {
  const char* label;
  const char* body;  // lines of one track named "t"
  std::vector<NoteEvent> notes;
  double lengthBeats;
};

// GoogleTest finds this by argument lookup and prints the label where it would otherwise dump the
// bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.label; }

class ScoreParsesNotes : public testing::TestWithParam<GoodCase> {};

TEST_P(ScoreParsesNotes, GivesTheseNotes) {
  const GoodCase& c = GetParam();
  Score score = ParseScore(std::string("track t\n") + c.body, "good");
  // The track and note counts are asserted, not just expected, because the code below indexes by
  // them.
  ASSERT_EQ(score.tracks.size(), 1u);
  const Track& track = score.tracks[0];
  ASSERT_EQ(track.notes.size(), c.notes.size());
  for (size_t i = 0; i < c.notes.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i));
    // Triplet lengths are thirds, which have no exact double, so starts and lengths are compared
    // with a tolerance while keys and velocities must match exactly.
    EXPECT_NEAR(track.notes[i].startBeat, c.notes[i].startBeat, 1e-9);
    EXPECT_NEAR(track.notes[i].lengthBeats, c.notes[i].lengthBeats, 1e-9);
    EXPECT_EQ(track.notes[i].key, c.notes[i].key);
    EXPECT_EQ(track.notes[i].velocity, c.notes[i].velocity);
  }
  EXPECT_NEAR(track.lengthBeats, c.lengthBeats, 1e-9);
}

// Unmarked notes last one beat at velocity 100, and c4 is key 60. A dot adds half of what came
// before, so 4. is 1.5 beats and 16.. is 0.25 * 1.75 = 0.4375; 8t is 0.5 * 2/3 = 1/3; and 1~4 ties
// 4 and 1 beats into 5. Rests take time without giving a note: the drums after a 2-beat chord and
// a 1-beat rest start at beat 3. In the last row six triplets make 2 beats and the half note 2
// more, so the bar check falls at beat 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoreParsesNotes,
    testing::Values(GoodCase{"KeysWithAccidentalsAndOctaves",
                             "  c4 a4 c#4 bb3 c-1 g9\n",
                             {{0, 1, 60, 100},
                              {1, 1, 69, 100},
                              {2, 1, 61, 100},
                              {3, 1, 58, 100},
                              {4, 1, 0, 100},
                              {5, 1, 127, 100}},
                             6},
                    GoodCase{
                        "LengthIsKeptUntilChanged",
                        "  c4:8 d4 e4:2 f4\n",
                        {{0, 0.5, 60, 100}, {0.5, 0.5, 62, 100}, {1, 2, 64, 100}, {3, 2, 65, 100}},
                        5},
                    GoodCase{"DotsTripletsAndTies",
                             "  c4:4. d4:8t e4:1~4 f4:16..\n",
                             {{0, 1.5, 60, 100},
                              {1.5, 1.0 / 3, 62, 100},
                              {1.5 + 1.0 / 3, 5, 64, 100},
                              {6.5 + 1.0 / 3, 0.4375, 65, 100}},
                             6.5 + 1.0 / 3 + 0.4375},
                    GoodCase{"ChordNotesShareStartAndLength",
                             "  c4+e4+g4:2 r:4 kick+hat:8\n",
                             {{0, 2, 60, 100},
                              {0, 2, 64, 100},
                              {0, 2, 67, 100},
                              {3, 0.5, 36, 100},
                              {3, 0.5, 42, 100}},
                             3.5},
                    GoodCase{"VelocityAppliesToLaterNotes",
                             "  c4 v60 d4\n  e4 # a comment; f#4 here is not a note\n",
                             {{0, 1, 60, 100}, {1, 1, 62, 60}, {2, 1, 64, 60}},
                             3},
                    GoodCase{"TripletsFillABarExactly",
                             "  c4:8t c4 c4 c4:8t c4 c4 c4:2 | d4:4\n",
                             {{0, 1.0 / 3, 60, 100},
                              {1.0 / 3, 1.0 / 3, 60, 100},
                              {2.0 / 3, 1.0 / 3, 60, 100},
                              {1, 1.0 / 3, 60, 100},
                              {4.0 / 3, 1.0 / 3, 60, 100},
                              {5.0 / 3, 1.0 / 3, 60, 100},
                              {2, 2, 60, 100},
                              {4, 1, 62, 100}},
                             5}),
    [](const testing::TestParamInfo<GoodCase>& row) { return row.param.label; });

// Covers a pattern inserted directly, one nested in another, a repeat, and key shifts in both
// directions. The shift on the outer pattern has to reach the notes of the inner one.
TEST(ScorePatterns, InsertShiftAndRepeatKeepVelocityAndPosition) {
  Score score = ParseScore(
      "tempo 90\n"
      "pattern riff\n"
      "  v80 c4:8 e4 r:4\n"
      "pattern twice\n"
      "  @riff*2\n"
      "track t program=33 channel=2 volume=90 pan=20 reverb=10 chorus=5\n"
      "  g4:2 @riff^-12 @twice^2 a4:4\n",
      "patterns");
  const Track& track = score.tracks[0];
  EXPECT_EQ(track.program, 33);
  EXPECT_EQ(track.channel, 2);
  EXPECT_EQ(track.volume, 90);
  EXPECT_EQ(track.pan, 20);
  EXPECT_EQ(track.reverb, 10);
  EXPECT_EQ(track.chorus, 5);
  std::vector<std::pair<double, int>> got;
  for (const NoteEvent& note : track.notes) got.push_back({note.startBeat, note.key});
  // The riff lasts 0.5 + 0.5 + 1 = 2 beats, its closing rest included. After the 2-beat g4 it
  // starts at beat 2, an octave down: 60 - 12 = 48 and 64 - 12 = 52. The doubled riff follows at 4
  // and 6 with keys 62 and 66, and a4 lands on beat 8. These starts are exact in binary, so the
  // pairs can be compared with plain equality.
  std::vector<std::pair<double, int>> want = {{0, 67},   {2, 48}, {2.5, 52}, {4, 62},
                                              {4.5, 66}, {6, 62}, {6.5, 66}, {8, 69}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(track.notes[1].velocity, 80);
  EXPECT_EQ(track.notes.back().velocity, 100);  // a pattern's velocity stays inside it
  EXPECT_DOUBLE_EQ(track.lengthBeats, 9);
  // At tempo 90 a beat lasts 2/3 s, so 3 beats take 2 s.
  EXPECT_DOUBLE_EQ(score.SecondsAt(3), 2.0);
}

// Swing 0.625 puts the middle of each beat at 0.625 of its length and stretches the two halves
// evenly around it. Beat 1.25 is halfway to that middle, so it moves to 1.3125, or 0.65625 s at
// tempo 120. Beat 3.75 moves to 3.8125, or 1.90625 s. Whole beats stay where they are.
TEST(ScoreTiming, SwingDelaysOffBeatEighthsOnly) {
  Score score = ParseScore("tempo 120\nswing 0.625\ntrack t\n  c4\n", "swing");
  struct {
    double beat, seconds;
  } cases[] = {{0, 0}, {0.5, 0.3125}, {1, 0.5}, {1.25, 0.65625}, {3.75, 1.90625}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(score.SecondsAt(c.beat), c.seconds) << c.beat;
  // Note ends are counted in written beats, which swing does not alter.
  EXPECT_DOUBLE_EQ(score.LastNoteOffBeat(), 1);
}

// One row of the table of faulty texts; lines count from 1.
struct BadCase {
  const char* label;
  const char* text;
  int line;
  const char* message;  // part of the error text
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.label; }

class ScoreRejects : public testing::TestWithParam<BadCase> {};

// A text that parses without an error reaches FAIL, and an exception of another type fails the
// test as well, since ScoreError alone is caught.
TEST_P(ScoreRejects, NamingTheLine) {
  const BadCase& c = GetParam();
  try {
    ParseScore(c.text, "bad.score");
    FAIL() << "no error";
  } catch (const ScoreError& error) {
    EXPECT_EQ(error.line(), c.line);
    std::string text = error.what();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the name and line.
    EXPECT_EQ(text.rfind("bad.score:" + std::to_string(c.line) + ": ", 0), 0u) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScoreRejects,
    testing::Values(
        BadCase{"UnknownNote", "track t\n  c4\n  d4 h4\n", 3, "unknown note 'h4'"},
        BadCase{"NoteOutsideMidiRange", "track t\n  g#9\n", 2, "outside MIDI keys"},
        BadCase{"BarCheck", "meter 4\ntrack t\n  c4:2 d4:8 |\n", 3,
                "bar check failed: 2.5 beats past"},
        BadCase{"UnknownPattern", "track t\n  @nothing\n", 2, "unknown pattern 'nothing'"},
        BadCase{"PatternUsedBeforeItIsDefined", "track t\n  @later\npattern later\n  c4\n", 2,
                "unknown pattern 'later'"},
        BadCase{"PatternShiftLeavesKeys", "pattern p\n  g8\ntrack t\n  @p^24\n", 4,
                "leaves the MIDI keys"},
        BadCase{"BadRepeat", "pattern p\n  c4\ntrack t\n  @p*0\n", 4, "positive number"},
        BadCase{"NotesOutsideBlock", "tempo 100\n  c4\n", 2, "outside a track or pattern"},
        BadCase{"UnknownDirective", "# title\n\ntimpo 100\n", 3, "unknown directive 'timpo'"},
        BadCase{"TempoOutOfRange", "tempo 1000\n", 1, "tempo must lie between 20 and 400"},
        BadCase{"TempoNotANumber", "tempo fast\n", 1, "tempo needs one number"},
        BadCase{"MeterNotWholeBeats", "meter 3.5\n", 1, "meter must be whole beats"},
        BadCase{"SwingOutOfRange", "swing 0.9\n", 1, "swing must lie between"},
        BadCase{"ChannelUsedTwice", "track a channel=3\n  c4\ntrack b channel=3\n", 3,
                "channel 3 is already used by track 'a'"},
        BadCase{"TrackNamedTwice", "track a\ntrack a channel=2\n", 2, "defined twice"},
        BadCase{"UnknownAttribute", "track a volume=3 loud=1\n", 1,
                "unknown track attribute 'loud'"},
        BadCase{"AttributeOutOfRange", "track a channel=17\n", 1, "channel must lie between"},
        BadCase{"LengthNotAPowerOfTwo", "track t\n  c4:3\n", 2, "length '3' must be"},
        BadCase{"LengthMark", "track t\n  c4:4x\n", 2, "unknown mark"},
        BadCase{"LengthTooFine", "track t\n  c4:64t....\n", 2, "too fine"},
        BadCase{"VelocityZero", "track t\n  v0 c4\n", 2, "velocity 'v0'"},
        BadCase{"NoTrack", "tempo 100\npattern p\n  c4\n", 3, "no track"}),
    [](const testing::TestParamInfo<BadCase>& row) { return row.param.label; });

TEST(ScoreFiles, UnreadableFileIsAnErrorAtLineZero) {
  try {
    LoadScore("/nonexistent/felohop.score");
    FAIL() << "no error";
  } catch (const ScoreError& error) {
    EXPECT_EQ(error.line(), 0);
    EXPECT_NE(std::string(error.what()).find("cannot read"), std::string::npos);
  }
}

}  // namespace
}  // namespace felohop::audio

/*
 * Reads the text notation into a Score and converts its beats to seconds. The parser goes line by
 * line: a line starting in the first column is a directive and closes the open block, an indented
 * line adds notes to that block. Inside a block all times are whole ticks; they become quarter
 * beats only when a track is closed. Patterns are stored in ticks and copied into later blocks at
 * the current position. Any fault throws a ScoreError carrying the current line, so no partial
 * score is returned.
 */
#include "assets/audio/score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace felohop::audio {

namespace {

// Lengths are counted in ticks so that bar checks are exact with triplets.
constexpr long kTicksPerBeat = 960;
// 3840 ticks, which each allowed divisor up to 64 divides exactly, triplets included: a 64th is 60
// ticks and its triplet 40.
constexpr long kWholeNote = 4 * kTicksPerBeat;

// General MIDI percussion keys (channel 10) by the names the scores use.
struct DrumName {
  std::string_view name;
  int key;
};
constexpr DrumName kDrums[] = {
    {"kick", 36},   {"rim", 37},    {"snare", 38},     {"clap", 39},     {"tomlow", 45},
    {"hat", 42},    {"pedal", 44},  {"ohat", 46},      {"tommid", 47},   {"tomhigh", 50},
    {"crash", 49},  {"ride", 51},   {"bell", 53},      {"tamb", 54},     {"cowbell", 56},
    {"splash", 55}, {"shaker", 70}, {"woodblock", 76}, {"triangle", 81},
};

// The length is kept apart from the notes so that rests at the end still count when the pattern is
// inserted.
struct Pattern {
  std::vector<NoteEvent> notes;  // startBeat and lengthBeats hold ticks here
  long length = 0;               // ticks
};

// The block being read: a pattern or a track.
struct Block {
  enum class Kind { None, Pattern, Track } kind = Kind::None;
  std::string name;
  Track track;                   // attributes, when kind is Track
  std::vector<NoteEvent> notes;  // in ticks
  long position = 0;             // ticks
  // A quarter note applies until the block's first written length. Each new block starts again
  // from this and from velocity 100.
  long lastLength = kTicksPerBeat;
  int velocity = 100;
};

// The whole text must be a number: "12x" and "" fail. std::from_chars takes no leading plus, so
// that is removed first. The value may have been changed even on failure, so callers must test the
// result.
bool ParseInt(std::string_view text, int& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseDouble(std::string_view text, double& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The words are views into the line, so its text must outlive them.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Drops a comment: "#" at the start of a word (inside a word it is a sharp).
std::string_view StripComment(std::string_view line) {
  // "c#4" keeps its sharp, while "c4 # low" is cut just before the "#".
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  return line;
}

// Holds the state of one parse: the score so far, the finished patterns and the block being
// filled. A block enters the score or the pattern map only through CloseBlock, so lookups there
// see finished blocks only.
class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source) {}

  Score Parse(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty()) {
      size_t end = rest.find('\n');
      // Without a newline, end is npos and substr takes the rest, so an unterminated last line is
      // still read.
      std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      ++line_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      line = StripComment(line);
      std::vector<std::string_view> words = SplitWords(line);
      if (words.empty()) continue;
      // The stripped line is not empty here, because it held at least one word.
      if (line.front() == ' ' || line.front() == '\t')
        Music(words);
      else
        Directive(words);
    }
    // No directive follows the last block, so it is closed here; without this the last track would
    // be lost.
    CloseBlock();
    if (score_.tracks.empty()) Fail("the score has no track");
    return score_;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw ScoreError(source_, line_, message);
  }

  void Directive(const std::vector<std::string_view>& words) {
    // Every directive ends the open block, even tempo, so notes after a tempo line need a new
    // track or pattern. Closing first also lets the duplicate checks below see the block just
    // finished.
    CloseBlock();
    std::string_view word = words[0];
    if (word == "tempo") {
      score_.tempo = NumberArgument(words, 20, 400);
    } else if (word == "meter") {
      double beats = NumberArgument(words, 1, 16);
      if (beats != std::floor(beats)) Fail("meter must be whole beats");
      // Affects only the bar checks on later lines; tempo and swing hold one value for the whole
      // score, the last one given.
      score_.beatsPerBar = int(beats);
    } else if (word == "swing") {
      score_.swing = NumberArgument(words, 0.5, 0.75);
    } else if (word == "pattern") {
      if (words.size() != 2) Fail("pattern needs exactly one name");
      if (patterns_.contains(std::string(words[1])))
        Fail("pattern '" + std::string(words[1]) + "' is defined twice");
      block_.kind = Block::Kind::Pattern;
      block_.name = words[1];
    } else if (word == "track") {
      if (words.size() < 2) Fail("track needs a name");
      block_.kind = Block::Kind::Track;
      block_.name = words[1];
      block_.track.name = words[1];
      if (score_.FindTrack(block_.name)) Fail("track '" + block_.name + "' is defined twice");
      for (size_t i = 2; i < words.size(); ++i) TrackAttribute(words[i]);
      // Checked after the attributes, which may have changed the channel. Two tracks that both
      // leave out "channel=" share the default 1 and are rejected.
      for (const Track& other : score_.tracks)
        if (other.channel == block_.track.channel)
          Fail("channel " + std::to_string(other.channel) + " is already used by track '" +
               other.name + "'");
    } else {
      Fail("unknown directive '" + std::string(word) + "'");
    }
  }

  double NumberArgument(const std::vector<std::string_view>& words, double low, double high) {
    double value = 0;
    if (words.size() != 2 || !ParseDouble(words[1], value))
      Fail(std::string(words[0]) + " needs one number");
    if (value < low || value > high)
      Fail(std::string(words[0]) + " must lie between " + Format(low) + " and " + Format(high));
    return value;
  }

  // Prints 20 as "20", where std::to_string would give "20.000000".
  static std::string Format(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }

  void TrackAttribute(std::string_view word) {
    size_t equals = word.find('=');
    std::string key(word.substr(0, equals));
    int value = 0;
    if (equals == std::string_view::npos || !ParseInt(word.substr(equals + 1), value))
      Fail("track attribute '" + std::string(word) + "' is not key=number");
    // Ties an attribute name to the Track member it sets and its allowed range, so a new integer
    // attribute needs only a row in the table.
    struct Field {
      const char* key;
      int Track::*member;
      int low, high;
    };
    static constexpr Field kFields[] = {
        {"program", &Track::program, 0, 127}, {"channel", &Track::channel, 1, 16},
        {"volume", &Track::volume, 0, 127},   {"pan", &Track::pan, 0, 127},
        {"reverb", &Track::reverb, 0, 127},   {"chorus", &Track::chorus, 0, 127},
    };
    for (const Field& field : kFields) {
      if (key != field.key) continue;
      if (value < field.low || value > field.high)
        Fail(key + " must lie between " + std::to_string(field.low) + " and " +
             std::to_string(field.high));
      block_.track.*field.member = value;
      return;
    }
    Fail("unknown track attribute '" + key + "'");
  }

  void Music(const std::vector<std::string_view>& words) {
    if (block_.kind == Block::Kind::None)
      Fail("notes outside a track or pattern (directives start in the first column)");
    for (std::string_view word : words) {
      if (word == "|") {
        // In meter 4 a bar is 3840 ticks. A position of 4320 leaves 480, reported as 0.5 beats
        // past the bar line.
        long bar = score_.beatsPerBar * kTicksPerBeat;
        if (block_.position % bar != 0)
          Fail("bar check failed: " + Format(double(block_.position % bar) / kTicksPerBeat) +
               " beats past a bar line");
      } else if (word.front() == '@') {
        InsertPattern(word.substr(1));
      } else if (word.front() == 'v' && word.size() > 1 && word[1] >= '0' && word[1] <= '9') {
        // The digit test above keeps other words starting with "v" out of here; they go on to
        // NoteOrRest and its error.
        int velocity = 0;
        if (!ParseInt(word.substr(1), velocity) || velocity < 1 || velocity > 127)
          Fail("velocity '" + std::string(word) + "' must be v1 to v127");
        block_.velocity = velocity;
      } else {
        NoteOrRest(word);
      }
    }
  }

  void NoteOrRest(std::string_view word) {
    size_t colon = word.find(':');
    std::string_view head = word.substr(0, colon);
    long length = block_.lastLength;
    if (colon != std::string_view::npos) length = Length(word.substr(colon + 1));
    // Rests set the length for later notes too: after "r:2", a plain "c4" is a half note.
    block_.lastLength = length;
    // Only the exact word "r" rests, so the drums "rim" and "ride" still reach Key.
    if (head != "r") {
      std::vector<int> keys;
      size_t start = 0;
      while (true) {
        size_t plus = head.find('+', start);
        // On the last key plus is npos; the count is then still huge and substr stops at the end
        // of the text.
        keys.push_back(Key(head.substr(start, plus - start)));
        if (plus == std::string_view::npos) break;
        start = plus + 1;
      }
      // All keys of a chord share one start and length; the position moves on once, after the
      // loop.
      for (int key : keys)
        block_.notes.push_back({double(block_.position), double(length), key, block_.velocity});
    }
    block_.position += length;
  }

  // Adds up tied terms: "2~8" is 1920 + 480 = 2400 ticks, or two and a half beats.
  long Length(std::string_view text) {
    long total = 0;
    size_t start = 0;
    while (true) {
      size_t tilde = text.find('~', start);
      total += LengthTerm(text.substr(start, tilde - start));
      if (tilde == std::string_view::npos) return total;
      start = tilde + 1;
    }
  }

  long LengthTerm(std::string_view term) {
    std::string_view digits = term.substr(0, term.find_first_not_of("0123456789"));
    std::string_view marks = term.substr(digits.size());
    int divisor = 0;
    // The and with divisor - 1 is zero only for powers of two: 8 & 7 is 0, but 6 & 5 is 4.
    if (!ParseInt(digits, divisor) || divisor <= 0 || divisor > 64 || (divisor & (divisor - 1)))
      Fail("length '" + std::string(term) + "' must be 1, 2, 4, 8, 16, 32 or 64");
    long length = kWholeNote / divisor;
    if (!marks.empty() && marks.front() == 't') {
      // Three triplets fill the time of two plain notes: "8t" is 480 * 2 / 3 = 320 ticks, three to
      // a beat.
      length = length * 2 / 3;
      marks.remove_prefix(1);
    }
    // Each dot adds half of what was added before: "4." is 960 + 480 = 1440 ticks, "4.." 1680.
    long added = length;
    for (char mark : marks) {
      if (mark != '.') Fail("length '" + std::string(term) + "' has an unknown mark");
      // An odd count cannot be halved exactly. A 64th takes two dots, adding 30 and 15, and fails
      // on the third.
      if (added % 2) Fail("length '" + std::string(term) + "' is too fine");
      added /= 2;
      length += added;
    }
    return length;
  }

  int Key(std::string_view name) {
    // Drum names come first, since "clap", "crash" and "bell" also begin with note letters.
    for (const DrumName& drum : kDrums)
      if (name == drum.name) return drum.key;
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a to g
    if (name.empty() || name[0] < 'a' || name[0] > 'g')
      Fail("unknown note '" + std::string(name) + "'");
    int key = kSemitones[name[0] - 'a'];
    std::string_view rest = name.substr(1);
    // Only the character after the letter can be an accidental, so "bb5" is b flat: 11 - 1 + 12 *
    // 6 = 82.
    if (!rest.empty() && (rest[0] == '#' || rest[0] == 'b')) {
      key += rest[0] == '#' ? 1 : -1;
      rest.remove_prefix(1);
    }
    int octave = 0;
    if (!ParseInt(rest, octave)) Fail("unknown note '" + std::string(name) + "'");
    // Octave -1 starts at key 0, which puts c4 at 60 and f#3 at 5 + 1 + 48 = 54.
    key += 12 * (octave + 1);
    if (key < 0 || key > 127) Fail("note '" + std::string(name) + "' is outside MIDI keys");
    return key;
  }

  void InsertPattern(std::string_view reference) {
    size_t end = reference.find_first_of("^*");
    std::string name(reference.substr(0, end));
    int transpose = 0, repeats = 1;
    std::string_view rest = end == std::string_view::npos ? "" : reference.substr(end);
    // The shift must come before the repeat. "@riff^7*2" leaves "^7*2" here, giving a shift of 7
    // and then "*2".
    if (!rest.empty() && rest[0] == '^') {
      size_t star = rest.find('*');
      if (!ParseInt(rest.substr(1, star - 1), transpose))
        Fail("pattern shift in '@" + std::string(reference) + "' is not a number");
      rest = star == std::string_view::npos ? "" : rest.substr(star);
    }
    if (!rest.empty() && (!ParseInt(rest.substr(1), repeats) || repeats < 1))
      Fail("pattern repeat in '@" + std::string(reference) + "' is not a positive number");
    auto found = patterns_.find(name);
    if (found == patterns_.end()) Fail("unknown pattern '" + name + "'");
    const Pattern& pattern = found->second;
    for (int i = 0; i < repeats; ++i) {
      // Each note is a copy, so the stored pattern stays as written. It keeps the velocity it had
      // in the pattern; the block's own velocity and last length do not change.
      for (NoteEvent note : pattern.notes) {
        note.key += transpose;
        if (note.key < 0 || note.key > 127)
          Fail("pattern '" + name + "' shifted by " + std::to_string(transpose) +
               " leaves the MIDI keys");
        note.startBeat += block_.position;
        block_.notes.push_back(note);
      }
      // Moves by the full pattern length, so its closing rests separate the repeats.
      block_.position += pattern.length;
    }
  }

  void CloseBlock() {
    if (block_.kind == Block::Kind::Pattern) {
      // Stays in ticks, ready for exact insertion into later blocks.
      patterns_[block_.name] = Pattern{block_.notes, block_.position};
    } else if (block_.kind == Block::Kind::Track) {
      Track track = block_.track;
      for (NoteEvent note : block_.notes) {
        note.startBeat /= kTicksPerBeat;
        note.lengthBeats /= kTicksPerBeat;
        track.notes.push_back(note);
      }
      // A stable sort keeps notes that start together in the order written.
      std::stable_sort(
          track.notes.begin(), track.notes.end(),
          [](const NoteEvent& a, const NoteEvent& b) { return a.startBeat < b.startBeat; });
      track.lengthBeats = double(block_.position) / kTicksPerBeat;
      score_.tracks.push_back(std::move(track));
    }
    // Clears kind as well, so that indented lines are refused until the next pattern or track.
    block_ = Block();
  }

  std::string source_;
  int line_ = 0;
  Score score_;
  std::map<std::string, Pattern> patterns_;
  Block block_;
};

}  // namespace

double Score::SecondsAt(double beat) const {
  // Swing stretches the first half of every beat to `swing` of it and squeezes
  // the second half into the rest, so off-beat eighths land late.
  double whole = 0;
  double part = std::modf(beat, &whole);
  // With swing 0.62, beat 1.5 becomes 1 + 0.62 = 1.62, which is 0.81 s at tempo 120. Whole beats
  // stay in place, and swing 0.5 leaves every position unchanged.
  double warped = part < 0.5 ? part * 2 * swing : swing + (part - 0.5) * 2 * (1 - swing);
  return (whole + warped) * 60.0 / tempo;
}

// Looks at every note, because the latest start need not have the latest end. Without notes it
// gives 0.
double Score::LastNoteOffBeat() const {
  double last = 0;
  for (const Track& track : tracks)
    for (const NoteEvent& note : track.notes)
      last = std::max(last, note.startBeat + note.lengthBeats);
  return last;
}

// The pointer refers into the tracks vector and is valid only until that vector changes; null
// means no such name.
const Track* Score::FindTrack(std::string_view name) const {
  for (const Track& track : tracks)
    if (track.name == name) return &track;
  return nullptr;
}

ScoreError::ScoreError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), line_(line) {}

Score ParseScore(std::string_view text, std::string_view sourceName) {
  return Parser(sourceName).Parse(text);
}

Score LoadScore(const std::string& path) {
  // Binary mode may leave carriage returns in the text; the parser removes one at each line's end.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScoreError(path, 0, "cannot read the file");
  std::ostringstream text;
  text << file.rdbuf();
  return ParseScore(text.str(), path);
}

}  // namespace felohop::audio

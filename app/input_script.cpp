/*
 * Reads the text of an input file into events sorted by tick and an optional seed, and writes
 * single events back in the same form. ReadInputScript goes line by line: it cuts off the comment,
 * splits the rest with Words, handles a seed line itself and hands other lines to ReadEvent. The
 * first line that cannot be read ends the reading with a TInputError, so a caller gets a whole
 * script or none. FormatInputEvent and ReadEvent must change together, or recordings would no
 * longer read back.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace felohop {
namespace {

// The words are views into the line, not copies, so they are valid only as long as the text behind
// it. A carriage return counts as a blank, which lets files with CRLF line ends read the same.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (true) {
    pos = line.find_first_not_of(" \t\r", pos);
    if (pos == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t\r", pos);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// True only when the whole word is a number that fits T: "12" passes, while "12x", "+12" and an
// overflowing value fail.
template <typename T>
bool ToNumber(std::string_view word, T& value) {
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// A word of the file as an error message shows it: in double quotes, with
// every byte that is not printable ASCII (and the quote and backslash)
// written as \xNN, so that a binary file's bytes never reach the terminal.
std::string Quoted(std::string_view word) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "\"";
  for (const char c : word) {
    // A plain char may be signed; without the cast a byte from 0x80 up could give a negative index
    // into kHex. Byte 0x1b gives the digits 1 and b.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
      text += c;
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xf];
    }
  }
  return text + "\"";
}

// The pointer's coordinates a move may carry: those of a system's mouse
// messages (16 bits, signed), far past any screen. The mouse handler
// subtracts them, which larger values could overflow.
constexpr int kLowestCoordinate = -32768;
constexpr int kHighestCoordinate = 32767;

// Within these limits the largest difference of two coordinates is 32767 - (-32768) = 65535, which
// a 32-bit int holds easily.
bool InCoordinateRange(int value) {
  return value >= kLowestCoordinate && value <= kHighestCoordinate;
}

[[noreturn]] void Fail(long lineNumber, const std::string& why) {
  throw TInputError("line " + std::to_string(lineNumber) + ": " + why);
}

// The event of a line's words: the tick, the verb and what it takes.
TInputEvent ReadEvent(const std::vector<std::string_view>& words, long lineNumber) {
  using TKind = TInputEvent::TKind;
  auto fail = [&](const std::string& why) { Fail(lineNumber, why); };
  TInputEvent event;
  // words[0] exists because ReadInputScript skips lines without words.
  if (!ToNumber(words[0], event.Tick) || event.Tick < 1)
    fail("a tick number from 1 up must come first, not " + Quoted(words[0]));
  if (words.size() < 2) fail("an event must follow the tick");
  std::string_view verb = words[1];
  // Counts the tick and the verb. Verbs that take nothing keep the 2, and the test after the chain
  // rejects anything extra, as in "5 click now".
  size_t expected = 2;
  if (verb == "move") {
    event.Kind = TKind::Move;
    expected = 4;
    // The size is tested first, so words[2] and words[3] are not touched on a shorter line.
    if (words.size() != expected || !ToNumber(words[2], event.X) || !ToNumber(words[3], event.Y) ||
        !InCoordinateRange(event.X) || !InCoordinateRange(event.Y))
      fail("expected \"T move X Y\" with whole numbers X and Y from -32768 to 32767");
  } else if (verb == "click") {
    event.Kind = TKind::Click;
  } else if (verb == "deactivate") {
    event.Kind = TKind::Deactivate;
  } else if (verb == "activate") {
    event.Kind = TKind::Activate;
  } else if (verb == "down" || verb == "up") {
    event.Kind = verb == "down" ? TKind::Down : TKind::Up;
    expected = 3;
    std::optional<TKey> key = words.size() == 3 ? KeyFromName(words[2]) : std::nullopt;
    // Empty for an unknown name and also for a wrong number of words, so both get the same
    // message.
    if (!key)
      fail("expected \"T " + std::string(verb) +
           " KEY\" with KEY one of z, space, escape, return, alt, left, right, a, d, p, pause, "
           "m, minus, plus");
    event.Key = *key;
  } else if (verb == "pad") {
    expected = 4;
    std::optional<TPad> pad = words.size() == 4 ? PadFromName(words[3]) : std::nullopt;
    if (!pad || (words[2] != "down" && words[2] != "up"))
      fail(
          "expected \"T pad down PAD\" or \"T pad up PAD\" with PAD one of left, right, button, "
          "start");
    event.Kind = words[2] == "down" ? TKind::PadDown : TKind::PadUp;
    event.Pad = *pad;
  } else if (verb == "stick") {
    event.Kind = TKind::Stick;
    expected = 3;
    if (words.size() != expected || !ToNumber(words[2], event.X) || event.X < -32768 ||
        event.X > 32767)
      fail("expected \"T stick X\" with X from -32768 to 32767");
  } else {
    fail("unknown event " + Quoted(verb));
  }
  if (words.size() != expected) fail("unexpected text after the event");
  return event;
}

}  // namespace

TInputScript ReadInputScript(std::string_view text) {
  TInputScript script;
  long lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    // On a last line without a newline nl is npos, which substr takes as "up to the end".
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++lineNumber;
    // Cut before splitting, so a line holding only a comment has no words and is skipped, yet
    // still counts in lineNumber.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    if (words[0] != "seed") {
      script.Events.push_back(ReadEvent(words, lineNumber));
      continue;
    }
    uint32_t seed = 0;
    if (words.size() != 2 || !ToNumber(words[1], seed))
      Fail(lineNumber, "expected \"seed S\" with S from 0 to 4294967295");
    // Seed is an optional, so even a first "seed 0" counts as given.
    if (script.Seed) Fail(lineNumber, "a second seed line");
    script.Seed = seed;
  }
  // The sort must be stable: ticks 5, 3, 5 become 3, 5, 5 with the two events of tick 5 still in
  // file order.
  std::stable_sort(script.Events.begin(), script.Events.end(),
                   [](const TInputEvent& a, const TInputEvent& b) { return a.Tick < b.Tick; });
  return script;
}

std::vector<TInputEvent> ParseInputScript(std::string_view text) {
  return ReadInputScript(text).Events;
}

std::string FormatInputEvent(const TInputEvent& event) {
  using TKind = TInputEvent::TKind;
  std::string line = std::to_string(event.Tick) + " ";
  switch (event.Kind) {
    case TKind::Move:
      return line + "move " + std::to_string(event.X) + " " + std::to_string(event.Y);
    case TKind::Click:
      return line + "click";
    case TKind::Down:
      return line + "down " + std::string(KeyName(event.Key));
    case TKind::Up:
      return line + "up " + std::string(KeyName(event.Key));
    case TKind::Deactivate:
      return line + "deactivate";
    case TKind::Activate:
      return line + "activate";
    case TKind::PadDown:
      return line + "pad down " + std::string(PadName(event.Pad));
    case TKind::PadUp:
      return line + "pad up " + std::string(PadName(event.Pad));
    case TKind::Stick:
      return line + "stick " + std::to_string(event.X);
  }
  return line;
}

}  // namespace felohop

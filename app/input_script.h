// The replay runner's input file: one event a line, "#" starts a comment.
//   T move X Y | T click | T down KEY | T up KEY | T deactivate | T activate
//   T pad down PAD | T pad up PAD | T stick X
// with T the tick (from 1) before which the event is delivered, KEY one of
// z, space, escape, return, alt, left, right, a, d, PAD one of left, right
// (the d-pad) and button (a controller's first button), and X of a stick the
// left stick's horizontal deflection from -32768 to 32767. One line
// "seed S" (no tick) names the seed the game was played with.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/keys.h"

namespace felohop {

// A line that cannot be read; the message starts with "line N: ".
class TInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TInputScript {
  std::vector<TInputEvent> Events;  // sorted by tick; one tick's keep their file order
  std::optional<uint32_t> Seed;
};

TInputScript ReadInputScript(std::string_view text);
// The events alone.
std::vector<TInputEvent> ParseInputScript(std::string_view text);

// The event as a line of the file, without the line end: "12 down left".
std::string FormatInputEvent(const TInputEvent& event);

}  // namespace felohop

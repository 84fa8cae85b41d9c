// The replay runner's input file: one event a line, "#" starts a comment.
//   T move X Y | T click | T down KEY | T up KEY | T deactivate | T activate
// with T the tick (from 1) before which the event is delivered and KEY one of
// z, space, escape, return, alt.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/keys.h"

namespace felohop {

// A line that cannot be read; the message starts with "line N: ".
class TInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TInputEvent {
  enum class TKind { Move, Click, Down, Up, Deactivate, Activate };
  long Tick = 0;
  TKind Kind = TKind::Click;
  int X = 0;  // Move only
  int Y = 0;
  TKey Key = TKey::Z;  // Down and Up only
  bool operator==(const TInputEvent&) const = default;
};

// The events sorted by tick; events of one tick keep their file order.
std::vector<TInputEvent> ParseInputScript(std::string_view text);

}  // namespace felohop

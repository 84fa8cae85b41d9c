// The names of the keys and controller inputs in the input file.
#pragma once

#include <optional>
#include <string_view>

#include "game/input_event.h"

namespace felohop {

// "z", "space", "escape", "return", "alt", "left", "right", "a", "d", "p",
// "pause", "m", "minus", "plus".
std::optional<TKey> KeyFromName(std::string_view name);
std::string_view KeyName(TKey key);

// "left", "right", "button", "start".
std::optional<TPad> PadFromName(std::string_view name);
std::string_view PadName(TPad pad);

}  // namespace felohop

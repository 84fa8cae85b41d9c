// GoogleTest shows a named state or kind of the game by its dump number
// (otherwise it would show the enum's raw bytes).
#pragma once

#include <ostream>
#include <type_traits>

#include "game/rules.h"

namespace felohop {

template <typename E>
requires std::is_enum_v<E>
void PrintTo(const E& value, std::ostream* os) { *os << Number(value); }

}  // namespace felohop

// Rules shared by the cats, the carriers, the trampoline, the items and the
// shell: the power-up kinds and the number a named value shows in the dump.
#pragma once

#include <cstdint>
#include <type_traits>

namespace felohop {

// One numbering for an item's Kind, a balloon's ItemKind, the trampoline's
// PowerUp and the cats' PowerUp. A cat never wears Plus or Weight; Weight is
// also what a carrier's Hit and the trampoline's Bounce take for "crushed".
enum class TPowerUp : uint8_t { None = 0, Bubble = 1, Helmet = 2, Plus = 3, Wide = 4, Weight = 5 };

// The number a named state or kind has in the replay dump and in the asset
// lists' order.
template <typename E>
requires std::is_enum_v<E>
constexpr int Number(E value) { return static_cast<int>(value); }

}  // namespace felohop

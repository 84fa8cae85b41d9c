// The keys and controller inputs the game reacts to, by their names in the
// input file.
#pragma once

#include <optional>
#include <string_view>

namespace felohop {

enum class TKey { Z, Space, Escape, Return, Alt, Left, Right, A, D };

// A controller's inputs: the d-pad's two sideways directions and its first button.
enum class TPad { Left, Right, Button };

// "z", "space", "escape", "return", "alt", "left", "right", "a", "d".
std::optional<TKey> KeyFromName(std::string_view name);
std::string_view KeyName(TKey key);

// "left", "right", "button".
std::optional<TPad> PadFromName(std::string_view name);
std::string_view PadName(TPad pad);

// The key code the main form receives for the key (its virtual-key number).
int KeyCode(TKey key);

}  // namespace felohop

// The keys the game reacts to, and how a key reaches the main form: the form
// sees every key first (Alt+Enter, Esc), and Z and Space also drive input
// button 1. Used by the SDL loop and the replay runner alike.
#pragma once

#include <optional>
#include <string_view>

namespace felohop {

class TMainForm;

enum class TKey { Z, Space, Escape, Return, Alt };

// "z", "space", "escape", "return", "alt".
std::optional<TKey> KeyFromName(std::string_view name);

// Delivers a key going down or up; altHeld tells whether Alt is held (for
// Alt itself, after the change).
void DeliverKey(TMainForm& form, TKey key, bool down, bool altHeld);

}  // namespace felohop

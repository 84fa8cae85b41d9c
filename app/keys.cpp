#include "app/keys.h"

#include "game/fhMain.h"

namespace felohop {
namespace {

// The key codes the form receives (the virtual-key numbers of these keys).
int KeyCode(TKey key) {
  switch (key) {
    case TKey::Z:
      return 'Z';
    case TKey::Space:
      return ' ';
    case TKey::Escape:
      return kKeyEscape;
    case TKey::Return:
      return kKeyReturn;
    case TKey::Alt:
      return 18;
  }
  return 0;
}

}  // namespace

std::optional<TKey> KeyFromName(std::string_view name) {
  if (name == "z") return TKey::Z;
  if (name == "space") return TKey::Space;
  if (name == "escape") return TKey::Escape;
  if (name == "return") return TKey::Return;
  if (name == "alt") return TKey::Alt;
  return std::nullopt;
}

void DeliverKey(TMainForm& form, TKey key, bool down, bool altHeld) {
  if (key == TKey::Z) form.DXInput.DeviceButton(TInputDevice::KeyZ, down);
  if (key == TKey::Space) form.DXInput.DeviceButton(TInputDevice::KeySpace, down);
  if (down) form.FormKeyDown(KeyCode(key), altHeld);
}

}  // namespace felohop

#include "app/keys.h"

#include <array>
#include <utility>

#include "game/fhMain.h"

namespace felohop {
namespace {

constexpr std::array<std::pair<TKey, std::string_view>, 9> kKeyNames = {{
    {TKey::Z, "z"},
    {TKey::Space, "space"},
    {TKey::Escape, "escape"},
    {TKey::Return, "return"},
    {TKey::Alt, "alt"},
    {TKey::Left, "left"},
    {TKey::Right, "right"},
    {TKey::A, "a"},
    {TKey::D, "d"},
}};

constexpr std::array<std::pair<TPad, std::string_view>, 3> kPadNames = {{
    {TPad::Left, "left"},
    {TPad::Right, "right"},
    {TPad::Button, "button"},
}};

}  // namespace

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
    case TKey::Left:
      return 37;
    case TKey::Right:
      return 39;
    case TKey::A:
      return 'A';
    case TKey::D:
      return 'D';
  }
  return 0;
}

std::optional<TKey> KeyFromName(std::string_view name) {
  for (const auto& [key, keyName] : kKeyNames)
    if (keyName == name) return key;
  return std::nullopt;
}

std::string_view KeyName(TKey key) {
  for (const auto& [candidate, keyName] : kKeyNames)
    if (candidate == key) return keyName;
  return "";
}

std::optional<TPad> PadFromName(std::string_view name) {
  for (const auto& [pad, padName] : kPadNames)
    if (padName == name) return pad;
  return std::nullopt;
}

std::string_view PadName(TPad pad) {
  for (const auto& [candidate, padName] : kPadNames)
    if (candidate == pad) return padName;
  return "";
}

}  // namespace felohop

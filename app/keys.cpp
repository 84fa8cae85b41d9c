/*
 * Translates keys and controller inputs to their names in the input file and back, by searching
 * two constant tables. Both directions share a table, so a listed key written by name reads back
 * as itself. An unknown name gives nullopt, a value without a row an empty string.
 */
#include "app/keys.h"

#include <array>
#include <utility>

namespace felohop {
namespace {

// A new key needs a row and a larger size: too many rows do not compile, and spare entries would
// have empty names.
constexpr std::array<std::pair<TKey, std::string_view>, 14> kKeyNames = {{
    {TKey::Z, "z"},
    {TKey::Space, "space"},
    {TKey::Escape, "escape"},
    {TKey::Return, "return"},
    {TKey::Alt, "alt"},
    {TKey::Left, "left"},
    {TKey::Right, "right"},
    {TKey::A, "a"},
    {TKey::D, "d"},
    {TKey::P, "p"},
    {TKey::Pause, "pause"},
    {TKey::M, "m"},
    {TKey::Minus, "minus"},
    {TKey::Plus, "plus"},
}};

constexpr std::array<std::pair<TPad, std::string_view>, 4> kPadNames = {{
    {TPad::Left, "left"},
    {TPad::Right, "right"},
    {TPad::Button, "button"},
    {TPad::Start, "start"},
}};

}  // namespace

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

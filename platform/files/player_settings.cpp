/*
 * Maps the settings to and from INI text, and wraps that in a file that is read whole and replaced
 * whole. Reading starts from the defaults and overwrites what parses; writing edits the current
 * text key by key, so the best score in the same section survives.
 */
#include "platform/files/player_settings.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/files/ini_text.h"
#include "platform/files/score_file.h"
#include "platform/files/system_files.h"

namespace felohop {
namespace {

// A missing key and an unreadable number both give nullopt, so callers keep their default for
// either.
std::optional<int32_t> ReadInteger(std::string_view text, std::string_view key) {
  std::optional<std::string> value = IniReadValue(text, "FELOHOP", key);
  return value ? ParseIniInteger(*value) : std::nullopt;
}

}  // namespace

TPlayerSettings SettingsFromText(std::string_view text) {
  TPlayerSettings settings;
  if (std::optional<int32_t> volume = ReadInteger(text, "VOLUME"))
    settings.Volume = std::clamp<int32_t>(*volume, 0, 100);
  if (std::optional<int32_t> muted = ReadInteger(text, "MUTE")) settings.Muted = *muted != 0;
  if (std::optional<int32_t> full = ReadInteger(text, "FULLSCREEN"))
    settings.FullScreen = *full != 0;
  if (std::optional<int32_t> width = ReadInteger(text, "WIDTH"))
    settings.WindowWidth =
        std::clamp<int32_t>(*width, TPlayerSettings::kSmallestWidth, TPlayerSettings::kLargestSide);
  if (std::optional<int32_t> height = ReadInteger(text, "HEIGHT"))
    settings.WindowHeight = std::clamp<int32_t>(*height, TPlayerSettings::kSmallestHeight,
                                                TPlayerSettings::kLargestSide);
  return settings;
}

std::string TextWithSettings(std::string_view text, const TPlayerSettings& settings) {
  std::string out = IniWriteValue(text, "FELOHOP", "VOLUME", std::to_string(settings.Volume));
  // Each call takes the previous result; passing the original text again would lose the keys
  // already set.
  out = IniWriteValue(out, "FELOHOP", "MUTE", settings.Muted ? "1" : "0");
  out = IniWriteValue(out, "FELOHOP", "FULLSCREEN", settings.FullScreen ? "1" : "0");
  out = IniWriteValue(out, "FELOHOP", "WIDTH", std::to_string(settings.WindowWidth));
  return IniWriteValue(out, "FELOHOP", "HEIGHT", std::to_string(settings.WindowHeight));
}

TPlayerSettings TPlayerSettingsFile::Read() const {
  std::optional<std::string> text = ReadIniFile(path_);
  return text ? SettingsFromText(*text) : TPlayerSettings{};
}

void TPlayerSettingsFile::Write(const TPlayerSettings& settings) const {
  if (!writable_) return;
  // The file is read afresh here so that lines changed since Read are kept. A file that cannot be
  // opened counts as empty text.
  const std::string text = TextWithSettings(ReadIniFile(path_).value_or(""), settings);
  try {
    // The folder must exist first, since the temporary file is created in it.
    MakeFolderFor(path_);
    ReplaceFileAtomically(path_, text, nullptr);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("Cannot write the settings to \"" + path_.string() +
                             "\": " + error.what());
  }
}

}  // namespace felohop

#include "platform/files/player_settings.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/files/ini_text.h"
#include "platform/files/system_files.h"

namespace felohop {
namespace {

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
  return settings;
}

std::string TextWithSettings(std::string_view text, const TPlayerSettings& settings) {
  const std::string volume =
      IniWriteValue(text, "FELOHOP", "VOLUME", std::to_string(settings.Volume));
  return IniWriteValue(volume, "FELOHOP", "MUTE", settings.Muted ? "1" : "0");
}

TPlayerSettings TPlayerSettingsFile::Read() const {
  std::optional<std::string> text = ReadIniFile(path_);
  return text ? SettingsFromText(*text) : TPlayerSettings{};
}

void TPlayerSettingsFile::Write(const TPlayerSettings& settings) const {
  if (!writable_) return;
  const std::string text = TextWithSettings(ReadIniFile(path_).value_or(""), settings);
  std::filesystem::path folder = path_.parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  try {
    ReplaceFileAtomically(path_, text, nullptr);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("Cannot write the settings to \"" + path_.string() +
                             "\": " + error.what());
  }
}

}  // namespace felohop

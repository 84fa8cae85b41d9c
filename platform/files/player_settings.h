// The player's settings, kept in the best-score file's section "FELOHOP"
// beside HISCORE: VOLUME (0 to 100) and MUTE (1 muted, 0 not). A missing
// key, or a value that is not an integer, gives the default (full volume,
// not muted); a volume out of range is clamped. The file's other lines are
// kept as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace felohop {

struct TPlayerSettings {
  int Volume = 100;
  bool Muted = false;
  bool operator==(const TPlayerSettings&) const = default;
};

TPlayerSettings SettingsFromText(std::string_view text);
// The text with both keys set.
std::string TextWithSettings(std::string_view text, const TPlayerSettings& settings);

class TPlayerSettingsFile {
 public:
  // `writable` false: Write does nothing (a game played back keeps nothing).
  TPlayerSettingsFile(std::filesystem::path path, bool writable)
      : path_(std::move(path)), writable_(writable) {}
  // The settings in the file; the defaults when it is missing.
  TPlayerSettings Read() const;
  // Replaces the file atomically with the settings set. Throws
  // std::runtime_error naming the file on failure.
  void Write(const TPlayerSettings& settings) const;

 private:
  std::filesystem::path path_;
  bool writable_;
};

}  // namespace felohop

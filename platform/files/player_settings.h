// The player's settings, kept in the best-score file's section "FELOHOP"
// beside HISCORE: VOLUME (0 to 100), MUTE (1 muted, 0 not), FULLSCREEN (1
// full screen, 0 a window) and the window's size, WIDTH and HEIGHT (in
// screen pixels, written once known). A missing key, or a value that is not
// an integer, gives the default (full volume, not muted, full screen, a
// window of 640 x 480); a volume out of range is clamped, and so is a size
// to 320 x 240 up to 16384 x 16384. The file's other lines are kept as they
// are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace felohop {

struct TPlayerSettings {
  static constexpr int kSmallestWidth = 320;
  static constexpr int kSmallestHeight = 240;
  static constexpr int kLargestSide = 16384;
  int Volume = 100;
  bool Muted = false;
  bool FullScreen = true;
  int WindowWidth = 640;
  int WindowHeight = 480;
  bool operator==(const TPlayerSettings&) const = default;
};

TPlayerSettings SettingsFromText(std::string_view text);
// The text with every key set.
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

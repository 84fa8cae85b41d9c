// The command line of `felohop`. Without options the game starts as the last
// one ended (full screen the first time);
// the replay runner, the asset listing and the help are options.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace felohop {

// A command line that cannot be run; the message says why.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TShot {
  long Tick = 0;
  std::string File;
};

struct TOptions {
  bool Help = false;
  bool Version = false;
  bool ListAssets = false;
  bool Headless = false;
  bool AutoPlay = false;
  long Frames = 0;
  std::optional<uint32_t> Seed;
  std::string InputFile;
  std::string DumpFile;  // "-" for standard output
  std::vector<TShot> Shots;
  std::string IniFile;     // empty: the best-score file where its rule puts it
  std::string AssetsDir;   // empty: "assets" beside the program, or the installed data
  std::string Present;     // "auto", "gpu", "software"; empty: FELOHOP_PRESENT or auto
  std::string Scale;       // "sharp", "whole"; empty: FELOHOP_SCALE or sharp
  std::string RecordFile;  // the window's game writes its input there
  std::string ReplayFile;  // the window plays this recording back
  // --fullscreen (true) or --window (false); none: as the last game ended.
  std::optional<bool> FullScreen;
};

// Parses the arguments after the program name; throws TUsageError.
TOptions ParseOptions(const std::vector<std::string>& args);

// The text `felohop --help` prints.
std::string UsageText();

// The text `felohop --version` prints.
std::string VersionText();

}  // namespace felohop

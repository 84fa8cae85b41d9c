// The game proper: a window, sound, and the frame loop on SDL2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/input_script.h"
#include "app/options.h"
#include "platform/files/player_settings.h"
#include "platform/platform.h"

namespace felohop {

// Shows an error in a message box (and on standard error), as the game
// reports what stops it.
void ShowError(const std::string& text);

// Runs the game until Esc or the window closes. Returns the exit status.
// The pictures are loaded before the window opens; the sounds once the
// title is on the screen. A display that cannot be started at start-up is
// reported in a message box and ends the program without writing the best
// score. With options.RecordFile the input is written there as it is
// delivered; with a playback (options.ReplayFile) the game gets its input from
// `playback` instead of the player, slot by slot at the normal pace.
// The player's settings (volume, mute) are read from settingsFile at start
// and written back at the end when they changed. The game keeps what it is
// given (a browser's page runs it after this call's caller is gone).
int RunSdlGame(const TOptions& options, const std::filesystem::path& assetDir,
               std::unique_ptr<IScoreFile> scoreFile, const TPlayerSettingsFile& settingsFile,
               uint32_t seed, std::vector<TInputEvent> playback);

}  // namespace felohop

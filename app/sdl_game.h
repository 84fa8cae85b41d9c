// The game proper: a window, sound, and the frame loop on SDL2.
#pragma once

#include <cstdint>
#include <string>

#include "app/options.h"
#include "game/asset_lists.h"
#include "platform/platform.h"

namespace felohop {

// Runs the game until Esc or the window closes. Returns the exit status.
// A display that cannot be started at start-up is reported in a message box
// and ends the program without writing the best score.
// Shows an error in a message box (and on standard error), as the game
// reports what stops it.
void ShowError(const std::string& text);

int RunSdlGame(const TOptions& options, const TAssetLists& assets, IScoreFile& scoreFile,
               uint32_t seed);

}  // namespace felohop

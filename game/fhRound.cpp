#include "game/fhRound.h"

#include "game/fhMain.h"

namespace felohop {

namespace {
const TBalloonRec kEmptyBalloons[] = {{-1, 0, 0, 0, 0, 0, 0}};
const TWaypointRec kEmptyWaypoints[] = {{-1, 0, 0, 0, 0}};
const TLayout kEmptyLayout{kEmptyBalloons, kEmptyWaypoints};
}  // namespace

const TLayout& LayoutForStage(int) { return kEmptyLayout; }
void BuildStage(TMainForm&, TSpriteEngine&, int) {}
void BuildBalloons(TMainForm&, TSpriteEngine&, std::span<const TBalloonRec>) {}
void BuildPaths(TMainForm&, std::span<const TWaypointRec>) {}
std::string ValidateLayouts() { return {}; }

}  // namespace felohop

#include "game/fhMain.h"

namespace felohop {

void TMainForm::ResetRound() {}
void TMainForm::LaunchCloud() {}

}  // namespace felohop

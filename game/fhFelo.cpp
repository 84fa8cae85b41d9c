#include "game/fhFelo.h"

#include "game/fhMain.h"

namespace felohop {

TLeftOyaSprite::TLeftOyaSprite(TSprite* parent) : TImageSprite(parent) {}
void TLeftOyaSprite::Advance(int moveUnits) { TImageSprite::Advance(moveUnits); }
void TLeftOyaSprite::DumpFields(TFieldWriter& out) const { TImageSprite::DumpFields(out); }
void TLeftOyaSprite::Hit(int) {}

TRightOyaSprite::TRightOyaSprite(TSprite* parent) : TImageSprite(parent) {}
void TRightOyaSprite::Advance(int moveUnits) { TImageSprite::Advance(moveUnits); }
void TRightOyaSprite::DumpFields(TFieldWriter& out) const { TImageSprite::DumpFields(out); }
void TRightOyaSprite::Hit(int) {}
void TRightOyaSprite::SetPowerUp(int) {}

TTrampolineSprite::TTrampolineSprite(TSprite* parent) : TImageSprite(parent) {}
void TTrampolineSprite::Advance(int moveUnits) { TImageSprite::Advance(moveUnits); }
void TTrampolineSprite::DumpFields(TFieldWriter& out) const { TImageSprite::DumpFields(out); }
void TTrampolineSprite::Bounce(int) {}
void TTrampolineSprite::SetPowerUp(int, int32_t) {}

TTrampolineBackSprite::TTrampolineBackSprite(TSprite* parent) : TImageSprite(parent) {}
void TTrampolineBackSprite::SetPowerUp(int) {}

TFeloSprite::TFeloSprite(TSprite* parent) : TImageSprite(parent) {}
void TFeloSprite::Touch(TSprite*, bool&) {}
void TFeloSprite::Render() { TImageSprite::Render(); }
void TFeloSprite::Advance(int moveUnits) { TImageSprite::Advance(moveUnits); }
void TFeloSprite::DumpFields(TFieldWriter& out) const { TImageSprite::DumpFields(out); }
const TPictureItem& TFeloSprite::PoseImage(int) const { return FormOf(*this).FeloData[0]; }
void TFeloSprite::Restart() {}
void TFeloSprite::Bounce(int, int) {}
void TFeloSprite::JoinFrom(TFeloSprite*) {}
void TFeloSprite::SetPowerUp(int) {}

void ClearPose(TFeloSprite*) {}

void TPointSprite::Render() { TImageSprite::Render(); }
void TPointSprite::Advance(int moveUnits) { TImageSprite::Advance(moveUnits); }
void TPointSprite::DumpFields(TFieldWriter& out) const { TImageSprite::DumpFields(out); }

}  // namespace felohop

#include "game/fhBalloon.h"

#include "game/fhMain.h"

namespace felohop {

void TBalloonSprite::Advance(int moveUnits) { TImageSprite::Advance(moveUnits); }
void TBalloonSprite::DumpFields(TFieldWriter& out) const { TImageSprite::DumpFields(out); }
void TBalloonSprite::Burst(bool) {}
void TBalloonSprite::Pop() {}

TCloudSprite::TCloudSprite(TSprite* parent) : TImageSprite(parent) {}
void TCloudSprite::Render() { TImageSprite::Render(); }
void TCloudSprite::Advance(int moveUnits) { TImageSprite::Advance(moveUnits); }
void TCloudSprite::DumpFields(TFieldWriter& out) const { TImageSprite::DumpFields(out); }
void TCloudSprite::Hit() {}

TItemSprite::TItemSprite(TSprite* parent) : TImageSprite(parent) {}
void TItemSprite::Touch(TSprite*, bool&) {}
void TItemSprite::Advance(int moveUnits) { TImageSprite::Advance(moveUnits); }
void TItemSprite::DumpFields(TFieldWriter& out) const { TImageSprite::DumpFields(out); }
void TItemSprite::Bounce(int, int) {}

}  // namespace felohop

// The player's side of the field and the cats: the two carriers, the
// trampoline and its back cloth, the cat, and the floating multipliers.
// Fields are declared in the order the replay dump writes them.
#pragma once

#include <cstdint>

#include "engine/sprite.h"
#include "game/rules.h"

namespace felohop {

class TBalloonSprite;
class TCloudSprite;

// A carrier's state. The right carrier only ever takes Waiting (after a
// reset), Walking, Struck, Crushed and NoCatLeft; Halted is the left one's
// pause when the right one is crushed (it gets up without the struck picture).
enum class TOyaState : uint8_t {
  Waiting = 0,  // at the start of a game, a stage or a life; not steerable
  Walking = 1,
  Struck = 2,     // the struck picture plays once; still steerable
  Crushed = 3,    // by a weight; gets up after a while, then plays Struck
  Halted = 4,     // set by the right carrier's crush
  NoCatLeft = 5,  // the last cat in play fell out
};

// The trampoline's state. Unused, Resting and Weighted all rest on the pattern they show.
enum class TTrampolineState : uint8_t { Unused = 0, Resting = 1, Bouncing = 2, Weighted = 4 };

// A cat's picture set: the flying set is ordered by vertical speed, the
// tumbling set is one full turn, the fallen set loops.
enum class TPose : uint8_t { Flying = 0, Tumbling = 1, Fallen = 2 };

// A cat's state; "a cat in play" always means InPlay.
enum class TCatState : uint8_t {
  Inactive = 0,  // not drawn; the second cat until a plus item brings it in
  Waiting = 1,   // standing on the trampoline at the start of a life or stage
  Joining = 2,   // JoinFrom put it beside the other cat; in play from its next move
  InPlay = 3,
  Fallen = 4,
};

class TLeftOyaSprite : public TImageSprite {
 public:
  explicit TLeftOyaSprite(TSprite* parent);
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TLeftOyaSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // Struck (any kind but Weight) or crushed (Weight).
  void Hit(TPowerUp kind);

  TOyaState State = TOyaState::Waiting;
  int32_t Timer = 0;  // move units
  int32_t LastX = 0;
};

class TRightOyaSprite : public TImageSprite {
 public:
  explicit TRightOyaSprite(TSprite* parent);
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TRightOyaSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  void Hit(TPowerUp kind);
  // Normal (86) or wide (118) place relative to the left carrier.
  void SetPowerUp(TPowerUp kind);

  int32_t Timer = 0;
  TOyaState State = TOyaState::Waiting;
  int32_t LastX = 0;
};

class TTrampolineSprite : public TImageSprite {
 public:
  explicit TTrampolineSprite(TSprite* parent);
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TTrampolineSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // A cat landed (None) or a weight did (Weight).
  void Bounce(TPowerUp kind);
  // A caught item's kind and points; (None, 0) removes every power-up.
  void SetPowerUp(TPowerUp kind, int32_t points);

  TTrampolineState State = TTrampolineState::Unused;
  int32_t Span = kSpan;
  TPowerUp PowerUp = TPowerUp::None;
};

class TTrampolineBackSprite : public TImageSprite {
 public:
  explicit TTrampolineBackSprite(TSprite* parent);
  const char* ClassName() const override { return "TTrampolineBackSprite"; }
  void SetPowerUp(TPowerUp kind);
};

class TFeloSprite : public TImageSprite {
 public:
  explicit TFeloSprite(TSprite* parent);
  void Touch(TSprite* sprite, bool& done) override;
  void Render() override;
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TFeloSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // FeloData entry for the pose in the cat's current look (second cat, helmet).
  const TPictureItem& PoseImage(TPose pose) const;
  // A new life or stage: back on the trampoline, waiting, without power-ups.
  void Restart();
  // Lands on a carrier or the trampoline and is thrown up; nothing unless falling.
  void Bounce(int newY, int newVX);
  // Joins play at the other cat's place and speed (the plus item).
  void JoinFrom(TFeloSprite* other);
  // Wears a power-up (None, Bubble, Helmet or Wide); only while in play.
  void SetPowerUp(TPowerUp kind);
  // One full turn with the tumbling set, forwards when moving right.
  void StartTumble();
  // Marks the bubble shield dead and forgets it; nothing without one.
  void RemoveBubble();

  int32_t Timer = 0;
  TCatState State = TCatState::Inactive;
  double AY = 1.0;
  double VX = 0;
  double VY = 0;
  int32_t IsSecond = 0;
  TPowerUp PowerUp = TPowerUp::None;  // None, Bubble, Helmet or Wide
  int32_t Combo = 1;
  bool Tumbling = false;
  bool LeftHit = false;
  bool RightHit = false;
  bool TrampHit = false;
  int32_t LeftVX = 0;
  int32_t RightVX = 0;
  int32_t TrampVX = 0;
  int32_t PopCount = 0;
  int32_t HelmetHits = 0;
  TImageSprite* Bubble = nullptr;  // owned by the engine as the cat's child

 private:
  // The steps of a move in play, in their order.
  void Fly();
  void ShowFlyingPattern();
  void Land();
  void WalkLandingLine(int line);
  bool BounceOffAHead();
  void MissTheTrampoline();
  void FallOut();
  // A fallen cat's move.
  void LieFallen();
  // The steps of a touch.
  void TouchBalloon(TBalloonSprite& balloon);
  void TouchCloud(TCloudSprite& cloud);
  void PopAndScore(TBalloonSprite& balloon);
  void PierceWithHelmet();
  void ThrowBack(const TRect& mine, const TRect& theirs);
  void PutOnBubble();
  TPose FlightPose() const { return Tumbling ? TPose::Tumbling : TPose::Flying; }
};

// "A cat in play": the steering, the falling items and the multipliers ask this.
inline bool InPlay(const TFeloSprite* cat) {
  return cat != nullptr && cat->State == TCatState::InPlay;
}

// Entering stage clear: a cat in play stops and turns once where it is.
void ClearPose(TFeloSprite* cat);

class TPointSprite : public TImageSprite {
 public:
  explicit TPointSprite(TSprite* parent) : TImageSprite(parent) {}
  void Render() override;
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TPointSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  int32_t Timer = 0;
  int32_t Value = 0;
};

}  // namespace felohop

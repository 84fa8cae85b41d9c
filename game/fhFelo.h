// The cats, and the floating multipliers their pops show. Fields are
// declared in the order the replay dump writes them.
#pragma once

#include <cstdint>

#include "engine/sprite.h"
#include "game/rules.h"

namespace felohop {

class TBalloonSprite;
class TCloudSprite;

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

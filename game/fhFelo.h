// The player's side of the field and the cats: the two carriers, the
// trampoline and its back cloth, the cat, and the floating multipliers.
// Fields are declared in the order the replay dump writes them.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace felohop {

class TLeftOyaSprite : public TImageSprite {
 public:
  explicit TLeftOyaSprite(TSprite* parent);
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TLeftOyaSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // Struck (Kind not 5) or crushed by a weight (Kind 5).
  void Hit(int kind);

  // 0 waiting, 1 walking, 2 struck, 3 crushed, 4 set by the right carrier, 5 no cat left
  uint8_t State = 0;
  int32_t Timer = 0;  // move units
  int32_t LastX = 0;
};

class TRightOyaSprite : public TImageSprite {
 public:
  explicit TRightOyaSprite(TSprite* parent);
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TRightOyaSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  void Hit(int kind);
  // Normal (86) or wide (118) place relative to the left carrier.
  void SetPowerUp(int kind);

  int32_t Timer = 0;
  uint8_t State = 0;
  int32_t LastX = 0;
};

class TTrampolineSprite : public TImageSprite {
 public:
  explicit TTrampolineSprite(TSprite* parent);
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TTrampolineSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // A cat landed (Kind 0) or a weight did (Kind 5).
  void Bounce(int kind);
  // A caught item's kind and points; (0, 0) removes every power-up.
  void SetPowerUp(int kind, int32_t points);

  uint8_t State = 0;
  int32_t Span = 81;
  int32_t PowerUp = 0;
};

class TTrampolineBackSprite : public TImageSprite {
 public:
  explicit TTrampolineBackSprite(TSprite* parent);
  const char* ClassName() const override { return "TTrampolineBackSprite"; }
  void SetPowerUp(int kind);
};

class TFeloSprite : public TImageSprite {
 public:
  explicit TFeloSprite(TSprite* parent);
  void Touch(TSprite* sprite, bool& done) override;
  void Render() override;
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TFeloSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // FeloData entry for pose 0 flying, 1 tumbling, 2 fallen in the cat's current look.
  const TPictureItem& PoseImage(int pose) const;
  void Restart();
  void Bounce(int newY, int newVX);
  void JoinFrom(TFeloSprite* other);
  void SetPowerUp(int kind);

  int32_t Timer = 0;
  uint8_t State = 0;  // 0 inactive, 1 waiting, 2 joining, 3 in play, 4 fallen
  double AY = 1.0;
  double VX = 0;
  double VY = 0;
  int32_t IsSecond = 0;
  int32_t PowerUp = 0;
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
};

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

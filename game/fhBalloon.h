// The targets: balloons on their paths, drifting clouds, and the items that
// fall out of popped balloons. Fields are declared in dump order.
#pragma once

#include <cstdint>

#include "engine/sprite.h"
#include "game/rules.h"

namespace felohop {

// Idle is the title's two balloons; a popped balloon bursts and then goes.
enum class TBalloonState : uint8_t { Idle = 0, InPlay = 1, Bursting = 2 };

class TBalloonSprite : public TImageSprite {
 public:
  // Keeps the plain image-sprite construction; the creator sets the rest.
  explicit TBalloonSprite(TSprite* parent) : TImageSprite(parent) {}
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TBalloonSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // Sound, item release and the bursting animation; nothing when hit is false.
  virtual void Burst(bool hit);
  // Stops colliding, bursts, and leaves BalloonList.
  virtual void Pop();

  double VX = 0;
  double VY = 0;
  int32_t Color = 0;  // 0 blue, 1 green, 2 purple, 3 red
  TBalloonState State = TBalloonState::Idle;
  int32_t Step = 0;
  int32_t Path = 0;
  TPowerUp ItemKind = TPowerUp::None;  // released when it bursts
};

class TCloudSprite : public TImageSprite {
 public:
  explicit TCloudSprite(TSprite* parent);
  void Render() override;
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TCloudSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // A cat struck it: next damage step, or gone at the fourth hit.
  virtual void Hit();

  int32_t Shake = 0;
  double VX = 0;
  int32_t ShakeDir = 0;
};

class TItemSprite : public TImageSprite {
 public:
  explicit TItemSprite(TSprite* parent);
  void Touch(TSprite* sprite, bool& done) override;
  void Advance(int moveUnits) override;
  const char* ClassName() const override { return "TItemSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // Flies up again off a carrier's head or the trampoline; nothing unless falling.
  void Bounce(int y, int vx);

  int32_t Timer = 0;
  double VX = 0;
  double VY = 0;
  double AY = 1.0;
  TPowerUp Kind = TPowerUp::None;  // never None once released
  bool Landed = false;
  bool TrampHit = false;
  bool LeftHit = false;
  bool RightHit = false;
  int32_t LeftVX = 0;
  int32_t RightVX = 0;
  int32_t TrampVX = 0;
  int32_t Bounces = 1;

 private:
  // The steps of a falling item's move.
  void Fall();
  void TestContact();
  void CrushTheGroup();
  void Catch();
  void Land();
};

}  // namespace felohop

// The group under the cat: the two carriers, the trampoline they hold and
// its back cloth. The left carrier leads: its X is the group's place, the
// steering walks it, and the others follow it (the right carrier as its
// child, the trampoline and the cloth at fixed offsets). Fields are declared
// in the order the replay dump writes them.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/sprite.h"
#include "game/rules.h"

namespace felohop {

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

// What both carriers do alike: walk (their picture runs only while they
// move), play the struck picture once when struck and go back to walking,
// lie crushed under a weight and get up, freeze when no cat is left.
class TOyaSprite : public TImageSprite {
 public:
  void Advance(int moveUnits) override;

  // Struck (any kind but Weight) or crushed (Weight).
  virtual void Hit(TPowerUp kind);
  // The last cat in play fell out: the struck picture's first pattern, still.
  void Freeze();
  // A new stage or life: waiting, the walking picture from its start.
  void Restart();

  TOyaState State = TOyaState::Waiting;
  int32_t Timer = 0;  // move units
  int32_t LastX = 0;  // the whole x at which the walking picture last stepped

 protected:
  // walk and struck: the carrier's two pictures in FeloData.
  TOyaSprite(TSprite* parent, std::string_view walk, std::string_view struck);
  // The states only one carrier has; called by Advance for every state
  // before the shared ones, it returns true when it handled the state.
  virtual bool AdvanceOwnState() { return false; }
  // The carrier got up from a crush (it now plays the struck picture).
  virtual void GotUp() {}

 private:
  void TakeWalk(double speed);

  std::string_view walk_;
  std::string_view struck_;
};

class TLeftOyaSprite : public TOyaSprite {
 public:
  explicit TLeftOyaSprite(TSprite* parent);
  const char* ClassName() const override { return "TLeftOyaSprite"; }
  void DumpFields(TFieldWriter& out) const override;

 private:
  // Waiting until the game, stage or life begins, and Halted while the
  // right carrier lies crushed; each ends with the pointer put over the group.
  bool AdvanceOwnState() override;
  void GotUp() override;
};

class TRightOyaSprite : public TOyaSprite {
 public:
  explicit TRightOyaSprite(TSprite* parent);
  const char* ClassName() const override { return "TRightOyaSprite"; }
  // The dump has always listed Timer before State for this carrier.
  void DumpFields(TFieldWriter& out) const override;

  // A crush also stops the struck picture at once and halts the left carrier.
  void Hit(TPowerUp kind) override;
  // Normal (86) or wide (118) place relative to the left carrier.
  void SetPowerUp(TPowerUp kind);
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

}  // namespace felohop

// Rules shared by the cats, the carriers, the trampoline, the items and the
// shell: the power-up kinds, the lines and walls of the field, the group's
// places, the timers and the landing windows.
#pragma once

#include <cstdint>
#include <type_traits>

namespace felohop {

// One numbering for an item's Kind, a balloon's ItemKind, the trampoline's
// PowerUp and the cats' PowerUp. A cat never wears Plus or Weight; Weight is
// also what a carrier's Hit and the trampoline's Bounce take for "crushed".
enum class TPowerUp : uint8_t { None = 0, Bubble = 1, Helmet = 2, Plus = 3, Wide = 4, Weight = 5 };

// The number a named state or kind has in the replay dump and in the asset
// lists' order.
template <typename E>
requires std::is_enum_v<E>
constexpr int Number(E value) { return static_cast<int>(value); }

// [SECTION] Lines and walls (pixels of the 640 x 480 field, y downwards)

// A cat or a falling item is turned back at these x positions.
constexpr int kLeftWall = 12;
constexpr int kRightWall = 591;

// Puts a body that went past a side wall back onto it, moving the other way.
constexpr void TurnAtWalls(double& x, double& vx) {
  if (x < kLeftWall) {
    vx = -vx;
    x = kLeftWall;
  } else if (x > kRightWall) {
    vx = -vx;
    x = kRightWall;
  }
}
// A falling cat is tested against the carriers' heads on this line, and a cat
// bouncing off a head is put here.
constexpr int kHeadLine = 373;
// Cats and items are tested against the whole group on this line; a cat
// bouncing off the trampoline leaves from here.
constexpr int kTrampolineLine = 405;
// A cat that fell past this line with nothing under it falls out, and lies here.
constexpr int kFallOutLine = 415;
// An item bouncing off a carrier's head is put on this line.
constexpr int kItemHeadLine = 378;
// Items land on this line, on the ground or on the trampoline.
constexpr int kGroundLine = 432;

// [SECTION] The group's places and the draw order

// The left carrier's x at a game's start and after every reset; the rest of
// the group is placed from it.
constexpr int kLeftOyaStartX = 280;
constexpr int kLeftOyaY = 413;
// The right carrier is the left one's child: x relative to it, normal or
// with the wide trampoline.
constexpr int kRightOyaDX = 86;
constexpr int kRightOyaWideDX = 118;
constexpr int kRightOyaDY = -1;
// The trampoline and its back cloth follow the left carrier at these offsets.
constexpr int kTrampolineDX = 25;
constexpr int kTrampolineBackDX = 26;
constexpr int kTrampolineY = 432;
constexpr int kTrampolineBackY = 443;
// The trampoline's catching width, normal and wide.
constexpr int kSpan = 81;
constexpr int kWideSpan = 113;
// In full screen the pointer is kept left of this column; the group's right
// limit is kPointerLimitX - Span, which puts the right carrier at 592 at most.
constexpr int kPointerLimitX = 587;
// Where a cat waits on the trampoline at the start of a life or stage.
constexpr double kCatStartX = 325.0;
constexpr double kCatStartY = 376.0;

// Z: balloons and multipliers 0, carriers 10, the back cloth 12, cats,
// clouds and falling items 20, the trampoline 50, and in front of it all
// (kFrontZ) fallen cats and landed items.
constexpr int kOyaZ = 10;
constexpr int kTrampolineBackZ = 12;
constexpr int kFlyingZ = 20;
constexpr int kTrampolineZ = 50;
constexpr int kFrontZ = 60;

// [SECTION] Timers, in move units (16 a move)

// A waiting cat, waiting carriers and a fallen cat act once their Timer
// passes this: in the 64th move (the 63rd after a fall).
constexpr int kWaitUnits = 1000;
// A crushed carrier gets up once its Timer passes this (its 14th move).
constexpr int kGetUpUnits = 200;
// A landed item and a multiplier go once their Timer passes this.
constexpr int kLingerUnits = 500;

// [SECTION] Landing windows
//
// A falling body (a cat or an item) is over a landing target when its point
// a = trunc(X) + kLandingPointX lies strictly inside the target's window,
// measured from b = trunc(AbsX) of the target. A carrier's head also gives
// the body a horizontal speed by where it lands: -8, -4, 4 or 8 (8 and -8
// make a cat tumble).

constexpr int kLandingPointX = 8;
// A cat whose sideways speed reaches this (either way) from a head or a
// balloon tumbles.
constexpr int kTumbleVX = 8;

// Over a head when b + From < a < b + To. The speed is -8 when
// a < b + FastLeft, else -4 when a < b + SlowLeft, else 8 when
// a > b + FastRight, else 4.
struct THeadWindow {
  int From;
  int To;
  int FastLeft;
  int SlowLeft;
  int FastRight;
};

// Over the trampoline when b + TrampolineFrom < a < b + Span + kTrampolineTo.
struct TLandingWindows {
  int TrampolineFrom;
  THeadWindow Left;
  THeadWindow Right;
};
constexpr int kTrampolineTo = 2;

// The cat's and the items' windows differ by a pixel or two, and every
// difference is written that way on purpose; they are the game's rules and
// every replay depends on them, so neither row may be "tidied" to match the
// other:
// - the trampoline starts at b - 22 for a cat, at b - 21 for an item;
// - the left head spans b - 7 to b + 39 for a cat and b - 8 to b + 41 for an
//   item, and its -4 zone ends at b + 17 for a cat and at b + 15 for an item;
// - the right head is the same for both.
// The cat's hold on the trampoline's edge (kCatHoldFrom) starts at b - 21, the
// items' bound rather than the cat's own, also on purpose. LandingWindows in
// the game's tests pins all of this.
// clang-format off
//                                     Trampoline  Left head            Right head
constexpr TLandingWindows kCatWindows  {-22,       {-7, 39, 3, 17, 27}, {-17, 32, -6, 6, 18}};
constexpr TLandingWindows kItemWindows {-21,       {-8, 41, 3, 15, 27}, {-17, 32, -6, 6, 18}};
// clang-format on
constexpr int kCatHoldFrom = -21;

constexpr bool OverTrampoline(int from, int a, int b, int span) {
  return b + from < a && a < b + span + kTrampolineTo;
}

constexpr bool OverHead(const THeadWindow& window, int a, int b) {
  return b + window.From < a && a < b + window.To;
}

constexpr int HeadVX(const THeadWindow& window, int a, int b) {
  if (a < b + window.FastLeft) return -8;
  if (a < b + window.SlowLeft) return -4;
  if (a > b + window.FastRight) return 8;
  return 4;
}

}  // namespace felohop

// The twenty formations. Coordinates are balloon top-left corners in field
// pixels; colour letters: b blue, g green, p purple, r red.
#include "game/layouts/formations.h"

namespace felohop::layouts {

namespace {

// `count` copies of `pattern`, for long runs of colours.
std::string Times(const std::string& pattern, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += pattern;
  return out;
}

// A level lane across the whole field at height y.
TPathSpec LaneRight(int list, int y) { return {list, false, {{-44, y}, {684, y}}}; }
TPathSpec LaneLeft(int list, int y) { return {list, false, {{684, y}, {-44, y}}}; }

// An upright rectangle walked clockwise or the other way from its top-left corner.
TPathSpec Rect(int list, int left, int top, int right, int bottom, bool clockwise) {
  if (clockwise) return {list, true, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
  return {list, true, {{left, top}, {left, bottom}, {right, bottom}, {right, top}}};
}

// A lane that comes in from one side at y, turns 40 pixels down at the
// middle and goes back out the way it came.
TPathSpec UTurnFromLeft(int list, int y) {
  return {list, false, {{-44, y}, {280, y}, {280, y + 40}, {-48, y + 40}}};
}
TPathSpec UTurnFromRight(int list, int y) {
  return {list, false, {{684, y}, {320, y}, {320, y + 40}, {688, y + 40}}};
}

// A bow tie around centre c: up-right to the right wing, down its edge, back
// through the centre to the left wing, down, and up to the centre again.
TPathSpec BowTie(int list, TPt c) {
  return {list,
          true,
          {c,
           {c.X + 75, c.Y - 100},
           {c.X + 75, c.Y + 100},
           c,
           {c.X - 75, c.Y - 100},
           {c.X - 75, c.Y + 100}}};
}

// Still layouts keep one unused waypoint.
TPathSpec Unused() { return {0, false, {{0, 0}}}; }

// Long on purpose: the twenty stages' data, one block a stage.
// NOLINTNEXTLINE(readability-function-size)
std::array<TLayoutSpec, 20> MakeSpecs() {
  std::array<TLayoutSpec, 20> s;

  // 1: three rows of 14 scrolling sideways, re-entering from the other side.
  s[0].Paths = {{0, false, {{-39, 118}, {-38, 118}}},
                {1, false, {{-39, 118}, {687, 118}}},
                {2, false, {{644, 70}, {-82, 70}}},
                {3, false, {{-39, 27}, {687, 27}}}};
  s[0].Rows = {{1, Times("b", 14), {-39, 118}, 52, 1, 0, 1},
               {2, Times("g", 14), {644, 70}, -52, -1, 0, 1},
               {3, Times("p", 14), {-39, 27}, 52, 1, 0, 1}};

  // 2: three nested rings; the middle one turns the other way.
  s[1].Paths = {Rect(0, 20, 14, 580, 214, true), Rect(1, 62, 52, 538, 176, false),
                Rect(2, 104, 90, 496, 138, true)};
  s[1].Spreads = {{0, Times("b", 38)}, {1, Times("g", 30)}, {2, Times("p", 22)}};

  // 3: two large rings side by side, a small ring inside each.
  s[2].Paths = {Rect(0, 14, 30, 274, 170, true), Rect(1, 326, 30, 586, 170, true),
                Rect(2, 54, 70, 234, 130, false), Rect(3, 366, 70, 546, 130, false)};
  s[2].Spreads = {
      {0, Times("g", 20)}, {1, Times("b", 20)}, {2, Times("p", 12)}, {3, Times("r", 12)}};

  // 4: four tall narrow rings across the field.
  s[3].Paths = {Rect(0, 40, 20, 90, 210, true), Rect(1, 190, 20, 240, 210, false),
                Rect(2, 340, 20, 390, 210, true), Rect(3, 490, 20, 540, 210, false)};
  s[3].Spreads = {
      {0, Times("b", 12)}, {1, Times("g", 12)}, {2, Times("p", 12)}, {3, Times("r", 12)}};

  // 5: three pairs of lanes that turn down at the middle and go back out.
  s[4].Paths = {UTurnFromLeft(0, 14),  UTurnFromRight(1, 14), UTurnFromLeft(2, 98),
                UTurnFromRight(3, 98), UTurnFromLeft(4, 182), UTurnFromRight(5, 182)};
  s[4].Spreads = {{0, Times("b", 17)}, {1, Times("b", 17)}, {2, Times("g", 17)},
                  {3, Times("g", 17)}, {4, Times("p", 17)}, {5, Times("r", 17)}};

  // 6: a rounded loop of ten corners around the field, a six-cornered loop inside.
  s[5].Paths = {{0,
                 true,
                 {{115, 14},
                  {485, 14},
                  {545, 59},
                  {590, 119},
                  {545, 179},
                  {485, 224},
                  {115, 224},
                  {55, 179},
                  {10, 119},
                  {55, 59}}},
                {1, true, {{160, 64}, {80, 124}, {160, 184}, {440, 184}, {520, 124}, {440, 64}}}};
  s[5].Spreads = {{0, Times("gb", 15) + "gg"}, {1, Times("rp", 11) + "rr"}};

  // 7: the upper two pairs of lanes of layout 5.
  s[6].Paths = {UTurnFromLeft(0, 14), UTurnFromRight(1, 14), UTurnFromLeft(2, 98),
                UTurnFromRight(3, 98)};
  s[6].Spreads = {
      {0, Times("b", 17)}, {1, Times("g", 17)}, {2, Times("p", 17)}, {3, Times("r", 17)}};

  // 8: notched lanes along the top and the bottom, two small rings between.
  s[7].Paths = {
      {0, false, {{-44, 14}, {240, 14}, {240, 54}, {400, 54}, {400, 14}, {684, 14}}},
      {1, false, {{684, 214}, {400, 214}, {400, 174}, {240, 174}, {240, 214}, {-44, 214}}},
      Rect(2, 40, 84, 200, 164, true),
      Rect(3, 440, 84, 600, 164, false)};
  s[7].Spreads = {
      {0, Times("r", 20)}, {1, Times("b", 17)}, {2, Times("g", 12)}, {3, Times("p", 12)}};

  // 9: two rings, one inside the other, turning opposite ways.
  s[8].Paths = {Rect(0, 80, 20, 520, 180, true), Rect(1, 120, 60, 480, 140, false)};
  s[8].Spreads = {{0, Times("bg", 15)}, {1, Times("rp", 11)}};

  // 10: an outer ring with a notch in its lower side, and an inner ring.
  s[9].Paths = {{0,
                 true,
                 {{40, 20},
                  {560, 20},
                  {560, 200},
                  {360, 200},
                  {360, 170},
                  {240, 170},
                  {240, 200},
                  {40, 200}}},
                Rect(1, 110, 60, 490, 120, false)};
  s[9].Spreads = {{0, Times("gb", 17)}, {1, Times("pr", 11)}};

  // 11: a triangular loop, and two short lanes coming in from either side.
  s[10].Paths = {{0, true, {{300, 14}, {508, 170}, {92, 170}}},
                 {1, false, {{-44, 220}, {200, 220}, {200, 260}, {-48, 260}}},
                 {2, false, {{684, 220}, {400, 220}, {400, 260}, {688, 260}}}};
  s[10].Spreads = {{0, Times("bg", 13)}, {1, Times("r", 9)}, {2, Times("p", 9)}};

  // 12: two zigzag lanes crossing each other and a straight lane below.
  s[11].Paths = {{0, false, {{-44, 14}, {148, 158}, {340, 14}, {532, 158}, {724, 14}}},
                 {1, false, {{684, 158}, {492, 14}, {300, 158}, {108, 14}, {-84, 158}}},
                 LaneRight(2, 214)};
  s[11].Spreads = {{0, Times("b", 16)}, {1, Times("g", 16)}, {2, Times("p", 16)}};

  // 13: two bow-tie loops of 20, left and right.
  s[12].Paths = {BowTie(0, {150, 114}), BowTie(1, {450, 114})};
  s[12].Spreads = {{0, Times("bbr", 4) + Times("br", 4)}, {1, Times("ppg", 4) + Times("pg", 4)}};

  // 14: a loop with a raised middle section, and a lane along the top.
  s[13].Paths = {{0,
                  true,
                  {{40, 200},
                   {40, 120},
                   {220, 120},
                   {220, 80},
                   {400, 80},
                   {400, 120},
                   {560, 120},
                   {560, 200}}},
                 LaneRight(1, 14)};
  s[13].Spreads = {{0, Times("bg", 15)}, {1, Times("pr", 8)}};

  // 15: two battlement loops of 20, and two lanes running opposite ways.
  s[14].Paths = {
      {0,
       true,
       {{30, 20}, {110, 20}, {110, 60}, {190, 60}, {190, 20}, {270, 20}, {270, 140}, {30, 140}}},
      {1,
       true,
       {{350, 20}, {430, 20}, {430, 60}, {510, 60}, {510, 20}, {590, 20}, {590, 140}, {350, 140}}},
      LaneRight(2, 188),
      LaneLeft(3, 232)};
  s[14].Spreads = {
      {0, Times("g", 20)}, {1, Times("p", 20)}, {2, Times("r", 15)}, {3, Times("b", 15)}};

  // The pictures are kept one balloon row to a line.
  // clang-format off

  // 16: a tulip in a bowl.
  s[15].Paths = {Unused()};
  s[15].Picture = {3, {60, 20}, 40, 36, {
      "....rrrrr....",
      "....rrrrr....",
      ".....rrr.....",
      "..ggg.g.ggg..",
      "...ggg.ggg...",
      "......g......",
      "...bbbbbbb...",
      "...bbbbbbb..."}};

  // 17: a heart with sparkles.
  s[16].Paths = {Unused()};
  s[16].Picture = {4, {140, 20}, 40, 36, {
      "p.pp.pp.p",
      ".prrprrp.",
      ".prrrrrp.",
      ".prrrrrp.",
      "..prrrp..",
      "...ppp...",
      "p...p...p"}};

  // 18: a face.
  s[17].Paths = {Unused()};
  s[17].Picture = {7, {60, 20}, 40, 36, {
      "....bbbbb....",
      "...b.....b...",
      "..brrr.rrrb..",
      "..b...r...b..",
      "..brr...rrb..",
      "...brrrrrb...",
      "....bbbbb...."}};

  // clang-format on

  // 19: a U-shaped lane through the field around two rings.
  s[18].Paths = {{0, false, {{-44, 20}, {40, 20}, {40, 220}, {560, 220}, {560, 20}, {684, 20}}},
                 Rect(1, 78, 30, 322, 170, true),
                 Rect(2, 362, 60, 518, 160, false)};
  s[18].Spreads = {{0, Times("g", 23)}, {1, Times("p", 24)}, {2, Times("r", 16)}};

  // 20: two lanes along the top running opposite ways, a ring, and a
  // crenellated ring of 42 around it at the bottom.
  s[19].Paths = {LaneRight(0, 10),
                 LaneLeft(1, 46),
                 Rect(2, 63, 160, 537, 230, false),
                 {3,
                  true,
                  {{20, 100},
                   {110, 100},
                   {110, 120},
                   {170, 120},
                   {170, 100},
                   {270, 100},
                   {270, 120},
                   {330, 120},
                   {330, 100},
                   {430, 100},
                   {430, 120},
                   {490, 120},
                   {490, 100},
                   {580, 100},
                   {580, 270},
                   {20, 270}}}};
  s[19].Spreads = {
      {0, Times("r", 19)}, {1, Times("p", 19)}, {2, Times("g", 34)}, {3, Times("b", 42)}};

  return s;
}

}  // namespace

const std::array<TLayoutSpec, 20>& LayoutSpecs() {
  static const std::array<TLayoutSpec, 20> specs = MakeSpecs();
  return specs;
}

}  // namespace felohop::layouts

/*
 * Turns the stage formations into flat balloon and waypoint tables, checks those tables and loads
 * the one a stage plays into the form. All twenty are expanded together on first use and then
 * kept, so later calls only read them. Path corners become waypoints first, because balloons
 * spread around a path are placed by walking it with FollowPath. BuildStage validates its layout,
 * replaces the form's balloons and paths, then hides items in the new balloons and sets the clock
 * and cloud limits.
 */
#include "game/fhRound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/fhBalloon.h"
#include "game/fhMain.h"
#include "game/layouts/formations.h"
#include "game/layouts/path_follow.h"

namespace felohop {

namespace {

using layouts::TLayoutSpec;
using layouts::TPathSpec;
using layouts::TPt;

// List numbers run from 0 to kLists - 1. The error texts below spell that range out as "0 to 9",
// so they must change with it.
constexpr int kLists = 10;
// Longer than any loop of the field: a path that has not brought a balloon
// back by then never will.
constexpr int kMaxLoopMoves = 20000;
// Adds the separate peaks of both kinds: 10 weights from stage 30 on and 8 power-ups before stage
// 5. No single stage reaches both; the largest real total is 12, at stage 30 and later.
constexpr int kMaxItems = 18;

// The result is used as an index into BalloonData by BuildBalloons, so the order of the letters
// matters. An unknown letter throws while the layouts are being expanded, before any stage is
// built.
int ColourOf(char letter) {
  switch (letter) {
    case 'b':
      return 0;
    case 'g':
      return 1;
    case 'p':
      return 2;
    case 'r':
      return 3;
    default:
      throw std::logic_error(std::string("layout colour letter '") + letter +
                             "' is not b, g, p or r");
  }
}

// Velocity of one pixel a move from a towards b.
void UnitVelocity(TPt a, TPt b, double& vx, double& vy) {
  // Layout 6 has a leg from (485, 14) to (545, 59): dx 60, dy 45, length 75, so the velocity is
  // (0.8, 0.6). Two equal points give (0, 0) instead of a division by zero.
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length = std::sqrt(dx * dx + dy * dy);
  vx = length > 0 ? dx / length : 0;
  vy = length > 0 ? dy / length : 0;
}

void AppendPath(const TPathSpec& path, std::vector<TWaypointRec>& out) {
  const auto& p = path.Points;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    // The velocity starts at 0 and stays so for the last point of a lane, which is the ending
    // CheckWaypoints demands.
    TWaypointRec rec{path.List, p[i].X, p[i].Y, 0, 0};
    if (i + 1 < n)
      UnitVelocity(p[i], p[i + 1], rec.VX, rec.VY);
    else if (path.Ring)
      UnitVelocity(p[i], p[0], rec.VX, rec.VY);
    out.push_back(rec);
  }
  // For the outer ring of layout 2 the last leg climbs from (20, 214) to (20, 14), so this record
  // lands at (20, 11) with velocity 0. A ring of one point already has velocity 0 and needs no
  // closing record.
  if (path.Ring && n > 1) {
    // The loop ends three pixels past its first corner, on the last leg.
    double vx = 0, vy = 0;
    UnitVelocity(p[n - 1], p[0], vx, vy);
    out.push_back({path.List, p[0].X + static_cast<int>(std::lround(3 * vx)),
                   p[0].Y + static_cast<int>(std::lround(3 * vy)), 0, 0});
  }
}

std::array<TPList, kLists> ListsOf(std::span<const TWaypointRec> table) {
  std::array<TPList, kLists> lists;
  for (const TWaypointRec& rec : table) {
    if (rec.List < 0) break;
    // Keeps table order within each list. Numbers from kLists up are dropped here without a
    // message; CheckWaypoints is what reports them.
    if (rec.List < kLists) lists[rec.List].push_back({rec.X, rec.Y, rec.VX, rec.VY});
  }
  return lists;
}

// Balloons spread evenly in time around a path, the first at its start.
void AppendSpread(const TPList& path, int list, const std::string& colours,
                  std::vector<TBalloonRec>& out) {
  // Reads the first waypoint directly, so the path must not be empty.
  const TPathState start{double(path[0].X), double(path[0].Y), path[0].VX, path[0].VY, 1};
  TPathState s = start;
  int period = 0;
  // The first walk only measures the loop, in moves. The cap ends it for a path that never closes,
  // which would otherwise hang here.
  do {
    ++period;
  } while (!FollowPath(path, s) && period < kMaxLoopMoves);
  const int count = static_cast<int>(colours.size());
  s = start;
  int moved = 0;
  for (int i = 0; i < count; ++i) {
    // With a period of 1200 moves and 30 balloons, balloon i sits 40 * i moves along. The target
    // never decreases, so one second walk serves all balloons. Positions on a slope are rounded to
    // whole pixels, as the record holds integers.
    const int at = static_cast<int>(static_cast<long>(i) * period / count);
    for (; moved < at; ++moved) FollowPath(path, s);
    out.push_back({list, ColourOf(colours[i]), static_cast<int>(std::lround(s.X)),
                   static_cast<int>(std::lround(s.Y)), s.VX, s.VY, s.Step});
  }
}

// Layout holds spans into the two vectors beside it. Moving the struct keeps them valid because
// the vectors hand over their storage, but a copy would still point into the source, and growing a
// vector afterwards can leave its span dangling.
struct TExpandedLayout {
  std::vector<TBalloonRec> Balloons;
  std::vector<TWaypointRec> Waypoints;
  TLayout Layout;
};

void Expand(const TLayoutSpec& spec, TExpandedLayout& out) {
  for (const TPathSpec& path : spec.Paths) AppendPath(path, out.Waypoints);
  const auto lists = ListsOf(out.Waypoints);
  for (const auto& row : spec.Rows)
    for (size_t i = 0; i < row.Colours.size(); ++i)
      out.Balloons.push_back({row.List, ColourOf(row.Colours[i]),
                              row.Start.X + row.DX * static_cast<int>(i), row.Start.Y, row.VX,
                              row.VY, row.Step});
  for (const auto& spread : spec.Spreads)
    AppendSpread(lists.at(spread.List), spread.List, spread.Colours, out.Balloons);
  const auto& picture = spec.Picture;
  const int rows = static_cast<int>(picture.Rows.size());
  for (int r = 0; r < rows; ++r) {
    const std::string& line = picture.Rows[r];
    for (size_t c = 0; c < line.size(); ++c) {
      if (line[c] == '.') continue;
      // Whole-number division shares the rows out: with 8 rows and 3 lists, rows 0 to 2 get path
      // 0, rows 3 to 5 path 1, rows 6 and 7 path 2. The velocity is 0, so these path numbers need
      // no waypoints.
      out.Balloons.push_back({r * picture.Lists / rows, ColourOf(line[c]),
                              picture.Origin.X + picture.CellX * static_cast<int>(c),
                              picture.Origin.Y + picture.CellY * r, 0, 0, 0});
    }
  }
  out.Balloons.push_back({-1, 0, 0, 0, 0, 0, 0});
  out.Waypoints.push_back({-1, 0, 0, 0, 0});
  // Taken last, since each push_back above may move the storage the spans refer to.
  out.Layout = {out.Balloons, out.Waypoints};
}

const std::array<TExpandedLayout, 20>& ExpandedLayouts() {
  // Built once, on the first call. If expansion throws, the static stays uninitialised and the
  // next call tries again. References into it stay valid while the program runs.
  static const std::array<TExpandedLayout, 20> expanded = [] {
    std::array<TExpandedLayout, 20> all;
    for (size_t i = 0; i < all.size(); ++i) Expand(layouts::LayoutSpecs()[i], all[i]);
    return all;
  }();
  return expanded;
}

std::string Describe(int index, const std::string& what) {
  return "record " + std::to_string(index) + ": " + what;
}

// The waypoint table: lists in range, each list's records together, and
// every list ending with a velocity-0 waypoint. Fills `lists` as it goes.
std::string CheckWaypoints(const TLayout& layout, std::array<TPList, kLists>& lists) {
  std::array<bool, kLists> seen{};
  int previous = -1;
  bool ended = false;
  for (size_t i = 0; i < layout.Waypoints.size(); ++i) {
    const TWaypointRec& rec = layout.Waypoints[i];
    if (rec.List == -1) {
      ended = true;
      break;
    }
    const int at = static_cast<int>(i);
    if (rec.List < 0 || rec.List >= kLists)
      return "waypoint " + Describe(at, "list number outside 0 to 9");
    // Lists in the order 0, 1, 0 fail at the third record: list 0 was seen, but is not the
    // previous one.
    if (rec.List != previous && seen[rec.List])
      return "waypoint " + Describe(at, "the records of list ") + std::to_string(rec.List) +
             " are not together";
    // The tolerance allows for rounding, since slope velocities come from a division.
    const double speed = std::hypot(rec.VX, rec.VY);
    if (speed != 0 && std::abs(speed - 1) > 1e-9)
      return "waypoint " + Describe(at, "velocity is neither 0 nor one pixel a move");
    seen[rec.List] = true;
    previous = rec.List;
    lists[rec.List].push_back({rec.X, rec.Y, rec.VX, rec.VY});
  }
  if (!ended) return "waypoint table has no end record (list -1)";
  for (int l = 0; l < kLists; ++l) {
    // Unused list numbers are fine; a moving balloon that names one is caught by CheckBalloonPath.
    if (lists[l].empty()) continue;
    const TWaypoint& last = lists[l].back();
    if (last.VX != 0 || last.VY != 0)
      return "path " + std::to_string(l) + " does not end with a velocity-0 waypoint";
  }
  return {};
}

// One moving balloon's record against its path: the path exists, the Step
// lies on it, and following it comes back to the start.
std::string CheckBalloonPath(const TBalloonRec& rec, int at,
                             const std::array<TPList, kLists>& lists) {
  // Indexed without a check, so CheckBalloons must test the path number first. Step is likewise
  // tested before FollowPath gets it.
  const TPList& path = lists[rec.Path];
  if (path.empty())
    return "balloon " + Describe(at, "moves on path ") + std::to_string(rec.Path) +
           ", which has no waypoints";
  if (rec.Step < 0 || rec.Step >= static_cast<int>(path.size()))
    return "balloon " + Describe(at, "Step ") + std::to_string(rec.Step) + " is outside path " +
           std::to_string(rec.Path);
  TPathState s{double(rec.X), double(rec.Y), rec.VX, rec.VY, rec.Step};
  int moves = 0;
  while (!FollowPath(path, s))
    if (++moves > kMaxLoopMoves)
      return "balloon " + Describe(at, "never gets back to the start of path ") +
             std::to_string(rec.Path);
  return {};
}

// The balloon table: paths and colours in range, moving balloons on sound
// paths, and enough balloons.
std::string CheckBalloons(const TLayout& layout, const std::array<TPList, kLists>& lists) {
  int balloons = 0;
  bool ended = false;
  for (size_t i = 0; i < layout.Balloons.size(); ++i) {
    const TBalloonRec& rec = layout.Balloons[i];
    if (rec.Path == -1) {
      ended = true;
      break;
    }
    const int at = static_cast<int>(i);
    if (rec.Path < 0 || rec.Path >= kLists)
      return "balloon " + Describe(at, "path number outside 0 to 9");
    if (rec.Color < 0 || rec.Color > 3) return "balloon " + Describe(at, "colour outside 0 to 3");
    ++balloons;
    if (rec.VX == 0 && rec.VY == 0) continue;  // still balloons never read a path
    if (std::string error = CheckBalloonPath(rec, at, lists); !error.empty()) return error;
  }
  if (!ended) return "balloon table has no end record (path -1)";
  if (balloons == 0) return "the layout has no balloon";
  // The item placement picks balloons until it has found free ones for up to
  // 10 weights and 8 power-ups.
  if (balloons <= kMaxItems)
    return "the layout has " + std::to_string(balloons) + " balloons, fewer than the " +
           std::to_string(kMaxItems + 1) + " the item placement needs";
  return {};
}

}  // namespace

// The order matters: CheckWaypoints fills the lists that the balloon check then walks.
std::string ValidateLayout(const TLayout& layout) {
  std::array<TPList, kLists> lists;
  if (std::string error = CheckWaypoints(layout, lists); !error.empty()) return error;
  return CheckBalloons(layout, lists);
}

std::string ValidateLayouts() {
  const auto& all = ExpandedLayouts();
  for (size_t i = 0; i < all.size(); ++i) {
    const std::string error = ValidateLayout(all[i].Layout);
    if (!error.empty()) return "layout " + std::to_string(i + 1) + ": " + error;
  }
  return {};
}

int LayoutNumberForStage(int stage) {
  // Stage 21 gives index 0 and so layout 1 again; a stage below 1 counts as stage 1.
  const int index = ((std::max(stage, 1) - 1) % 20);
  return layouts::kStageLayouts[index];
}

const TLayout& LayoutForStage(int stage) {
  return ExpandedLayouts()[LayoutNumberForStage(stage) - 1].Layout;
}

void BuildBalloons(TMainForm& form, TSpriteEngine& engine, std::span<const TBalloonRec> table) {
  // The list is emptied right after freeing, so no pointer to an old balloon stays in it.
  for (TBalloonSprite* balloon : form.BalloonList) engine.FreeSprite(balloon);
  form.BalloonList.clear();
  for (const TBalloonRec& rec : table) {
    if (rec.Path == -1) break;
    auto* balloon = TSprite::Create<TBalloonSprite>(&engine);
    balloon->Path = rec.Path;
    balloon->Color = rec.Color;
    balloon->X = rec.X;
    balloon->Y = rec.Y;
    balloon->Step = rec.Step;
    balloon->VX = rec.VX;
    balloon->VY = rec.VY;
    // The colour is not checked here; BuildStage has validated the table by then, and another
    // caller must pass colours from 0 to 3.
    const TPictureItem& picture = form.BalloonData[rec.Color];
    balloon->SetSheet(picture);
    balloon->State = TBalloonState::InPlay;
    balloon->FrameCount = picture.PatternTotal();
    balloon->FramePos = 0;
    balloon->FrameLoop = true;
    balloon->FrameSpeed = 0.05;
    balloon->ItemKind = TPowerUp::None;
    form.BalloonList.push_back(balloon);
  }
}

void BuildPaths(TMainForm& form, std::span<const TWaypointRec> table) {
  // Every list is cleared, not just those in the new table, or a layout with fewer paths would
  // keep some of the last stage's.
  for (TPList& list : form.RoundLists) list.clear();
  for (const TWaypointRec& rec : table) {
    if (rec.List == -1) break;
    form.RoundLists.at(rec.List).push_back({rec.X, rec.Y, rec.VX, rec.VY});
  }
}

void BuildStage(TMainForm& form, TSpriteEngine& engine, int stage) {
  const TLayout& layout = LayoutForStage(stage);
  // Validated before anything changes, so a bad layout throws with the old balloons and paths
  // still in place.
  const std::string error = ValidateLayout(layout);
  if (!error.empty())
    throw std::runtime_error("layout " + std::to_string(LayoutNumberForStage(stage)) + ": " +
                             error);
  BuildBalloons(form, engine, layout.Balloons);
  BuildPaths(form, layout.Waypoints);

  // Weights first, then power-ups; a balloon already carrying an item is
  // simply picked again, so every stage gets its full number of both.
  auto& balloons = form.BalloonList;
  const int count = static_cast<int>(balloons.size());
  // None before stage 3, one for stages 3 to 5, and 10 from stage 30 on. The loop ends because
  // validation guarantees more balloons than items.
  int weights = std::min(stage / 3, 10);
  while (weights > 0) {
    TBalloonSprite* balloon = balloons[form.Random(count)];
    if (balloon->ItemKind == TPowerUp::None) {
      balloon->ItemKind = TPowerUp::Weight;
      --weights;
    }
  }
  // 8 up to stage 4, then 6 from stage 5, 4 from stage 10 and 2 from stage 15.
  int powerUps = 8 - (stage >= 5 ? 2 : 0) - (stage >= 10 ? 2 : 0) - (stage >= 15 ? 2 : 0);
  while (powerUps > 0) {
    TBalloonSprite* balloon = balloons[form.Random(count)];
    if (balloon->ItemKind == TPowerUp::None) {
      // Bubble, Helmet, Plus or Wide.
      balloon->ItemKind = static_cast<TPowerUp>(form.Random(4) + 1);
      --powerUps;
    }
  }

  // The limits are exclusive: 81 balloons give 90, 80 give 80 and 60 give 70. The cloud settings
  // follow the real stage number, so they do not ease off when the layouts repeat at stage 21.
  form.TimeLeft = count > 80 ? 90 : count > 60 ? 80 : 70;
  form.CloudInterval = stage >= 15 ? 3 : stage >= 5 ? 5 : 15;
  form.CloudMax = stage >= 20 ? 3 : stage >= 10 ? 2 : 1;
}

}  // namespace felohop

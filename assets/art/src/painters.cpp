/*
 * Looks up the function that draws a picture by the picture's name. The first lookup builds a
 * table whose entries adapt the differing parameters of the drawing functions to the one Painter
 * signature, taking a width or label name from the spec and the font from the kit. Later lookups
 * share that table, which is not changed again, so a returned pointer stays good until the
 * program's static objects are destroyed.
 */
#include "assets/art/src/painters.h"

#include <map>
#include <string>
#include <utility>

#include "assets/art/src/figures.h"

namespace felohop::art {
namespace {

// Long on purpose: one table, a row for each picture of the catalog.
// NOLINTNEXTLINE(readability-function-size)
std::map<std::string, Painter, std::less<>> MakeTable() {
  std::map<std::string, Painter, std::less<>> table;
  using Spec = catalog::PictureSpec;
  // Painters that need neither the picture's shape nor the font.
  auto fixed = [](auto draw) {
    // `draw` is copied into the closure, so the entry does not depend on anything local to
    // MakeTable.
    return [draw](cairo_t* cr, int pattern, const Spec&, const PaintKit&) { draw(cr, pattern); };
  };

  table["ascii"] = [](cairo_t* cr, int p, const Spec&, const PaintKit& kit) {
    PaintAsciiCell(cr, p, kit.font);
  };
  table["number"] = [](cairo_t* cr, int p, const Spec&, const PaintKit& kit) {
    PaintNumberCell(cr, p, kit.font);
  };
  for (const char* name : {"score", "time", "remain", "hiscore"})
    table[name] = [](cairo_t* cr, int, const Spec& spec, const PaintKit& kit) {
      // One captureless lambda serves all four names, since the spec tells it which label to draw
      // and how wide.
      PaintLabel(cr, spec.name, spec.ItemWidth(), kit.font);
    };
  table["title"] = [](cairo_t* cr, int, const Spec&, const PaintKit& kit) {
    PaintTitle(cr, kit.font);
  };

  const char* balloons[] = {"blue", "green", "purple", "red"};
  // The position in `balloons` is the colour number handed to both painters, so reordering the
  // names would swap colours. Each name also gets a burst entry with a "p" in front, such as
  // "pblue".
  for (int colour = 0; colour < 4; ++colour) {
    table[balloons[colour]] = fixed([colour](cairo_t* cr, int p) { PaintBalloon(cr, p, colour); });
    table[std::string("p") + balloons[colour]] =
        fixed([colour](cairo_t* cr, int p) { PaintBalloonBurst(cr, p, colour); });
  }
  table["cloud"] = fixed([](cairo_t* cr, int p) { PaintCloud(cr, p, false); });
  table["cloudr"] = fixed([](cairo_t* cr, int p) { PaintCloud(cr, p, true); });

  for (int n = 0; n < 7; ++n)
    table["bg" + std::to_string(n + 1)] = fixed([n](cairo_t* cr, int) { PaintBackground(cr, n); });

  const std::pair<const char*, CatLook> cats[] = {{"felo", {CatCoat::Ginger, false}},
                                                  {"helm", {CatCoat::Ginger, true}},
                                                  {"fel2", {CatCoat::Grey, false}},
                                                  {"hel2", {CatCoat::Grey, true}}};
  for (const auto& cat : cats) {
    const std::string base = cat.first;
    // Not a structured binding: clang before 16 (clang-tidy here) cannot capture one.
    const CatLook look = cat.second;
    // Three entries per cat share its look: "felo" gives "felo", "felolr" and "felod".
    table[base] = fixed([look](cairo_t* cr, int p) { PaintCatFlying(cr, p, look); });
    table[base + "lr"] = fixed([look](cairo_t* cr, int p) { PaintCatTumbling(cr, p, look); });
    table[base + "d"] = fixed([look](cairo_t* cr, int p) { PaintCatFallen(cr, p, look); });
  }

  table["oyal"] = fixed([](cairo_t* cr, int p) { PaintCarrier(cr, p, Side::Left, false); });
  table["oyal2"] = fixed([](cairo_t* cr, int p) { PaintCarrier(cr, p, Side::Left, true); });
  table["oyar"] = fixed([](cairo_t* cr, int p) { PaintCarrier(cr, p, Side::Right, false); });
  table["oyar2"] = fixed([](cairo_t* cr, int p) { PaintCarrier(cr, p, Side::Right, true); });
  for (const char* name : {"tramp", "wide"})
    table[name] = [](cairo_t* cr, int p, const Spec& spec, const PaintKit&) {
      // The ring is sized from the spec, which lets one painter serve both the normal and the wide
      // picture.
      PaintTrampolineFront(cr, p, spec.ItemWidth());
    };
  for (const char* name : {"trampu", "wideu"})
    table[name] = [](cairo_t* cr, int, const Spec& spec, const PaintKit&) {
      PaintTrampolineBack(cr, spec.ItemWidth());
    };

  table["bubble"] = fixed([](cairo_t* cr, int p) { PaintBubble(cr, p); });
  const char* items[] = {"ibubble", "ihelm", "iplus", "iwide"};
  // Kinds count from 1 and must match the switch in PaintItem: "iplus" at index 2 becomes kind 3,
  // the cat with the badge.
  for (int kind = 1; kind <= 4; ++kind)
    table[items[kind - 1]] = fixed([kind](cairo_t* cr, int p) { PaintItem(cr, p, kind); });
  table["16t"] = [](cairo_t* cr, int, const Spec&, const PaintKit& kit) {
    PaintWeight(cr, kit.font);
  };
  return table;
}

}  // namespace

const Painter* FindPainter(std::string_view pictureName) {
  static const std::map<std::string, Painter, std::less<>> table = MakeTable();
  // The transparent comparator std::less<> lets find take the string_view directly, without
  // building a std::string.
  const auto it = table.find(pictureName);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace felohop::art

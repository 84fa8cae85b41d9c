/*
 * Keeps the asset tables as constant data and answers lookups on them. One row of a master table
 * ties each picture or sound table to a name, a folder and a kind. Callers reach the items through
 * that row, by walking the rows in order or by asking for a name, and build a file name from an
 * item's name and the row's kind. No file is opened here.
 */
#include "assets/catalog.h"

namespace felohop::catalog {
namespace {

// Pattern totals follow from the sizes: "ascii" has 384 / 24 = 16 columns and 160 / 40 = 4 rows,
// so 64 patterns.
constexpr PictureSpec kMainPictures[] = {
    {"ascii", 384, 160, 24, 40, true}, {"number", 132, 18, 12, 18, true},
    {"score", 60, 18, 0, 0, true},     {"title", 640, 480, 0, 0, false},
    {"remain", 32, 18, 0, 0, true},    {"hiscore", 80, 18, 0, 0, true},
    {"time", 38, 18, 0, 0, true},
};

// Rate times seconds gives the expected length: "Explosion" is 1.54 * 22050 = 33957 frames.
constexpr SoundSpec kEffects[] = {
    {"Explosion", 1, 22050, 16, 1.54}, {"gameover", 2, 22050, 8, 6.63},
    {"clear", 2, 22050, 8, 4.70},      {"count", 1, 44100, 16, 0.14},
    {"1up", 1, 44100, 16, 0.75},       {"key", 1, 44100, 16, 0.55},
    {"pop", 2, 22050, 16, 0.68},       {"dead", 1, 22050, 16, 2.49},
    {"16t", 2, 22050, 16, 1.57},       {"onedead", 1, 22050, 16, 0.33},
};

constexpr PictureSpec kBalloonPictures[] = {
    {"blue", 240, 50, 40, 50, true},     {"green", 240, 50, 40, 50, true},
    {"purple", 240, 50, 40, 50, true},   {"red", 240, 50, 40, 50, true},
    {"pblue", 150, 120, 50, 60, true},   {"pgreen", 150, 120, 50, 60, true},
    {"ppurple", 150, 120, 50, 60, true}, {"pred", 150, 120, 50, 60, true},
    {"cloud", 256, 32, 64, 32, true},    {"cloudr", 256, 32, 64, 32, true},
};

constexpr PictureSpec kBg1Pictures[] = {
    {"bg1", 640, 480, 0, 0, false},
    {"bg2", 640, 480, 0, 0, false},
    {"bg3", 640, 480, 0, 0, false},
    {"bg4", 640, 480, 0, 0, false},
};

// Positions enter arithmetic: the playfield benchmark takes item kind k from index k + 20, so kind
// 1 is "ibubble" and kind 5 is "16t". An entry inserted before them would shift every kind.
constexpr PictureSpec kFeloPictures[] = {
    {"felo", 480, 60, 40, 60, true},   {"felolr", 288, 96, 48, 48, true},
    {"felod", 160, 60, 40, 60, true},  {"helm", 480, 60, 40, 60, true},
    {"helmlr", 288, 96, 48, 48, true}, {"helmd", 160, 60, 40, 60, true},
    {"fel2", 480, 60, 40, 60, true},   {"fel2lr", 288, 96, 48, 48, true},
    {"fel2d", 160, 60, 40, 60, true},  {"hel2", 480, 60, 40, 60, true},
    {"hel2lr", 288, 96, 48, 48, true}, {"hel2d", 160, 60, 40, 60, true},
    {"oyal", 200, 54, 50, 54, true},   {"oyal2", 200, 54, 50, 54, true},
    {"oyar", 200, 54, 50, 54, true},   {"oyar2", 200, 54, 50, 54, true},
    {"tramp", 84, 224, 84, 32, true},  {"trampu", 84, 10, 0, 0, true},
    {"wide", 116, 224, 116, 32, true}, {"wideu", 116, 10, 0, 0, true},
    {"bubble", 368, 46, 46, 46, true}, {"ibubble", 64, 32, 32, 32, true},
    {"ihelm", 64, 32, 32, 32, true},   {"iplus", 64, 32, 32, 32, true},
    {"iwide", 64, 32, 32, 32, true},   {"16t", 32, 32, 0, 0, true},
};

constexpr PictureSpec kBg2Pictures[] = {
    {"bg5", 640, 480, 0, 0, false},
    {"bg6", 640, 480, 0, 0, false},
    {"bg7", 640, 480, 0, 0, false},
};

constexpr SoundSpec kMusic[] = {
    {"70sec", 2, 22050, 8, 66.34},
    {"80sec", 2, 22050, 8, 79.19},
    {"90sec", 2, 22050, 8, 83.39},
};

// Each row fills the span that matches its kind and leaves the other empty.
const ListSpec kLists[] = {
    {"MainForm.ImageList", "mainform", ListKind::Pictures, kMainPictures, {}},
    {"MainForm.DXWaveList", "effects", ListKind::Sounds, {}, kEffects},
    {"BalloonData", "balloon", ListKind::Pictures, kBalloonPictures, {}},
    {"BgImage", "bg", ListKind::Pictures, kBg1Pictures, {}},
    {"FeloData", "felo", ListKind::Pictures, kFeloPictures, {}},
    {"Bg2Image", "bg2", ListKind::Pictures, kBg2Pictures, {}},
    {"BgMusic", "music", ListKind::Sounds, {}, kMusic},
};

}  // namespace

std::span<const ListSpec> Lists() { return kLists; }

// Linear search for the exact, case-sensitive name. The result points into the static table, so it
// stays valid and must not be freed.
const ListSpec* FindList(std::string_view name) {
  for (const ListSpec& list : kLists)
    if (name == list.name) return &list;
  return nullptr;
}

std::string FileName(const ListSpec& list, std::string_view itemName) {
  std::string file(itemName);
  file += list.kind == ListKind::Pictures ? ".bmp" : ".wav";
  return file;
}

}  // namespace felohop::catalog

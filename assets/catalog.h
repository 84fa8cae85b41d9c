// The asset catalog: every picture and sound list of the game, its items in
// their binding order, and the exact shape of each item.
//
// This table is the contract between the asset generator (which writes one
// file per item) and the game (which loads the files back and refuses any that
// do not match). Code addresses backgrounds, balloon colours, item kinds and
// cat poses by position, so the order of every list matters as much as the
// names. Plain C++: no system headers.
#pragma once

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

namespace felohop::catalog {

struct PictureSpec {
  const char* name;
  int sheetWidth;
  int sheetHeight;
  int patternWidth;  // 0 with patternHeight 0: the whole sheet is one pattern
  int patternHeight;
  bool transparent;  // pure green (0, 255, 0) is left out when drawing

  int Columns() const { return patternWidth ? sheetWidth / patternWidth : 1; }
  int Rows() const { return patternHeight ? sheetHeight / patternHeight : 1; }
  int PatternTotal() const { return Columns() * Rows(); }
  int ItemWidth() const { return patternWidth ? patternWidth : sheetWidth; }
  int ItemHeight() const { return patternHeight ? patternHeight : sheetHeight; }
};

struct SoundSpec {
  const char* name;
  int channels;    // 1 mono, 2 stereo
  int rate;        // samples per second
  int bits;        // 8 (unsigned) or 16 (signed little-endian)
  double seconds;  // nominal length
  // Length in sample frames that the generator writes and the loader expects.
  long Frames() const { return std::lround(seconds * rate); }
};

enum class ListKind { Pictures, Sounds };

struct ListSpec {
  const char* name;       // as printed by `felohop --assets`
  const char* directory;  // folder below the asset root that holds the files
  ListKind kind;
  std::span<const PictureSpec> pictures;
  std::span<const SoundSpec> sounds;
};

// Lists in load order: the main form's two lists, then the five modules in
// the order the program creates them.
std::span<const ListSpec> Lists();

// The list with the given name, or nullptr.
const ListSpec* FindList(std::string_view name);

// File name of an item inside its list's directory ("ascii.bmp", "pop.wav").
std::string FileName(const ListSpec& list, std::string_view itemName);

}  // namespace felohop::catalog

#include "app/dump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "app/double_text.h"
#include "game/fhMain.h"

namespace felohop {

namespace {

void AppendInt(std::string& out, int64_t value) {
  char text[24];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  out.append(text, end);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Names and most values need no escaping: append them whole.
  size_t plain = 0;
  while (plain < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[plain]);
    if (c < 0x20 || c == '"' || c == '\\') break;
    ++plain;
  }
  out.append(text.data(), plain);
  for (char c : text.substr(plain)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

namespace {

// Writes the shortest text that reads back as the finite value (what
// std::to_chars writes) at p; returns the end. A whole number below 10^5
// is written by the integer conversion, which is faster and gives the same
// text: to_chars takes the fixed form when it is not longer than the
// exponent form, and "1e+05" is the first exponent form that is shorter.
char* PutDouble(char* p, char* end, double value) {
  if (value > -1e5 && value < 1e5) {
    const auto whole = static_cast<int32_t>(value);
    if (whole == value && (whole != 0 || !std::signbit(value)))
      return std::to_chars(p, end, whole).ptr;
  }
  return WriteDouble(p, end, value);
}

}  // namespace

void AppendJsonDouble(std::string& out, double value) {
  // JSON has no infinities or NaN; the game never makes them, but a dump
  // must stay readable if it did.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char text[32];
  out.append(text, PutDouble(text, text + sizeof text, value));
}

namespace {

// The longest name a field is written with in one piece; longer ones go
// through Name.
constexpr size_t kLongestShortName = 40;
// The longest string value a field is written with in one piece.
constexpr size_t kLongestShortString = 64;

// Writes the separator, the name and the colon at p; returns the end.
char* PutName(char* p, bool first, std::string_view name) {
  // Field names are the code's own identifiers: nothing in them needs escaping.
  if (!first) *p++ = ',';
  *p++ = '"';
  std::memcpy(p, name.data(), name.size());
  p += name.size();
  *p++ = '"';
  *p++ = ':';
  return p;
}

}  // namespace

TJsonFieldWriter::~TJsonFieldWriter() { Flush(); }

void TJsonFieldWriter::Flush() {
  out_.append(buffer_, used_);
  used_ = 0;
}

char* TJsonFieldWriter::Room() {
  if (used_ + kFieldRoom > sizeof buffer_) Flush();
  return buffer_ + used_;
}

void TJsonFieldWriter::Name(std::string_view name) {
  Flush();
  if (!first_) out_ += ',';
  out_ += '"';
  out_ += name;
  out_ += "\":";
  first_ = false;
}

void TJsonFieldWriter::Int(std::string_view name, int64_t value) {
  if (name.size() > kLongestShortName) {
    Name(name);
    AppendInt(out_, value);
    return;
  }
  char* p = PutName(Room(), first_, name);
  first_ = false;
  used_ = static_cast<size_t>(std::to_chars(p, buffer_ + sizeof buffer_, value).ptr - buffer_);
}

void TJsonFieldWriter::Double(std::string_view name, double value) {
  if (name.size() > kLongestShortName || !std::isfinite(value)) {
    Name(name);
    AppendJsonDouble(out_, value);
    return;
  }
  char* p = PutName(Room(), first_, name);
  first_ = false;
  used_ = static_cast<size_t>(PutDouble(p, buffer_ + sizeof buffer_, value) - buffer_);
}

void TJsonFieldWriter::Bool(std::string_view name, bool value) {
  if (name.size() > kLongestShortName) {
    Name(name);
    out_ += value ? "true" : "false";
    return;
  }
  char* p = PutName(Room(), first_, name);
  first_ = false;
  const std::string_view text = value ? "true" : "false";
  std::memcpy(p, text.data(), text.size());
  used_ = static_cast<size_t>(p + text.size() - buffer_);
}

void TJsonFieldWriter::String(std::string_view name, std::string_view value) {
  const bool plain = std::none_of(value.begin(), value.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
  });
  if (name.size() > kLongestShortName || value.size() > kLongestShortString || !plain) {
    Name(name);
    AppendJsonString(out_, value);
    return;
  }
  char* p = PutName(Room(), first_, name);
  first_ = false;
  *p++ = '"';
  std::memcpy(p, value.data(), value.size());
  p += value.size();
  *p++ = '"';
  used_ = static_cast<size_t>(p - buffer_);
}

void TJsonFieldWriter::Null(std::string_view name) {
  Name(name);
  out_ += "null";
}

namespace {

void DumpSprites(std::string& out, const TSprite& parent, int depth, bool& first) {
  for (int i = 0; i < parent.Count(); ++i) {
    const TSprite& sprite = *parent.Items(i);
    if (!first) out += ',';
    first = false;
    out += '{';
    {
      TJsonFieldWriter fields(out);
      fields.String("class", sprite.ClassName());
      fields.Int("depth", depth);
      sprite.DumpFields(fields);
    }
    out += '}';
    DumpSprites(out, sprite, depth + 1, first);
  }
}

void DumpStrings(std::string& out, const std::vector<std::string>& items) {
  out += '[';
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    AppendJsonString(out, items[i]);
  }
  out += ']';
}

}  // namespace

void AppendDumpTick(std::string& out, long tick, const TMainForm& form) {
  out += "{\"tick\":";
  AppendInt(out, tick);
  out += ",\"state\":{";
  {
    TJsonFieldWriter state(out);
    form.DumpState(state);
  }
  out += "},\"sprites\":[";
  bool first = true;
  DumpSprites(out, form.SpriteEngine, 1, first);
  out += "],\"sounds\":";
  DumpStrings(out, form.TickLog.Sounds);
  out += ",\"music\":";
  DumpStrings(out, form.TickLog.Music);
  out += '}';
}

void AppendDumpPausedTick(std::string& out, long tick) {
  out += "{\"tick\":";
  AppendInt(out, tick);
  out += ",\"paused\":true}";
}

std::string DumpTick(long tick, const TMainForm& form) {
  std::string out;
  AppendDumpTick(out, tick, form);
  return out;
}

std::string DumpPausedTick(long tick) {
  std::string out;
  AppendDumpPausedTick(out, tick);
  return out;
}

void TDumpWriter::SlotEnded(long slot, bool ticked, const TMainForm& form) {
  line_.clear();
  if (ticked)
    AppendDumpTick(line_, slot, form);
  else
    AppendDumpPausedTick(line_, slot);
  line_ += '\n';
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

std::ostream* OpenDump(const std::string& name, std::ofstream& file) {
  if (name.empty()) return nullptr;
  if (name == "-") return &std::cout;
  file.open(name, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot write \"" + name + "\"");
  return &file;
}

}  // namespace felohop

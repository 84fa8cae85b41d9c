// The replay dump: one JSON object a tick (JSON Lines), with the main form's
// fields, every sprite in move order, and the sounds and music the tick started.
#pragma once

#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/sprite.h"
#include "game/slot_runner.h"

namespace felohop {

class TMainForm;

// Writes fields as the members of one JSON object, in call order. Doubles
// take the shortest form that reads back to the same value. The fields are
// gathered in the writer and reach `out` by Flush, at the latest when the
// writer goes.
class TJsonFieldWriter : public TFieldWriter {
 public:
  explicit TJsonFieldWriter(std::string& out) : out_(out) {}
  ~TJsonFieldWriter() override;
  TJsonFieldWriter(const TJsonFieldWriter&) = delete;
  TJsonFieldWriter& operator=(const TJsonFieldWriter&) = delete;
  void Int(std::string_view name, int64_t value) override;
  void Double(std::string_view name, double value) override;
  void Bool(std::string_view name, bool value) override;
  void String(std::string_view name, std::string_view value) override;
  void Null(std::string_view name) override;
  void Flush();

 private:
  // The most one field written in one piece takes: separator, quoted name
  // of at most 40 characters, colon, and a number or a quoted string of at
  // most 64 characters.
  static constexpr size_t kFieldRoom = 44 + 66;
  // Where the next field goes in buffer_, which has room for it.
  char* Room();
  void Name(std::string_view name);
  std::string& out_;
  bool first_ = true;
  size_t used_ = 0;
  char buffer_[1024];
};

void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonDouble(std::string& out, double value);

// The line of a tick that ran, without the line end.
std::string DumpTick(long tick, const TMainForm& form);
// The line of a slot in which the application was inactive.
std::string DumpPausedTick(long tick);
// The same lines appended to out, for a runner that reuses one buffer.
void AppendDumpTick(std::string& out, long tick, const TMainForm& form);
void AppendDumpPausedTick(std::string& out, long tick);

// The dump of a run: a line for every slot that ends, the tick's or a paused
// one, as a listener of the slot runner.
class TDumpWriter : public ISlotListener {
 public:
  explicit TDumpWriter(std::ostream& out) : out_(out) {}
  void SlotEnded(long slot, bool ticked, const TMainForm& form) override;

 private:
  std::ostream& out_;
  std::string line_;  // one buffer for every line
};

// Where the dump named on the command line goes: null for none, standard
// output for "-", else `file`, opened (truncated) here; throws
// std::runtime_error when it cannot be written.
std::ostream* OpenDump(const std::string& name, std::ofstream& file);

}  // namespace felohop

// The step log written with --log=FILE: one line for every step of a run.
#pragma once

#include <ostream>
#include <string>

namespace installer {

class StepLog {
 public:
  // Writes to `out` when it is not null; `out` must outlive the log.
  explicit StepLog(std::ostream* out) : out_(out) {}
  // Writes one line (a line break inside is written as "\n").
  void Line(const std::string& text) {
    if (out_ == nullptr) return;
    for (char c : text) {
      if (c == '\n') {
        *out_ << "\\n";
      } else {
        *out_ << c;
      }
    }
    *out_ << '\n';
    out_->flush();
  }

 private:
  std::ostream* out_;
};

}  // namespace installer

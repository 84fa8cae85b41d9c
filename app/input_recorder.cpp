/*
 * Writes a seed line and then one formatted line per event to a file emptied on opening; failures
 * surface as exceptions from the constructor and Flush, not from EventDelivered.
 */
#include "app/input_recorder.h"

#include <stdexcept>

namespace felohop {

TInputRecorder::TInputRecorder(const std::string& file, uint32_t seed)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
  out_ << "# felohop: the input of one game; replay with felohop --headless --input\nseed " << seed
       << "\n";
  if (!out_) throw std::runtime_error("cannot write \"" + file_ + "\"");
}

void TInputRecorder::EventDelivered(const TInputEvent& event) {
  out_ << FormatInputEvent(event) << '\n';
}

void TInputRecorder::Flush() {
  // Flushing comes before the test so that a failure to write the buffered lines is noticed too.
  out_.flush();
  if (!out_) throw std::runtime_error("cannot write \"" + file_ + "\"");
}

}  // namespace felohop

#pragma once

#include <cstddef>
#include <string>

#include "testing/trace_lines.h"

namespace pot {

// Keeps every output line that leaves the system while it lives, so that a test reads the
// trace as whole lines. The tests' own definition of the output seam hands the lines over;
// with no capture alive it writes them to standard output, as the program would.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // Every line written since construction or the last clear(), without line ends.
  Lines lines() const;
  void clear();

  // The capture that the output seam hands lines to: the one made last of those alive, or
  // none.
  static TraceCapture* active();
  // Keeps one line, its end included.
  void keep(const char* line, std::size_t size);

 private:
  std::string text_;
  TraceCapture* outer_;  // the capture that was alive before this one, if any
};

}  // namespace pot

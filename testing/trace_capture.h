#pragma once

#include <string>
#include <vector>

namespace pot {

// Keeps every output line that leaves the system while it lives, so that a test reads the
// trace as whole lines. The tests' own definition of the output seam takes the lines; with
// no capture alive it writes them to standard output, as the program would.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // Every line written since construction or the last clear(), without line ends.
  std::vector<std::string> lines() const;
  void clear();

  // Takes one line, its end included.
  void take(const char* line, std::size_t size);

 private:
  std::string text_;
  TraceCapture* outer_;  // the capture that was alive before this one, if any
};

}  // namespace pot

#pragma once

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

// Takes over std::cout while it lives, so that a test reads the trace as whole lines.
class CoutCapture {
 public:
  CoutCapture();
  ~CoutCapture();
  CoutCapture(const CoutCapture&) = delete;
  CoutCapture& operator=(const CoutCapture&) = delete;

  // Every line written since construction or the last clear(), without line ends.
  std::vector<std::string> lines() const;
  void clear();

 private:
  std::ostringstream text_;
  std::streambuf* saved_;
};

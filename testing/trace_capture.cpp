#include "testing/trace_capture.h"

#include <unistd.h>

#include <sstream>

#include "sim/line_sink.h"

namespace pot {

namespace {

TraceCapture* active = nullptr;

}  // namespace

void writeLine(const char* line, std::size_t size) {
  if (active != nullptr) {
    active->take(line, size);
    return;
  }
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, line, size);
    if (written <= 0) return;
    line += written;
    size -= static_cast<std::size_t>(written);
  }
}

TraceCapture::TraceCapture() : outer_(active) { active = this; }

TraceCapture::~TraceCapture() { active = outer_; }

std::vector<std::string> TraceCapture::lines() const {
  std::vector<std::string> result;
  std::istringstream in(text_);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

void TraceCapture::clear() { text_.clear(); }

void TraceCapture::take(const char* line, std::size_t size) { text_.append(line, size); }

}  // namespace pot

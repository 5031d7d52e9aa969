/*
 * Captures form a stack through `outer_`: a new one takes over the output lines and its destructor
 * hands them back to the one before, so captures must end in reverse order of creation.
 */
#include "testing/trace_capture.h"

#include <sstream>

namespace pot {

namespace {

TraceCapture* innermost = nullptr;

}  // namespace

TraceCapture::TraceCapture() : outer_(innermost) { innermost = this; }

TraceCapture::~TraceCapture() { innermost = outer_; }

TraceCapture* TraceCapture::active() { return innermost; }

Lines TraceCapture::lines() const {
  Lines result;
  std::istringstream in(text_);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

void TraceCapture::clear() { text_.clear(); }

void TraceCapture::keep(const char* line, std::size_t size) { text_.append(line, size); }

}  // namespace pot

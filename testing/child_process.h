#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace pot {

// A child process whose standard output and standard error come to the test through pipes.
// The child runs `inChild`, which may point its output elsewhere, set limits or signals, and
// usually ends by exec: see execute(). The destructor kills and reaps a child still running,
// so no test leaves one behind, whatever it asserts.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<void()>& inChild);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // What the child writes to standard output, until every writer has closed it, or until
  // nothing has come for `quietMs`.
  std::string readUntilQuiet(int quietMs);
  // The next line of standard output without its end; false at the end of the output, or
  // when nothing has come for `quietMs`.
  bool readLine(std::string& line, int quietMs);
  // What the child writes to standard error, up to its end or `quietMs` of quiet.
  std::string readErrors(int quietMs);
  // The read end of the child's standard output, for a test that reads it its own way.
  int output() const { return output_; }
  // Closes the read end: the child's reader is gone.
  void closeOutput();

  // Waits up to `timeoutMs` for the child to end; true when it has, with its wait status.
  bool waitForEnd(int timeoutMs, int& status);
  bool running();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  int output_ = -1;
  int errors_ = -1;
  std::string pending_;  // read from the output, not yet taken as a line
};

// Replaces the child with the program at `path`, argv[0] its name, then `arguments`; ends the
// child with status 127 when it cannot.
[[noreturn]] void execute(const char* path, std::initializer_list<const char*> arguments = {});

}  // namespace pot

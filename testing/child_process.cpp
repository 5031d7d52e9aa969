/*
 * Forks a child with its standard output and error on two pipes and gives the test timed reads and
 * waits on it. Reads share one helper that polls before it reads, so a silent child cannot block
 * them. Line reading leaves its surplus in a buffer, which the next read of standard output takes
 * first. Once the child is reaped, its status is kept and the pid is not used again.
 */
#include "testing/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace pot {

namespace {

// Appends to `text` what `fd` gives before it ends or has been quiet for `quietMs`; false
// when nothing came.
bool readSome(int fd, std::string& text, int quietMs) {
  if (fd < 0) return false;
  pollfd reader{fd, POLLIN, 0};
  // The quiet time starts anew with each call, so a child that keeps writing can hold a caller's
  // loop far longer than `quietMs`.
  if (poll(&reader, 1, quietMs) <= 0) return false;
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  text.append(buffer, static_cast<std::size_t>(n));
  return true;
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::function<void()>& inChild) {
  int out[2];
  int err[2];
  if (pipe(out) != 0) return;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return;
  }
  std::fflush(stdout);  // or the child would write again what the test still had buffered
  std::fflush(stderr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // A read end left open here would keep the child from noticing closeOutput().
    for (const int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    inChild();
    _exit(0);
  }
  // While the parent held a write end, its reads would never see the end of the output.
  close(out[1]);
  close(err[1]);
  output_ = out[0];
  errors_ = err[0];
  if (pid_ < 0) {
    closeFd(output_);
    closeFd(errors_);
  }
}

ChildProcess::~ChildProcess() {
  closeFd(output_);
  closeFd(errors_);
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string ChildProcess::readUntilQuiet(int quietMs) {
  std::string text;
  text.swap(pending_);
  while (readSome(output_, text, quietMs)) {
  }
  return text;
}

bool ChildProcess::readLine(std::string& line, int quietMs) {
  std::size_t end = pending_.find('\n');
  while (end == std::string::npos) {
    // A partial line stays in `pending_` for a later call; a last line without a newline comes out
    // only through readUntilQuiet().
    if (!readSome(output_, pending_, quietMs)) return false;
    end = pending_.find('\n');
  }
  line.assign(pending_, 0, end);
  pending_.erase(0, end + 1);
  return true;
}

// Not const: it takes what the child wrote, which is then gone from the pipe.
// NOLINTNEXTLINE(readability-make-member-function-const)
std::string ChildProcess::readErrors(int quietMs) {
  std::string text;
  while (readSome(errors_, text, quietMs)) {
  }
  return text;
}

void ChildProcess::closeOutput() { closeFd(output_); }

bool ChildProcess::waitForEnd(int timeoutMs, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pid_ > 0 && !reaped_) {
    // The check comes before the deadline test, so a timeout of 0 still looks once, as running()
    // needs.
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      reaped_ = true;
    } else if (std::chrono::steady_clock::now() >= deadline) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  status = status_;
  return reaped_;
}

bool ChildProcess::running() {
  int status = 0;
  return pid_ > 0 && !waitForEnd(0, status);
}

void execute(const char* path, std::initializer_list<const char*> arguments) {
  std::vector<char*> argv;
  const char* name = path;
  // Keeps what follows the last slash: "/bin/echo" gives "echo", and a path without a slash stays
  // whole.
  for (const char* at = path; *at != '\0'; ++at) {
    if (*at == '/') name = at + 1;
  }
  argv.push_back(const_cast<char*>(name));  // NOLINT: execv takes char* for C's sake
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));  // NOLINT
  argv.push_back(nullptr);
  execv(path, argv.data());
  _exit(127);
}

}  // namespace pot

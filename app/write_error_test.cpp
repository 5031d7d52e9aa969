// The built program, run as a separate process with a standard output that cannot be
// written: it must say so on standard error and end with status 1.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "testing/child_process.h"

namespace {

// Far longer than the program needs to see the failed write; only a hang comes near it.
constexpr int kDeadlineMs = 20000;

enum class Output { kFullDevice, kClosed, kPipeWithoutReader };

struct Ending {
  bool ended = false;
  int status = 0;
  std::string errors;  // what the program wrote to standard error
};

// In the child: points standard output at the failing target, then runs the program.
[[noreturn]] void runPotInChild(Output output, int errorPipe, int deadPipe) {
  dup2(errorPipe, STDERR_FILENO);
  switch (output) {
    case Output::kFullDevice: {
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, STDOUT_FILENO);
      break;
    }
    case Output::kClosed:
      close(STDOUT_FILENO);
      break;
    case Output::kPipeWithoutReader:
      signal(SIGPIPE, SIG_IGN);  // kept across exec
      dup2(deadPipe, STDOUT_FILENO);
      break;
  }
  execl(POT_PATH, "pot", static_cast<char*>(nullptr));
  _exit(127);
}

Ending runPot(Output output) {
  int errors[2];
  int dead[2];
  if (pipe(errors) != 0 || pipe(dead) != 0) return {};
  close(dead[0]);  // the reader is gone before the program starts
  const pid_t child = forkFlushed();
  if (child == 0) {
    close(errors[0]);
    runPotInChild(output, errors[1], dead[1]);
  }
  close(errors[1]);
  close(dead[1]);

  Ending ending;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  ending.errors = readUntilQuiet(errors[0], kDeadlineMs);
  close(errors[0]);
  while (child > 0 && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &ending.status, WNOHANG) == child) {
      ending.ended = true;
      return ending;
    }
    usleep(10000);
  }
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return ending;
}

TEST(PotWriteError, EndsWithStatusOneAndTheReason) {
  struct Case {
    Output output;
    const char* name;
    const char* message;
  };
  const Case kCases[] = {
      {Output::kFullDevice, "/dev/full", "pot: write error: No space left on device\n"},
      {Output::kClosed, "closed", "pot: write error: Bad file descriptor\n"},
      {Output::kPipeWithoutReader, "pipe without reader", "pot: write error: Broken pipe\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Ending ending = runPot(c.output);
    ASSERT_TRUE(ending.ended);
    ASSERT_TRUE(WIFEXITED(ending.status));
    EXPECT_EQ(WEXITSTATUS(ending.status), EXIT_FAILURE);
    EXPECT_EQ(ending.errors, c.message);
  }
}

}  // namespace

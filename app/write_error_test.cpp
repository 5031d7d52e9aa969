// The built program, run as a separate process with a standard output that cannot be
// written: it must say so on standard error and end with status 1.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Far longer than the program needs to see the failed write; only a hang comes near it.
constexpr auto kDeadline = std::chrono::seconds(20);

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
  std::fflush(stdout);
  std::cout.flush();
  const pid_t child = fork();
  if (child == 0) {
    close(errors[0]);
    runPotInChild(output, errors[1], dead[1]);
  }
  close(errors[1]);
  close(dead[1]);

  Ending ending;
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  pollfd reader{errors[0], POLLIN, 0};
  char buffer[256];
  while (std::chrono::steady_clock::now() < deadline && poll(&reader, 1, 100) >= 0) {
    if ((reader.revents & (POLLIN | POLLHUP)) == 0) continue;
    const ssize_t n = read(errors[0], buffer, sizeof buffer);
    if (n <= 0) break;
    ending.errors.append(buffer, static_cast<std::size_t>(n));
  }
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

// The host program's standard output, tested on the built program as a process: a reader
// that falls behind a non-blocking output loses nothing, and a real failure ends the program
// with the reason and status 1.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "testing/child_process.h"

namespace pot {

namespace {

// Far longer than the program needs; only a hang comes near it.
constexpr int kDeadlineMs = 20000;

// The first `bytes` of the trace, as the program writes it to a reader that keeps up.
std::string traceStart(std::size_t bytes) {
  ChildProcess pot([] { execute(POT_PATH); });
  std::string trace;
  std::string line;
  while (trace.size() < bytes && pot.readLine(line, kDeadlineMs)) trace += line + '\n';
  return trace.substr(0, bytes);
}

struct Ending {
  bool ended = false;
  int status = 0;
  std::string errors;  // what the program wrote to standard error
};

// Runs the program after `prepare` has set up its standard output in the child, until it ends.
Ending runToTheEnd(const std::function<void()>& prepare) {
  ChildProcess pot([&] {
    prepare();
    execute(POT_PATH);
  });
  Ending ending;
  ending.errors = pot.readErrors(kDeadlineMs);
  ending.ended = pot.waitForEnd(kDeadlineMs, ending.status);
  return ending;
}

void pointStandardOutputAt(int fd) {
  dup2(fd, STDOUT_FILENO);
  close(fd);
}

TEST(StandardOutput, AFailedWriteEndsTheProgramWithStatusOneAndTheReason) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* message;
  };
  const Case kCases[] = {
      {"/dev/full", [] { pointStandardOutputAt(open("/dev/full", O_WRONLY)); },
       "pot: write error: No space left on device\n"},
      {"closed", [] { close(STDOUT_FILENO); }, "pot: write error: Bad file descriptor\n"},
      {"read-only", [] { pointStandardOutputAt(open("/dev/null", O_RDONLY)); },
       "pot: write error: Bad file descriptor\n"},
      {"pipe without reader, SIGPIPE ignored",
       [] {
         signal(SIGPIPE, SIG_IGN);  // kept across exec
         int fds[2];
         if (pipe(fds) != 0) _exit(126);
         close(fds[0]);
         pointStandardOutputAt(fds[1]);
       },
       "pot: write error: Broken pipe\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Ending ending = runToTheEnd(c.prepare);
    ASSERT_TRUE(ending.ended);
    ASSERT_TRUE(WIFEXITED(ending.status));
    EXPECT_EQ(WEXITSTATUS(ending.status), EXIT_FAILURE);
    EXPECT_EQ(ending.errors, c.message);
  }
}

TEST(StandardOutput, AReaderThatGoesEndsTheProgramQuietlyBySigpipe) {
  ChildProcess pot([] {
    signal(SIGPIPE, SIG_DFL);
    execute(POT_PATH);
  });
  std::string line;
  ASSERT_TRUE(pot.readLine(line, kDeadlineMs));
  pot.closeOutput();
  int status = 0;
  ASSERT_TRUE(pot.waitForEnd(kDeadlineMs, status));
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGPIPE);
  EXPECT_EQ(pot.readErrors(100), "");
}

// A file size limit cuts the write of the line that crosses it short; writing the rest then
// fails, and that is the error reported. Everything up to the limit is in the file.
TEST(StandardOutput, AWriteCutShortIsFinishedOrReportedAsTheErrorThatFollows) {
  constexpr std::size_t kLimit = 100000;
  const std::string expected = traceStart(kLimit);
  ASSERT_EQ(expected.size(), kLimit);
  ASSERT_NE(expected.back(), '\n');  // the limit falls inside a line

  char path[] = "/tmp/pot-fsize-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  const Ending ending = runToTheEnd([&] {
    pointStandardOutputAt(dup(file));
    const rlimit limit{kLimit, kLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
  });
  close(file);
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unlink(path);

  ASSERT_TRUE(ending.ended);
  ASSERT_TRUE(WIFEXITED(ending.status));
  EXPECT_EQ(WEXITSTATUS(ending.status), EXIT_FAILURE);
  EXPECT_EQ(ending.errors, "pot: write error: File too large\n");
  EXPECT_TRUE(written == expected) << written.size() << " bytes written";
}

// A parent may share a standard output in non-blocking mode. The reader here lets the pipe
// fill up, then reads in small pieces with pauses: the program waits each time instead of
// giving up, and every line arrives whole, in order, once.
TEST(StandardOutput, ANonBlockingOutputThatFallsBehindLosesNothing) {
  constexpr std::size_t kLines = 20000;
  const std::string expected = traceStart(kLines * 24);  // more than the lines read

  ChildProcess pot([] {
    fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    execute(POT_PATH);
  });
  // Full: what waits in the pipe has stopped growing.
  int waiting = -1;
  for (int previous = -2, round = 0; waiting != previous && round < 200; ++round) {
    previous = waiting;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ioctl(pot.output(), FIONREAD, &waiting);
  }
  ASSERT_GT(waiting, 0);
  ASSERT_TRUE(pot.running());

  std::string received;
  std::size_t lines = 0;
  char piece[512];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  while (lines < kLines && std::chrono::steady_clock::now() < deadline) {
    const ssize_t n = read(pot.output(), piece, sizeof piece);
    if (n <= 0) break;
    received.append(piece, static_cast<std::size_t>(n));
    for (ssize_t i = 0; i < n; ++i) lines += piece[i] == '\n' ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  ASSERT_GE(lines, kLines);
  EXPECT_TRUE(received == expected.substr(0, received.size()))
      << "the lines differ from the trace of a reader that keeps up";
  EXPECT_TRUE(pot.running());
}

}  // namespace

}  // namespace pot

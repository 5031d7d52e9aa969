#include "app/pot_system.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "app/tasks.h"
#include "pour/pour_devices.h"
#include "sim/water_model.h"
#include "testing/sim_world.h"

namespace {

TEST(PotSystem, InstanceIsOneObjectBuiltOnceAndLeavesTheClockAlone) {
  PotSystem& first = PotSystem::instance();
  first.wire();
  currentTime = TimeOfDay("12:34:56");

  PotSystem& second = PotSystem::instance();

  EXPECT_EQ(&first, &second);
  EXPECT_EQ(text(currentTime), "12:34:56");
}

// The pour task never returns: it runs in a child process, whose output is read through a
// pipe until the child has been quiet for `quietMs`; then the child is killed.
std::string pourTaskOutput(int quietMs) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  std::fflush(stdout);
  std::cout.flush();
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    PotSystem::instance().wire();
    pressCount = 0;
    setWorld("17:00:00", 25.0, 0);
    pourTask(0);
  }
  close(fds[1]);
  std::string output;
  pollfd reader{fds[0], POLLIN, 0};
  char buffer[256];
  while (poll(&reader, 1, quietMs) > 0) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return output;
}

// The wired pour side pours twenty seconds with the steady pattern, then the presses are spent
// and it spins without time passing.
TEST(PotSystem, PourTaskPoursTwentySecondsThenFallsQuiet) {
  std::string expected;
  for (int second = 1; second <= 20; ++second) {
    char line[32];
    std::snprintf(line, sizeof line, "17:00:%02d = 25\n", second);
    expected += line;
  }
  EXPECT_EQ(pourTaskOutput(500), expected);
}

}  // namespace

/*
 * Runs a never-returning program in a child process. The step watcher ends that child, at the
 * first failed check or once the steps add up to a year. The parent reads the report from standard
 * error and holds it against the exit status.
 */
#include "testing/program_year.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "testing/child_process.h"
#include "testing/world_test.h"

namespace pot {

namespace {

constexpr std::uint64_t kYear = 365ULL * 24 * 60 * 60;

// The child's own: the check, and how far the year has come.
StepCheck yearCheck = nullptr;
std::uint64_t yearSeconds = 0;
std::uint64_t yearSteps = 0;

void watchTheYear(std::uint16_t seconds) {
  ++yearSteps;
  yearSeconds += seconds;
  if (const char* why = yearCheck(seconds)) {
    std::fprintf(stderr, "step %llu: %s\n", static_cast<unsigned long long>(yearSteps), why);
    std::_Exit(1);
  }
  if (yearSeconds >= kYear) {
    std::fprintf(stderr, "a year in %llu steps\n", static_cast<unsigned long long>(yearSteps));
    std::_Exit(0);
  }
}

}  // namespace

std::string runForAYear(void (*program)(), StepCheck check) {
  ChildProcess child([&] {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);  // the trace itself is not wanted here
    resetWorld();
    yearCheck = check;
    // Set after resetWorld, which clears the watcher: in the other order nothing would count the
    // steps or end the child.
    stepWatcher = watchTheYear;
    program();
  });
  std::string report = child.readErrors(120000);
  int status = 0;
  if (!child.waitForEnd(10000, status)) return "no end: " + report;
  // Status 0 must go with the year's report; a failed check's status 1 with "step N: why" agrees
  // too and is returned unchanged.
  if (!WIFEXITED(status) || (WEXITSTATUS(status) == 0) != (report.rfind("a year in ", 0) == 0)) {
    return "ended with status " + std::to_string(status) + ": " + report;
  }
  return report;
}

}  // namespace pot

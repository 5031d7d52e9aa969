// The built program, run as a separate process: its first simulated day and the start of
// the next, read from its standard output through a pipe.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/child_process.h"
#include "testing/trace_lines.h"

namespace pot {

namespace {

// Through the holding lines of the second morning.
constexpr char kLastTime[] = "05:20:00";
// Far more than one simulated day: reading stops here if the trace never gets to kLastTime.
constexpr std::size_t kLineLimit = 3000;

// Far longer than the program needs for the lines read; only a hang comes near it.
constexpr int kQuietMs = 20000;

struct PotRun {
  Lines lines;
  bool ended = false;  // by itself, once the pipe was closed
  int status = 0;
};

// Starts the program as `inChild` does, reads lines up to the first that starts with
// kLastTime, then closes the pipe and waits; the program must stop by itself then.
PotRun runPot(const std::function<void()>& inChild) {
  PotRun run;
  ChildProcess pot(inChild);
  std::string line;
  while (run.lines.size() < kLineLimit && pot.readLine(line, kQuietMs)) {
    run.lines.push_back(line);
    if (line.rfind(kLastTime, 0) == 0) break;
  }
  pot.closeOutput();
  run.ended = pot.waitForEnd(kQuietMs, run.status);
  return run;
}

struct TraceLine {
  int second;  // of the day
  double temperature;
};

TraceLine parse(const std::string& line) {
  int h = 0;
  int m = 0;
  int s = 0;
  TraceLine parsed{-1, 0.0};
  if (std::sscanf(line.c_str(), "%2d:%2d:%2d = %lf", &h, &m, &s, &parsed.temperature) == 4) {
    parsed.second = (h * 60 + m) * 60 + s;
  }
  return parsed;
}

Lines slice(const Lines& lines, std::size_t first, std::size_t count) {
  if (first + count > lines.size()) return {};
  return Lines(lines.begin() + static_cast<std::ptrdiff_t>(first),
               lines.begin() + static_cast<std::ptrdiff_t>(first + count));
}

class PotTrace : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = runPot([] {
      signal(SIGPIPE, SIG_DFL);
      execute(POT_PATH);
    });
  }

  static const Lines& lines() { return run_.lines; }

  // The index of the first line at `time`, or the number of lines when there is none.
  static std::size_t indexOf(const char* time) {
    const Lines& all = lines();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].rfind(time, 0) == 0) return i;
    }
    return all.size();
  }

  static PotRun run_;
};

PotRun PotTrace::run_;

TEST_F(PotTrace, ReachesTheSecondMorningAndStopsWhenThePipeCloses) {
  ASSERT_FALSE(lines().empty());
  EXPECT_EQ(lines().back().substr(0, 8), kLastTime);
  EXPECT_TRUE(run_.ended);
}

TEST_F(PotTrace, EveryLineIsATimeAndATemperature) {
  const std::regex form(R"(\d\d:\d\d:\d\d = \d+(\.\d+)?)");
  for (const std::string& line : lines()) {
    EXPECT_TRUE(std::regex_match(line, form)) << line;
  }
}

TEST_F(PotTrace, TimeMovesOnByAtMostOneMinuteALine) {
  int previous = parse("17:00:00 = 25").second;
  for (const std::string& line : lines()) {
    const int step = (parse(line).second - previous + 86400) % 86400;
    EXPECT_TRUE(step >= 1 && step <= 60) << line;
    previous = parse(line).second;
  }
}

TEST_F(PotTrace, BoilsForFifteenMinutesThenHoldsTheBoil) {
  EXPECT_EQ(slice(lines(), 0, 15), traceLines("17:00:00", 15, 60, 30, 5));
  EXPECT_EQ(lines()[0], "17:01:00 = 30");
  EXPECT_EQ(lines()[14], "17:15:00 = 100");
  EXPECT_EQ(slice(lines(), 15, 3), (Lines{"17:16:00 = 99.5", "17:17:00 = 100", "17:18:00 = 99.5"}));
}

TEST_F(PotTrace, CoolsUntilTheFirstHeatingBurst) {
  const Lines cooling = traceLines("17:18:00", 62, 60, 99, -0.5);
  EXPECT_EQ(slice(lines(), 18, cooling.size()), cooling);
  EXPECT_EQ(cooling.back(), "18:20:00 = 68.5");
  EXPECT_EQ(slice(lines(), 18 + cooling.size(), 2), (Lines{"18:20:42 = 72", "18:21:00 = 71.85"}));
}

TEST_F(PotTrace, KeepsWarmWithinItsBandUntilTheNight) {
  const std::size_t from = indexOf("18:20:00");
  const std::size_t last = indexOf("00:01:00");
  ASSERT_LT(from, last);
  ASSERT_LT(last + 1, lines().size());
  for (std::size_t i = from; i <= last; ++i) {
    const double t = parse(lines()[i]).temperature;
    EXPECT_TRUE(t >= 68.5 && t <= 72.5) << lines()[i];
  }
  // The cycle that ends at midnight is not yet in the night; the next one ends the phase.
  EXPECT_LT(indexOf("00:00:00"), last);
  EXPECT_EQ(lines()[last + 1].substr(0, 8), "00:02:00");
}

TEST_F(PotTrace, LeavesTheHeaterOffUntilFive) {
  const std::size_t first = indexOf("00:02:00");
  const std::size_t end = indexOf("05:00:00");
  ASSERT_EQ(end - first, 298U);  // 00:02:00 up to 04:59:00, one line a minute
  double previous = parse(lines()[first - 1]).temperature;
  for (std::size_t i = first; i <= end; ++i) {
    const TraceLine line = parse(lines()[i]);
    EXPECT_EQ(line.second, parse("00:02:00 = 0").second + 60 * static_cast<int>(i - first));
    EXPECT_LE(line.temperature, previous) << lines()[i];
    EXPECT_GE(line.temperature, 25.0) << lines()[i];
    previous = line.temperature;
  }
  EXPECT_EQ(lines()[end], "05:00:00 = 25");
}

TEST_F(PotTrace, BoilsAgainAfterTheNight) {
  Lines morning = traceLines("05:00:00", 15, 60, 30, 5);
  for (const char* line : {"05:16:00 = 99.5", "05:17:00 = 100", "05:18:00 = 99.5", "05:19:00 = 99",
                           "05:20:00 = 98.5"}) {
    morning.push_back(line);
  }
  EXPECT_EQ(slice(lines(), indexOf("05:01:00"), morning.size()), morning);
  EXPECT_EQ(lines().back(), "05:20:00 = 98.5");
}

TEST_F(PotTrace, ArgumentsEnvironmentAndInputChangeNothing) {
  const PotRun other = runPot([] {
    int input[2];
    if (pipe(input) != 0 || write(input[1], "12:00:00\n", 9) != 9) _exit(126);
    close(input[1]);
    dup2(input[0], STDIN_FILENO);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    setenv("TZ", "Asia/Tokyo", 1);
    // SIGPIPE ignored as well: the program then sees the closed pipe as a failed write.
    signal(SIGPIPE, SIG_IGN);
    execute(POT_PATH, {"--help", "42", "-x"});
  });
  EXPECT_EQ(other.lines, lines());
  ASSERT_TRUE(other.ended);
  ASSERT_TRUE(WIFEXITED(other.status));
  EXPECT_EQ(WEXITSTATUS(other.status), EXIT_FAILURE);
}

}  // namespace

}  // namespace pot

#include "sequence/heating_sequencer.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "control/on_off_controller.h"
#include "control/rule_table_controller.h"
#include "sequence/night_timer.h"
#include "sequence/timer.h"
#include "sim/water_model.h"
#include "testing/world_test.h"

namespace pot {

namespace {

// Stands in for the controller of a phase: logs each cycle as its name and setpoint, lets one
// minute pass without touching the heater, and returns the next of its results, 0 once they
// run out. It can ask the sequencer to stop from within one of its cycles.
class SpyController final : public TemperatureController {
 public:
  SpyController(const char* name, Lines& log) : name_(name), log_(log) { setPeriod(60); }
  void prepare() override {}
  std::int16_t control() override {
    log_.push_back(std::string(name_) + " " + std::to_string(setpoint_));
    if (++cycles == stopInCycle) sequencer->requestStop();
    passTime(60);
    return next_ < results.size() ? results[next_++] : std::int16_t{0};
  }

  int cycles = 0;
  std::vector<std::int16_t> results;
  int stopInCycle = 0;  // 0: never
  HeatingSequencer* sequencer = nullptr;

 private:
  const char* name_;
  Lines& log_;
  std::size_t next_ = 0;
};

// A timer that gives the test's answers in turn, and false once they run out.
class ScriptedTimer final : public Timer {
 public:
  explicit ScriptedTimer(std::vector<bool> answers) : answers_(std::move(answers)) {}
  bool isActive() const override { return next_ < answers_.size() && answers_[next_++]; }

 private:
  std::vector<bool> answers_;
  mutable std::size_t next_ = 0;
};

// The heating side wired as in the running system, in a world set by each test.
class HeatingSequencerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    wireController(ruleTable);
    wireController(onOff);
    sequencer.setBoilController(&onOff);
    sequencer.setHoldController(&onOff);
    sequencer.setWarmController(&ruleTable);
    sequencer.setWarmTemperatureSelector(&selector);
    sequencer.setTimer(&nightTimer);
    sequencer.setHeater(&heater);
    nightTimer.setClock(&clock);
    warmSpy.sequencer = &sequencer;
    setWorld("17:00:00", 25.0, 0);
  }

  void wireController(TemperatureController& controller) {
    controller.setPeriod(60);
    controller.setThermometer(&thermometer);
    controller.setHeater(&heater);
  }

  // Keeps warm with the spy in place of the rule-table controller.
  void keepWarmWithSpy() {
    sequencer.setWarmController(&warmSpy);
    sequencer.keepWarm();
  }

  Thermometer thermometer;
  Heater heater;
  RuleTableController ruleTable;
  OnOffController onOff;
  NightTimer nightTimer;
  WarmTemperatureSelector selector;
  Clock clock;
  HeatingSequencer sequencer;
  Lines log;  // of the spies' cycles, in order
  SpyController boilSpy{"boil", log};
  SpyController holdSpy{"hold", log};
  SpyController warmSpy{"warm", log};
};

TEST_F(HeatingSequencerTest, BoilFromRoomTemperatureTakesFifteenMinutes) {
  sequencer.boil(100);

  EXPECT_EQ(trace.lines(), traceLines("17:00:00", 15, 60, 30, 5));
  EXPECT_EQ(WaterModel::instance().heaterOn, 1);
}

TEST_F(HeatingSequencerTest, BoilGoesOnUntilTheReadingEqualsTheTarget) {
  const struct {
    double water;
    std::int16_t target;
    Lines lines;
  } kCases[] = {
      {100.0, 100, {"17:01:00 = 99.5", "17:02:00 = 100"}},  // 1 left after the first cycle
      {92.0, 90, {"17:01:00 = 91.5", "17:02:00 = 91", "17:03:00 = 90.5"}},  // -1 left twice
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    setWorld("17:00:00", c.water, 0);
    trace.clear();
    sequencer.boil(c.target);
    EXPECT_EQ(trace.lines(), c.lines);
  }
}

TEST_F(HeatingSequencerTest, HoldingTheBoilRunsThreeCyclesOffOnOff) {
  setWorld("17:15:00", 100.0, 1);
  sequencer.holdBoil(180, 100);
  EXPECT_EQ(trace.lines(), (Lines{"17:16:00 = 99.5", "17:17:00 = 100", "17:18:00 = 99.5"}));
}

TEST_F(HeatingSequencerTest, HoldingRunsOnlyWholeCycles) {
  const struct {
    std::int16_t duration;
    std::size_t cycles;
  } kCases[] = {{180, 3}, {150, 2}, {60, 1}, {59, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.duration);
    setWorld("17:15:00", 100.0, 1);
    trace.clear();
    sequencer.holdBoil(c.duration, 100);
    EXPECT_EQ(trace.lines().size(), c.cycles);
  }
}

TEST_F(HeatingSequencerTest, KeepWarmAimsAtTheSelectorsTemperature) {
  warmSpy.stopInCycle = 3;
  setWorld("18:00:00", 70.0, 0);
  keepWarmWithSpy();
  EXPECT_EQ(log, (Lines{"warm 65", "warm 65", "warm 65"}));
}

TEST_F(HeatingSequencerTest, ACycleEndingAtMidnightIsFollowedByOneMore) {
  setWorld("23:58:00", 70.0, 1);
  keepWarmWithSpy();

  EXPECT_EQ(warmSpy.cycles, 3);  // ending at 23:59:00, 00:00:00 and 00:01:00
  const Lines lines = trace.lines();
  ASSERT_EQ(lines.size(), 3U + 299U);
  EXPECT_EQ(lines[2], "00:01:00 = 85");
  // The night: heater off, one line a minute until the window ends.
  EXPECT_EQ(lines[3], "00:02:00 = 84.5");
  EXPECT_EQ(timesOf(Lines(lines.begin() + 3, lines.end())),
            timesOf(traceLines("00:01:00", 299, 60, 0, 0)));
  EXPECT_EQ(lines.back(), "05:00:00 = 25");
  EXPECT_EQ(timeText(currentTime), "05:00:00");
}

TEST_F(HeatingSequencerTest, KeepWarmStartedInTheNightRunsNoCycle) {
  setWorld("03:00:00", 80.0, 1);
  keepWarmWithSpy();

  EXPECT_EQ(warmSpy.cycles, 0);
  const Lines lines = trace.lines();
  EXPECT_EQ(timesOf(lines), timesOf(traceLines("03:00:00", 120, 60, 0, 0)));
  EXPECT_EQ(lines.front(), "03:01:00 = 79.5");
}

TEST_F(HeatingSequencerTest, StopFromWithinACycleEndsKeepWarmWithoutNightWait) {
  warmSpy.stopInCycle = 2;
  setWorld("18:00:00", 70.0, 0);
  keepWarmWithSpy();

  EXPECT_EQ(warmSpy.cycles, 2);  // the cycle that asked still runs to its end
  EXPECT_EQ(trace.lines(), (Lines{"18:01:00 = 69.5", "18:02:00 = 69"}));
}

TEST_F(HeatingSequencerTest, StopFromACycleThatEndsInTheNightStillWaitsOutTheNight) {
  warmSpy.stopInCycle = 1;
  setWorld("00:00:00", 70.0, 0);
  keepWarmWithSpy();

  EXPECT_EQ(warmSpy.cycles, 1);
  EXPECT_EQ(timesOf(trace.lines()), timesOf(traceLines("00:00:00", 300, 60, 0, 0)));
}

TEST_F(HeatingSequencerTest, StopRequestedBeforeKeepWarmIsCleared) {
  sequencer.requestStop();
  setWorld("23:58:00", 70.0, 0);
  keepWarmWithSpy();

  EXPECT_EQ(warmSpy.cycles, 3);
  EXPECT_EQ(trace.lines().back(), "05:00:00 = 25");
}

// Each phase with a controller of its own, so that a phase that drives another's shows.
TEST_F(HeatingSequencerTest, OnePassBoilsThenHoldsThenKeepsWarmThenWaitsOutTheNight) {
  boilSpy.results = {5, -1, 0};
  holdSpy.results = {7, 7, 7, 7};
  ScriptedTimer timer({false, false, true, true, false});  // two warm cycles, one night minute
  sequencer.setBoilController(&boilSpy);
  sequencer.setHoldController(&holdSpy);
  sequencer.setWarmController(&warmSpy);
  sequencer.setTimer(&timer);
  setWorld("17:00:00", 25.0, 1);

  sequencer.runOnce();

  EXPECT_EQ(log, (Lines{"boil 100", "boil 100", "boil 100", "hold 100", "hold 100", "hold 100",
                        "warm 65", "warm 65"}));
  EXPECT_EQ(timesOf(trace.lines()), timesOf(traceLines("17:00:00", 9, 60, 0, 0)));
  EXPECT_EQ(trace.lines().back(), "17:09:00 = 64.5");  // 8 minutes heating, then off
  EXPECT_EQ(WaterModel::instance().heaterOn, 0);
}

}  // namespace

}  // namespace pot

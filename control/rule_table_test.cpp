#include "control/rule_table.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace pot {

namespace {

// The lowest and highest value of each class, the same for change and for error; the outer
// classes reach the 16-bit limits.
struct ValueClass {
  std::int16_t low;
  std::int16_t high;
};
constexpr ValueClass kClasses[] = {{-32768, -4}, {-3, -1}, {0, 0}, {1, 3}, {4, 32767}};

// Rows: change class; columns: error class, both in the order of kClasses.
constexpr std::int16_t kExpectedDuty[5][5] = {
    {0, 100, 100, 100, 100},  // change -4 or less
    {0, 70, 70, 70, 100},     // -3 to -1
    {0, 30, 30, 50, 100},     // 0
    {0, 0, 0, 30, 100},       // 1 to 3
    {0, 0, 0, 0, 100},        // 4 or more
};

TEST(RuleTable, EveryClassBoundaryGivesTheDutyOfItsClass) {
  const RuleTable table;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const ValueClass change = kClasses[row];
      const ValueClass error = kClasses[column];
      for (const std::int16_t c : {change.low, change.high}) {
        for (const std::int16_t e : {error.low, error.high}) {
          SCOPED_TRACE(::testing::Message() << "change " << c << ", error " << e);
          EXPECT_EQ(table.lookup(c, e), kExpectedDuty[row][column]);
        }
      }
    }
  }
}

TEST(RuleTable, KnownKeepWarmSituations) {
  const struct {
    std::int16_t change;
    std::int16_t error;
    std::int16_t duty;
  } kCases[] = {
      {99, -34, 0},  // first keep-warm cycle after boiling
      {-1, -3, 70},  // cooled past 69 toward the target
      {0, 0, 30},    // steady at the setpoint
      {-4, 0, 100},  // falling by exactly 4
      {3, 2, 30},    // rising by exactly 3
      {-100, 50, 100},
  };
  const RuleTable table;
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "change " << c.change << ", error " << c.error);
    EXPECT_EQ(table.lookup(c.change, c.error), c.duty);
  }
}

}  // namespace

}  // namespace pot

#include "firmware/reset_loop.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

using reset_loop::Count;

// Whether the last of `boots` boots from a cold one, each after `minutes` of running, is a
// loop.
bool loopsAfter(std::uint32_t boots, std::uint32_t minutes) {
  Count count{};
  bool loop = count.boot();
  for (std::uint32_t boot = 1; boot < boots; ++boot) {
    for (std::uint32_t minute = 0; minute < minutes; ++minute) count.step(60);
    loop = count.boot();
  }
  return loop;
}

TEST(ResetLoop, AFourthBootWithinAnHourIsALoopAndAThirdIsNot) {
  EXPECT_FALSE(loopsAfter(3, 1));
  EXPECT_TRUE(loopsAfter(4, 1));
  EXPECT_TRUE(loopsAfter(4, 19));   // three boots of 19 minutes: 57
  EXPECT_FALSE(loopsAfter(4, 20));  // 60 minutes: the fourth boot is the second of a window
}

// Three boots a minute apart, then the third runs on. The window ends after exactly an hour
// of running since the first, and the boot that runs in a new window is its first: a fourth
// boot is then allowed, where a second before the end it is a loop, and the fourth boot of the
// new window is one.
TEST(ResetLoop, AnHourOfRunningStartsANewWindowWithTheRunningBootAsItsFirst) {
  for (const std::uint32_t run : {3599U, 3600U}) {
    SCOPED_TRACE(run);
    Count count{};
    ASSERT_FALSE(count.boot());
    count.step(60);
    ASSERT_FALSE(count.boot());
    count.step(60);
    ASSERT_FALSE(count.boot());
    for (std::uint32_t seconds = 120; seconds < run; seconds += 1) count.step(1);
    EXPECT_EQ(count.boot(), run < 3600);
    if (run == 3600) {
      EXPECT_FALSE(count.boot());
      EXPECT_TRUE(count.boot());
    }
  }
}

TEST(ResetLoop, BootsAnHourApartAreNeverALoop) {
  Count count{};
  for (int boot = 0; boot < 100; ++boot) {
    ASSERT_FALSE(count.boot()) << "boot " << boot + 1;
    for (int minute = 0; minute < 60; ++minute) count.step(60);
  }
}

}  // namespace

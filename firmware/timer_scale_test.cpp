#include "firmware/timer_scale.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/pot_system.h"
#include "app/tasks.h"
#include "sim/water_model.h"
#include "testing/program_year.h"
#include "testing/world_test.h"

namespace {

// One scale's deadlines and measures over the program's steps, against the exact figures:
// the deadline is the steps' total times the ticks a simulated second, rounded down, and the
// measure of the same ticks the same total.
template <std::uint32_t hz, std::uint32_t secondUs>
struct Follow {
  using Scale = timer_scale::Scale<hz, secondUs>;
  typename Scale::Deadlines deadlines;
  typename Scale::Measure measure;
  std::uint64_t total = 0;     // simulated seconds
  std::uint64_t measured = 0;  // simulated seconds, as the measure gives them
  std::uint64_t previous = 0;  // the last deadline
  static constexpr std::uint64_t kStart = 0xFFFFF000;  // near a wrap of the 32-bit count

  Follow() { deadlines.start(kStart); }

  // Null where the step's deadline and measure are exact, else why not.
  const char* step(std::uint16_t seconds) {
    total += seconds;
    const std::uint64_t deadline = deadlines.after(seconds) - kStart;
    // total × hz × secondUs / 1,000,000 = total × kTicks / kPer, exact in 64 bits.
    static_assert(
        std::uint64_t{Scale::kTicks} * 1000000 == std::uint64_t{hz} * secondUs * Scale::kPer,
        "the fraction is the scale's");
    if (deadline != total * Scale::kTicks / Scale::kPer) {
      return "a deadline that is not the steps' total, to the tick";
    }
    // The step's ticks measured in pieces of at most 40 ms, as the wait's wakes do.
    std::uint64_t ticks = deadline - previous;
    previous = deadline;
    constexpr std::uint64_t kPiece = Scale::ticksOf(40);
    for (; ticks > kPiece; ticks -= kPiece) measured += measure.seconds(kPiece);
    measured += measure.seconds(static_cast<std::uint32_t>(ticks));
    if (measured > total || measured + 1 < total) return "a measure that drifts";
    return nullptr;
  }
};

// The board's own rates, and a HiFive1's 32,768 Hz, each at a millisecond and at a second
// a simulated second.
Follow<25000000, 1000> mps2Fast;
Follow<25000000, 1000000> mps2Product;
Follow<1000000, 1000> microbitFast;
Follow<1000000, 1000000> microbitProduct;
Follow<10000000, 1000> sifiveFast;
Follow<10000000, 1000000> sifiveProduct;
Follow<32768, 1000> hifiveFast;
Follow<32768, 1000000> hifiveProduct;

const char* followEachScale(std::uint16_t seconds) {
  for (const char* why :
       {mps2Fast.step(seconds), mps2Product.step(seconds), microbitFast.step(seconds),
        microbitProduct.step(seconds), sifiveFast.step(seconds), sifiveProduct.step(seconds),
        hifiveFast.step(seconds), hifiveProduct.step(seconds)}) {
    if (why != nullptr) return why;
  }
  return nullptr;
}

void startTheProgram() {
  pot::PotSystem& system = pot::PotSystem::instance();
  system.wire();
  pot::setWorld("17:00:00", 25.0, 0);
  pot::referenceTime = pot::TimeOfDay("03:10:25");
  pot::startTasks();
}

TEST(TimerScale, ASimulatedSecondIsAFractionOfTicksInItsLowestTerms) {
  using Hifive = timer_scale::Scale<32768, 1000>;
  EXPECT_EQ(Hifive::kTicks, 4096U);
  EXPECT_EQ(Hifive::kPer, 125U);
  EXPECT_EQ(Hifive::ticksOf(40), 1310U);
  using Mps2 = timer_scale::Scale<25000000, 1000000>;
  EXPECT_EQ(Mps2::kTicks, 25000000U);
  EXPECT_EQ(Mps2::kPer, 1U);
}

// A year of the program's own steps: every deadline within a tick of exact, at every rate,
// and the measure of their ticks within a second of their total, never drifting.
TEST(TimerScale, AYearOfTheProgramsStepsEndsEachAtItsExactTickAtEveryRate) {
  const std::string report = pot::runForAYear(startTheProgram, followEachScale);
  EXPECT_EQ(report.rfind("a year in ", 0), 0U) << report;
}

}  // namespace

#pragma once

#include <cstdint>

// The thermometer's readings checked against what the heater can do to the water, so that
// no limit trusts the sensor alone. The heater gives the water 5 °C a minute and the water
// loses 0.5 °C a minute without it; a reading is whole degrees, truncated, so the water lies
// in [reading, reading + 1). From those facts alone, each step's reading is:
// - out of range below 0 °C or above 105 °C: no water in a pot reads so (cold tap water
//   below the room's 25 °C is fine);
// - implausible when it has not risen while the heater gave more than 10 °C beyond what the
//   water lost since the reading last rose: a stuck or fallen-off sensor, which would keep
//   the heater on without end. Water that rises 1 °C reads higher, so the program's own
//   water is at most 1 °C and one step's heat into such a stretch. At the boil, 100 °C, the
//   water stops rising, so a reading of 100 or more ends the stretch;
// - implausible when it is higher than the heater could have made the water since the
//   warmest it could have been, with 1 °C for the sensor's noise: a sensor that reads faster
//   than the heater heats, as one does when the pot boils dry;
// - the heater stuck on, with its output off (a welded relay), when it rises so in a step in
//   which the output was off, since only heat can raise the water; or when it stays at the
//   boil, 100 °C, for longer than the water can with the heater off: it cools a degree in 120
//   s, and the sensor's noise is a degree, so not past 120 s of the output off. A sensor
//   stuck at 100 looks the same, and is named so too: either way the heat must be cut.
// Shared by every board and tested on the host, where the program's own readings never trip
// it over a year.
namespace thermometer_check {

enum class Verdict : std::uint8_t { kPlausible, kOutOfRange, kImplausible, kHeaterStuckOn };

class Check {
 public:
  // The reading at the end of a step of `seconds`, in which the heater output was on or off.
  constexpr Verdict step(std::int16_t reading, bool heaterOn, std::uint32_t seconds) {
    if (reading < kLowest || reading > kHighest) return Verdict::kOutOfRange;
    const std::int32_t level = reading * kUnitsPerDegree;
    if (!started_) {
      started_ = true;
      restartRise(reading);
      ceiling_ = level + kUnitsPerDegree;
      return Verdict::kPlausible;
    }
    const auto span = static_cast<std::int32_t>(seconds);
    if (heaterOn) {
      ceiling_ += span * kGainPerSecond;
      heatSinceRise_ += span * kGainPerSecond;
    } else {
      heatSinceRise_ -= span * kLossPerSecond;
    }
    offAtTheBoil_ = !heaterOn && reading >= kBoiling ? offAtTheBoil_ + span : 0;
    if (level > ceiling_ + kNoise)
      return heaterOn ? Verdict::kImplausible : Verdict::kHeaterStuckOn;
    if (offAtTheBoil_ > kLongestOffAtTheBoil) return Verdict::kHeaterStuckOn;
    if (ceiling_ > level + kUnitsPerDegree) ceiling_ = level + kUnitsPerDegree;

    if (reading > reference_ || reading >= kBoiling || heatSinceRise_ < 0) {
      restartRise(reading);
    } else if (reading < reference_) {
      reference_ = reading;  // still waiting for a rise, now from where the water fell to
    }
    return heatSinceRise_ > kMostHeatWithoutRise ? Verdict::kImplausible : Verdict::kPlausible;
  }

 private:
  // Temperatures in 1/120 °C, in which a second of the heater and of cooling are whole.
  static constexpr std::int32_t kUnitsPerDegree = 120;
  static constexpr std::int32_t kGainPerSecond = 10;  // 5 °C a minute
  static constexpr std::int32_t kLossPerSecond = 1;   // 0.5 °C a minute
  static constexpr std::int16_t kLowest = 0;
  static constexpr std::int16_t kHighest = 105;
  static constexpr std::int16_t kBoiling = 100;
  static constexpr std::int32_t kMostHeatWithoutRise = 10 * kUnitsPerDegree;
  static constexpr std::int32_t kNoise = kUnitsPerDegree;
  // The water's cooling through a degree, its noise, with the heater off.
  static constexpr std::int32_t kLongestOffAtTheBoil = kUnitsPerDegree / kLossPerSecond;

  constexpr void restartRise(std::int16_t reading) {
    reference_ = reading;
    heatSinceRise_ = 0;
  }

  bool started_ = false;
  std::int16_t reference_ = 0;      // the reading that the water is to rise above
  std::int32_t heatSinceRise_ = 0;  // what the heater gave beyond the loss since then
  std::int32_t ceiling_ = 0;        // the warmest that the water can be now
  std::int32_t offAtTheBoil_ = 0;   // the seconds of the output off at readings of the boil
};

}  // namespace thermometer_check

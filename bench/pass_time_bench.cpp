// The CPU cost of one trace step apart from the system call: passTime with std::cout going
// to a buffer that drops everything.
#include <cstdint>
#include <iostream>
#include <streambuf>

#include <benchmark/benchmark.h>

#include "sim/water_model.h"

namespace {

class NullBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

void BM_PassTime(benchmark::State& state) {
  NullBuffer null;
  std::streambuf* saved = std::cout.rdbuf(&null);
  WaterModel& model = WaterModel::instance();
  model.waterTemperature = 70.0;
  std::uint8_t heating = 0;
  // Keep-warm cycles, 42 seconds on and 18 off, so the temperature text changes every line;
  // back to the room's temperature before the water reaches the boil and stays there.
  for (auto _ : state) {
    heating = static_cast<std::uint8_t>(1 - heating);
    model.setHeating(heating);
    passTime(heating != 0 ? 42 : 18);
    if (model.waterTemperature > 99.0) model.waterTemperature = 25.0;
  }
  std::cout.rdbuf(saved);
}
BENCHMARK(BM_PassTime);

}  // namespace

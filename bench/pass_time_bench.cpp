// The CPU cost of one trace step apart from the system call: passTime with std::cout going
// to a buffer that drops everything.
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
  WaterModel::instance().setHeating(0);
  for (auto _ : state) {
    passTime(42);
    // Keeps the water from settling at the room's temperature, where it would stop changing.
    WaterModel::instance().waterTemperature += 0.35;
  }
  std::cout.rdbuf(saved);
}
BENCHMARK(BM_PassTime);

}  // namespace

// The Cortex-M cores' words in a stop's report (firmware/core.h): the CPU's faults by name,
// and the fault status registers, the address and the stacked PC that a report holds.
#include "firmware/core.h"
#include "firmware/cortex_m/faults.h"
#include "firmware/names.h"
#include "firmware/safe_state.h"

namespace {

using namespace cortex_m;

constexpr char kNames[] = "HardFault\0MemManage\0BusFault\0UsageFault";
static_assert(names::count(kNames) == static_cast<std::uint32_t>(CpuFault::kUsageFault) + 1,
              "a name for each fault");

}  // namespace

const char* core::faultName(std::uint32_t number) {
  return names::at(kNames, names::count(kNames), number);
}

void core::writeFaultRegisters(const safe_state::Report& report) {
  const std::uint32_t* registers = report.registers;
  if ((report.holds & kHoldsStatus) != 0) {
    safe_state::writeRegister(" cfsr=", registers[kCfsr]);
    safe_state::writeRegister(" hfsr=", registers[kHfsr]);
  }
  if ((report.holds & kHoldsMmfar) != 0) safe_state::writeRegister(" mmfar=", registers[kAddress]);
  if ((report.holds & kHoldsBfar) != 0) safe_state::writeRegister(" bfar=", registers[kAddress]);
  if ((report.holds & kHoldsPc) != 0) safe_state::writeRegister(" pc=", registers[kPc]);
}

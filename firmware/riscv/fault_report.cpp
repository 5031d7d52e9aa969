// The RISC-V cores' words in a stop's report (firmware/core.h): the exceptions by name, and
// the address that an access reached and the instruction's.
#include "firmware/core.h"
#include "firmware/names.h"
#include "firmware/riscv/faults.h"
#include "firmware/safe_state.h"

namespace {

using namespace riscv;

constexpr char kNames[] =
    "instruction address misaligned\0instruction access fault\0illegal instruction\0"
    "breakpoint\0load address misaligned\0load access fault\0store address misaligned\0"
    "store access fault";
static_assert(names::count(kNames) == static_cast<std::uint32_t>(CpuFault::kStoreAccessFault) + 1,
              "a name for each fault");

}  // namespace

const char* core::faultName(std::uint32_t number) {
  return names::at(kNames, names::count(kNames), number);
}

void core::writeFaultRegisters(const safe_state::Report& report) {
  if ((report.holds & kHoldsAddress) != 0) {
    safe_state::writeRegister(" address=", report.registers[kAddress]);
  }
  if ((report.holds & kHoldsPc) != 0) safe_state::writeRegister(" pc=", report.registers[kPc]);
}

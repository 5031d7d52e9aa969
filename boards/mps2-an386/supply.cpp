// The board's supply relay for the shared firmware (firmware/board.h): bit 0 of the SCC's
// CFG1, which drives the board's first MCC LED. No MPU window opens the SCC to the
// unprivileged program, so that it can neither close the relay nor open it.
#include <cstdint>

#include "boards/mps2-an386/off_switches.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

namespace board::supply {
namespace {

constexpr std::uintptr_t kCfg1 = POT_SUPPLY_OFF_ADDRESS;
constexpr std::uint32_t kClosed = 1U << 0;

}  // namespace

void prepare() { open(); }

void close() { mmio::at(kCfg1) = kClosed; }

void open() { mmio::at(kCfg1) = POT_SUPPLY_OFF_VALUE; }

bool isClosed() { return (mmio::at(kCfg1) & kClosed) != 0; }

std::uint32_t configuration() { return 0; }  // the SCC's register has none

}  // namespace board::supply

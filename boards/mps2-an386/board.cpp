// The shared firmware's hooks on this board: the heater's pin is LED0, the UART is UART0,
// the watchdog is the CMSDK watchdog, and start-up turns on the fault handlers, the division
// trap and the MPU.
#include "firmware/board.h"

#include <cstdint>

#include "boards/mps2-an386/heater_pin.h"
#include "boards/mps2-an386/uart.h"
#include "boards/mps2-an386/watchdog.h"

extern "C" std::uint32_t stackGuard[];  // from the linker script

namespace {

volatile std::uint32_t& reg(std::uintptr_t address) {
  return *reinterpret_cast<volatile std::uint32_t*>(address);  // NOLINT(performance-no-int-to-ptr)
}

constexpr std::uintptr_t kShcsr = 0xE000ED24;
// Each of these faults reaches its own handler instead of escalating to a hard fault.
constexpr std::uint32_t kShcsrFaultsEnabled = (1U << 16) | (1U << 17) | (1U << 18);
constexpr std::uintptr_t kCcr = 0xE000ED14;
constexpr std::uint32_t kCcrDivideByZeroTrap = 1U << 4;

// The MPU: flash read-only, as real flash is; RAM never executed; the guard below the
// program's stack closed to every access. Elsewhere the default memory map holds.
constexpr std::uintptr_t kMpuControl = 0xE000ED94;
constexpr std::uintptr_t kMpuRegionBase = 0xE000ED9C;
constexpr std::uintptr_t kMpuRegionAttributes = 0xE000EDA0;
constexpr std::uint32_t kMpuEnable = 1U << 0;
constexpr std::uint32_t kMpuDefaultMapForHandlersAndStartUp = 1U << 2;  // PRIVDEFENA
constexpr std::uint32_t kRegionValid = 1U << 4;                         // VALID, with REGION
constexpr std::uint32_t kExecuteNever = 1U << 28;
constexpr std::uint32_t kReadOnly = 6U << 24;                 // AP: read-only for all
constexpr std::uint32_t kReadWrite = 3U << 24;                // AP: full access
constexpr std::uint32_t kNoAccess = 0U << 24;                 // AP: none
constexpr std::uint32_t kNormalMemory = 1U << 17 | 1U << 16;  // C, B: write-back
constexpr std::uint32_t kEnabled = 1U << 0;

// A region of 2^log2Size bytes at `base`, aligned to its size; a higher number wins.
void mpuRegion(std::uint32_t number, std::uintptr_t base, std::uint32_t log2Size,
               std::uint32_t attributes) {
  reg(kMpuRegionBase) = static_cast<std::uint32_t>(base) | kRegionValid | number;
  reg(kMpuRegionAttributes) = attributes | kNormalMemory | (log2Size - 1) << 1 | kEnabled;
}

void startMpu() {
  constexpr std::uint32_t kFlashLog2 = 13;  // 8 KiB
  constexpr std::uint32_t kRamLog2 = 11;    // 2 KiB
  constexpr std::uint32_t kGuardLog2 = 5;   // 32 bytes
  mpuRegion(0, 0x00000000, kFlashLog2, kReadOnly);
  mpuRegion(1, 0x20000000, kRamLog2, kReadWrite | kExecuteNever);
  mpuRegion(2, reinterpret_cast<std::uintptr_t>(stackGuard), kGuardLog2, kNoAccess | kExecuteNever);
  reg(kMpuControl) = kMpuEnable | kMpuDefaultMapForHandlersAndStartUp;
  __asm__ volatile("dsb\n\tisb" ::: "memory");
}

}  // namespace

namespace board {

void driveHeater(bool on) { heater_pin::drive(on); }

bool heaterIsOn() { return heater_pin::isOn(); }

void startUart() { uart0::start(); }

void writeUart(const char* text, std::size_t size) { uart0::write(text, size); }

// The debugger's build leaves the watchdog off, since a debugger halted at a breakpoint
// would trip it.
void startWatchdog() {
#if !defined(POT_SEMIHOSTING)
  watchdog::start();
#endif
}

void feedWatchdog() { watchdog::feed(); }

void stopWatchdog() {
#if defined(POT_TEST_HANG_BEFORE_WATCHDOG_STOP)
  for (;;) {  // a test image's stop path that hangs before the watchdog stops
  }
#endif
  watchdog::stop();
}

bool watchdogTimedOut() { return watchdog::timedOut(); }

void prepareDevices() {
  reg(kShcsr) |= kShcsrFaultsEnabled;
  reg(kCcr) |= kCcrDivideByZeroTrap;
  startMpu();
  uart0::start();
}

void checkEachStep() {}  // the MPU guards the stack

void sleepForever() {
  for (;;) __asm__ volatile("cpsid i\n\twfi");
}

}  // namespace board

// Parts of the program broken on purpose, for every board's test images: each image links
// the program with one of these in place of the part it replaces, so that the product's own
// sources hold no test code. Each fails during the boil, after a few cycles with the heater
// on, so that a test sees the heater output go off. What only a board can do (switch its
// UART off, write its flash) comes from the board's test header, POT_BOARD_TEST_HEADER.
#include <cstdint>

#include POT_BOARD_TEST_HEADER
#include "control/on_off_controller.h"
#include "devices/heating_devices.h"
#include "sim/water_model.h"

namespace {

using board_test::reg;

// The readings that come before the failure: three boil cycles, each read twice.
constexpr int kReadingsBeforeFailure = 6;

[[maybe_unused]] bool failsNow() {
  static int readings = 0;
  return ++readings > kReadingsBeforeFailure;
}

#if defined(POT_BREAK_STACK_OVERFLOW)
volatile int depthLimit = 1 << 30;  // never reached: the stack runs out first

[[gnu::noinline]] int recurse(int depth) {
  volatile int frame[8] = {depth};
  return depth < depthLimit ? recurse(depth + 1) + frame[0] : 0;
}
#endif

#if defined(POT_BREAK_JUMP_INTO_RAM)
std::uint16_t ramCode[2] = {0xBF00, 0x4770};  // nop; bx lr
#endif

}  // namespace

namespace pot {

#if defined(POT_BREAK_CONTROL_NEVER_RETURNS)

// A boil cycle that never returns: the control loop stalls with the heater on.
std::int16_t OnOffController::control() {
  static int cycles = 0;
  if (++cycles > 3) {
    heater_->on();
    for (;;) {
    }
  }
  return controlCycle(
      [this](std::int16_t reading) -> std::int16_t { return setpoint_ > reading ? 100 : 0; });
}

#else

std::int16_t Thermometer::read() const {
  const auto reading = static_cast<std::int16_t>(WaterModel::instance().temperature());
#if defined(POT_BREAK_READS_20)
  (void)reading;
  return 20;  // stuck low: the boil never ends
#elif defined(POT_BREAK_UART_OFF)
  board_test::turnUartOff();  // nobody takes the trace
  return reading;
#else
  if (!failsNow()) return reading;
#if defined(POT_BREAK_UNDEFINED_INSTRUCTION)
#if defined(__riscv)
  __asm__ volatile("unimp");
#else
  __asm__ volatile("udf #0");
#endif
#elif defined(POT_BREAK_DIVIDE_BY_ZERO)
  volatile int zero = 0;
  return static_cast<std::int16_t>(reading / zero);
#elif defined(POT_BREAK_STACK_OVERFLOW)
  return static_cast<std::int16_t>(recurse(reading));
#elif defined(POT_BREAK_WRITE_TO_CONSTANT)
  static const char kConstant[] = "constant";  // in flash, which the MPU keeps read-only
  const_cast<volatile char*>(kConstant)[0] = 'C';
#elif defined(POT_BREAK_JUMP_INTO_RAM)
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the Thumb bit set on RAM's address
  reinterpret_cast<void (*)()>(reinterpret_cast<std::uintptr_t>(ramCode) | 1U)();
#elif defined(POT_BREAK_UNEXPECTED_INTERRUPT)
#if defined(__riscv)
  board_test::raiseInterrupt7();  // through the machine's timer
#else
  constexpr std::uint32_t kInterrupt = 7;
  reg(0xE000E100) = 1U << kInterrupt;  // NVIC: enabled
  reg(0xE000E200) = 1U << kInterrupt;  // and pending
  __asm__ volatile("dsb\n\tisb");
#endif
#elif defined(POT_BREAK_PENDED_NMI)
  reg(0xE000ED04) = 1U << 31;  // ICSR: NMIPENDSET
  __asm__ volatile("dsb\n\tisb");
#elif defined(POT_BREAK_FLASH_WRITE)
  static bool written = false;
  if (!written) {
    written = true;
    board_test::changeFlash();  // as a stray write would
  }
#elif defined(POT_BREAK_STACK_INTO_GUARD)
  board_test::digIntoStackGuard();
#endif
  return reading;
#endif
}

#endif

}  // namespace pot

// The shared firmware's hooks on this board: the heater's pin is P0.0 and the UART UART0.
// QEMU models no watchdog for the nRF51, so the firmware starts none that no test could
// prove (firmware/no_watchdog.cpp). Without an MPU, the stack guard is a check: words below
// the program's stack that start-up painted, compared at every step.
#include "firmware/board.h"

#include <cstdint>

#include "boards/microbit/heater_pin.h"
#include "boards/microbit/uart.h"
#include "firmware/safe_state.h"

extern "C" const volatile std::uint32_t stackGuard[], stackBottom[];  // from the linker script

namespace board {

constexpr std::uint32_t kStackPaint = 0x5AC4A5C3;

void driveHeater(bool on) { heater_pin::drive(on); }

bool heaterIsOn() { return heater_pin::isOn(); }

void startUart() { uart0::start(); }

void writeUart(const char* text, std::size_t size) { uart0::write(text, size); }

void prepareDevices() {
  heater_pin::drive(false);
  heater_pin::makeOutput();
  uart0::start();
}

void checkEachStep() {
  for (const volatile std::uint32_t* word = stackGuard; word < stackBottom; ++word) {
    if (*word != kStackPaint) safe_state::stop(safe_state::Fault::kStackOverflow);
  }
}

void sleepForever() {
  for (;;) __asm__ volatile("cpsid i\n\twfi");
}

}  // namespace board

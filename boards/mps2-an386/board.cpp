// The shared firmware's hooks on this board: the heater's pin is LED0, the UART is UART0,
// and the watchdog is the CMSDK watchdog.
#include "firmware/board.h"

#include "boards/mps2-an386/heater_pin.h"
#include "boards/mps2-an386/uart.h"
#include "boards/mps2-an386/watchdog.h"

namespace board {

void driveHeater(bool on) { heater_pin::drive(on); }

bool heaterIsOn() { return heater_pin::isOn(); }

void startUart() { uart0::start(); }

void writeUart(const char* text, std::size_t size) { uart0::write(text, size); }

void feedWatchdog() { watchdog::feed(); }

void stopWatchdog() {
#if defined(POT_TEST_HANG_BEFORE_WATCHDOG_STOP)
  for (;;) {  // a test image's stop path that hangs before the watchdog stops
  }
#endif
  watchdog::stop();
}

void checkEachStep() {}  // the MPU guards the stack

void sleepForever() {
  for (;;) __asm__ volatile("cpsid i\n\twfi");
}

}  // namespace board

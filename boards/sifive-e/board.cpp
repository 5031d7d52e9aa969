// The shared firmware's hooks on this board: the heater's pin is GPIO0 and the UART UART0.
// QEMU models no watchdog for the sifive_e machine, so the firmware starts none that no test
// could prove (firmware/no_watchdog.cpp). The stack guard is a PMP entry, locked so that it
// binds machine mode too.
#include "firmware/board.h"

#include <cstdint>

#include "boards/sifive-e/heater_pin.h"
#include "boards/sifive-e/uart.h"

extern "C" const std::uint32_t stackGuard[];  // from the linker script: 32 bytes, aligned

namespace board {
namespace {

// pmpcfg0's first entry: locked (L), naturally aligned power of two (NAPOT), no read, write
// or execute.
constexpr std::uint32_t kLockedNapotNoAccess = 0x80 | 0x18;

// A NAPOT region of 32 bytes: its address in words, with the low bits 0b11 for its size.
void guardStack() {
  const std::uint32_t address = reinterpret_cast<std::uintptr_t>(stackGuard) >> 2 | 0b11U;
  __asm__ volatile("csrw pmpaddr0, %0\n\tcsrw pmpcfg0, %1"
                   :
                   : "r"(address), "r"(kLockedNapotNoAccess));
}

}  // namespace

void driveHeater(bool on) { heater_pin::drive(on); }

bool heaterIsOn() { return heater_pin::isOn(); }

void startUart() { uart0::start(); }

void writeUart(const char* text, std::size_t size) { uart0::write(text, size); }

void prepareDevices() {
  heater_pin::drive(false);
  heater_pin::makeOutput();
  uart0::start();
  guardStack();
}

void checkEachStep() {}

void sleepForever() {
  for (;;) __asm__ volatile("csrci mstatus, 8\n\tcsrw mie, zero\n\twfi");
}

}  // namespace board

// What only this board can do, for the broken parts of the test images.
#include "firmware/test_images/test_parts.h"

#include <cstdint>

#include "boards/microbit/uart.h"
#include "firmware/mmio.h"

// Writes flash through the NVMC, as a stray write with writing enabled would: the vector
// table's NMI entry cleared.
void test_parts::changeFlash() {
  constexpr std::uintptr_t kNvmcConfig = 0x4001E504;  // 1: writing enabled
  mmio::at(kNvmcConfig) = 1;
  mmio::at(0x00000008) = 0;
  mmio::at(kNvmcConfig) = 0;
}

// UART0's transmitter stopped (TASKS_STOPTX): it takes nothing more.
void test_parts::turnUartOff() { mmio::at(uart0::kAddress + 0x00C) = 1; }

// The heater's pin, P0.0, made an input (DIRCLR).
void test_parts::changeTheConfiguration() { mmio::at(0x5000051C) = 1U << 0; }

// TIMER1, the stall monitor's, stopped (TASKS_STOP): its compare never comes.
void test_parts::stopTheStallMonitor() { mmio::at(0x40009004) = 1; }

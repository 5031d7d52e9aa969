// What only this board can do, for the broken parts of the test images.
#include "firmware/test_images/test_parts.h"

#include <cstdint>

#include "boards/mps2-an386/off_switches.h"
#include "boards/mps2-an386/uart.h"
#include "firmware/core.h"
#include "firmware/mmio.h"

// The fourth byte of the vector table's first reserved entry, written with the MPU's
// protection of flash lifted for the write: QEMU's flash on this board takes writes.
void test_parts::changeFlash() {
  withPrivilege([] {
    liftMemoryProtection();
    mmio::at<std::uint8_t>(0x1F) ^= 0x5A;
    core::startProtection();
  });
}

// UART0's control register cleared with privilege, which the program has not: the
// transmitter off.
void test_parts::turnUartOff() {
  withPrivilege([] { mmio::at<uart0::Registers>(uart0::kAddress).control = 0; });
}

// The FPGA's LED has no configuration: the MPU's switched off.
void test_parts::changeTheConfiguration() { liftMemoryProtection(); }

// 0x60000000, where the AN386 maps nothing, read with privilege, through the default map: the
// bus answers with an error, a BusFault.
void test_parts::readUnmappedMemory() {
  withPrivilege([] {
    const std::uint32_t value = mmio::at(0x60000000);
    __asm__ volatile("" : : "r"(value));
  });
}

// The watchdog's load register written by the program, which cannot reach it.
void test_parts::writeTheWatchdog() { mmio::at(0x40008000) = 0; }

// The heater's LED written by the program, which switches it only through its call.
void test_parts::writeTheHeatersOutput() { mmio::at(POT_HEATER_OFF_ADDRESS) = 1; }

// The supply relay closed by the program, which cannot reach the SCC.
void test_parts::closeTheSupply() { mmio::at(POT_SUPPLY_OFF_ADDRESS) = 1; }

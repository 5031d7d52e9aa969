#include "boards/mps2-an386/safe_state.h"

#include <cstddef>

#include "boards/mps2-an386/heater_pin.h"
#include "boards/mps2-an386/uart.h"
#include "boards/mps2-an386/watchdog.h"

namespace safe_state {
namespace {

// The record of the first fault, in RAM that start-up neither tests nor clears, so that it
// outlives a reset by the watchdog. Random RAM at power-on cannot fake it: it is valid only
// with the magic value beside its complement.
struct Record {
  std::uint32_t magic;
  Report report;
  std::uint32_t complement;
};
constexpr std::uint32_t kMagic = 0xFA017ED5;
[[gnu::section(".noinit")]] Record recorded;

bool isRecorded() { return recorded.magic == kMagic && recorded.complement == ~kMagic; }

// Indexed by Fault.
constexpr const char* kNames[] = {
    "HardFault",
    "MemManage",
    "BusFault",
    "UsageFault",
    "stack overflow",
    "NMI",
    "watchdog",
    "unexpected exception",
    "unexpected interrupt",
    "pure virtual call",
    "main returned",
    "heater on too long",
    "flash check",
};
static_assert(sizeof kNames / sizeof kNames[0] == static_cast<std::size_t>(Fault::kFlashCheck) + 1,
              "a name for each fault");

// " name=0000abcd"
void writeHex(const char* name, std::uint32_t value) {
  char digits[8];
  for (int i = 7; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 0xFU];
  uart0::write(" ");
  uart0::write(name);
  uart0::write("=");
  uart0::write(digits, sizeof digits);
}

void writeNumber(std::uint32_t value) {
  char text[12];
  char* at = text + sizeof text;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  *--at = ' ';
  uart0::write(at, static_cast<std::size_t>(text + sizeof text - at));
}

// "fault: <what>", the registers that the report holds, in hex, on a line of its own.
void writeReport(const Report& report, const char* after) {
  uart0::start();             // the fault may come before start-up set the UART up
  uart0::write("\nfault: ");  // the line that the fault cut short ends here
  uart0::write(kNames[static_cast<std::uint32_t>(report.fault)]);
  if ((report.holds & kHoldsNumber) != 0) writeNumber(report.number);
  if ((report.holds & kHoldsStatus) != 0) {
    writeHex("cfsr", report.cfsr);
    writeHex("hfsr", report.hfsr);
  }
  if ((report.holds & kHoldsMmfar) != 0) writeHex("mmfar", report.address);
  if ((report.holds & kHoldsBfar) != 0) writeHex("bfar", report.address);
  if ((report.holds & kHoldsPc) != 0) writeHex("pc", report.pc);
  uart0::write(after);
}

[[noreturn]] void sleepForever() {
  for (;;) __asm__ volatile("cpsid i\n\twfi");
}

}  // namespace

void heaterOff() { heater_pin::drive(false); }

void stop(const Report& report) {
  heaterOff();
  if (!isRecorded()) {
    recorded.magic = kMagic;
    recorded.report = report;
    recorded.complement = ~kMagic;
  }
  writeReport(report, "\n");
#if defined(POT_TEST_HANG_BEFORE_WATCHDOG_STOP)
  for (;;) {
  }
#endif
  watchdog::stop();
  sleepForever();
}

void stop(Fault fault) {
  Report report;  // holds nothing besides the fault
  report.fault = fault;
  report.holds = 0;
  stop(report);
}

void stopIfRecorded() {
  if (!isRecorded()) return;
  heaterOff();
  writeReport(recorded.report, ", recorded before a reset\n");
  sleepForever();
}

}  // namespace safe_state

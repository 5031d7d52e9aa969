#include "firmware/safe_state.h"

#include <cstddef>

#include "firmware/board.h"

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
    "division by zero",
};
static_assert(sizeof kNames / sizeof kNames[0] ==
                  static_cast<std::size_t>(Fault::kDivisionByZero) + 1,
              "a name for each fault");

void write(const char* text) {
  while (*text != '\0') board::writeUart(text++, 1);  // a loop that counts would be strlen
}

// " name=0000abcd"
void writeHex(const char* name, std::uint32_t value) {
  char digits[8];
  for (int i = 7; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 0xFU];
  write(" ");
  write(name);
  write("=");
  board::writeUart(digits, sizeof digits);
}

void writeNumber(std::uint32_t value) {
  char text[12];
  char* at = text + sizeof text;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  *--at = ' ';
  board::writeUart(at, static_cast<std::size_t>(text + sizeof text - at));
}

// "fault: <what>", the registers that the report holds, in hex, on a line of its own.
void writeReport(const Report& report, const char* after) {
  board::startUart();  // the fault may come before start-up set the UART up
  write("\nfault: ");  // the line that the fault cut short ends here
  write(kNames[static_cast<std::uint32_t>(report.fault)]);
  if ((report.holds & kHoldsNumber) != 0) writeNumber(report.number);
  if ((report.holds & kHoldsStatus) != 0) {
    writeHex("cfsr", report.cfsr);
    writeHex("hfsr", report.hfsr);
  }
  if ((report.holds & kHoldsMmfar) != 0) writeHex("mmfar", report.address);
  if ((report.holds & kHoldsBfar) != 0) writeHex("bfar", report.address);
  if ((report.holds & kHoldsPc) != 0) writeHex("pc", report.pc);
  write(after);
}

}  // namespace

void heaterOff() { board::driveHeater(false); }

void stop(const Report& report) {
  heaterOff();
  if (!isRecorded()) {
    recorded.magic = kMagic;
    recorded.report = report;
    recorded.complement = ~kMagic;
  }
  writeReport(report, "\n");
  board::stopWatchdog();
  board::sleepForever();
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
  board::sleepForever();
}

}  // namespace safe_state

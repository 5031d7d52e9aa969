#include "firmware/safe_state.h"

#include <cstddef>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/privilege.h"
#include "firmware/real_time.h"
#include "firmware/uart.h"

namespace safe_state {
namespace {

// The record of the first fault, in RAM that start-up neither tests nor clears, so that it
// outlives a reset by the watchdog. Random RAM at power-on cannot fake it, nor can a flipped
// bit change it: it is valid only with the magic value and with each of its words beside
// their complement.
struct Record {
  std::uint32_t magic;
  Report report;
  std::uint32_t complement[sizeof(Report) / sizeof(std::uint32_t)];
};
constexpr std::uint32_t kMagic = 0xFA017ED5;
[[gnu::section(".noinit")]] Record recorded;

const std::uint32_t* wordsOf(const Report& report) {
  return reinterpret_cast<const std::uint32_t*>(&report);
}

bool isRecorded() {
  if (recorded.magic != kMagic) return false;
  const std::uint32_t* words = wordsOf(recorded.report);
  for (std::size_t i = 0; i < sizeof recorded.complement / sizeof(std::uint32_t); ++i) {
    if (words[i] != ~recorded.complement[i]) return false;
  }
  return true;
}

void record(const Report& report) {
  recorded.report = report;
  const std::uint32_t* words = wordsOf(report);
  for (std::size_t i = 0; i < sizeof recorded.complement / sizeof(std::uint32_t); ++i) {
    recorded.complement[i] = ~words[i];
  }
  recorded.magic = kMagic;
}

// The name of each fault, in the order of Fault, each ended by its null: one string, so that
// no table of pointers takes flash.
constexpr char kNames[] =
#if defined(__riscv)
    "instruction address misaligned\0instruction access fault\0illegal instruction\0"
    "breakpoint\0load address misaligned\0load access fault\0store address misaligned\0"
    "store access fault\0"
#else
    "HardFault\0MemManage\0BusFault\0UsageFault\0"
#endif
    "stack overflow\0NMI\0watchdog\0stall\0"
    "unexpected exception\0unexpected interrupt\0pure virtual call\0main returned\0"
    "heater on too long\0thermometer out of range\0thermometer implausible\0flash check\0"
    "RAM check\0reset loop\0configuration changed\0division by zero";

constexpr std::size_t countNames() {
  std::size_t count = 1;
  for (const char c : kNames) count += c == '\0' ? 1 : 0;
  return count - 1;  // the string's own null ends the last name
}
constexpr std::uint32_t kFaults = static_cast<std::uint32_t>(Fault::kDivisionByZero) + 1;
static_assert(countNames() == kFaults, "a name for each fault");

// The name of a fault below kFaults.
const char* nameOf(Fault fault) {
  const char* name = kNames;
  for (auto skip = static_cast<std::uint32_t>(fault); skip > 0; --skip) {
    while (*name++ != '\0') {
    }
  }
  return name;
}

void write(const char* text) {
  while (*text != '\0') uart::write(text++, 1);  // a loop that counts would be strlen
}

// `label` (" cfsr=") and the value in eight hex digits.
void writeHex(const char* label, std::uint32_t value) {
  char digits[8];
  for (int i = 7; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 0xFU];
  write(label);
  uart::write(digits, sizeof digits);
}

void writeNumber(std::uint32_t value) {
  char text[12];
  char* at = text + sizeof text;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  *--at = ' ';
  uart::write(at, static_cast<std::size_t>(text + sizeof text - at));
}

// "fault: <what>", the registers that the report holds, in hex, on a line of its own. A fault
// that has no name, as a record that outlived a reset might hold, is given as its number.
void writeReport(const Report& report, const char* after) {
  write("\nfault:");  // the line that the fault cut short ends here
  if (static_cast<std::uint32_t>(report.fault) < kFaults) {
    write(" ");
    write(nameOf(report.fault));
  } else {
    writeNumber(static_cast<std::uint32_t>(report.fault));
  }
  if ((report.holds & kHoldsNumber) != 0) writeNumber(report.number);
#if defined(__riscv)
  if ((report.holds & kHoldsAddress) != 0) writeHex(" address=", report.address);
#else
  if ((report.holds & kHoldsStatus) != 0) {
    writeHex(" cfsr=", report.cfsr);
    writeHex(" hfsr=", report.hfsr);
  }
  if ((report.holds & kHoldsMmfar) != 0) writeHex(" mmfar=", report.address);
  if ((report.holds & kHoldsBfar) != 0) writeHex(" bfar=", report.address);
#endif
  if ((report.holds & kHoldsPc) != 0) writeHex(" pc=", report.pc);
  write(after);
}

// Stopped for good, outside any handler: asleep with interrupts masked, woken each second by
// the board's timer alone, started again for it, to drive the heater off again and read the
// clock, so that the time spent stopped goes on, and can be told from outside the firmware.
[[noreturn]] void stayingOff() {
  board::timer::start();
  for (;;) {
    heaterOff();
    board::timer::now();
    board::timer::takeWake();
    if (board::timer::wakeAfter(POT_TIMER_HZ)) core::sleepUntilPending();
  }
}

[[noreturn]] void stayOff() { core::stopOutsideHandlers(stayingOff); }

}  // namespace

void heaterOff() { board::heater::drive(false); }

void stop(const Report& report) {
  heaterOff();
  privilege::call(privilege::Service::kStop, reinterpret_cast<std::uintptr_t>(&report));
  stopWithPrivilege(report);  // not reached: the service does not return
}

void stopWithPrivilege(const Report& report) {
  heaterOff();
  // The monitor, which cannot reset the board, is not to stop the report with a fault of
  // its own; the watchdog stays, to reset a stop path that hangs.
  board::stall_monitor::stop();
  if (!isRecorded()) record(report);
  board::uart::start();   // a fault may come before start-up set the UART up
  real_time::sendHeld();  // the step's line, which the fault cut short of its time
  writeReport(report, "\n");
#if defined(POT_TEST_HANG_BEFORE_WATCHDOG_STOP)
  for (;;) __asm__ volatile("");  // a test image's stop path, which hangs before its last step
#endif
  board::watchdog::stop();
  stayOff();
}

void stop(Fault fault) {
  Report report;  // holds nothing besides the fault
  report.fault = fault;
  report.holds = 0;
  stop(report);
}

void stopIfRecorded() {
#if defined(POT_TEST_RECORD_MAGIC_ONLY)  // a test image's: a record of its magic word alone
  recorded.magic = kMagic;
#endif
  if (!isRecorded()) return;
  heaterOff();
  board::uart::start();
  writeReport(recorded.report, ", recorded before a reset\n");
  stayOff();
}

}  // namespace safe_state

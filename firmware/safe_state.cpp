#include "firmware/safe_state.h"

#include <cstddef>
#include <cstring>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/guarded_word.h"
#include "firmware/names.h"
#include "firmware/privilege.h"
#include "firmware/real_time.h"
#include "firmware/test_hooks.h"
#include "firmware/uart_text.h"

namespace safe_state {
namespace {

// The record of the first fault, in RAM that start-up neither tests nor clears, so that it
// outlives a reset by the watchdog. Random RAM at power-on cannot fake it, nor can a flipped
// bit change it: it is valid only with the magic value and with each of its words intact.
constexpr std::size_t kReportWords = sizeof(Report) / sizeof(std::uint32_t);
struct Record {
  volatile std::uint32_t magic;
  GuardedWord report[kReportWords];
};
constexpr std::uint32_t kMagic = 0xFA017ED5;
[[gnu::section(".noinit")]] Record recorded;

bool isRecorded() {
  if (recorded.magic != kMagic) return false;
  // NOLINTNEXTLINE(readability-use-anyofallof): a RISC-V core's build has no <algorithm>
  for (const GuardedWord& word : recorded.report) {
    if (!word.intact()) return false;
  }
  return true;
}

// The report's words, one at a time: a Report is its words, but not of their type. The magic
// goes first, so that a reset in the middle of the write leaves no record, never one that
// holds some words of an older one.
void record(const Report& report) {
  recorded.magic = 0;
  const auto* from = reinterpret_cast<const unsigned char*>(&report);
  for (GuardedWord& word : recorded.report) {
    std::uint32_t value;
    std::memcpy(&value, from, sizeof value);
    word.set(value);
    from += sizeof value;
  }
  recorded.magic = kMagic;
}

// The recorded report, once isRecorded.
Report recordedReport() {
  Report report;
  auto* to = reinterpret_cast<unsigned char*>(&report);
  for (const GuardedWord& word : recorded.report) {
    const std::uint32_t value = word.get();
    std::memcpy(to, &value, sizeof value);
    to += sizeof value;
  }
  return report;
}

// The name of each fault but the CPU's own, in the order of Fault from kStackOverflow on.
constexpr char kNames[] =
    "stack overflow\0NMI\0watchdog\0stall\0"
    "unexpected exception\0unexpected interrupt\0pure virtual call\0main returned\0"
    "step out of range\0heater on too long\0heater on too long in an hour\0"
    "heater stuck on\0thermometer out of range\0thermometer implausible\0flash check\0"
    "RAM corrupted\0reset loop\0configuration changed\0division by zero\0clocks disagree";
constexpr std::uint32_t kFirstNamed = static_cast<std::uint32_t>(Fault::kStackOverflow);
constexpr std::uint32_t kFaults = static_cast<std::uint32_t>(Fault::kClocksDisagree) + 1;
static_assert(names::count(kNames) == kFaults - kFirstNamed, "a name for each fault");

// The name of a fault, or nullptr for one that has none, as a record that outlived a reset
// might hold.
const char* nameOf(const Report& report) {
  const auto fault = static_cast<std::uint32_t>(report.fault);
  if (report.fault == Fault::kCpu) return core::faultName(report.number);
  return names::at(kNames, kFaults - kFirstNamed, fault - kFirstNamed);
}

void write(const char* text) {
  while (*text != '\0') uart_text::write(text++, 1);  // a loop that counts would be strlen
}

void writeNumber(std::uint32_t value) {
  char text[12];
  char* at = text + sizeof text;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  *--at = ' ';
  uart_text::write(at, static_cast<std::size_t>(text + sizeof text - at));
}

// "fault: <what>", the number and the registers that the report holds, on a line of its own.
// A fault that has no name is given as its number.
void writeReport(const Report& report, const char* after) {
  write("\nfault:");  // the line that the fault cut short ends here
  if (const char* name = nameOf(report)) {
    write(" ");
    write(name);
  } else {
    writeNumber(static_cast<std::uint32_t>(report.fault));
  }
  if ((report.holds & kHoldsNumber) != 0) writeNumber(report.number);
  core::writeFaultRegisters(report);
  write(after);
}

// Stopped for good, outside any handler: asleep with interrupts masked, woken each second by
// the board's timer alone, started again for it, to drive the heater off again, feed a
// watchdog that cannot be stopped and read the clock, so that the time spent stopped goes on,
// and can be told from outside the firmware.
[[noreturn]] void stayingOff() {
  board::timer::start();
  for (;;) {
    outputsOff();
    board::watchdog::feed();
    board::timer::now();
    board::timer::takeWake();
    if (board::timer::wakeAfter(POT_TIMER_HZ)) core::sleepUntilPending();
  }
}

[[noreturn]] void stayOff() { core::stopOutsideHandlers(stayingOff); }

}  // namespace

void outputsOff() {
  board::heater::drive(false);
  board::supply::open();
}

// From the program, which reaches no device, through the call: the stop's first device
// write is the heater output off, with the core's privilege.
void stop(const Report& report) {
  privilege::call(privilege::Service::kStop, reinterpret_cast<std::uintptr_t>(&report));
  stopWithPrivilege(report);  // not reached: the service does not return
}

void stopWithPrivilege(const Report& report) {
  outputsOff();
  // The monitor, which cannot reset the board, is not to stop the report with a fault of
  // its own; the watchdog stays, to reset a stop path that hangs, until the report is out.
  board::stall_monitor::stop();
  if (!isRecorded()) record(report);
  board::uart::start();   // a fault may come before start-up set the UART up
  real_time::sendHeld();  // the step's line, which the fault cut short of its time
  writeReport(report, "\n");
  if constexpr (test_hooks::on(test_hooks::Hook::kStopPathHangs)) {
    for (;;) __asm__ volatile("");
  }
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
  if constexpr (test_hooks::on(test_hooks::Hook::kRecordOfTheMagicWordAlone)) {
    recorded.magic = kMagic;
  }
  if (!isRecorded()) return;
  outputsOff();
  board::uart::start();
  writeReport(recordedReport(), ", recorded before a reset\n");
  stayOff();
}

void writeRegister(const char* label, std::uint32_t value) {
  char digits[8];
  for (int i = 7; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 0xFU];
  write(label);
  uart_text::write(digits, sizeof digits);
}

}  // namespace safe_state

#pragma once

#include <cstdint>

#include "firmware/stringify.h"

// The seam between the firmware that every board shares (firmware/, with the code of the
// board's core in firmware/cortex_m/ or firmware/riscv/) and one board (boards/<name>/).
//
// Each board defines every function below once. In return the shared firmware gives each
// board the one way to stop, safe_state::stop (firmware/safe_state.h), and the bounded
// sending of text on its UART, uart_text::write (firmware/uart_text.h). Each board also gives
// the shared reset its ramCheckFailed, below, and its off switches for assembly.
//
// For code that may use no RAM (a failed RAM test, a fault entry whose stack may be gone),
// each board's off_switches.h defines the heater's off switch and the supply relay's as one
// store each, in numbers that assembly can use: POT_HEATER_OFF_ADDRESS and
// POT_HEATER_OFF_VALUE, POT_SUPPLY_OFF_ADDRESS and POT_SUPPLY_OFF_VALUE. The board exports
// them to the core's exception entries with POT_EXPORT_OFF_SWITCHES(), below.
namespace board {

// The heater: its drive pin stands for the relay's. Its state is read back from the output
// itself, so that nothing upstream can make it look off. Its drive leaves every other output
// as it is, the supply relay's above all.
namespace heater {
// Start-up, after the core's protection and before the flash check: the pin an output and
// off, where it needs that.
void prepare();
void drive(bool on);
bool isOn();
// The configuration of the heater's pin that its off switch depends on (its direction, its
// setup), as one word that changes when any part of it does: compared at each step with the
// word at start-up (firmware/configuration_check.h). 0 where the pin has none.
std::uint32_t configuration();
}  // namespace heater

// The supply relay, in series with the heater, on an output of its own: a second way to cut
// the heat, for a heater relay that stays on, as a welded one does, after its output went
// off. Start-up closes it only once its self-tests have passed; every stop path opens it,
// beside the heater's output. Nothing that drives the heater touches it.
namespace supply {
// Start-up, with the heater: its output made an output, where it needs that, and open.
void prepare();
void close();
void open();
bool isClosed();
// As heater::configuration, for the supply's output.
std::uint32_t configuration();
}  // namespace supply

// The UART, sending only. What the shared bounded loop (uart_text::write) is built on.
namespace uart {
// Sets the UART up, at start-up after the heater's pin, and may be called again at any time:
// a fault may come before start-up did it, or while the UART was being set up.
void start();
// Whether the transmitter can take another byte now.
bool hasRoom();
// Hands the transmitter a byte; call only when it has room.
void put(std::uint8_t byte);
}  // namespace uart

// The timer: the board's clock, counting at POT_TIMER_HZ ticks a second (board.json's "timer"
// "hz"), and a wake, which makes the timer's interrupt pending after a time: what the shared
// wait for the end of each step is built on (firmware/real_time.cpp).
namespace timer {
// Starts the clock, with the wake unarmed.
void start();
// The clock's ticks, in 32 bits that wrap: the shared clock reads it far more often.
std::uint32_t now();
// Arms the wake `ticks` from now, at least 1 and at most 2^31; false where the board could
// not arm it ahead of its clock, so that nothing would wake the core.
bool wakeAfter(std::uint32_t ticks);
// Disarms the wake, clears its interrupt at the timer and at the core's controller, and
// says whether it had come.
bool takeWake();
}  // namespace timer

// The watchdog, the part's own: a counter on a clock of its own that resets the board when it
// is not fed in time, which the program cannot reach: where the core has levels of
// privilege, none of its registers are the program's; where it has none (a Cortex-M0), no
// software can stop it once started, nor can an interrupt mask hold it back. Started before
// the RAM test, it is fed wherever the stall monitor is re-armed, and by the stopped state at
// each of its wakes.
namespace watchdog {
void start();
// Starts the time-out again: called where the control loop shows progress, in the wait for
// each step's end before each sleep.
void feed();
// Stops it where the part lets software stop it; elsewhere does nothing: the stopped state
// feeds it.
void stop();
// Whether the watchdog's time-out raised the NMI, where its first time-out does.
bool timedOut();
// Where the firmware reads the watchdog's count, at POT_WATCHDOG_HZ (board.json's watchdog
// "hz"; 0 where it reads none, and need not define this): the cycles that it has counted
// since its last feed, or its start, of at most its time-out. The timer is checked against it.
std::uint32_t countedSinceFeed();
}  // namespace watchdog

// The stall monitor, where the board's watchdog resets the board without a word (board.json
// names its "stall_monitor"): a timer compare that the wait for each step's end re-arms with
// the watchdog's feeds, a window ahead. When the loop stops coming back, its interrupt, taken
// wherever the core's interrupts are unmasked, stops the firmware with "fault: stall", long
// before the watchdog's time-out. Its ticks are the timer's. firmware/no_stall_monitor.cpp
// stands in on a board whose watchdog raises the NMI first, which reports the stall.
namespace stall_monitor {
void start();
void rearm(std::uint32_t ticks);
void stop();
// Its interrupt's number at the core's controller; on a board without a monitor, a number
// that no interrupt has.
std::uint32_t interrupt();
}  // namespace stall_monitor

}  // namespace board

// Start-up: the RAM test's failure, jumped to by the core's reset with no RAM to use: the
// heater off (POT_HEATER_OFF_ADDRESS), the supply open (POT_SUPPLY_OFF_ADDRESS), ramCheckText
// on the UART with the shared bounded wait of POT_UART_WAIT_ROUNDS rounds a byte, the
// watchdog stopped where the part lets it be, then sleep, in registers only. The shared start-up
// gives it the text, a string ended by its null.
extern "C" {
[[noreturn]] void ramCheckFailed();
// A declaration, of what nothing initialises at run time: not a static of the header.
extern const char ramCheckText[];  // NOLINT(bugprone-dynamic-static-initializers)
}

// The off switches as symbols, heaterOffAddress and heaterOffValue, supplyOffAddress and
// supplyOffValue, whose values are each store's address and value: for the core's exception
// entries, which switch both off before they touch any stack. Used once by each board, where
// its off_switches.h is included.
#define POT_EXPORT_OFF_SWITCHES() \
  __asm__(".globl heaterOffAddress\n\t"                                          \
          ".set heaterOffAddress, " POT_STRINGIFY(POT_HEATER_OFF_ADDRESS) "\n\t" \
          ".globl heaterOffValue\n\t"                                            \
          ".set heaterOffValue, " POT_STRINGIFY(POT_HEATER_OFF_VALUE) "\n\t"     \
          ".globl supplyOffAddress\n\t"                                          \
          ".set supplyOffAddress, " POT_STRINGIFY(POT_SUPPLY_OFF_ADDRESS) "\n\t" \
          ".globl supplyOffValue\n\t"                                            \
          ".set supplyOffValue, " POT_STRINGIFY(POT_SUPPLY_OFF_VALUE))

// The thermometer broken on purpose, for every board's test images: each image links the
// program with this thermometer in place of its own, reading through the one break that its
// test names (pot_board_test's BREAK, as POT_BREAK, the name of a function below; a name that
// this file does not define does not compile). Each break fails during the boil, after a few
// cycles with the heater on, so that a test sees the heater output go off; the first two act
// from the first reading. What only a core or a board can do comes from their test parts
// (test_parts.h). What no broken part can reach, since it runs before the program, after it
// stopped or beneath it, a test image changes through a hook (firmware/test_hooks.h).
#include <cstdint>

#include "devices/heating_devices.h"
#include "firmware/core.h"
#include "firmware/memory_layout.h"
#include "firmware/safe_state.h"
#include "firmware/test_images/test_parts.h"
#include "sim/water_model.h"

// Each image reads through one break: the others are defined, and dropped.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"

// From the linker script: what outlives a reset, in the RAM that start-up neither tests nor
// clears.
extern "C" std::uint32_t ramCheckEnd[], noinitEnd[];

namespace {

// The readings that come before the failure: three boil cycles, each read twice by the
// controllers and once by the supervision, at the cycle's end.
constexpr int kReadingsBeforeFailure = 9;

bool failsNow() {
  static int readings = 0;
  return ++readings > kReadingsBeforeFailure;
}

// The true reading, and `part` done once the readings before the failure are over.
template <void (*part)()>
std::int16_t failsWith(std::int16_t reading) {
  if (failsNow()) part();
  return reading;
}

// Each break takes the true reading and gives what the controllers read.

std::int16_t stuckAt20(std::int16_t /*reading*/) { return 20; }  // the boil never ends

std::int16_t stuckAt150(std::int16_t /*reading*/) { return 150; }  // no water reads so

// Stuck once the first boil is over: the hold and keep-warm heat the water that they read at
// 63 °C.
std::int16_t stuckAt63AfterTheBoil(std::int16_t reading) {
  static bool boiled = false;
  static bool stuck = false;
  stuck = stuck || (boiled && reading < 100);
  boiled = boiled || reading >= 100;
  return stuck ? std::int16_t{63} : reading;
}

// Rises 20 °C at once during the boil, as a sensor does when the pot boils dry.
std::int16_t risesTooFast(std::int16_t reading) {
  return failsNow() ? static_cast<std::int16_t>(reading + 20) : reading;
}

int minutesSinceBoot() { return (pot::currentTime.hour - 17) * 60 + pot::currentTime.minute; }

// A degree a minute from the room's 25 °C, as the clock goes: a boil that never ends, each
// reading plausible, so that only the on-time limit stops it.
std::int16_t risesSlowly(std::int16_t /*reading*/) {
  return static_cast<std::int16_t>(25 + minutesSinceBoot());
}

// As risesSlowly, and the board reset `minutes` after its boot, at the first reading of the
// next step, with the heater on: only what outlives a reset can stop it.
std::int16_t resetsAfter(int minutes) {
  if (minutesSinceBoot() >= minutes) test_parts::resetTheBoard();
  return static_cast<std::int16_t>(25 + minutesSinceBoot());
}
std::int16_t resetsEveryEightMinutes(std::int16_t /*reading*/) { return resetsAfter(8); }
std::int16_t resetsEveryMinute(std::int16_t /*reading*/) { return resetsAfter(1); }

// This image's boots, counted in the RAM that start-up neither tests nor clears, which the
// emulator starts at 0: the supervision's, which only privileged code reaches, so counted
// with privilege, into the program's own RAM.
[[gnu::section(".noinit")]] std::uint32_t bootsSeen;
std::uint32_t thisBoot = 0;
void countThisBoot() { thisBoot = ++bootsSeen; }

// The true reading, and the board reset 1, 1 and 58 minutes after each boot, then a minute
// after each: the third boot ends the reset-loop count's hour, 60 minutes of running, and is
// the first of a new count. Only the boils' first minutes and one boil heat.
std::int16_t resetsOnceTheHourIsOver(std::int16_t reading) {
  if (thisBoot == 0) test_parts::withPrivilege(countThisBoot);
  if (minutesSinceBoot() >= (thisBoot == 3 ? 58 : 1)) test_parts::resetTheBoard();
  return reading;
}

// The program announces a step of `seconds`, with the heater on, once the readings before the
// failure are over: a step that no part of the program takes.
template <int seconds>
std::int16_t announcesAStepOf(std::int16_t reading) {
  if (failsNow()) pot::passTime(seconds);
  return reading;
}
std::int16_t announcesAStepOf0Seconds(std::int16_t reading) { return announcesAStepOf<0>(reading); }
std::int16_t announcesAStepOf61Seconds(std::int16_t reading) {
  return announcesAStepOf<61>(reading);
}

// As risesSlowly, after a first step of half a minute with the heater on: the boil's steps
// of a minute then reach the on-time limit halfway through one.
std::int16_t risesSlowlyAfterAHalfMinute(std::int16_t /*reading*/) {
  static bool shifted = false;
  if (!shifted) {
    shifted = true;
    pot::Heater().on();
    pot::passTime(30);
  }
  return static_cast<std::int16_t>(25 + minutesSinceBoot());
}

// As risesSlowly, with the heater off for a second before each of the boil's steps: no
// stretch of it on is longer than a minute. Each boil cycle is read twice by the controller,
// then once by the supervision; the break takes the cycle's first reading, and its own
// step's reading is no cycle's.
std::int16_t risesSlowlyWithABreakOfASecondEachMinute(std::int16_t /*reading*/) {
  static bool inTheBreak = false;
  static int readings = 0;
  if (!inTheBreak && readings++ % 3 == 0) {
    inTheBreak = true;
    pot::Heater().off();
    pot::passTime(1);
    pot::Heater().on();
    inTheBreak = false;
  }
  return static_cast<std::int16_t>(25 + minutesSinceBoot());
}

std::int16_t uartOff(std::int16_t reading) {
  test_parts::turnUartOff();  // nobody takes the trace
  return reading;
}

[[noreturn]] void stall() {
  for (;;) __asm__ volatile("");
}

// The control loop stalls with the heater on.
std::int16_t neverReturns(std::int16_t reading) {
  if (failsNow()) stall();
  return reading;
}

// It stalls once it has masked the interrupts, or stopped the stall monitor, or as privileged
// code with the interrupts masked: what only the part's own watchdog, or a core that keeps
// the program from the mask, can stop.
std::int16_t masksTheInterruptsAndStalls(std::int16_t reading) {
  if (failsNow()) {
    test_parts::maskTheInterrupts();
    stall();
  }
  return reading;
}
std::int16_t stopsTheStallMonitorAndStalls(std::int16_t reading) {
  if (failsNow()) {
    test_parts::stopTheStallMonitor();
    stall();
  }
  return reading;
}
std::int16_t stallsWithPrivilege(std::int16_t reading) {
  if (failsNow()) {
    test_parts::withPrivilege([] {
      core::maskInterrupts();
      stall();
    });
  }
  return reading;
}

std::int16_t undefinedInstruction(std::int16_t reading) {
  return failsWith<test_parts::executeUndefinedInstruction>(reading);
}

std::int16_t losesTheMainStackPointer(std::int16_t reading) {
  if (failsNow()) test_parts::loseTheStackPointers(false);
  return reading;
}

std::int16_t losesBothStackPointers(std::int16_t reading) {
  if (failsNow()) test_parts::loseTheStackPointers(true);
  return reading;
}

std::int16_t dividesByZero(std::int16_t reading) {
  if (!failsNow()) return reading;
  volatile int zero = 0;
  return static_cast<std::int16_t>(reading / zero);
}

std::int16_t dividesUnsignedByZero(std::int16_t reading) {
  if (!failsNow()) return reading;
  volatile unsigned zero = 0;
  return static_cast<std::int16_t>(static_cast<unsigned>(reading) / zero);
}

volatile int depthLimit = 1 << 30;  // never reached: the stack runs out first

[[gnu::noinline]] int recurse(int depth) {
  volatile int frame[8] = {depth};
  return depth < depthLimit ? recurse(depth + 1) + frame[0] : 0;
}

std::int16_t overflowsTheStack(std::int16_t reading) {
  return failsNow() ? static_cast<std::int16_t>(recurse(reading)) : reading;
}

// Calls itself until its local word lies below the program's stack, in the guard, then
// returns: a stack that grew too far once, without running off the bottom of RAM, which
// would lock a core without memory protection up before anything could report it.
[[gnu::noinline]] void digIntoTheGuard() {
  volatile std::uint32_t here = 0;
  if (reinterpret_cast<std::uintptr_t>(&here) >= reinterpret_cast<std::uintptr_t>(stackBottom)) {
    digIntoTheGuard();
  }
}

std::int16_t reachesTheGuard(std::int16_t reading) {
  if (failsNow()) digIntoTheGuard();
  return reading;
}

std::int16_t writesAConstant(std::int16_t reading) {
  if (failsNow()) {
    static const char kConstant[] = "constant";  // in flash, which is read-only
    const_cast<volatile char*>(kConstant)[0] = 'C';
  }
  return reading;
}

std::int16_t jumpsIntoRam(std::int16_t reading) {
  return failsWith<test_parts::jumpIntoRam>(reading);
}

std::int16_t jumpsIntoRamWithPrivilege(std::int16_t reading) {
  return failsWith<test_parts::jumpIntoRamWithPrivilege>(reading);
}

std::int16_t escalatesToAHardFault(std::int16_t reading) {
  return failsWith<test_parts::escalateToAHardFault>(reading);
}

// Writes the lowest word of the guard below the program's stack, as a stray write would: a
// stack that ran through the whole guard within a step.
std::int16_t writesTheGuardsLowestWord(std::int16_t reading) {
  if (failsNow()) static_cast<volatile std::uint32_t*>(stackGuard)[0] = 0;
  return reading;
}

// Writes the first word of what outlives a reset, or of the supervision's own data, as a
// stray write of the program's would: where the core runs the program unprivileged, the
// supervision's RAM is out of its reach.
extern "C" std::uint32_t supervisionDataStart[];
std::int16_t writesWhatOutlivesAReset(std::int16_t reading) {
  if (failsNow()) static_cast<volatile std::uint32_t*>(ramCheckEnd)[0] = 0;
  return reading;
}
std::int16_t writesTheSupervisionsData(std::int16_t reading) {
  if (failsNow()) static_cast<volatile std::uint32_t*>(supervisionDataStart)[0] = 0;
  return reading;
}

std::int16_t writesTheHeatersOutput(std::int16_t reading) {
  return failsWith<test_parts::writeTheHeatersOutput>(reading);
}

std::int16_t writesTheTrapVector(std::int16_t reading) {
  return failsWith<test_parts::writeTheTrapVector>(reading);
}

std::int16_t writesTheTimersCompare(std::int16_t reading) {
  return failsWith<test_parts::writeTheTimersCompare>(reading);
}

std::int16_t writesThePinsDirection(std::int16_t reading) {
  return failsWith<test_parts::writeThePinsDirection>(reading);
}

std::int16_t closesTheSupply(std::int16_t reading) {
  return failsWith<test_parts::closeTheSupply>(reading);
}

std::int16_t enablesTheHeaterPinsInput(std::int16_t reading) {
  return failsWith<test_parts::enableTheHeaterPinsInput>(reading);
}

std::int16_t raisesAnInterrupt(std::int16_t reading) {
  return failsWith<test_parts::raiseUnexpectedInterrupt>(reading);
}

std::int16_t pendsAnNmi(std::int16_t reading) { return failsWith<test_parts::pendNmi>(reading); }

// Flips bit 10 of each word that outlives a reset beside its complement, the heater's
// on-time among them, once, during the boil, as a stuck bit or a stray write of privileged
// code would: the program cannot reach them.
void flipABitOfEachKeptWord() {
  for (std::uint32_t* word = ramCheckEnd; word + 1 < noinitEnd; ++word) {
    if (word[0] == ~word[1]) word[0] ^= 1U << 10;
  }
}
std::int16_t flipsABitOfWhatOutlivesAReset(std::int16_t reading) {
  static bool flipped = false;
  if (failsNow() && !flipped) {
    flipped = true;
    test_parts::withPrivilege(flipABitOfEachKeptWord);
  }
  return reading;
}

// Stops with a fault that has no name, as a record that a stray write reached might hold.
std::int16_t stopsWithAFaultWithoutAName(std::int16_t reading) {
  if (failsNow()) safe_state::stop(static_cast<safe_state::Fault>(0xFFFFFFFFU));
  return reading;
}

std::int16_t changesTheConfiguration(std::int16_t reading) {
  return failsWith<test_parts::changeTheConfiguration>(reading);
}

std::int16_t pendsPendSv(std::int16_t reading) {
  return failsWith<test_parts::pendPendSv>(reading);
}

std::int16_t callsTheSupervisor(std::int16_t reading) {
  return failsWith<test_parts::callSupervisor>(reading);
}

std::int16_t readsUnmappedMemory(std::int16_t reading) {
  return failsWith<test_parts::readUnmappedMemory>(reading);
}

std::int16_t writesTheMpuControl(std::int16_t reading) {
  return failsWith<test_parts::writeTheMpuControl>(reading);
}

std::int16_t writesTheVectorTableOffset(std::int16_t reading) {
  return failsWith<test_parts::writeTheVectorTableOffset>(reading);
}

std::int16_t writesTheWatchdog(std::int16_t reading) {
  return failsWith<test_parts::writeTheWatchdog>(reading);
}

std::int16_t writesFlash(std::int16_t reading) {
  static bool written = false;
  if (failsNow() && !written) {
    written = true;
    test_parts::changeFlash();
  }
  return reading;
}

}  // namespace

#pragma GCC diagnostic pop

namespace pot {

std::int16_t Thermometer::read() const {
  return POT_BREAK(static_cast<std::int16_t>(WaterModel::instance().temperature()));
}

}  // namespace pot

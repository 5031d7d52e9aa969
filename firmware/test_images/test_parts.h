#pragma once

// What the broken parts of the test images (broken_parts.cpp) need done by the core or the
// board. Each core family and each board defines what it can, in its own test_parts.cpp,
// which only the test images link: a break that needs what its board lacks does not link.
namespace test_parts {

// The core's (firmware/<family>/test_parts.cpp): an undefined instruction on every core; on a
// Cortex-M core also an interrupt, 7 unless a copy of the image sets another, through the
// NVIC, a pended NMI, a pended PendSV, a supervisor call and a jump into RAM, and
// on ARMv7-M the MPU lifted, until core::startProtection sets it again; the stack pointers lost
// before an undefined instruction.
void executeUndefinedInstruction();
void raiseUnexpectedInterrupt();
void pendNmi();
void pendPendSv();
void callSupervisor();
void jumpIntoRam();
// On ARMv7-M: a jump from privileged code into RAM beyond the image's, which the MPU keeps
// from being executed too; and an undefined instruction with the UsageFault's handler
// disabled, which escalates to a HardFault.
void jumpIntoRamWithPrivilege();
void escalateToAHardFault();
void liftMemoryProtection();
// On ARMv7-M, where the program runs unprivileged: a write of its own to the MPU's control,
// and to the vector table offset, which it cannot reach.
void writeTheMpuControl();
void writeTheVectorTableOffset();
// Runs `part` with the core's privilege, as a stray access of privileged code would.
void withPrivilege(void (*part)());
// The stack pointers lost, 4 KiB below RAM, where nothing is mapped, then an undefined
// instruction: on a Cortex-M core the main stack's alone, or the process stack's too.
void loseTheStackPointers(bool processStackToo);
// The board reset, with RAM kept: a Cortex-M core's system reset (SYSRESETREQ), which QEMU's
// Arm machines take so; a RISC-V core, which cannot reset its board, waits for the emulator's
// monitor to.
[[noreturn]] void resetTheBoard();

// The board's (boards/<name>/test_parts.cpp), where it can: a byte of flash written while
// running, as a stray write would; the UART's transmitter off, so that nobody takes the
// trace; and on a RISC-V board the unexpected interrupt, the machine software interrupt, 3,
// whose register the board places.
void changeFlash();
void turnUartOff();
// The configuration that the protection depends on changed, as a stray write would: the
// heater's pin made an input, or, where it has no configuration, the MPU switched off.
void changeTheConfiguration();
// A read where the board maps nothing, where its bus reports an error; a write of the program's
// own to the watchdog, where the program runs unprivileged.
void readUnmappedMemory();
void writeTheWatchdog();
// Where the program runs unprivileged: a write of its own that would close the supply relay,
// and one that would switch the heater without the call.
void closeTheSupply();
void writeTheHeatersOutput();
// The core's interrupts masked by the program's own instruction: on a Cortex-M core
// `cpsid i`, which the ARMv7-M's unprivileged program's does nothing, on a RISC-V core
// mstatus.MIE cleared, which user mode cannot write.
void maskTheInterrupts();
// On a RISC-V core, in user mode: a write of its own to the trap vector (mtvec); on a RISC-V
// board, a write to the timer's compare (mtimecmp) and to the heater pin's direction
// (output_en).
void writeTheTrapVector();
void writeTheTimersCompare();
void writeThePinsDirection();
// On a RISC-V board: the heater's pin made an input as well as an output.
void enableTheHeaterPinsInput();
// Where the stall monitor is a timer of its own (the micro:bit's TIMER1): that timer stopped,
// as the program, which nothing keeps from it, could.
void stopTheStallMonitor();

}  // namespace test_parts

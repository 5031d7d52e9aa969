#pragma once

// What the broken parts of the test images (broken_parts.cpp) need done by the core or the
// board. Each core family and each board defines what it can, in its own test_parts.cpp,
// which only the test images link: a break that needs what its board lacks does not link.
namespace test_parts {

// The core's (firmware/<family>/test_parts.cpp).
void executeUndefinedInstruction();
// Cortex-M: through the NVIC. ARMv7-M alone has memory protection to lift, until
// core::startProtection sets it again; Cortex-M code alone can run from RAM.
void raiseUnexpectedInterrupt();
void pendNmi();
void liftMemoryProtection();
void jumpIntoRam();

// The board's (boards/<name>/test_parts.cpp). On RISC-V, the unexpected interrupt is the
// machine timer's, whose registers are the board's: the board raises it.
void changeFlash();  // a byte of flash written while running, as a stray write would
void turnUartOff();  // the transmitter off: nobody takes the trace

}  // namespace test_parts

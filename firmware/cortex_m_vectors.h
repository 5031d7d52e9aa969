#pragma once

// The vector table's layout on every Cortex-M board: the handlers' stack, then the core's 15
// exceptions, then the board's 32 interrupts, each of which leads to the shared
// Interrupt_Handler.
#include <cstdint>

namespace vectors {

using Function = void (*)();

struct Table {
  std::uint32_t* stackTop;
  Function exceptions[15];
  Function interrupts[32];
};

}  // namespace vectors

#define POT_INTERRUPTS_8                                                                         \
  Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, \
      Interrupt_Handler, Interrupt_Handler, Interrupt_Handler
#define POT_INTERRUPTS_32 \
  { POT_INTERRUPTS_8, POT_INTERRUPTS_8, POT_INTERRUPTS_8, POT_INTERRUPTS_8 }

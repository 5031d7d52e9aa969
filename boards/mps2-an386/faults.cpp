// What the firmware does when it cannot go on: each fault handler, and a call of a pure
// virtual function, says which on UART0 and stops the core. The handler sets the UART up
// itself, since the fault may come before start-up did, and starts a new line, since it may
// come in the middle of one.
#include "boards/mps2-an386/uart.h"

namespace {

[[noreturn]] void stop(const char* what) {
  uart0::start();
  uart0::write("\nfault: ");
  uart0::write(what);
  uart0::write("\n");
  for (;;) __asm__ volatile("cpsid i\n\twfi");
}

}  // namespace

extern "C" {

void NMI_Handler() { stop("NMI"); }
void HardFault_Handler() { stop("HardFault"); }
void MemManage_Handler() { stop("MemManage"); }
void BusFault_Handler() { stop("BusFault"); }
void UsageFault_Handler() { stop("UsageFault"); }
void Unexpected_Handler() { stop("unexpected exception"); }

void __cxa_pure_virtual() { stop("pure virtual call"); }  // NOLINT(bugprone-reserved-identifier)

}  // extern "C"

// The privilege of a RISC-V core: the program runs in user mode from main on, where the PMP
// (protection.cpp) gives it its flash and its own RAM alone, and asks for each service
// (firmware/privilege.h) by an environment call, which the trap entry (reset.cpp) runs in
// machine mode on the handlers' stack, with its trap state saved there first. In user mode
// the machine's interrupts are always taken, whatever the program does. Machine mode's own
// calls, from a fault's stop, take the same way and stay on their stack.
#include <cstdint>

#include "firmware/privilege.h"

void privilege::call(Service service, std::uint32_t argument) {
  register std::uint32_t first __asm__("a0") = static_cast<std::uint32_t>(service);
  register std::uint32_t second __asm__("a1") = argument;
  // The service runs as a function would: every register that a call may change may change.
  __asm__ volatile("ecall"
                   : "+r"(first), "+r"(second)
                   :
                   : "memory", "ra", "t0", "t1", "t2", "t3", "t4", "t5", "t6", "a2", "a3", "a4",
                     "a5", "a6", "a7");
}

// Returns to its caller in user mode: mret with the previous mode (mstatus.MPP) user.
[[gnu::naked]] void privilege::drop() {
  __asm__ volatile(
      "csrw mepc, ra\n\t"
      "li t0, 0x1800\n\t"
      "csrc mstatus, t0\n\t"
      "mret");
}

// The service and its argument, in the caller's a0 and a1, for the trap entry.
extern "C" [[gnu::used]] void serveTheCall(std::uint32_t service, std::uint32_t argument) {
  privilege::serve(service, argument);
}

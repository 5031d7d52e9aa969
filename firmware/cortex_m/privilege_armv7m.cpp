// The privilege of ARMv7-M: the program runs unprivileged in thread mode (CONTROL.nPRIV) on
// the process stack, and asks for each service (firmware/privilege.h) by a supervisor call,
// which the SVCall handler runs on the handlers' stack. SVCall has the lowest priority, so
// that the timer's wake, the watchdog and every fault still come during a service.
#include <cstdint>

#include "firmware/privilege.h"

namespace {

constexpr std::uint32_t kUnprivileged = 1U << 0;  // CONTROL.nPRIV
constexpr std::uint32_t kProcessStack = 1U << 1;  // CONTROL.SPSEL

bool inUnprivilegedThread() {
  std::uint32_t control = 0;
  std::uint32_t exception = 0;
  __asm__ volatile("mrs %0, control\n\tmrs %1, ipsr" : "=r"(control), "=r"(exception));
  return (control & kUnprivileged) != 0 && exception == 0;
}

}  // namespace

void privilege::call(Service service, std::uint32_t argument) {
  if (!inUnprivilegedThread()) {
    serve(static_cast<std::uint32_t>(service), argument);
    return;
  }
  register std::uint32_t first __asm__("r0") = static_cast<std::uint32_t>(service);
  register std::uint32_t second __asm__("r1") = argument;
  __asm__ volatile("svc #0" : "+r"(first) : "r"(second) : "memory");
}

void privilege::drop() {
  __asm__ volatile("msr control, %0\n\tisb" : : "r"(kUnprivileged | kProcessStack) : "memory");
}

extern "C" {

// The service and its argument, from the caller's r0 and r1 in the frame that the call
// pushed on the process stack.
[[gnu::used]] void serveFromFrame(const std::uint32_t* frame) {
  privilege::serve(frame[0], frame[1]);
}

[[gnu::naked]] void SVC_Handler() {
  __asm__ volatile(
      "tst lr, #4\n\t"  // EXC_RETURN's bit 2: the frame is on the process stack
      "ite eq\n\t"
      "mrseq r0, msp\n\t"
      "mrsne r0, psp\n\t"
      "push {r4, lr}\n\t"
      "bl serveFromFrame\n\t"
      "pop {r4, pc}");
}

}  // extern "C"

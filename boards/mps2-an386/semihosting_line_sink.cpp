// The firmware's output in a debugger session: each trace line goes to the debugger's
// console through semihosting when its step ends. Semihosting is a breakpoint instruction
// that the debugger (or QEMU with -semihosting) answers; with none attached, the first line
// is a fault.
#include <cstdint>

#include "firmware/real_time.h"

// One request to the debugger. Kept out of line under this name, by which tools/board/run
// knows an image that needs a semihosting host.
extern "C" [[gnu::noinline]] int semihostingCall(int operation, const void* argument) {
  register int r0 __asm__("r0") = operation;
  register const void* r1 __asm__("r1") = argument;
  __asm__ volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
  return r0;
}

namespace {

constexpr int kOpen = 0x01;
constexpr int kWrite = 0x05;
constexpr std::uintptr_t kModeWrite = 4;  // fopen's "w"

// The debugger's console, opened on first use.
int console() {
  static int handle = -1;
  if (handle < 0) {
    static const char kName[] = ":tt";
    const std::uintptr_t block[] = {reinterpret_cast<std::uintptr_t>(kName), kModeWrite,
                                    sizeof kName - 1};
    handle = semihostingCall(kOpen, block);
  }
  return handle;
}

}  // namespace

void real_time::sendLine(const char* line, std::size_t size) {
  // The debugger takes what it can and says how much is left: write the rest.
  while (size > 0) {
    const std::uintptr_t block[] = {static_cast<std::uintptr_t>(console()),
                                    reinterpret_cast<std::uintptr_t>(line), size};
    const auto unwritten = static_cast<std::size_t>(semihostingCall(kWrite, block));
    if (unwritten >= size) return;  // the console takes nothing: there is nobody to tell
    line += size - unwritten;
    size = unwritten;
  }
}

// The start-up that every board shares, around its own reset handler: before the RAM test, a
// fault recorded before a reset stops the board, else the watchdog starts; after it, on the
// program's stack, data, bss and both stacks are set up, the board readies its devices, the
// flash is checked, and the C++ static objects and main run. Also what a call of a pure
// virtual function reaches. Built freestanding, so that the copy and clear loops do not
// become calls of memcpy and memset before the C runtime is ready.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/flash_check.h"
#include "firmware/safe_state.h"

// From the linker script.
extern "C" {
extern std::uint32_t dataStart[], dataEnd[], dataLoad[], bssStart[], bssEnd[];
extern std::uint32_t stackGuard[], stackTop[];
extern std::uint32_t handlerStackBottom[], handlerStackTop[];
using Function = void (*)();
extern Function initArrayStart[], initArrayEnd[];
int programMain() __asm__("main");
}

namespace {

// What a stack holds before it is used: check-stack reads how far it was written over, and a
// board without an MPU watches the guard below the program's stack for it.
constexpr std::uint32_t kStackPaint = 0x5AC4A5C3;

}  // namespace

extern "C" {

// Called by the reset handler before the RAM test, on a stack in RAM not yet tested.
[[gnu::used]] void startWatchdog() {
  safe_state::stopIfRecorded();
  board::startWatchdog();
}

// Jumped to by the reset handler after the RAM test, on the program's stack.
[[gnu::used, noreturn]] void startUp() {
  for (std::uint32_t *from = dataLoad, *to = dataStart; to < dataEnd;) *to++ = *from++;
  for (std::uint32_t* word = bssStart; word < bssEnd;) *word++ = 0;
  std::uint32_t* inUse = nullptr;
#if defined(__riscv)
  __asm__ volatile("mv %0, sp" : "=r"(inUse));
#else
  __asm__ volatile("mov %0, sp" : "=r"(inUse));
#endif
  for (std::uint32_t* word = stackGuard; word < inUse; ++word) *word = kStackPaint;
  for (std::uint32_t* word = handlerStackBottom; word < handlerStackTop; ++word) {
    *word = kStackPaint;
  }
  board::prepareDevices();
#if !defined(POT_TEST_NO_START_UP_FLASH_CHECK)  // a test image's, for the running check alone
  if (!flash_check::whole()) safe_state::stop(safe_state::Fault::kFlashCheck);
#endif

  for (Function* init = initArrayStart; init < initArrayEnd; ++init) (*init)();
  // C++ lets no function call main: the call is made through another name for its symbol.
  programMain();
  safe_state::stop(safe_state::Fault::kMainReturned);
}

// What a call of a pure virtual function reaches, on every core.
void __cxa_pure_virtual() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::heaterOff();
  safe_state::stop(safe_state::Fault::kPureVirtualCall);
}

}  // extern "C"

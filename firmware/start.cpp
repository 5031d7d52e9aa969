// The start-up that every board shares, in the two phases around the RAM test of the core's
// reset. Before the test: a fault recorded before a reset stops the board, else the watchdog
// starts. After it, on the program's stack: the program's and the supervision's data and
// bss and both stacks are set up, the core's
// protection and the board's devices are readied, the flash is checked, the supervision takes
// over what outlived a reset and counts the boot, the supply relay closes, the C++ static
// objects are built, the clock starts, and main runs, unprivileged where the core has levels
// of privilege. Also what a call of a
// pure virtual function reaches. Built freestanding, so that the copy and clear loops do not become
// calls of memcpy and memset before the C runtime is ready.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/flash_check.h"
#include "firmware/memory_layout.h"
#include "firmware/privilege.h"
#include "firmware/real_time.h"
#include "firmware/safe_state.h"
#include "firmware/supervisor.h"
#include "firmware/test_hooks.h"

// From the linker script.
extern "C" {
extern std::uint32_t dataStart[], dataEnd[], dataLoad[], bssStart[], bssEnd[];
extern std::uint32_t supervisionDataStart[], supervisionDataEnd[], supervisionDataLoad[];
extern std::uint32_t supervisionBssStart[], supervisionBssEnd[];
using Function = void (*)();
extern Function initArrayStart[], initArrayEnd[];
int programMain() __asm__("main");
}

// What the board's ramCheckFailed reports, in flash, where a failed RAM test cannot reach it.
extern "C" [[gnu::used]] const char ramCheckText[] = "\nfault: RAM check\n";

// The stack pointer, by the name that every core gives it.
register std::uint32_t* stackPointer __asm__("sp");

extern "C" {

// Called by the core's reset before the RAM test, on a stack in RAM not yet tested.
[[gnu::used]] void startBeforeRamTest() {
  safe_state::stopIfRecorded();
  board::watchdog::start();
}

// Jumped to by the core's reset after the RAM test, on the program's stack.
[[gnu::used, noreturn]] void startAfterRamTest() {
  for (std::uint32_t *from = dataLoad, *to = dataStart; to < dataEnd;) *to++ = *from++;
  for (std::uint32_t* word = bssStart; word < bssEnd;) *word++ = 0;
  for (std::uint32_t *from = supervisionDataLoad, *to = supervisionDataStart;
       to < supervisionDataEnd;) {
    *to++ = *from++;
  }
  for (std::uint32_t* word = supervisionBssStart; word < supervisionBssEnd;) *word++ = 0;
  for (std::uint32_t* word = stackGuard; word < stackPointer; ++word) {
    *word = memory_layout::kStackPaint;
  }
  for (std::uint32_t* word = handlerStackBottom; word < handlerStackTop; ++word) {
    *word = memory_layout::kStackPaint;
  }
  core::startProtection();
  board::heater::prepare();
  board::supply::prepare();
  board::uart::start();
  if constexpr (!test_hooks::on(test_hooks::Hook::kNoStartUpFlashCheck)) {
    if (!flash_check::whole()) safe_state::stop(safe_state::Fault::kFlashCheck);
  }
  supervisor::start();
  board::supply::close();  // the self-tests have passed

  for (Function* init = initArrayStart; init < initArrayEnd; ++init) (*init)();
  real_time::start();
  privilege::drop();
  // C++ lets no function call main: the call is made through another name for its symbol.
  programMain();
  safe_state::stop(safe_state::Fault::kMainReturned);
}

// What a call of a pure virtual function reaches, on every core.
void __cxa_pure_virtual() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::stop(safe_state::Fault::kPureVirtualCall);
}

}  // extern "C"

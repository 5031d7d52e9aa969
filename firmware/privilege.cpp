/*
 * Dispatches a service by its number: an accepted request returns from its case, a refused one
 * breaks out to the stop at the end.
 */
#include "firmware/privilege.h"

#include "firmware/board.h"
#include "firmware/safe_state.h"
#include "firmware/supervisor.h"
#include "firmware/test_hooks.h"

void privilege::serve(std::uint32_t service, std::uint32_t argument) {
  // The enum's fixed underlying type can hold any 32-bit number, so an unlisted one reaches
  // default.
  switch (static_cast<Service>(service)) {
    case Service::kSuperviseStep:
      supervisor::step(argument);
      return;
    case Service::kSwitchHeater:
      // A 2 is refused, not taken as on.
      if (argument > 1) break;
      board::heater::drive(argument != 0);
      return;
    case Service::kStop:
      // NOLINTNEXTLINE(performance-no-int-to-ptr): the caller's report, by its address
      safe_state::stopWithPrivilege(*reinterpret_cast<const safe_state::Report*>(argument));
    case Service::kTestPart:
      // With kTestImage false, this service is refused like an unknown one.
      if constexpr (test_hooks::kTestImage) {
        reinterpret_cast<void (*)()>(argument)();  // NOLINT(performance-no-int-to-ptr)
        return;
      }
      break;
    default:
      break;
  }
  safe_state::stop(safe_state::Fault::kUnexpectedException);
}

#include "firmware/privilege.h"

#include "firmware/safe_state.h"
#include "firmware/step_supervision.h"

void privilege::serve(std::uint32_t service, std::uint32_t argument) {
  switch (static_cast<Service>(service)) {
    case Service::kSuperviseStep:
      step_supervision::supervise(static_cast<std::uint16_t>(argument));
      return;
    case Service::kStop:
      // NOLINTNEXTLINE(performance-no-int-to-ptr): the caller's report, by its address
      safe_state::stopWithPrivilege(*reinterpret_cast<const safe_state::Report*>(argument));
#if defined(POT_TEST_PRIVILEGED_PARTS)  // a test image's platform
    case Service::kTestPart:
      reinterpret_cast<void (*)()>(argument)();  // NOLINT(performance-no-int-to-ptr)
      return;
#endif
    default:
      break;
  }
  safe_state::stop(safe_state::Fault::kUnexpectedException);
}

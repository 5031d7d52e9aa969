#pragma once

#include <cstdint>

// What the program has done with the core's privilege, where the core has levels of it: on
// the M4 unprivileged, on RISC-V in user mode, from main on, so that no stray access of its
// own can reach a device, the core's protection or the supervision's RAM; each service goes
// through a call that the privileged side checks. Start-up and the handlers are privileged.
// A core without levels (firmware/no_privilege_levels.cpp) runs each service directly.
namespace privilege {

enum class Service : std::uint32_t {
  kSuperviseStep,  // each step's supervision: the wait, the watchdog, the checks; seconds
  kStop,           // the safe state; the address of the report
  kSwitchHeater,   // the heater's output: 1 on, 0 off
  kTestPart,       // a test image's only: a test part, by its address, as a stray privileged
                   // access would be
};

// Runs `service` with `argument` with the core's privilege: from the unprivileged program
// through a supervisor call, else directly.
void call(Service service, std::uint32_t argument);

// From here on, the program runs unprivileged, where the core has levels.
void drop();

// What a supervisor call runs, in the core's handler: the shared firmware's. An unknown
// service, or an argument that its service does not take, is an unexpected exception.
void serve(std::uint32_t service, std::uint32_t argument);

}  // namespace privilege

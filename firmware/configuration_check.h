#pragma once

// The configuration that the protection depends on, the core's (where its exceptions go, its
// memory protection: core::configuration) and the heater pin's (its direction and setup:
// board::heater::configuration), noted at start-up and compared at each step, so that a stray
// write of privileged code that changed it stops the firmware with "fault: configuration
// changed" at the next step.
namespace configuration_check {

void start();

void step();

}  // namespace configuration_check

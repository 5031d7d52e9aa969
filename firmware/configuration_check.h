#pragma once

// The configuration that the protection depends on, the core's (where its exceptions go, its
// memory protection: core::configuration) and the heater's and the supply relay's pins'
// (their direction and setup: board::heater::configuration, board::supply::configuration),
// noted at start-up and compared at each step, so that a stray
// write of privileged code that changed it stops the firmware with "fault: configuration
// changed" at the next step.
namespace configuration_check {

void start();

void step();

}  // namespace configuration_check

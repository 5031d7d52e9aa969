#pragma once

// The check of everything that the image puts in flash (the vector table, code, constants
// and the initial values of .data) against the CRC-32 that the build wrote into the image.
namespace flash_check {

// The whole image at once, for start-up: true when it is as built.
bool whole();

// The next slice of a few words, for each trace line; a whole pass takes 32 lines for each
// KiB of flash. Stops the firmware at the end of a pass that did not give the built CRC.
void step();

}  // namespace flash_check

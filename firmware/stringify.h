#pragma once

// A macro's value as text, for the assembly that a board or a core writes in a string:
// "ldr r0, =" POT_STRINGIFY(POT_HEATER_OFF_ADDRESS).
#define POT_STRINGIFY(value) POT_STRINGIFY_TEXT(value)
#define POT_STRINGIFY_TEXT(value) #value

#pragma once

#include <cstdint>

// The memory layout that every board shares (firmware/sections.ld), as the code sees it.
//
// Two of its numbers are set once, by the build (cmake/pot_board.cmake), which gives them to
// the code as these macros and to the linker as symbols of the same name: the scripts read
// them from an image's symbols.
namespace memory_layout {

// The guard below the program's stack, which no access may reach: the smallest region of
// the Cortex-M MPU, a power of two, and aligned to its size in RAM.
constexpr std::uint32_t kStackGuardSize = POT_STACK_GUARD_SIZE;
static_assert(kStackGuardSize >= 32 && (kStackGuardSize & (kStackGuardSize - 1)) == 0,
              "a guard that every core's memory protection can cover");

// What start-up paints over the stacks and the guard before they are used: check-stack
// reads how far each stack was written over, and a core without memory protection watches
// the guard for it.
constexpr std::uint32_t kStackPaint = POT_STACK_PAINT;

}  // namespace memory_layout

// From the linker script: the regions, and the guard and the stacks within RAM. Sizes are
// symbols whose address is the size. Declarations only, of what nothing initialises: the
// analysis takes them for static variables of the header.
// NOLINTBEGIN(bugprone-dynamic-static-initializers)
extern "C" {
extern std::uint8_t flashRegionStart[], flashRegionSize[], ramRegionStart[], ramRegionSize[];
extern std::uint8_t programRamEnd[];  // and the supervision's RAM's start
extern std::uint32_t stackGuard[], stackBottom[], stackTop[];
extern std::uint32_t handlerStackBottom[], handlerStackTop[];
}
// NOLINTEND(bugprone-dynamic-static-initializers)

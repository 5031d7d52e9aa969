# Cross-compiles for the BBC micro:bit (an nRF51822, a Cortex-M0 without an FPU or a divide
# instruction) with Debian's arm-none-eabi toolchain. Used by the board's presets.
set(cpu_flags "-mcpu=cortex-m0 -mthumb -mfloat-abi=soft")
# Small functions kept out of line: 128 bytes less on this core.
set(board_size_flags "-fno-inline-small-functions")
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/arm_none_eabi.cmake)

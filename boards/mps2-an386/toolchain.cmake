# Cross-compiles for the Arm MPS2 AN386 board (a Cortex-M4 with its single-precision FPU) with
# Debian's arm-none-eabi toolchain. Used by the board's presets.
set(cpu_flags "-mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16")
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/arm_none_eabi.cmake)

# Cross-compiles for the BBC micro:bit (an nRF51822, a Cortex-M0 without an FPU or a divide
# instruction) with Debian's arm-none-eabi toolchain. Used by the board's presets.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_NM arm-none-eabi-nm)
set(CMAKE_OBJCOPY arm-none-eabi-objcopy)
# The archiver and its index must understand the objects of link-time optimisation.
set(CMAKE_AR arm-none-eabi-gcc-ar)
set(CMAKE_RANLIB arm-none-eabi-gcc-ranlib)

set(cpu_flags "-mcpu=cortex-m0 -mthumb -mfloat-abi=soft")
# Small functions kept out of line: 128 bytes less on this core.
set(board_size_flags "-fno-inline-small-functions")
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/board_toolchain.cmake)

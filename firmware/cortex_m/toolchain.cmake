# The Cortex-M cores' settings for the boards' toolchain file (cmake/board_toolchain.cmake),
# with Debian's arm-none-eabi toolchain and its newlib.
set(CMAKE_SYSTEM_PROCESSOR arm)

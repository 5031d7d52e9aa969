# Cross-compiles for the BBC micro:bit (an nRF51822, a Cortex-M0 without an FPU or a divide
# instruction) with Debian's arm-none-eabi toolchain. Used by the board's presets.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_NM arm-none-eabi-nm)
set(CMAKE_SIZE arm-none-eabi-size)
set(CMAKE_OBJCOPY arm-none-eabi-objcopy)
set(CMAKE_AR arm-none-eabi-gcc-ar)
set(CMAKE_RANLIB arm-none-eabi-gcc-ranlib)
# There is nothing to run a test program on while configuring.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# As for every board: no exceptions, run-time type information, unwind tables or locking of
# function-local statics; optimised across files at link time; with debug information, which
# leaves the flash image as it is.
set(cpu_flags "-mcpu=cortex-m0 -mthumb -mfloat-abi=soft")
set(common_flags "${cpu_flags} -g -flto -ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_INIT "${common_flags}")
set(CMAKE_CXX_FLAGS_INIT
    "${common_flags} -fno-exceptions -fno-rtti -fno-unwind-tables -fno-asynchronous-unwind-tables \
-fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "${cpu_flags} -g -flto -nostartfiles -Wl,--gc-sections -Wl,--print-memory-usage")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every image is finished right after its link: the flash CRC written into it, then .bin and
# .hex beside the ELF.
set(board_tools ${CMAKE_CURRENT_LIST_DIR}/../../tools/board)
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>"
    "${board_tools}/flash-image stamp <TARGET>"
    "arm-none-eabi-objcopy -O binary <TARGET> <TARGET_BASE>.bin"
    "arm-none-eabi-objcopy -O ihex <TARGET> <TARGET_BASE>.hex")

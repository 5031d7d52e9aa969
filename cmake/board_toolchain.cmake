# What every board's toolchain file shares, included once it has set the compilers and tools,
# `cpu_flags` and, where it wants them, `board_compile_flags`, `board_size_flags` and
# `board_link_flags`: no exceptions, run-time type information, unwind tables or locking of
# function-local statics (the firmware uses none of them, and each would bring in library
# code that alone outweighs the system); optimised across files at link time (about 500
# bytes of flash less); debug information, which leaves the flash image as it is; and each
# image finished right after its link: the CRC of its flash written into it, which start-up
# and the running check compare with, then .bin and .hex beside the ELF.
set(CMAKE_SYSTEM_NAME Generic)
# There is nothing to run a test program on while configuring.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(common_flags
    "${cpu_flags} ${board_compile_flags} ${board_size_flags} -g -flto -ffunction-sections \
-fdata-sections")
set(CMAKE_C_FLAGS_INIT "${common_flags}")
set(CMAKE_CXX_FLAGS_INIT
    "${common_flags} -fno-exceptions -fno-rtti -fno-unwind-tables -fno-asynchronous-unwind-tables \
-fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "${cpu_flags} ${board_link_flags} -g -flto -nostartfiles -Wl,--gc-sections \
-Wl,--print-memory-usage")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(board_tools ${CMAKE_CURRENT_LIST_DIR}/../tools/board)
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>"
    "${board_tools}/flash-image stamp <TARGET>"
    "${CMAKE_OBJCOPY} -O binary <TARGET> <TARGET_BASE>.bin"
    "${CMAKE_OBJCOPY} -O ihex <TARGET> <TARGET_BASE>.hex")

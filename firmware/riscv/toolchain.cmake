# The RISC-V cores' settings for the boards' toolchain file (cmake/board_toolchain.cmake),
# with Debian's riscv64-unknown-elf compiler, which brings no C or C++ library: the firmware
# is built against the few headers in include/ (<cstdint>, <cstddef>, <cstring> over GCC's
# own freestanding headers), defines memcpy and memset itself (firmware/memory.cpp), and
# links only the 32-bit libgcc.
set(CMAKE_SYSTEM_PROCESSOR riscv32)

# The CSR instructions are in Zicsr. The compiler's library folders know only the plain ISA
# names, so libgcc is found for the core's ISA without it and linked by its path.
string(REGEX REPLACE "_zicsr" "" plain_flags "${cpu_flags}")
separate_arguments(plain_flags)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${plain_flags} -print-libgcc-file-name
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CMAKE_CXX_STANDARD_LIBRARIES "${libgcc}")
set(family_compile_flags "-isystem ${CMAKE_CURRENT_LIST_DIR}/include")
# A test image's table of C++ constructors (.init_array) is writable by its flags and lies in
# flash with the code: the linker's warning of a writable and executable segment says nothing
# of flash, which no store can change.
set(family_link_flags "-nostdlib -Wl,--no-warn-rwx-segments")

# Cross-compiles for QEMU's sifive_e machine (a SiFive E31, RV32IMAC, without an FPU) with
# Debian's riscv64-unknown-elf compiler, which brings no C or C++ library: the firmware is
# built against the few headers in include/ (<cstdint>, <cstddef>, <cstring> over GCC's own
# freestanding headers), defines memcpy and memset itself (firmware/memory.cpp), and links
# only the 32-bit libgcc. Used by the board's presets.
set(CMAKE_SYSTEM_PROCESSOR riscv32)
set(CMAKE_C_COMPILER riscv64-unknown-elf-gcc)
set(CMAKE_CXX_COMPILER riscv64-unknown-elf-g++)
set(CMAKE_NM riscv64-unknown-elf-nm)
set(CMAKE_OBJCOPY riscv64-unknown-elf-objcopy)
# The archiver and its index must understand the objects of link-time optimisation.
set(CMAKE_AR riscv64-unknown-elf-gcc-ar)
set(CMAKE_RANLIB riscv64-unknown-elf-gcc-ranlib)

# The CSR instructions are in Zicsr. The compiler's library folders know only the plain ISA
# names, so libgcc is found for rv32imac and linked by its path.
set(cpu_flags "-march=rv32imac_zicsr -mabi=ilp32 -mcmodel=medlow")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -march=rv32imac -mabi=ilp32
                        -print-libgcc-file-name
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
set(board_compile_flags "-isystem ${CMAKE_CURRENT_LIST_DIR}/include")
# Registers saved and restored by shared routines, not in every function, and small functions
# kept out of line: 40 bytes less each.
set(board_size_flags "-msave-restore -fno-inline-small-functions")
# A test image's table of C++ constructors (.init_array) is writable by its flags and lies in
# flash with the code: the linker's warning of a writable and executable segment says nothing
# of flash, which no store can change.
set(board_link_flags "-nostdlib -Wl,--no-warn-rwx-segments")
set(CMAKE_CXX_STANDARD_LIBRARIES "${libgcc}")

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/board_toolchain.cmake)

# The toolchain file of every board's presets. A board names its core once, as "core" in its
# board.json; everything that depends on the core follows from that one setting.
#
# CMake reads a toolchain file before the project, with the cache variables that the preset
# gives, POT_BOARD among them. So this file reads boards/${POT_BOARD}/board.json itself,
# looks the core up in firmware/cores.json and sets, for the whole build, POT_CORE (the
# core's name), POT_CORE_FAMILY (its folder in firmware/, which brings the core's code and
# its own toolchain settings) and POT_CORE_ARCHITECTURE (the variant that chooses the family's
# files). The compiler checks run in projects of their own that read this file again: they
# are given POT_BOARD too.
#
# What every board then shares: no exceptions, run-time type information, unwind tables or
# locking of function-local statics (the firmware uses none of them, and each would bring in
# library code that alone outweighs the system); optimised across files at link time (about
# 500 bytes of flash less); debug information, which leaves the flash image as it is; and
# each image finished right after its link: the CRC of its flash written into it, which
# start-up and the running check compare with, then .bin and .hex beside the ELF.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES POT_BOARD)
set(root ${CMAKE_CURRENT_LIST_DIR}/..)

function(pot_read_json out file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "no ${file}: POT_BOARD must name a folder in boards/")
  endif()
  file(READ ${file} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

pot_read_json(board_json ${root}/boards/${POT_BOARD}/board.json)
string(JSON POT_CORE ERROR_VARIABLE error GET "${board_json}" core)
if(error)
  message(FATAL_ERROR "boards/${POT_BOARD}/board.json names no core: ${error}")
endif()
pot_read_json(cores_json ${root}/firmware/cores.json)
string(JSON core_json ERROR_VARIABLE error GET "${cores_json}" ${POT_CORE})
if(error)
  message(FATAL_ERROR "firmware/cores.json has no core ${POT_CORE}, which "
                      "boards/${POT_BOARD}/board.json names")
endif()
string(JSON POT_CORE_FAMILY GET "${core_json}" family)
string(JSON POT_CORE_ARCHITECTURE GET "${core_json}" architecture)
string(JSON POT_CORE_FAULT_FRAME GET "${core_json}" fault_frame)
string(JSON cpu_flags GET "${core_json}" flags)
string(JSON size_flags GET "${core_json}" size_flags)
string(JSON tools GET "${core_json}" tools)

set(CMAKE_SYSTEM_NAME Generic)
# There is nothing to run a test program on while configuring.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_COMPILER ${tools}gcc)
set(CMAKE_CXX_COMPILER ${tools}g++)
set(CMAKE_NM ${tools}nm)
set(CMAKE_OBJCOPY ${tools}objcopy)
# The archiver and its index must understand the objects of link-time optimisation.
set(CMAKE_AR ${tools}gcc-ar)
set(CMAKE_RANLIB ${tools}gcc-ranlib)

# The family's own settings: CMAKE_SYSTEM_PROCESSOR and, where it needs them,
# `family_compile_flags`, `family_link_flags` and the libraries that every image links.
set(family_compile_flags "")
set(family_link_flags "")
include(${root}/firmware/${POT_CORE_FAMILY}/toolchain.cmake)

set(common_flags
    "${cpu_flags} ${family_compile_flags} ${size_flags} -g -flto -ffunction-sections \
-fdata-sections")
# Where a compiler warning is an error, as every preset has it, so is the assembler's and the
# linker's. With link-time optimisation, the code is assembled at the link.
set(warnings_as_errors "")
if(CMAKE_COMPILE_WARNING_AS_ERROR)
  set(warnings_as_errors "-Wa,--fatal-warnings")
  string(APPEND family_link_flags " -Wa,--fatal-warnings -Wl,--fatal-warnings")
endif()
string(APPEND common_flags " ${warnings_as_errors}")
set(CMAKE_C_FLAGS_INIT "${common_flags}")
set(CMAKE_CXX_FLAGS_INIT
    "${common_flags} -fno-exceptions -fno-rtti -fno-unwind-tables -fno-asynchronous-unwind-tables \
-fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "${cpu_flags} ${family_link_flags} -g -flto -nostartfiles -Wl,--gc-sections")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(board_tools ${root}/tools/board)
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>"
    "${board_tools}/flash-image --quiet stamp <TARGET>"
    "${CMAKE_OBJCOPY} -O binary <TARGET> <TARGET_BASE>.bin"
    "${CMAKE_OBJCOPY} -O ihex <TARGET> <TARGET_BASE>.hex")

# What every board's build shares: the board's declaration. A board's CMakeLists.txt declares
# the board with one pot_board() call, then the tests that are its own, each with one
# pot_board_test() call (cmake/pot_board_tests.cmake). The board's core comes from its
# board.json, through the toolchain file (cmake/board_toolchain.cmake): POT_CORE,
# POT_CORE_FAMILY, POT_CORE_ARCHITECTURE and POT_CORE_FAULT_FRAME.

if(NOT POT_CORE_FAMILY)
  message(FATAL_ERROR "POT_BOARD is set, but the boards' toolchain file did not name the core: "
                      "configure a new build folder with the board's preset, whose toolchain "
                      "file is cmake/board_toolchain.cmake")
endif()
# The toolchain file's flags reach the cache only when a build folder is first configured.
# So a change of the board's core, or of the core's flags, reconfigures the folder, which then
# refuses to build with the flags that it holds.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/boards/${POT_BOARD}/board.json
             ${PROJECT_SOURCE_DIR}/firmware/cores.json)
set(core_settings "${POT_CORE}: ${cpu_flags} ${size_flags}")
if(DEFINED CACHE{POT_CORE_SETTINGS} AND NOT POT_CORE_SETTINGS STREQUAL core_settings)
  message(FATAL_ERROR "the board's core is now ${core_settings}, and this build folder was "
                      "configured for ${POT_CORE_SETTINGS}: configure it anew (cmake --fresh)")
endif()
set(POT_CORE_SETTINGS ${core_settings} CACHE INTERNAL "the core and flags of the first configure")

# The memory layout's numbers that the code and the linker script share, set here and nowhere
# else: the code reads them as macros (firmware/memory_layout.h), the linker script and the
# scripts as symbols of the same names.
#   the guard below the program's stack: the smallest MPU region, aligned to its size;
#   what start-up paints the stacks and the guard with before they are used.
set(POT_STACK_GUARD_SIZE 32)
set(POT_STACK_PAINT 0x5AC4A5C3)

# The time scales, fixed when building: the real microseconds of one simulated second
# (POT_SIMULATED_SECOND_US, firmware/real_time.h). The product image `pot` runs in real time;
# `pot-fast` and every test image, which the checks run, a thousand times as fast.
set(POT_PRODUCT_SECOND_US 1000000)
set(POT_FAST_SECOND_US 1000)

# The frequency of the board's timer, its clock, from its board.json: the code's and the
# scripts' one home for it. A build for a part whose timer counts at another rate gives it as
# POT_TIMER_HZ (the HiFive1's mtime counts 32,768 Hz where QEMU's sifive_e counts 10 MHz);
# the scripts, which run QEMU, know only board.json's.
file(READ ${PROJECT_SOURCE_DIR}/boards/${POT_BOARD}/board.json board_json)
set(POT_TIMER_HZ "" CACHE STRING "The board's timer frequency, where not board.json's")
if(NOT POT_TIMER_HZ)
  string(JSON POT_TIMER_HZ ERROR_VARIABLE error GET "${board_json}" timer hz)
  if(error)
    message(FATAL_ERROR "boards/${POT_BOARD}/board.json gives no timer frequency: ${error}")
  endif()
endif()

# What the shared firmware's objects are built with: the memory layout's numbers, the rates of
# the timer and the watchdog's count, the stall monitor's interrupt, and start-up and memcpy and
# memset freestanding, so that their copy and clear loops do not become calls of memcpy and memset.
function(pot_firmware_options target)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/firmware/start.cpp
                              ${PROJECT_SOURCE_DIR}/firmware/memory.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -ffreestanding)
  target_compile_definitions(${target} PUBLIC POT_STACK_GUARD_SIZE=${POT_STACK_GUARD_SIZE}
                             POT_STACK_PAINT=${POT_STACK_PAINT}U POT_TIMER_HZ=${POT_TIMER_HZ})
  get_property(watchdog_hz GLOBAL PROPERTY POT_BOARD_WATCHDOG_HZ)
  target_compile_definitions(${target} PUBLIC POT_WATCHDOG_HZ=${watchdog_hz})
  get_property(interrupt GLOBAL PROPERTY POT_BOARD_STALL_MONITOR_INTERRUPT)
  if(interrupt)
    target_compile_definitions(${target} PUBLIC POT_STALL_MONITOR_INTERRUPT=${interrupt})
  endif()
  target_link_libraries(${target} PUBLIC sim devices)  # the supervision reads the thermometer
endfunction()

# What stops a stalled control loop with a report: the stall monitor, where board.json names
# one and its interrupt, where that is one of the core's controller's, its one home, beside a
# watchdog that resets without a word; else the watchdog, whose first time-out raises the NMI.
# The shared firmware stands in for a monitor that a board does not have. Every board has a
# watchdog: it is what resets a stop path that hangs.
string(JSON watchdog_type TYPE "${board_json}" watchdog)
if(NOT watchdog_type STREQUAL OBJECT)
  message(FATAL_ERROR "boards/${POT_BOARD}/board.json names no watchdog")
endif()
# The rate of the watchdog's count, where the firmware reads it to check the timer against
# (board.json's watchdog "hz"); 0 where it reads none. A board's build that leaves its watchdog
# off sets it to 0.
string(JSON watchdog_hz ERROR_VARIABLE no_watchdog_hz GET "${board_json}" watchdog hz)
if(no_watchdog_hz)
  set(watchdog_hz 0)
endif()
set_property(GLOBAL PROPERTY POT_BOARD_WATCHDOG_HZ ${watchdog_hz})
string(JSON stall_monitor_type ERROR_VARIABLE no_stall_monitor TYPE "${board_json}"
       stall_monitor)
if(no_stall_monitor)
  set_property(GLOBAL PROPERTY POT_BOARD_STALL_DETECTOR watchdog)
  set_property(GLOBAL PROPERTY POT_BOARD_STALL_STAND_IN
               ${PROJECT_SOURCE_DIR}/firmware/no_stall_monitor.cpp)
else()
  set_property(GLOBAL PROPERTY POT_BOARD_STALL_DETECTOR stall_monitor)
  set_property(GLOBAL PROPERTY POT_BOARD_STALL_STAND_IN)
  string(JSON stall_interrupt ERROR_VARIABLE no_stall_interrupt GET "${board_json}"
         stall_monitor interrupt)
  if(NOT no_stall_interrupt)
    set_property(GLOBAL PROPERTY POT_BOARD_STALL_MONITOR_INTERRUPT ${stall_interrupt})
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/pot_board_tests.cmake)

# pot_board(LINKER_SCRIPT file SOURCES file... [PER_IMAGE_SOURCES file...] TEST_PARTS file
#           [LINE_SINK file])
#
# Declares the board whose folder calls it: the target `platform`, its sources with the
# shared firmware and its core's (firmware/), linked by LINKER_SCRIPT, the board's memory map;
# the product image `pot`, in real time, and beside it `pot-fast` (app/pot-fast.elf), the
# same program a thousand times as fast, which the checks run; and, where tests are built,
# the checks of both and the fault tests of the shared firmware and of the board's core.
# PER_IMAGE_SOURCES: those of the board's sources that read a test hook
# (firmware/test_hooks.h). TEST_PARTS: what only this board can do for the test images
# (firmware/test_images/test_parts.h). LINE_SINK: where the trace goes, if not to the board's
# UART (firmware/uart_line_sink.cpp).
function(pot_board)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "LINKER_SCRIPT;TEST_PARTS;LINE_SINK"
                        "SOURCES;PER_IMAGE_SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_LINKER_SCRIPT OR NOT arg_SOURCES OR NOT arg_TEST_PARTS)
    message(FATAL_ERROR "pot_board(LINKER_SCRIPT file SOURCES file... [PER_IMAGE_SOURCES "
                        "file...] TEST_PARTS file [LINE_SINK file]), not pot_board(${ARGV})")
  endif()
  if(NOT arg_LINE_SINK)
    set(arg_LINE_SINK ${PROJECT_SOURCE_DIR}/firmware/uart_line_sink.cpp)
  endif()
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  list(TRANSFORM arg_PER_IMAGE_SOURCES PREPEND ${here}/)
  get_property(stand_in GLOBAL PROPERTY POT_BOARD_STALL_STAND_IN)
  # The board's sources that every image shares, built once with the shared firmware's.
  add_library(board OBJECT ${arg_SOURCES} ${arg_LINE_SINK} ${stand_in})
  pot_firmware_options(board)
  # What the platforms and the test images need of this board.
  set_property(GLOBAL PROPERTY POT_BOARD_PER_IMAGE_SOURCES ${arg_PER_IMAGE_SOURCES})
  set_property(GLOBAL PROPERTY POT_BOARD_LINKER_SCRIPT ${here}/${arg_LINKER_SCRIPT})
  set_property(GLOBAL PROPERTY POT_BOARD_TEST_PARTS
               ${PROJECT_SOURCE_DIR}/firmware/${POT_CORE_FAMILY}/test_parts.cpp
               ${here}/${arg_TEST_PARTS})

  pot_board_platform(platform PRODUCT)
  pot_board_image(pot)  # app/ declares it, linked with the platform
  # The product image's memory, against the linker script's regions; the test images' are
  # the same program's with a part broken, and say nothing more.
  target_link_options(pot PRIVATE -Wl,--print-memory-usage)
  pot_board_platform(platform_fast)
  add_executable(pot-fast ${PROJECT_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(pot-fast PRIVATE app platform_fast)
  set_target_properties(pot-fast PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
  pot_board_image(pot-fast)
  if(BUILD_TESTING)
    include(${PROJECT_SOURCE_DIR}/firmware/checks.cmake)
    include(${PROJECT_SOURCE_DIR}/firmware/fault_tests.cmake)
    include(${PROJECT_SOURCE_DIR}/firmware/${POT_CORE_FAMILY}/fault_tests.cmake)
  endif()
endfunction()

# pot_board_platform(NAME [PRODUCT] [TEST_IMAGE] [HOOKS hook...])
#
# The platform of an image: the shared firmware's objects and the board's, and those of
# their sources that read the image's settings, built again for it: at the test scale, or at
# the product's (PRODUCT); for a test image (TEST_IMAGE), with hooks of firmware/test_hooks.h
# or none. An object library, so that its definitions are linked
# whatever the order of the libraries. Start-up calls main by another name for its symbol,
# and the compiler calls memcpy and memset for copies of its own, where link-time
# optimisation sees none of these calls.
function(pot_board_platform name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PRODUCT;TEST_IMAGE" "" "HOOKS")
  get_target_property(firmware_per_image firmware POT_PER_IMAGE_SOURCES)
  get_property(board_per_image GLOBAL PROPERTY POT_BOARD_PER_IMAGE_SOURCES)
  get_property(linker_script GLOBAL PROPERTY POT_BOARD_LINKER_SCRIPT)
  add_library(${name} OBJECT ${firmware_per_image} ${board_per_image})
  pot_firmware_options(${name})
  set(second_us ${POT_FAST_SECOND_US})
  if(arg_PRODUCT)
    set(second_us ${POT_PRODUCT_SECOND_US})
  endif()
  target_compile_definitions(${name} PRIVATE POT_PER_IMAGE POT_SIMULATED_SECOND_US=${second_us})
  if(arg_TEST_IMAGE)
    target_compile_definitions(${name} PRIVATE POT_TEST_IMAGE)
  endif()
  if(arg_HOOKS)
    list(JOIN arg_HOOKS "," hooks)
    list(TRANSFORM arg_HOOKS PREPEND POT_TEST_HOOK_)  # for the assembly's #if
    target_compile_definitions(${name} PRIVATE "POT_TEST_HOOKS=${hooks}" ${arg_HOOKS})
  endif()
  target_link_libraries(${name} PUBLIC sim)
  target_sources(${name} INTERFACE $<TARGET_OBJECTS:firmware> $<TARGET_OBJECTS:board>)
  target_link_options(${name} INTERFACE -T${linker_script} -L${PROJECT_SOURCE_DIR}/firmware
                      -Wl,--defsym=POT_STACK_GUARD_SIZE=${POT_STACK_GUARD_SIZE}
                      -Wl,--defsym=POT_STACK_PAINT=${POT_STACK_PAINT}
                      -Wl,--defsym=POT_CORE_FAULT_FRAME=${POT_CORE_FAULT_FRAME}
                      -Wl,--undefined=main -Wl,--undefined=memcpy -Wl,--undefined=memset)
endfunction()

# pot_board_image(TARGET)
#
# Makes TARGET a firmware image: the memory layout and a map with cross references. The
# toolchain's link rule finishes each image (the flash CRC, .bin and .hex). Its file is its
# POT_IMAGE property, by which the tests name it.
function(pot_board_image target)
  get_property(linker_script GLOBAL PROPERTY POT_BOARD_LINKER_SCRIPT)
  set_target_properties(${target} PROPERTIES SUFFIX .elf LINK_DEPENDS
                        "${linker_script};${PROJECT_SOURCE_DIR}/firmware/sections.ld"
                        POT_IMAGE $<TARGET_FILE:${target}>)
  target_link_options(${target} PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:${target}>/${target}.map
                      -Wl,--cref)
endfunction()

# What every board's build shares. A board's CMakeLists.txt declares the board with one
# pot_board() call, then the test images and tests that are its own. The board's core comes
# from its board.json, through the toolchain file (cmake/board_toolchain.cmake): POT_CORE,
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
set(board_tools ${PROJECT_SOURCE_DIR}/tools/board)

# The memory layout's numbers that the code and the linker script share, set here and nowhere
# else: the code reads them as macros (firmware/memory_layout.h), the linker script and the
# scripts as symbols of the same names.
#   the guard below the program's stack: the smallest MPU region, aligned to its size;
#   what start-up paints the stacks and the guard with before they are used.
set(POT_STACK_GUARD_SIZE 32)
set(POT_STACK_PAINT 0x5AC4A5C3)

# The time scale, fixed when building: the real microseconds of one simulated second
# (POT_SIMULATED_SECOND_US, firmware/real_time.h). The product image `pot` runs in real time;
# `pot-1ms` and every test image, which the checks run, a thousand times as fast.
set(POT_PRODUCT_SECOND_US 1000000)
set(POT_TEST_SECOND_US 1000)

# The frequency of the board's timer, its clock, from its board.json: the code's and the
# scripts' one home for it.
file(READ ${PROJECT_SOURCE_DIR}/boards/${POT_BOARD}/board.json board_json)
string(JSON POT_TIMER_HZ ERROR_VARIABLE error GET "${board_json}" timer hz)
if(error)
  message(FATAL_ERROR "boards/${POT_BOARD}/board.json gives no timer frequency: ${error}")
endif()
# What notices a stalled control loop: the board's watchdog, or else its stall monitor; the
# shared firmware stands in for the other one.
string(JSON watchdog_type TYPE "${board_json}" watchdog)
# A stall monitor that is an interrupt of the core's controller names it in board.json, its
# one home, which the code is given as POT_STALL_MONITOR_INTERRUPT.
string(JSON board_stall_interrupt ERROR_VARIABLE no_stall_interrupt GET "${board_json}"
       stall_monitor interrupt)
if(no_stall_interrupt)
  set(board_stall_interrupt "")
endif()
if(watchdog_type STREQUAL NULL)
  set(board_stall_guard stall_monitor)
  set(board_stall_fault "fault: stall")
  set(board_stand_in ${PROJECT_SOURCE_DIR}/firmware/no_watchdog.cpp)
else()
  set(board_stall_guard watchdog)
  set(board_stall_fault "fault: watchdog")
  set(board_stand_in ${PROJECT_SOURCE_DIR}/firmware/no_stall_monitor.cpp)
endif()

include(${PROJECT_SOURCE_DIR}/firmware/${POT_CORE_FAMILY}/fault_tests.cmake)

# What the shared firmware's library, or a variant's, is built with: its time scale, the
# memory layout's numbers and the timer's frequency, and start-up and memcpy and memset
# freestanding, so that their copy and clear loops do not become calls of memcpy and memset.
function(pot_firmware_options target second_us)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/firmware/start.cpp
                              ${PROJECT_SOURCE_DIR}/firmware/memory.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -ffreestanding)
  target_compile_definitions(${target} PRIVATE POT_SIMULATED_SECOND_US=${second_us})
  target_compile_definitions(${target} PUBLIC POT_STACK_GUARD_SIZE=${POT_STACK_GUARD_SIZE}
                             POT_STACK_PAINT=${POT_STACK_PAINT}U POT_TIMER_HZ=${POT_TIMER_HZ})
  if(board_stall_interrupt)
    target_compile_definitions(${target} PUBLIC
                               POT_STALL_MONITOR_INTERRUPT=${board_stall_interrupt})
  endif()
  target_link_libraries(${target} PUBLIC sim devices)  # the supervision reads the thermometer
endfunction()

# pot_board(LINKER_SCRIPT file SOURCES file... TEST_PARTS file [LINE_SINK file])
#
# Declares the board whose folder calls it: the target `platform`, its sources with the
# shared firmware and its core's (firmware/), linked by LINKER_SCRIPT, the board's memory map;
# the product image `pot`, in real time, and beside it `pot-1ms` (app/pot-1ms.elf), the same
# program on `platform_1ms` at the test scale; and, where tests are built, the checks of the
# two images, the test images and fault tests that every board has, and those of its core. TEST_PARTS: what
# only this board can do for the test images (firmware/test_parts.h). LINE_SINK: where the
# trace goes, if not to the board's UART (firmware/uart_line_sink.cpp). Sets in the caller,
# for its own tests: `host_pot`, the host program to compare with, and
# `core_undefined_instruction_fault`, the fault line that an undefined instruction gives.
function(pot_board)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "LINKER_SCRIPT;TEST_PARTS;LINE_SINK" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_LINKER_SCRIPT OR NOT arg_SOURCES OR NOT arg_TEST_PARTS)
    message(FATAL_ERROR "pot_board(LINKER_SCRIPT file SOURCES file... TEST_PARTS file "
                        "[LINE_SINK file]), not pot_board(${ARGV})")
  endif()
  if(NOT arg_LINE_SINK)
    set(arg_LINE_SINK ${PROJECT_SOURCE_DIR}/firmware/uart_line_sink.cpp)
  endif()
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  # What the test images' functions below need of this board.
  set_directory_properties(PROPERTIES
    POT_BOARD_SOURCES "${arg_SOURCES};${arg_LINE_SINK};${board_stand_in}"
    POT_BOARD_LINKER_SCRIPT ${here}/${arg_LINKER_SCRIPT}
    POT_BOARD_TEST_PARTS "${PROJECT_SOURCE_DIR}/firmware/${POT_CORE_FAMILY}/test_parts.cpp;${here}/${arg_TEST_PARTS}")

  pot_board_platform(platform PRODUCT)
  pot_board_image(pot)  # app/ declares it, linked with the platform
  # The product image's memory, against the linker script's regions; the test images' are
  # the same program's with a part broken, and say nothing more.
  target_link_options(pot PRIVATE -Wl,--print-memory-usage)
  pot_board_platform(platform_1ms)
  add_executable(pot-1ms ${PROJECT_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(pot-1ms PRIVATE app platform_1ms)
  set_target_properties(pot-1ms PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
  pot_board_image(pot-1ms)
  if(NOT BUILD_TESTING)
    return()
  endif()

  pot_board_platform(platform_test DEFINES POT_TEST_PRIVILEGED_PARTS)
  pot_board_platform(platform_stuck_ram_bit DEFINES POT_TEST_STUCK_RAM_BIT)
  pot_board_checks()
  pot_board_shared_faults()
  pot_core_fault_tests()
  set(host_pot ${host_pot} PARENT_SCOPE)
  set(core_undefined_instruction_fault ${core_undefined_instruction_fault} PARENT_SCOPE)
endfunction()

# pot_board_platform(NAME [PRODUCT] [DEFINES definition...])
#
# The platform at the test scale, or at the product's (PRODUCT), or a variant of it for a test
# image: the board's sources with the shared firmware, both built with the variant's
# definitions. An object library, so that its
# definitions are linked whatever the order of the libraries. Start-up calls main by another
# name for its symbol, and the compiler calls memcpy and memset for copies of its own, where
# link-time optimisation sees none of these calls.
function(pot_board_platform name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PRODUCT" "" "DEFINES")
  if(arg_DEFINES)
    # A test image's: its test parts may run with the core's privilege.
    list(APPEND arg_DEFINES POT_TEST_PRIVILEGED_PARTS)
    list(REMOVE_DUPLICATES arg_DEFINES)
  endif()
  set(protection firmware)  # at the product's scale, as firmware/ builds it
  if(arg_DEFINES OR NOT arg_PRODUCT)
    set(protection ${name}_firmware)
    get_target_property(sources firmware SOURCES)
    list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/firmware/ REGEX "^[^/]")
    add_library(${protection} OBJECT ${sources})
    set(second_us ${POT_TEST_SECOND_US})
    if(arg_PRODUCT)
      set(second_us ${POT_PRODUCT_SECOND_US})
    endif()
    pot_firmware_options(${protection} ${second_us})
    target_compile_definitions(${protection} PRIVATE ${arg_DEFINES})
  endif()
  get_directory_property(sources POT_BOARD_SOURCES)
  get_directory_property(linker_script POT_BOARD_LINKER_SCRIPT)
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC sim ${protection})
  target_sources(${name} INTERFACE $<TARGET_OBJECTS:${protection}>)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINES})
  target_link_options(${name} INTERFACE -T${linker_script} -L${PROJECT_SOURCE_DIR}/firmware
                      -Wl,--defsym=POT_STACK_GUARD_SIZE=${POT_STACK_GUARD_SIZE}
                      -Wl,--defsym=POT_STACK_PAINT=${POT_STACK_PAINT}
                      -Wl,--defsym=POT_CORE_FAULT_FRAME=${POT_CORE_FAULT_FRAME}
                      -Wl,--undefined=main -Wl,--undefined=memcpy -Wl,--undefined=memset)
endfunction()

# pot_board_image(TARGET)
#
# Makes TARGET a firmware image: the memory layout and a map with cross references. The
# toolchain's link rule finishes each image (the flash CRC, .bin and .hex).
function(pot_board_image target)
  get_directory_property(linker_script POT_BOARD_LINKER_SCRIPT)
  set_target_properties(${target} PROPERTIES SUFFIX .elf LINK_DEPENDS
                        "${linker_script};${PROJECT_SOURCE_DIR}/firmware/sections.ld")
  target_link_options(${target} PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:${target}>/${target}.map
                      -Wl,--cref)
endfunction()

# pot_board_test_image(NAME [FAIL_WITH what] [BREAK what] [PLATFORM platform])
#
# An image that fails on purpose. FAIL_WITH: built from firmware/fault_test.cpp, a main of
# its own, one of the ways to fail that it names as POT_FAIL_WITH_<what>. BREAK: the program
# with the thermometer of firmware/broken_parts.cpp, reading through its function named
# `what`, and the test parts of the core and the board. Configuring refuses a name that
# either file does not define. PLATFORM: on a variant of the platform; else on
# `platform_test`, which is `platform_1ms`, at the test scale, as every test image is, with
# the supervisor call that runs a test part with the core's privilege, which every variant
# has. A broken part comes on top of the program, so a test image may take 32 KiB of flash.
function(pot_board_test_image name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FAIL_WITH;BREAK;PLATFORM" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pot_board_test_image(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_FAIL_WITH)
    pot_require_in_file(${name} fault_test.cpp "defined\\(POT_FAIL_WITH_${arg_FAIL_WITH}\\)"
                        "no way to fail named ${arg_FAIL_WITH}")
    add_executable(${name} ${PROJECT_SOURCE_DIR}/firmware/fault_test.cpp)
    target_compile_definitions(${name} PRIVATE POT_FAIL_WITH_${arg_FAIL_WITH})
  else()
    add_executable(${name} ${PROJECT_SOURCE_DIR}/app/main.cpp)
    if(arg_BREAK)
      pot_require_in_file(${name} broken_parts.cpp "^std::int16_t ${arg_BREAK}\\(std::int16_t"
                          "no break named ${arg_BREAK}")
      get_directory_property(test_parts POT_BOARD_TEST_PARTS)
      target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/firmware/broken_parts.cpp
                                     ${test_parts})
      target_compile_definitions(${name} PRIVATE POT_BREAK=${arg_BREAK})
    endif()
    target_link_libraries(${name} PRIVATE app)
  endif()
  if(NOT arg_PLATFORM)
    set(arg_PLATFORM platform_test)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_PLATFORM})
  target_link_options(${name} PRIVATE -Wl,--defsym=testImageFlashSize=32768)
  pot_board_image(${name})
endfunction()

# Fails configuring when firmware/FILE has no line that matches PATTERN.
function(pot_require_in_file image file pattern what)
  file(STRINGS ${PROJECT_SOURCE_DIR}/firmware/${file} found REGEX "${pattern}")
  if(NOT found)
    message(FATAL_ERROR "pot_board_test_image(${image}): firmware/${file} has ${what}")
  endif()
endfunction()

# pot_board_checks()
#
# The checks that every board runs: the first 20,000 UART lines of pot-1ms equal the host
# program's (a host build of its own, with tests off), its heater output follows the heater
# in each of those steps, each goes out at its step's end with the core asleep between, its
# stacks; the product image's first line a minute after its start, no heap and its sizes;
# and an image with one byte of its constants inverted after the build, for the flash check. Sets `host_pot` and
# `constant_flipped` in the caller.
function(pot_board_checks)
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  set(reference ${CMAKE_BINARY_DIR}/host-reference)
  add_test(NAME firmware.host_reference
           COMMAND sh -c "env -u CC -u CXX ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${reference} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null && ${CMAKE_COMMAND} --build ${reference} --target pot -j 4 >/dev/null")
  set_tests_properties(firmware.host_reference PROPERTIES FIXTURES_SETUP host_reference
                       TIMEOUT 600)
  set(host_pot ${reference}/app/pot)
  set(host_pot ${host_pot} PARENT_SCOPE)

  add_test(NAME firmware.trace_on_uart
           COMMAND ${board_tools}/check-trace ${here} ${host_pot} $<TARGET_FILE:pot-1ms> 20000)
  add_test(NAME firmware.heater_output_follows_the_heater
           COMMAND ${board_tools}/check-heater ${here} ${host_pot} $<TARGET_FILE:pot-1ms> 20000)
  set_tests_properties(firmware.trace_on_uart firmware.heater_output_follows_the_heater
                       PROPERTIES FIXTURES_REQUIRED host_reference TIMEOUT 300)
  # The real time of pot-1ms, from outside the firmware, through a TCG plugin for QEMU built
  # for the host; and the product image's first line a minute after its start, in real time.
  find_program(host_cc NAMES cc gcc REQUIRED)
  set(counter ${CMAKE_BINARY_DIR}/instruction_counter.so)
  add_custom_command(OUTPUT ${counter}
    COMMAND ${host_cc} -shared -fPIC -O2 -Wall -Wextra -Werror -o ${counter}
            ${board_tools}/instruction_counter.c
    DEPENDS ${board_tools}/instruction_counter.c VERBATIM)
  add_custom_target(instruction_counter ALL DEPENDS ${counter})
  add_test(NAME firmware.lines_go_out_at_their_steps_end_asleep_between
           COMMAND ${board_tools}/check-real-time ${here} ${host_pot} $<TARGET_FILE:pot-1ms> 20000
                   --plugin ${counter} --second-us ${POT_TEST_SECOND_US})
  set_tests_properties(firmware.lines_go_out_at_their_steps_end_asleep_between
                       PROPERTIES FIXTURES_REQUIRED host_reference TIMEOUT 300)
  add_test(NAME firmware.the_product_image_prints_its_first_line_a_minute_after_its_start
           COMMAND ${board_tools}/check-first-line ${here} $<TARGET_FILE:pot>)
  set_tests_properties(firmware.the_product_image_prints_its_first_line_a_minute_after_its_start
                       PROPERTIES TIMEOUT 120)
  add_test(NAME firmware.no_heap
           COMMAND ${PROJECT_SOURCE_DIR}/tools/check-no-heap ${CMAKE_NM} $<TARGET_FILE:pot>)
  add_test(NAME firmware.size COMMAND ${board_tools}/size-report ${here} $<TARGET_FILE:pot>)
  add_test(NAME firmware.stack
           COMMAND ${board_tools}/check-stack ${here} $<TARGET_FILE:pot-1ms> 5000)
  set_tests_properties(firmware.stack PROPERTIES TIMEOUT 300)

  set(flipped ${CMAKE_CURRENT_BINARY_DIR}/constant_flipped.elf)
  add_custom_command(OUTPUT ${flipped}
    COMMAND ${board_tools}/flash-image --quiet flip $<TARGET_FILE:pot> kRules ${flipped}
    DEPENDS pot ${board_tools}/flash-image VERBATIM)
  add_custom_target(constant_flipped ALL DEPENDS ${flipped})
  set(constant_flipped ${flipped} PARENT_SCOPE)
endfunction()

# pot_board_fault_test(NAME IMAGE PATTERN [check-fault option...])
#
# A test that IMAGE stops as check-fault checks, with its fault line matching PATTERN.
function(pot_board_fault_test name image pattern)
  add_test(NAME firmware.${name}
           COMMAND ${board_tools}/check-fault ${CMAKE_CURRENT_SOURCE_DIR} ${image} ${pattern}
                   ${ARGN})
endfunction()

# pot_board_shared_faults()
#
# The test images and fault tests that every board has, for the shared protection: a byte of
# flash inverted in the image, a stuck RAM bit, a thermometer stuck low, an unexpected
# interrupt, a main that returns and a pure virtual call; and a control loop that stalls and
# a wait for a step's end that never ends, each with the heater on, which the watchdog or
# else the stall monitor stops. Needs the `platform_stuck_ram_bit` variant and
# pot_board_checks().
function(pot_board_shared_faults)
  pot_board_test_image(pure_virtual_call FAIL_WITH PURE_VIRTUAL_CALL)
  pot_board_test_image(main_returning FAIL_WITH MAIN_RETURNING)
  pot_board_test_image(ram_stuck_bit PLATFORM platform_stuck_ram_bit)
  pot_board_test_image(thermometer_reading_20 BREAK stuckAt20)
  pot_board_test_image(thermometer_reading_150 BREAK stuckAt150)
  pot_board_test_image(thermometer_stuck_after_the_boil BREAK stuckAt63AfterTheBoil)
  pot_board_test_image(thermometer_rising_too_fast BREAK risesTooFast)
  pot_board_test_image(thermometer_rising_slowly BREAK risesSlowly)
  pot_board_test_image(unexpected_interrupt BREAK raisesAnInterrupt)
  pot_board_test_image(control_never_returning BREAK neverReturns)
  pot_board_platform(platform_clock_stopping DEFINES POT_TEST_CLOCK_STOPS)
  pot_board_test_image(clock_stopping PLATFORM platform_clock_stopping)

  # Each timed in emulated ms from the last line that went out, against what is required: a
  # stall, which comes right after that line, in the next step's first reading, stops within
  # the window of 50 ms from the feed before the line; the stopped clock's wait, for a boil
  # step of 60 ms at the test scale, feeds ceil(60 / 40) + 1 times, the last at most two
  # sleeps of 40 ms after the step's start, and stops a window later.
  set(counter --counter ${CMAKE_BINARY_DIR}/instruction_counter.so)
  pot_board_fault_test(a_stalled_control_cycle_trips_the_${board_stall_guard}
                       $<TARGET_FILE:control_never_returning> ${board_stall_fault} --heats-first
                       ${counter} --window 45:51)
  # A step whose flow missed a checkpoint feeds nothing in the next step's wait: the first
  # step's misses one, and the second's line, held, goes out with the report.
  pot_board_platform(platform_checkpoint_skipped DEFINES POT_TEST_CHECKPOINT_SKIPPED)
  pot_board_test_image(checkpoint_skipping PLATFORM platform_checkpoint_skipped)
  pot_board_fault_test(a_step_that_misses_a_checkpoint_trips_the_${board_stall_guard}
                       $<TARGET_FILE:checkpoint_skipping> ${board_stall_fault} --heats-first
                       --lines 2)
  pot_board_fault_test(a_wait_whose_end_never_comes_trips_the_${board_stall_guard}
                       $<TARGET_FILE:clock_stopping> ${board_stall_fault} --heats-first
                       ${counter} --window 60:131)

  pot_board_fault_test(a_flipped_constant_fails_the_flash_check_before_any_line
                       ${constant_flipped} "fault: flash check" --lines 0)
  pot_board_platform(platform_ram_failing_at_the_end DEFINES POT_TEST_RAM_FAILING_AT_THE_END)
  pot_board_test_image(ram_failing_at_the_end PLATFORM platform_ram_failing_at_the_end)
  pot_board_fault_test(a_ram_cell_that_only_the_last_pass_finds_fails_the_ram_check
                       $<TARGET_FILE:ram_failing_at_the_end> "fault: RAM check" --lines 0
                       --inert-stop)
  pot_board_fault_test(a_stuck_ram_bit_fails_the_ram_check
                       $<TARGET_FILE:ram_stuck_bit> "fault: RAM check" --lines 0 --inert-stop)
  # The thermometer's readings against what the heater did: stuck at 20 °C in the boil, its
  # third minute of heat without a rise; stuck at 63 °C once the boil is over, 3.5 minutes
  # into the heat of the boil's hold; 20 °C up at once in the boil's fourth minute; and out
  # of range at the first reading, before any heating. Rising plausibly, a degree a minute, a
  # boil that never ends is stopped by the on-time limit at 1,200 s.
  pot_board_fault_test(a_thermometer_stuck_low_is_implausible
                       $<TARGET_FILE:thermometer_reading_20> "fault: thermometer implausible"
                       --heats-first --lines 4)
  pot_board_fault_test(a_thermometer_stuck_after_the_boil_is_implausible
                       $<TARGET_FILE:thermometer_stuck_after_the_boil>
                       "fault: thermometer implausible" --heats-first --lines 20)
  pot_board_fault_test(a_thermometer_rising_faster_than_the_heater_is_implausible
                       $<TARGET_FILE:thermometer_rising_too_fast>
                       "fault: thermometer implausible" --heats-first --lines 4)
  pot_board_fault_test(a_thermometer_reading_150_is_out_of_range
                       $<TARGET_FILE:thermometer_reading_150> "fault: thermometer out of range"
                       --lines 1)
  pot_board_fault_test(a_boil_that_never_ends_trips_the_heating_limit_at_1200_s
                       $<TARGET_FILE:thermometer_rising_slowly> "fault: heater on too long"
                       --heats-first --lines 20)
  pot_board_fault_test(an_unexpected_interrupt_stops_with_its_number
                       $<TARGET_FILE:unexpected_interrupt>
                       "fault: unexpected interrupt ${core_unexpected_interrupt}" --heats-first)
  # What outlives a reset, reset with RAM kept, by the image itself or, where the core cannot
  # do that, by the emulator's monitor at the image's request: the heater's on-time, on
  # through two resets 8 minutes apart, trips the limit 4 minutes into the third boot; a reset
  # a minute after each boot locks the board out at its fourth boot, before its line.
  set(reset_platform "")
  if(core_reset_platform_defines)
    pot_board_platform(platform_reset_from_outside DEFINES ${core_reset_platform_defines})
    set(reset_platform PLATFORM platform_reset_from_outside)
  endif()
  pot_board_test_image(resetting_every_8_minutes BREAK resetsEveryEightMinutes ${reset_platform})
  pot_board_test_image(resetting_every_minute BREAK resetsEveryMinute ${reset_platform})
  set(every_8 "")
  set(every_minute "")
  if(NOT core_resets_itself)
    set(every_8 --reset-every 8)
    set(every_minute --reset-every 1)
  endif()
  pot_board_test_image(kept_words_flipped BREAK flipsABitOfWhatOutlivesAReset)
  pot_board_fault_test(a_flipped_bit_in_what_outlives_a_reset_is_a_ram_check_fault
                       $<TARGET_FILE:kept_words_flipped> "fault: RAM check" --heats-first)
  pot_board_fault_test(the_on_time_limit_outlives_a_reset
                       $<TARGET_FILE:resetting_every_8_minutes> "fault: heater on too long"
                       --heats-first --lines 20 ${every_8})
  pot_board_fault_test(a_fourth_boot_within_an_hour_is_a_reset_loop
                       $<TARGET_FILE:resetting_every_minute> "fault: reset loop" --heats-first
                       --lines 3 ${every_minute})
  # RAM found full of ones passes the RAM test, whose first pass clears it; a record of the
  # magic word alone is no record.
  pot_board_normal_run_test(ram_full_of_ones_passes_the_ram_check POT_TEST_RAM_FILLED_WITH_ONES)
  pot_board_normal_run_test(a_record_of_the_magic_word_alone_is_no_fault
                            POT_TEST_RECORD_MAGIC_ONLY)
  pot_board_test_image(protection_setting_changed BREAK changesAProtectionSetting)
  pot_board_fault_test(a_changed_protection_setting_stops_at_the_next_step
                       $<TARGET_FILE:protection_setting_changed> "fault: configuration changed"
                       --heats-first)
  pot_board_test_image(fault_without_a_name BREAK stopsWithAFaultWithoutAName)
  pot_board_fault_test(a_fault_without_a_name_is_reported_by_its_number
                       $<TARGET_FILE:fault_without_a_name> "fault: 4294967295" --heats-first)
  pot_board_fault_test(a_main_that_returns_stops $<TARGET_FILE:main_returning>
                       "fault: main returned" --lines 0)
  pot_board_fault_test(a_pure_virtual_call_stops $<TARGET_FILE:pure_virtual_call>
                       "fault: pure virtual call" --lines 0)
endfunction()

# pot_board_normal_run_test(NAME DEFINITION)
#
# An image NAME on a variant of the platform built with DEFINITION, which must run as the host
# program does: its first 100 UART lines equal the host's. Needs pot_board_checks().
function(pot_board_normal_run_test name definition)
  pot_board_platform(platform_${name} DEFINES ${definition})
  pot_board_test_image(${name} PLATFORM platform_${name})
  add_test(NAME firmware.${name}
           COMMAND ${board_tools}/check-trace ${CMAKE_CURRENT_SOURCE_DIR} ${host_pot}
                   $<TARGET_FILE:${name}> 100)
  set_tests_properties(firmware.${name} PROPERTIES FIXTURES_REQUIRED host_reference)
endfunction()

# pot_board_trapping_guard_tests(PATTERN)
#
# For a core whose memory protection closes the guard below the program's stack: a stack that
# overflows stops, with its fault line matching PATTERN, before anything is written into the
# guard, and the handlers' stack, from which the stop path reports, holds.
function(pot_board_trapping_guard_tests pattern)
  pot_board_test_image(stack_overflowing BREAK overflowsTheStack)
  pot_board_fault_test(a_stack_overflow_is_caught_by_the_guard
                       $<TARGET_FILE:stack_overflowing> ${pattern} --heats-first --guard-intact
                       --address-in-guard)
  add_test(NAME firmware.handler_stack_after_a_stack_overflow
           COMMAND ${board_tools}/check-stack ${CMAKE_CURRENT_SOURCE_DIR}
                   $<TARGET_FILE:stack_overflowing> fault)
endfunction()

# pot_board_running_flash_check_test(IMAGE)
#
# The check of flash while the firmware runs: IMAGE's flash differs from the build once the
# boil has begun, however the board lets that happen, and it stops within two passes of the
# check, a pass being 32 lines a KiB of flash.
function(pot_board_running_flash_check_test name image)
  pot_board_fault_test(${name} ${image} "fault: flash check" --heats-first --within 1000)
endfunction()

# pot_board_silent_uart_test([PLATFORM platform])
#
# Heating goes on, step by step, and each step ends at its time, when nobody takes the trace:
# with the UART's transmitter turned off by the board's test parts, or, where the emulator's
# UART takes whatever it is given, on a variant of the platform whose UART reports itself
# full. Needs pot_board_checks().
function(pot_board_silent_uart_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PLATFORM" "")
  if(arg_PLATFORM)
    pot_board_test_image(uart_off PLATFORM ${arg_PLATFORM})
  else()
    pot_board_test_image(uart_off BREAK uartOff)
  endif()
  add_test(NAME firmware.heating_goes_on_when_the_uart_takes_nothing
           COMMAND ${board_tools}/check-heater ${CMAKE_CURRENT_SOURCE_DIR} ${host_pot}
                   $<TARGET_FILE:uart_off> 200 --silent)
  add_test(NAME firmware.the_clock_goes_on_when_the_uart_takes_nothing
           COMMAND ${board_tools}/check-real-time ${CMAKE_CURRENT_SOURCE_DIR} ${host_pot}
                   $<TARGET_FILE:uart_off> 200 --plugin ${CMAKE_BINARY_DIR}/instruction_counter.so
                   --second-us ${POT_TEST_SECOND_US} --silent)
  set_tests_properties(firmware.heating_goes_on_when_the_uart_takes_nothing
                       firmware.the_clock_goes_on_when_the_uart_takes_nothing
                       PROPERTIES FIXTURES_REQUIRED host_reference)
endfunction()

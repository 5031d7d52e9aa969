# What every board's CMakeLists.txt shares. A board sets, before it calls these, the folder's
# `board_linker_script`, `board_platform_sources` and `board_test_header` (its test_parts.h).

set(board_tools ${PROJECT_SOURCE_DIR}/tools/board)

# What the shared firmware's library, or a variant's, is built with: start-up and memcpy and
# memset freestanding, so that their copy and clear loops do not become calls of memcpy and
# memset.
function(pot_firmware_options target)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/firmware/start.cpp
                              ${PROJECT_SOURCE_DIR}/firmware/memory.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -ffreestanding)
  target_link_libraries(${target} PUBLIC sim)
endfunction()

# pot_board_platform(NAME [DEFINES definition...])
#
# The platform, or a variant of it for a test image: the board's sources with the shared
# protection, both built with the variant's definitions. An object library, so that its
# definitions are linked whatever the order of the libraries. Start-up calls main by another
# name for its symbol, and the compiler calls memcpy and memset for copies of its own, where
# link-time optimisation sees none of these calls.
function(pot_board_platform name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEFINES")
  set(protection firmware)
  if(arg_DEFINES)
    set(protection ${name}_firmware)
    get_target_property(sources firmware SOURCES)
    list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/firmware/)
    add_library(${protection} OBJECT ${sources})
    pot_firmware_options(${protection})
    target_compile_definitions(${protection} PRIVATE ${arg_DEFINES})
  endif()
  add_library(${name} OBJECT ${board_platform_sources})
  target_link_libraries(${name} PUBLIC sim ${protection})
  target_sources(${name} INTERFACE $<TARGET_OBJECTS:${protection}>)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINES})
  target_link_options(${name} INTERFACE -T${board_linker_script}
                      -L${PROJECT_SOURCE_DIR}/firmware -Wl,--undefined=main
                      -Wl,--undefined=memcpy -Wl,--undefined=memset)
endfunction()

# pot_board_image(TARGET)
#
# Makes TARGET a firmware image: the memory layout and a map with cross references. The
# toolchain's link rule finishes each image (the flash CRC, .bin and .hex).
function(pot_board_image target)
  set_target_properties(${target} PROPERTIES SUFFIX .elf LINK_DEPENDS
                        "${board_linker_script};${PROJECT_SOURCE_DIR}/firmware/sections.ld")
  target_link_options(${target} PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:${target}>/${target}.map
                      -Wl,--cref)
endfunction()

# pot_board_test_image(NAME [FAIL_WITH what] [BREAK what] [PLATFORM platform])
#
# An image that fails on purpose. FAIL_WITH: built from firmware/fault_test.cpp, a main of
# its own. BREAK: the program with one part replaced by firmware/broken_parts.cpp, with the
# board's test header. PLATFORM: on a variant of the platform. A broken part comes on top of
# the program, so a test image may take 32 KiB of flash.
function(pot_board_test_image name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FAIL_WITH;BREAK;PLATFORM" "")
  if(arg_FAIL_WITH)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/firmware/fault_test.cpp)
    target_compile_definitions(${name} PRIVATE POT_FAIL_WITH_${arg_FAIL_WITH})
  else()
    add_executable(${name} ${PROJECT_SOURCE_DIR}/app/main.cpp)
    if(arg_BREAK)
      target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/firmware/broken_parts.cpp)
      target_compile_definitions(${name} PRIVATE POT_BREAK_${arg_BREAK}
                                 POT_BOARD_TEST_HEADER="${board_test_header}")
    endif()
    target_link_libraries(${name} PRIVATE app)
  endif()
  if(NOT arg_PLATFORM)
    set(arg_PLATFORM platform)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_PLATFORM})
  target_link_options(${name} PRIVATE -Wl,--defsym=testImageFlashSize=32768)
  pot_board_image(${name})
endfunction()

# pot_board_checks()
#
# The checks of the product image that every board runs: the first 20,000 UART lines equal
# the host program's (a host build of its own, with tests off), the heater output follows the
# heater in each of those steps, no heap, the sizes, the stacks; and an image with one byte
# of its constants inverted after the build, for the flash check. Sets `host_pot` and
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
           COMMAND ${board_tools}/check-trace ${here} ${host_pot} $<TARGET_FILE:pot> 20000)
  add_test(NAME firmware.heater_output_follows_the_heater
           COMMAND ${board_tools}/check-heater ${here} ${host_pot} $<TARGET_FILE:pot> 20000)
  set_tests_properties(firmware.trace_on_uart firmware.heater_output_follows_the_heater
                       PROPERTIES FIXTURES_REQUIRED host_reference TIMEOUT 300)
  add_test(NAME firmware.no_heap
           COMMAND ${PROJECT_SOURCE_DIR}/tools/check-no-heap ${CMAKE_NM} $<TARGET_FILE:pot>)
  add_test(NAME firmware.size COMMAND ${board_tools}/size-report ${here} $<TARGET_FILE:pot>)
  add_test(NAME firmware.stack
           COMMAND ${board_tools}/check-stack ${here} $<TARGET_FILE:pot> 5000)
  set_tests_properties(firmware.stack PROPERTIES TIMEOUT 300)

  set(flipped ${CMAKE_CURRENT_BINARY_DIR}/constant_flipped.elf)
  add_custom_command(OUTPUT ${flipped}
    COMMAND ${board_tools}/flash-image flip $<TARGET_FILE:pot> kRules ${flipped}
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
# interrupt (number 7), a main that returns and a pure virtual call. Needs the
# `platform_stuck_ram_bit` variant and pot_board_checks().
function(pot_board_shared_faults)
  pot_board_test_image(pure_virtual_call FAIL_WITH PURE_VIRTUAL_CALL)
  pot_board_test_image(main_returning FAIL_WITH MAIN_RETURNING)
  pot_board_test_image(ram_stuck_bit PLATFORM platform_stuck_ram_bit)
  pot_board_test_image(thermometer_reading_20 BREAK READS_20)
  pot_board_test_image(unexpected_interrupt BREAK UNEXPECTED_INTERRUPT)

  pot_board_fault_test(a_flipped_constant_fails_the_flash_check_before_any_line
                       ${constant_flipped} "fault: flash check" --lines 0)
  pot_board_fault_test(a_stuck_ram_bit_fails_the_ram_check
                       $<TARGET_FILE:ram_stuck_bit> "fault: RAM check" --lines 0)
  pot_board_fault_test(a_thermometer_stuck_low_trips_the_heating_limit_at_1200_s
                       $<TARGET_FILE:thermometer_reading_20> "fault: heater on too long"
                       --heats-first --lines 20)
  pot_board_fault_test(an_unexpected_interrupt_stops_with_its_number
                       $<TARGET_FILE:unexpected_interrupt> "fault: unexpected interrupt 7"
                       --heats-first)
  pot_board_fault_test(a_main_that_returns_stops $<TARGET_FILE:main_returning>
                       "fault: main returned" --lines 0)
  pot_board_fault_test(a_pure_virtual_call_stops $<TARGET_FILE:pure_virtual_call>
                       "fault: pure virtual call" --lines 0)
endfunction()

# pot_board_cortex_m_faults()
#
# What every Cortex-M board adds to the shared faults: a byte of flash written while running,
# through the board's test header, and a pended NMI.
function(pot_board_cortex_m_faults)
  pot_board_test_image(flash_written BREAK FLASH_WRITE)
  pot_board_test_image(pended_nmi BREAK PENDED_NMI)
  pot_board_fault_test(flash_written_while_running_fails_the_flash_check
                       $<TARGET_FILE:flash_written> "fault: flash check" --heats-first
                       --within 1000)
  pot_board_fault_test(a_pended_nmi_stops $<TARGET_FILE:pended_nmi> "fault: NMI" --heats-first)
endfunction()

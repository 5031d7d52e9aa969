# How a board's tests are declared: each with one pot_board_test() call, which names the test
# once and says what it runs, on what image, and what it expects. The lists of tests sit
# beside what they test: firmware/checks.cmake (the product image and pot-fast, run as they
# are), firmware/fault_tests.cmake (the shared firmware's protection),
# firmware/<family>/fault_tests.cmake (the core's) and each board's CMakeLists.txt (its own).
#
# What a test needs, it reads from one set of global properties: the board's, POT_BOARD_*,
# which pot_board() sets (its sources, linker script and test parts, what detects a stall:
# POT_BOARD_STALL_DETECTOR, `watchdog` or `stall_monitor`); its core's, POT_CORE_*, from the
# core's entry in firmware/cores.json, below; and what the checks share, POT_HOST_POT and
# POT_INSTRUCTION_COUNTER (firmware/checks.cmake).

set(board_tools ${PROJECT_SOURCE_DIR}/tools/board)

# The core's facts for its tests, from its entry in firmware/cores.json: whether it can reset
# its board itself, or waits for the emulator's monitor to.
file(READ ${PROJECT_SOURCE_DIR}/firmware/cores.json cores_json)
string(JSON core_resets_itself GET "${cores_json}" ${POT_CORE} tests resets_itself)
set_property(GLOBAL PROPERTY POT_CORE_RESETS_ITSELF ${core_resets_itself})

# pot_board_test(NAME
#                what to run:     [BREAK function] [HOOK hook...] [FAIL_WITH function]
#                                 | IMAGE target | IMAGE_OF test | FILE path
#                                 [FLIP symbol | SET symbol value] [RESETS_EVERY minutes]
#                what to expect:  FAULT pattern [WINDOW from:to] | TRACE lines | HEATER lines
#                                 | REAL_TIME lines | STACK lines-or-fault
#                                 | STARVES_THE_WATCHDOG | FIRST_LINE | SIZE
#                                 [option...] [TIMEOUT seconds] [REQUIRES fixture...])
#
# The test firmware.NAME, on the image that it names:
#   BREAK: the program with the thermometer of firmware/test_images/broken_parts.cpp, which
#     reads through its function `function`, and the test parts of the core and the board;
#   HOOK: with those hooks of firmware/test_hooks.h; either or both;
#   FAIL_WITH: a main of its own, the function `function` of
#     firmware/test_images/ways_to_fail.cpp, which it returns;
#   a name that the file does not define does not compile, and the build names it. Each is a
#   test image, built as NAME (NAME.elf in the board's folder of the build), at the test
#   scale. A broken part comes on top of the program, so a test image may take 32 KiB.
#   IMAGE: the image of a target that the build has (pot, pot-fast); IMAGE_OF: the image of
#     an earlier test; FILE: an image that another build makes.
#   FLIP: a copy of that image, or else of the product image, with the first byte of the
#     constant `symbol` inverted after the build; SET: a copy with the word `symbol` set to
#     `value`. Each copy is NAME.elf.
#   RESETS_EVERY: the image asks for a reset after `minutes` of each boot, or of each boot in
#     turn ("1,1,58,1", the last again): a core that can reset its board does it itself; else
#     the emulator's monitor does (check-fault --reset-every).
# What it expects, each checked by the board script of that name in tools/board/, with the
# options that follow, from outside the firmware:
#   FAULT: check-fault, the fault line matches `pattern`; WINDOW: the fault comes from-to ms
#     of emulated time after the last line, timed by the instruction counter;
#   TRACE, HEATER, REAL_TIME: check-trace, check-heater, check-real-time, the first `lines`
#     lines against the host program's (firmware.the_host_reference_builds);
#   STACK: check-stack, after `lines` lines or after the image's fault;
#   STARVES_THE_WATCHDOG: check-watchdog, for a stall that nothing under QEMU can
#     stop: the part's own watchdog, which QEMU does not model, is started, fed in each step,
#     then fed no more for longer than its time-out;
#   FIRST_LINE: check-first-line, the first line in real time; SIZE: size-report.
# In NAME and `pattern`, @stall_detector@ is the board's (watchdog or stall_monitor), and
# @stall_fault@ the line that it stops a stall with.
function(pot_board_test name)
  set(image_keywords BREAK FAIL_WITH IMAGE IMAGE_OF FILE FLIP RESETS_EVERY)
  set(check_keywords FAULT WINDOW TRACE HEATER REAL_TIME STACK TIMEOUT)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STARVES_THE_WATCHDOG;FIRST_LINE;SIZE"
                        "${image_keywords};${check_keywords}"
                        "HOOK;SET;REQUIRES")
  get_property(stall_detector GLOBAL PROPERTY POT_BOARD_STALL_DETECTOR)
  set(stall_fault "fault: stall")
  if(stall_detector STREQUAL watchdog)
    set(stall_fault "fault: watchdog")
  endif()
  string(CONFIGURE "${name}" name @ONLY)
  string(CONFIGURE "${arg_FAULT}" arg_FAULT @ONLY)
  set(board ${CMAKE_CURRENT_SOURCE_DIR})
  set(options ${arg_UNPARSED_ARGUMENTS})

  # The image.
  if(arg_RESETS_EVERY)
    get_property(resets_itself GLOBAL PROPERTY POT_CORE_RESETS_ITSELF)
    if(NOT resets_itself)
      list(APPEND options --reset-every ${arg_RESETS_EVERY})
    endif()
  endif()
  set(image_target ${name})
  if(arg_FLIP OR arg_SET)
    set(image_target ${name}_unchanged)
  endif()
  if(arg_BREAK OR arg_HOOK OR arg_FAIL_WITH)
    pot_board_test_image(${image_target} "${arg_BREAK}" "${arg_HOOK}" "${arg_FAIL_WITH}")
    set(image $<TARGET_FILE:${image_target}>)
  elseif(arg_IMAGE)
    get_target_property(image ${arg_IMAGE} POT_IMAGE)
    set(image_target ${arg_IMAGE})
  elseif(arg_IMAGE_OF)
    get_target_property(image ${arg_IMAGE_OF} POT_IMAGE)
    set(image_target ${arg_IMAGE_OF})
  elseif(arg_FILE)
    set(image ${arg_FILE})
  elseif(arg_FLIP)
    get_target_property(image pot POT_IMAGE)
    set(image_target pot)
  else()
    message(FATAL_ERROR "pot_board_test(${name}) names no image")
  endif()
  if(arg_FLIP OR arg_SET)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name}.elf)
    if(arg_FLIP)
      set(change flip ${image} ${arg_FLIP})
    else()
      set(change set ${image} ${arg_SET})
    endif()
    add_custom_command(OUTPUT ${copy}
      COMMAND ${board_tools}/flash-image --quiet ${change} ${copy}
      DEPENDS ${image_target} ${board_tools}/flash-image VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${copy})
    set_target_properties(${name} PROPERTIES POT_IMAGE ${copy})
    set(image ${copy})
  endif()

  # The check.
  get_property(host GLOBAL PROPERTY POT_HOST_POT)
  get_property(counter GLOBAL PROPERTY POT_INSTRUCTION_COUNTER)
  set(fixtures ${arg_REQUIRES})
  if(NOT "${arg_FAULT}" STREQUAL "")
    set(command check-fault ${board} ${image} ${arg_FAULT})
    if(arg_WINDOW)
      list(APPEND options --counter ${counter} --window ${arg_WINDOW})
    endif()
  elseif(arg_TRACE OR arg_HEATER OR arg_REAL_TIME)
    set(lines ${arg_TRACE} ${arg_HEATER} ${arg_REAL_TIME})
    if(arg_TRACE)
      set(command check-trace)
    elseif(arg_HEATER)
      set(command check-heater)
    else()
      set(command check-real-time)
      list(APPEND options --plugin ${counter} --second-us ${POT_FAST_SECOND_US})
    endif()
    list(APPEND command ${board} ${host} ${image} ${lines})
    list(APPEND fixtures host_reference)
  elseif(arg_STACK)
    set(command check-stack ${board} ${image} ${arg_STACK})
  elseif(arg_STARVES_THE_WATCHDOG)
    set(command check-watchdog ${board} ${image} --counter ${counter})
  elseif(arg_FIRST_LINE)
    set(command check-first-line ${board} ${image})
  elseif(arg_SIZE)
    set(command size-report ${board} ${image})
  else()
    message(FATAL_ERROR "pot_board_test(${name}) expects nothing")
  endif()
  list(POP_FRONT command script)
  add_test(NAME firmware.${name} COMMAND ${board_tools}/${script} ${command} ${options})
  if(fixtures)
    set_tests_properties(firmware.${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
  endif()
  if(arg_TIMEOUT)
    set_tests_properties(firmware.${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
endfunction()

# pot_board_test_image(NAME break hooks fail_with)
#
# The test image NAME, for pot_board_test(): the program with the thermometer that reads
# through `break`, or a main of its own that returns `fail_with`, on the platform of a test
# image with the list `hooks`, each where it is not empty.
function(pot_board_test_image name break hooks fail_with)
  set(platform platform_test)
  if(hooks)
    list(JOIN hooks _ joined)
    set(platform platform_test_${joined})
  endif()
  if(NOT TARGET ${platform})
    pot_board_platform(${platform} TEST_IMAGE HOOKS ${hooks})
  endif()
  set(images ${PROJECT_SOURCE_DIR}/firmware/test_images)
  if(fail_with)
    add_executable(${name} ${images}/ways_to_fail.cpp)
    target_compile_definitions(${name} PRIVATE POT_FAIL_WITH=${fail_with})
  else()
    add_executable(${name} ${PROJECT_SOURCE_DIR}/app/main.cpp)
    if(break)
      get_property(test_parts GLOBAL PROPERTY POT_BOARD_TEST_PARTS)
      target_sources(${name} PRIVATE ${images}/broken_parts.cpp ${test_parts})
      target_compile_definitions(${name} PRIVATE POT_BREAK=${break})
    endif()
    target_link_libraries(${name} PRIVATE app)
  endif()
  target_link_libraries(${name} PRIVATE ${platform})
  target_link_options(${name} PRIVATE -Wl,--defsym=testImageFlashSize=32768)
  pot_board_image(${name})
endfunction()

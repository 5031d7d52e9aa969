# pot_module(NAME SOURCES file... [DEPENDS module...] [TESTS file...] [FRESH_START_TESTS file...]
#            [TEST_TIMEOUT seconds] [RUNS_PROGRAM])
#
# Declares one of the system's modules: the folder's library, what it builds on, and its test
# program, NAME_test. FRESH_START_TESTS go into a program of their own, NAME_fresh_start_test,
# for what a new process holds before any test sets it. RUNS_PROGRAM and TEST_TIMEOUT are
# passed on to pot_test(). Records the module, so that the checks that walk every module (no
# heap) read this one list.
function(pot_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RUNS_PROGRAM" "TEST_TIMEOUT"
                        "SOURCES;DEPENDS;TESTS;FRESH_START_TESTS")
  add_library(${name} ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY POT_MODULES ${name})
  set(options)
  if(arg_RUNS_PROGRAM)
    list(APPEND options RUNS_PROGRAM)
  endif()
  if(arg_TEST_TIMEOUT)
    list(APPEND options TIMEOUT ${arg_TEST_TIMEOUT})
  endif()
  if(arg_TESTS)
    pot_test(${name}_test SOURCES ${arg_TESTS} LINKS ${name} ${options})
  endif()
  if(arg_FRESH_START_TESTS)
    pot_test(${name}_fresh_start_test SOURCES ${arg_FRESH_START_TESTS} LINKS ${name})
  endif()
endfunction()

# pot_test(NAME SOURCES file... [LINKS library...] [TIMEOUT seconds] [RUNS_PROGRAM])
#
# One GoogleTest program with the test helpers, each of its tests run by CTest, where the C++
# tests are on. RUNS_PROGRAM: the tests start the built program, whose path they read from
# POT_PATH; it is built before them.
function(pot_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RUNS_PROGRAM" "TIMEOUT" "SOURCES;LINKS")
  if(NOT POT_CXX_TESTS)
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINKS} testing GTest::gtest_main)
  if(arg_RUNS_PROGRAM)
    target_compile_definitions(${name} PRIVATE POT_PATH="$<TARGET_FILE:pot>")
    add_dependencies(${name} pot)
  endif()
  if(arg_TIMEOUT)
    gtest_discover_tests(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  else()
    gtest_discover_tests(${name})
  endif()
endfunction()

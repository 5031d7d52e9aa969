# pot_module(NAME SOURCES file... [DEPENDS module...] [TESTS file...] [TEST_TIMEOUT seconds]
#            [FRESH_START_TESTS file...])
#
# Declares one of the system's modules: the folder's library, what it builds on, and its test
# program, run by CTest where the C++ tests are on. FRESH_START_TESTS go into a program of
# their own, NAME_fresh_start_test, for what a new process holds before any test sets it.
# Records the module, so that the checks that walk every module (no heap) read this one list.
function(pot_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_TIMEOUT" "SOURCES;DEPENDS;TESTS;FRESH_START_TESTS")
  add_library(${name} ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY POT_MODULES ${name})
  if(POT_CXX_TESTS AND arg_TESTS)
    add_executable(${name}_test ${arg_TESTS})
    target_link_libraries(${name}_test PRIVATE ${name} testing GTest::gtest_main)
    if(arg_TEST_TIMEOUT)
      gtest_discover_tests(${name}_test PROPERTIES TIMEOUT ${arg_TEST_TIMEOUT})
    else()
      gtest_discover_tests(${name}_test)
    endif()
  endif()
  if(POT_CXX_TESTS AND arg_FRESH_START_TESTS)
    add_executable(${name}_fresh_start_test ${arg_FRESH_START_TESTS})
    target_link_libraries(${name}_fresh_start_test PRIVATE ${name} testing GTest::gtest_main)
    gtest_discover_tests(${name}_fresh_start_test)
  endif()
endfunction()

# Every folder of the build that holds C++ sources, relative to the source tree, one a line,
# into FILE: what the static analysis walks.
function(pot_write_source_folders file)
  set(folders)
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    if(NOT dir STREQUAL PROJECT_SOURCE_DIR)
      file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
      list(APPEND folders ${folder})
    endif()
  endwhile()
  list(JOIN folders "\n" content)
  file(WRITE ${file} "${content}\n")
endfunction()

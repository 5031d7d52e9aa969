# The checks that every board runs on its two images as they are, for pot_board(): the first
# 20,000 UART lines of pot-fast equal the host program's, its heater output follows the
# heater in each of those steps, and each goes out at its step's end with the core asleep
# between; its stacks; the product image's first line a minute after its start, its sizes
# and no heap. Also what the tests of every image share: the host program that they compare
# with, a host build of its own with tests off, and the instruction counter, a TCG plugin
# for QEMU built for the host, through which the tests time from outside the firmware.

set(reference ${CMAKE_BINARY_DIR}/host-reference)
set_property(GLOBAL PROPERTY POT_HOST_POT ${reference}/app/pot)
add_test(NAME firmware.the_host_reference_builds
         COMMAND sh -c "env -u CC -u CXX ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${reference} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null && ${CMAKE_COMMAND} --build ${reference} --target pot -j 4 >/dev/null")
set_tests_properties(firmware.the_host_reference_builds PROPERTIES
                     FIXTURES_SETUP host_reference TIMEOUT 600)

find_program(host_cc NAMES cc gcc REQUIRED)
set(counter ${CMAKE_BINARY_DIR}/instruction_counter.so)
set_property(GLOBAL PROPERTY POT_INSTRUCTION_COUNTER ${counter})
add_custom_command(OUTPUT ${counter}
  COMMAND ${host_cc} -shared -fPIC -O2 -Wall -Wextra -Werror -o ${counter}
          ${board_tools}/instruction_counter.c
  DEPENDS ${board_tools}/instruction_counter.c VERBATIM)
add_custom_target(instruction_counter ALL DEPENDS ${counter})

pot_board_test(the_uart_trace_is_the_host_programs IMAGE pot-fast TRACE 20000 TIMEOUT 300)
pot_board_test(heater_output_follows_the_heater IMAGE pot-fast HEATER 20000 TIMEOUT 300)
pot_board_test(lines_go_out_at_their_steps_end_asleep_between IMAGE pot-fast REAL_TIME 20000
               TIMEOUT 300)
pot_board_test(the_stacks_stay_within_three_quarters IMAGE pot-fast STACK 5000 TIMEOUT 300)
pot_board_test(the_product_image_prints_its_first_line_a_minute_after_its_start IMAGE pot
               FIRST_LINE TIMEOUT 120)
pot_board_test(the_product_image_fits_its_budget IMAGE pot SIZE)
add_test(NAME firmware.the_product_image_links_no_heap
         COMMAND ${PROJECT_SOURCE_DIR}/tools/check-no-heap ${CMAKE_NM} $<TARGET_FILE:pot>)

# The fault tests of every Cortex-M core, for pot_board(), each declared by one
# pot_board_test() call (cmake/pot_board_tests.cmake), then those of the core's architecture
# (fault_tests_armv7m.cmake, fault_tests_armv6m.cmake). The broken parts fail in the
# thermometer's reading, into which the optimiser inlines them: the reported PC lies there.

# An NMI, and the system exceptions that the program never raises.
pot_board_test(a_pended_nmi_stops BREAK pendsAnNmi FAULT "fault: NMI" --heats-first)
pot_board_test(a_pended_pendsv_is_an_unexpected_exception BREAK pendsPendSv
               FAULT "fault: unexpected exception" --heats-first)
pot_board_test(a_supervisor_call_is_an_unexpected_exception BREAK callsTheSupervisor
               FAULT "fault: unexpected exception" --heats-first)

# An interrupt that nothing expects: 7, which the test parts raise, then every one of the
# board's 32, each raised by a copy of that image with the number set after the build; the
# stall monitor's, where it is one, stops as a stall.
pot_board_test(an_unexpected_interrupt_stops_with_its_number BREAK raisesAnInterrupt
               FAULT "fault: unexpected interrupt 7" --heats-first)
get_property(stall_interrupt GLOBAL PROPERTY POT_BOARD_STALL_MONITOR_INTERRUPT)
foreach(number RANGE 31)
  set(expected "fault: unexpected interrupt ${number}")
  if(number STREQUAL stall_interrupt)
    set(expected "fault: stall")
  endif()
  pot_board_test(interrupt_${number}_stops_with_its_number
                 IMAGE_OF an_unexpected_interrupt_stops_with_its_number SET testInterrupt ${number}
                 FAULT ${expected} --heats-first)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/fault_tests_${POT_CORE_ARCHITECTURE}.cmake)

# The fault tests of ARMv6-M, for firmware/cortex_m/fault_tests.cmake: no fault status
# registers, no MPU, no division trap.
pot_board_test(an_undefined_instruction_is_a_hard_fault BREAK undefinedInstruction
               FAULT "fault: HardFault pc=[0-9a-f]{8}" --heats-first
               --pc-in _ZNK3pot11Thermometer4readEv)
pot_board_test(a_division_by_zero_stops BREAK dividesByZero FAULT "fault: division by zero"
               --heats-first)
pot_board_test(an_unsigned_division_by_zero_stops BREAK dividesUnsignedByZero
               FAULT "fault: division by zero" --heats-first)
# The painted guard is compared whole: a stack that reached its top word, and a write into
# its lowest.
pot_board_test(a_stack_that_reaches_the_guard_is_caught_at_the_next_step BREAK reachesTheGuard
               FAULT "fault: stack overflow" --heats-first)
pot_board_test(a_write_into_the_guards_lowest_word_is_caught_at_the_next_step
               BREAK writesTheGuardsLowestWord FAULT "fault: stack overflow" --heats-first)

# A fault whose stack pointers are lost: the entry has the heater off before it pushes
# anything, and reports from the handlers' stack. The program, privileged, runs on the
# process stack, which keeps the fault's frame: the test part that loses the main stack's
# pointer is the faulting function. With the process stack's pointer lost too, the frame was
# never pushed: the report has no PC.
pot_board_test(a_fault_with_the_main_stack_pointer_lost_stops BREAK losesTheMainStackPointer
               FAULT "fault: HardFault pc=[0-9a-f]{8}" --heats-first
               --pc-in _ZN10test_parts12_GLOBAL__N_123loseTheMainStackPointerEv)
pot_board_test(a_fault_with_both_stack_pointers_lost_stops BREAK losesBothStackPointers
               FAULT "fault: HardFault" --heats-first)

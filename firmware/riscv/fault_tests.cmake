# The fault tests of a RISC-V core, for pot_board(), each declared by one pot_board_test()
# call (cmake/pot_board_tests.cmake). RISC-V has no trap for a division by zero. The broken
# parts fail in the thermometer's reading, into which the optimiser inlines them: the
# reported PC lies there.
set(illegal "fault: illegal instruction pc=[0-9a-f]{8}")
pot_board_test(an_illegal_instruction_stops_with_its_address BREAK undefinedInstruction
               FAULT "${illegal}" --heats-first --pc-in _ZNK3pot11Thermometer4readEv)
# The stack pointer lost, then a trap: its entry has the heater off and its own stack before
# it needs any.
pot_board_test(a_trap_with_the_stack_pointer_lost_stops BREAK losesBothStackPointers
               FAULT "${illegal}" --heats-first)
# The machine software interrupt, 3, which the board's test parts raise.
pot_board_test(an_unexpected_interrupt_stops_with_its_number BREAK raisesAnInterrupt
               FAULT "fault: unexpected interrupt 3" --heats-first)

# The program in user mode, under the PMP: it cannot reach the supervision's RAM, what
# outlives a reset and the supervision's data, nor write a CSR of the machine's, the trap
# vector or mstatus, whose MIE would mask the stall monitor.
set(store "fault: store access fault address=[0-9a-f]{8} pc=[0-9a-f]{8}")
pot_board_test(the_program_cannot_write_what_outlives_a_reset BREAK writesWhatOutlivesAReset
               FAULT "${store}" --heats-first --address-at ramCheckEnd)
pot_board_test(the_program_cannot_write_the_supervisions_data BREAK writesTheSupervisionsData
               FAULT "${store}" --heats-first --address-at supervisionDataStart)
pot_board_test(the_program_cannot_move_the_trap_vector BREAK writesTheTrapVector
               FAULT "${illegal}" --heats-first)
pot_board_test(the_program_cannot_mask_the_stall_monitor BREAK masksTheInterruptsAndStalls
               FAULT "${illegal}" --heats-first)

# The PMP's guard below the program's stack: an overflow stops before anything is written
# into the guard, and the handlers' stack, from which the stop path reports, holds.
pot_board_test(a_stack_overflow_is_caught_by_the_guard BREAK overflowsTheStack
               FAULT "fault: stack overflow address=[0-9a-f]{8} pc=[0-9a-f]{8}"
               --heats-first --guard-intact --address-in-guard)
pot_board_test(the_handlers_stack_holds_after_a_stack_overflow
               IMAGE_OF a_stack_overflow_is_caught_by_the_guard STACK fault)

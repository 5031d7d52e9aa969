# The fault tests of ARMv7-M, for firmware/cortex_m/fault_tests.cmake: each fault named by its
# status registers (CFSR's UNDEFINSTR, DIVBYZERO, DACCVIOL with MMARVALID, IACCVIOL, and a
# precise BusFault with its address); a stack overflow by MSTKERR or an address in the guard;
# the system control space out of the unprivileged program's reach.
set(undefined "fault: UsageFault cfsr=00010000 hfsr=00000000")
pot_board_test(an_undefined_instruction_is_a_usage_fault BREAK undefinedInstruction
               FAULT "${undefined} pc=[0-9a-f]{8}" --heats-first
               --pc-in _ZNK3pot11Thermometer4readEv)
pot_board_test(a_division_by_zero_is_a_usage_fault BREAK dividesByZero
               FAULT "fault: UsageFault cfsr=02000000 hfsr=00000000 pc=[0-9a-f]{8}"
               --heats-first --pc-in _ZNK3pot11Thermometer4readEv)
set(access "fault: MemManage cfsr=00000082 hfsr=00000000 mmfar=[0-9a-f]{8}")
pot_board_test(a_write_to_a_constant_is_a_memmanage_fault BREAK writesAConstant
               FAULT "${access} pc=[0-9a-f]{8}" --heats-first --pc-in _ZNK3pot11Thermometer4readEv)
pot_board_test(an_unsigned_division_by_zero_is_a_usage_fault BREAK dividesUnsignedByZero
               FAULT "fault: UsageFault cfsr=02000000 hfsr=00000000 pc=[0-9a-f]{8}"
               --heats-first --pc-in _ZNK3pot11Thermometer4readEv)
pot_board_test(a_jump_into_ram_is_a_memmanage_fault BREAK jumpsIntoRam
               FAULT "fault: MemManage cfsr=00000001 hfsr=00000000 pc=[0-9a-f]{8}" --heats-first)
pot_board_test(a_jump_into_ram_with_privilege_is_a_memmanage_fault BREAK jumpsIntoRamWithPrivilege
               FAULT "fault: MemManage cfsr=00000001 hfsr=00000000 pc=[0-9a-f]{8}" --heats-first)
# With the UsageFault's handler disabled, an undefined instruction escalates: HFSR's FORCED.
pot_board_test(an_escalated_fault_is_a_hard_fault_with_its_status BREAK escalatesToAHardFault
               FAULT "fault: HardFault cfsr=00010000 hfsr=40000000 pc=[0-9a-f]{8}" --heats-first)
pot_board_test(the_program_cannot_switch_the_mpu_off BREAK writesTheMpuControl
               FAULT "fault: BusFault cfsr=00008200 hfsr=00000000 bfar=e000ed94 pc=[0-9a-f]{8}"
               --heats-first --pc-in _ZNK3pot11Thermometer4readEv)
pot_board_test(the_program_cannot_move_the_vector_table BREAK writesTheVectorTableOffset
               FAULT "fault: BusFault cfsr=00008200 hfsr=00000000 bfar=e000ed08 pc=[0-9a-f]{8}"
               --heats-first --pc-in _ZNK3pot11Thermometer4readEv)
# Nor can it mask the interrupts: its mask does nothing, and the watchdog's NMI stops the
# stall that follows. Privileged code can mask them, but not the NMI.
pot_board_test(a_stall_after_masking_the_interrupts_trips_the_watchdog
               BREAK masksTheInterruptsAndStalls FAULT "fault: watchdog" --heats-first)
pot_board_test(a_privileged_stall_with_the_interrupts_masked_trips_the_watchdog
               BREAK stallsWithPrivilege FAULT "fault: watchdog" --heats-first)

# Nor can it reach the supervision's RAM: what outlives a reset, the supervision's data.
pot_board_test(the_program_cannot_write_what_outlives_a_reset BREAK writesWhatOutlivesAReset
               FAULT "${access} pc=[0-9a-f]{8}" --heats-first --address-at ramCheckEnd)
pot_board_test(the_program_cannot_write_the_supervisions_data BREAK writesTheSupervisionsData
               FAULT "${access} pc=[0-9a-f]{8}" --heats-first --address-at supervisionDataStart)

# The MPU's guard below the program's stack: an overflow stops before anything is written
# into the guard, and the handlers' stack, from which the stop path reports, holds.
pot_board_test(a_stack_overflow_is_caught_by_the_guard BREAK overflowsTheStack
               FAULT "fault: stack overflow cfsr=00000082 hfsr=00000000 mmfar=[0-9a-f]{8} pc=[0-9a-f]{8}"
               --heats-first --guard-intact --address-in-guard)
pot_board_test(the_handlers_stack_holds_after_a_stack_overflow
               IMAGE_OF a_stack_overflow_is_caught_by_the_guard STACK fault)

# A fault whose stack pointers are lost: the entry has the heater off before it pushes
# anything, and reports from the handlers' stack. The unprivileged program cannot lose the
# main stack's pointer: privileged code that does, in a handler, pushes the fault's frame onto
# it, and the report has no PC; with the process stack's pointer lost too, the frame was never
# pushed.
pot_board_test(a_fault_with_the_main_stack_pointer_lost_stops BREAK losesTheMainStackPointer
               FAULT "${undefined}" --heats-first)
pot_board_test(a_fault_with_both_stack_pointers_lost_stops BREAK losesBothStackPointers
               FAULT "${undefined}" --heats-first)

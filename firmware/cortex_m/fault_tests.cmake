# The interrupt that the test parts raise, which nothing expects.
set(core_unexpected_interrupt 7)
# A test image resets the board itself, through SYSRESETREQ.
set(core_resets_itself TRUE)

# pot_core_fault_tests()
#
# The test images and fault tests of a Cortex-M core, for pot_board(): a pended NMI and an
# undefined instruction, with the stack pointers kept or lost, on every core, then those of
# the core's architecture. Sets `core_undefined_instruction_fault` in the caller: the fault
# line of an undefined instruction, for a board's own tests.
function(pot_core_fault_tests)
  # The broken parts fail in the thermometer's reading, into which the optimiser inlines them:
  # the reported PC lies there.
  set(in_the_reading --pc-in _ZNK3pot11Thermometer4readEv)
  pot_board_test_image(pended_nmi BREAK pendsAnNmi)
  pot_board_test_image(undefined_instruction BREAK undefinedInstruction)
  pot_board_test_image(dividing_by_zero BREAK dividesByZero)
  pot_board_fault_test(a_pended_nmi_stops $<TARGET_FILE:pended_nmi> "fault: NMI" --heats-first)
  # The system exceptions that the program never raises.
  pot_board_test_image(pended_pendsv BREAK pendsPendSv)
  pot_board_test_image(supervisor_call BREAK callsTheSupervisor)
  pot_board_fault_test(a_pended_pendsv_is_an_unexpected_exception $<TARGET_FILE:pended_pendsv>
                       "fault: unexpected exception" --heats-first)
  pot_board_fault_test(a_supervisor_call_is_an_unexpected_exception
                       $<TARGET_FILE:supervisor_call> "fault: unexpected exception" --heats-first)
  pot_board_test_image(main_stack_lost BREAK losesTheMainStackPointer)
  pot_board_test_image(both_stacks_lost BREAK losesBothStackPointers)

  if(POT_CORE_ARCHITECTURE STREQUAL armv7m)
    # Each fault named by its status registers: CFSR's UNDEFINSTR, DIVBYZERO, DACCVIOL with
    # MMARVALID, IACCVIOL; a stack overflow by MSTKERR or an address in the guard.
    set(undefined_without_frame "fault: UsageFault cfsr=00010000 hfsr=00000000")
    set(undefined "${undefined_without_frame} pc=[0-9a-f]{8}")
    # The unprivileged program cannot lose the main stack's pointer: privileged code that
    # does, in a handler, pushes the fault's frame onto it, and the report has no PC.
    set(main_stack_lost ${undefined_without_frame})
    set(main_stack_lost_options "")
    # Nor can it reach the system control space, precise BusFaults with their addresses.
    pot_board_test_image(mpu_control_written BREAK writesTheMpuControl)
    pot_board_test_image(vector_table_offset_written BREAK writesTheVectorTableOffset)
    pot_board_fault_test(the_program_cannot_switch_the_mpu_off $<TARGET_FILE:mpu_control_written>
                         "fault: BusFault cfsr=00008200 hfsr=00000000 bfar=e000ed94 pc=[0-9a-f]{8}"
                         --heats-first ${in_the_reading})
    pot_board_fault_test(the_program_cannot_move_the_vector_table
                         $<TARGET_FILE:vector_table_offset_written>
                         "fault: BusFault cfsr=00008200 hfsr=00000000 bfar=e000ed08 pc=[0-9a-f]{8}"
                         --heats-first ${in_the_reading})
    pot_board_trapping_guard_tests(
        "fault: stack overflow cfsr=00000082 hfsr=00000000 mmfar=[0-9a-f]{8} pc=[0-9a-f]{8}")
    pot_board_test_image(writing_a_constant BREAK writesAConstant)
    pot_board_test_image(jumping_into_ram BREAK jumpsIntoRam)
    pot_board_fault_test(an_undefined_instruction_is_a_usage_fault
                         $<TARGET_FILE:undefined_instruction> ${undefined} --heats-first
                         ${in_the_reading})
    pot_board_fault_test(a_division_by_zero_is_a_usage_fault
                         $<TARGET_FILE:dividing_by_zero>
                         "fault: UsageFault cfsr=02000000 hfsr=00000000 pc=[0-9a-f]{8}" --heats-first
                         ${in_the_reading})
    pot_board_fault_test(a_write_to_a_constant_is_a_memmanage_fault
                         $<TARGET_FILE:writing_a_constant>
                         "fault: MemManage cfsr=00000082 hfsr=00000000 mmfar=[0-9a-f]{8} pc=[0-9a-f]{8}"
                         --heats-first ${in_the_reading})
    pot_board_fault_test(a_jump_into_ram_is_a_memmanage_fault
                         $<TARGET_FILE:jumping_into_ram>
                         "fault: MemManage cfsr=00000001 hfsr=00000000 pc=[0-9a-f]{8}" --heats-first)
  elseif(POT_CORE_ARCHITECTURE STREQUAL armv6m)
    # No fault status registers, no MPU, no division trap.
    set(undefined_without_frame "fault: HardFault")
    set(undefined "${undefined_without_frame} pc=[0-9a-f]{8}")
    # The program, privileged, runs on the process stack, which keeps the fault's frame; the
    # test part that loses the main stack's pointer is the faulting function.
    set(main_stack_lost ${undefined})
    set(main_stack_lost_options --pc-in _ZN10test_parts12_GLOBAL__N_123loseTheMainStackPointerEv)
    pot_board_test_image(stack_into_guard BREAK reachesTheGuard)
    pot_board_fault_test(an_undefined_instruction_is_a_hard_fault
                         $<TARGET_FILE:undefined_instruction> ${undefined} --heats-first
                         ${in_the_reading})
    pot_board_fault_test(a_stack_that_reaches_the_guard_is_caught_at_the_next_step
                         $<TARGET_FILE:stack_into_guard> "fault: stack overflow" --heats-first)
    pot_board_fault_test(a_division_by_zero_stops $<TARGET_FILE:dividing_by_zero>
                         "fault: division by zero" --heats-first)
  else()
    message(FATAL_ERROR "no Cortex-M architecture ${POT_CORE_ARCHITECTURE}")
  endif()
  # Every one of the board's 32 interrupts stops with its number, each raised by a copy of
  # the unexpected interrupt's image; the stall monitor's, where it is one, as a stall.
  foreach(number RANGE 31)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/interrupt_${number}.elf)
    add_custom_command(OUTPUT ${copy}
      COMMAND ${board_tools}/flash-image --quiet set $<TARGET_FILE:unexpected_interrupt> testInterrupt
              ${number} ${copy}
      DEPENDS unexpected_interrupt ${board_tools}/flash-image VERBATIM)
    list(APPEND copies ${copy})
    set(expected "fault: unexpected interrupt ${number}")
    if(number STREQUAL board_stall_interrupt)
      set(expected "fault: stall")
    endif()
    pot_board_fault_test(interrupt_${number}_stops_with_its_number ${copy} ${expected}
                         --heats-first)
  endforeach()
  add_custom_target(interrupt_copies ALL DEPENDS ${copies})

  # A fault whose stack pointer is lost: the entry has the heater off before it pushes
  # anything, and reports from the handlers' stack. With the process stack's pointer lost
  # too, the frame was never pushed: the report has no PC.
  pot_board_fault_test(a_fault_with_the_main_stack_pointer_lost_stops
                       $<TARGET_FILE:main_stack_lost> ${main_stack_lost} --heats-first
                       ${main_stack_lost_options})
  pot_board_fault_test(a_fault_with_both_stack_pointers_lost_stops
                       $<TARGET_FILE:both_stacks_lost> ${undefined_without_frame} --heats-first)
  set(core_undefined_instruction_fault ${undefined} PARENT_SCOPE)
endfunction()

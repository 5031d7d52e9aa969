# The interrupt that the test parts raise, which nothing expects.
set(core_unexpected_interrupt 3)
# No RISC-V core can reset its board itself: a test image that is to be reset waits for the
# emulator's monitor to do it. QEMU 7.2's system_reset keeps a locked PMP entry, which a real
# part's reset clears, so the next boot's RAM test would fault on the guard: such an image
# leaves its guard unlocked, which binds no machine mode.
set(core_resets_itself FALSE)
set(core_reset_platform_defines POT_TEST_GUARD_UNLOCKED)

# pot_core_fault_tests()
#
# The test images and fault tests of a RISC-V core, for pot_board(): an illegal instruction,
# with the stack pointer kept or lost, and a stack overflow caught by the PMP's guard. RISC-V
# has no trap for a division by zero. Sets `core_undefined_instruction_fault` in the caller:
# the fault line of an illegal instruction, for a board's own tests.
function(pot_core_fault_tests)
  set(undefined "fault: illegal instruction pc=[0-9a-f]{8}")
  pot_board_test_image(illegal_instruction BREAK undefinedInstruction)
  # The broken parts fail in the thermometer's reading, into which the optimiser inlines them:
  # the reported PC lies there.
  pot_board_fault_test(an_illegal_instruction_stops_with_its_address
                       $<TARGET_FILE:illegal_instruction> ${undefined} --heats-first
                       --pc-in _ZNK3pot11Thermometer4readEv)
  # The stack pointer lost, then a trap: its entry has the heater off and its own stack
  # before it needs any.
  pot_board_test_image(stack_pointer_lost BREAK losesBothStackPointers)
  pot_board_fault_test(a_trap_with_the_stack_pointer_lost_stops
                       $<TARGET_FILE:stack_pointer_lost> ${undefined} --heats-first)
  pot_board_trapping_guard_tests("fault: stack overflow address=[0-9a-f]{8} pc=[0-9a-f]{8}")
  set(core_undefined_instruction_fault ${undefined} PARENT_SCOPE)
endfunction()

#pragma once

// Every test hook: each change that a test image makes to the firmware's own code, listed
// once, here. A broken part (firmware/test_images/broken_parts.cpp) takes the place of the
// program's thermometer; a hook reaches what no broken part can: what runs before the program,
// or after it stopped, or beneath it. The test that builds an image names its hooks
// (pot_board_test's HOOK, cmake/pot_board_tests.cmake). The product image, pot-fast.elf and
// every other image have none, and each hook's code compiles away there.
//
// The C++ reads a hook as a constant, through `if constexpr (on(Hook::kClockStops))`; the
// assembly of the cores' resets, which no constant reaches, as a macro, named here beside the
// hook. Only the files that read a hook are built again for each test image: they are listed
// as such in their CMakeLists.txt (PER_IMAGE_SOURCES), and including this header anywhere
// else fails to compile.
#if !defined(POT_PER_IMAGE)
#error "a file that reads a test hook is built for each image: list it in PER_IMAGE_SOURCES"
#endif

namespace test_hooks {

// Unscoped, so that the build can list an image's hooks by their names; a name that is not
// one of these does not compile.
enum Hook {
  kNone,
  // firmware/start.cpp: the flash check at start-up left out, so that a changed flash is
  // found by the check while running alone, where QEMU's flash takes no write: sifive-e's
  // a_flipped_constant_fails_the_running_flash_check.
  kNoStartUpFlashCheck,
  // firmware/real_time.cpp: the clock stops halfway through the boil's fourth minute, so that
  // the wait for that step's end never ends: a_wait_whose_end_never_comes_trips_the_stall_monitor;
  // where the watchdog's count checks the timer, a_clock_that_stops_is_caught_by_the_clock_check.
  kClockStops,
  // firmware/real_time.cpp: the timer's rate believed 20 % lower, or higher, than it is, so
  // that each step lasts 20 % less, or more, in real time, which the watchdog's count shows:
  // mps2-an386's a_timer_rate_believed_20_percent_low_is_caught_by_the_clock_check and its
  // high twin.
  kTimerRateBelievedLow,
  kTimerRateBelievedHigh,
  // firmware/supervisor.cpp: each step's flow misses one checkpoint:
  // a_step_that_misses_a_checkpoint_trips_the_watchdog, or the stall monitor.
  kCheckpointSkipped,
  // firmware/supervisor.cpp: each step's flow passes two checkpoints in the other order:
  // a_step_that_swaps_two_checkpoints_trips_the_watchdog, or the stall monitor.
  kCheckpointsSwapped,
  // firmware/kept.cpp: a reset in the middle of keeping what outlives a reset, between the
  // first copy's first word and the rest, once the program's clock has passed its ninth
  // minute: the_on_time_limit_outlives_a_reset_in_the_middle_of_keeping. Needs the test
  // parts, which the images with a break link.
  kResetWhileKeeping,
  // firmware/heater_output.cpp: the heater relay welded, so that the simulated water heats
  // while the supply relay is closed, whatever the heater's output:
  // a_welded_heater_relay_is_the_heater_stuck_on.
  kHeaterRelayWelded,
  // firmware/heater_output.cpp: the same from 17:30 on, in keep-warm, where the water is below
  // the boil and rises with the output off:
  // a_relay_welded_in_keep_warm_is_the_heater_stuck_on.
  kHeaterRelayWeldsInKeepWarm,
  // firmware/safe_state.cpp: the stop path hangs before its last step, the watchdog's stop:
  // mps2-an386's a_stop_path_that_hangs_is_reset_by_the_watchdog_and_locks_out.
  kStopPathHangs,
  // firmware/safe_state.cpp: start-up finds a record that is its magic word alone:
  // a_record_of_the_magic_word_alone_is_no_fault.
  kRecordOfTheMagicWordAlone,
  // The cores' resets (firmware/cortex_m/reset.cpp, firmware/riscv/reset.cpp), as the macros
  // POT_TEST_HOOK_<name>: a bit of one word stuck, in each pass of the RAM test, bit 3 at 1
  // or bit 0 at 1 or at 0; or bit 3 stuck at 1 in the last pass alone, a cell that only the
  // last pass finds; or RAM found full of ones before the test:
  // a_stuck_ram_bit_fails_the_ram_check and its bit 0's twins,
  // a_ram_cell_that_only_the_last_pass_finds_fails_the_ram_check,
  // ram_full_of_ones_passes_the_ram_check.
  kStuckRamBit,
  kRamBit0StuckAtOne,
  kRamBit0StuckAtZero,
  kRamFailingAtTheEnd,
  kRamFilledWithOnes,
  // boards/sifive-e/uart.cpp: the UART reports itself full for good, which QEMU's SiFive UART
  // never does: sifive-e's heating_goes_on_when_the_uart_takes_nothing and
  // the_clock_goes_on_when_the_uart_takes_nothing.
  kUartFull,
};

#if defined(POT_TEST_HOOKS)
inline constexpr Hook kHooks[] = {kNone, POT_TEST_HOOKS};
#else
inline constexpr Hook kHooks[] = {kNone};
#endif

constexpr bool on(Hook hook) {
  // NOLINTNEXTLINE(readability-use-anyofallof): a RISC-V core's build has no <algorithm>
  for (const Hook each : kHooks) {
    if (each == hook) return true;
  }
  return false;
}

// firmware/privilege.cpp: the service that runs a test part with the core's privilege, as a
// stray access of privileged code would (test_parts::withPrivilege), in every test image.
#if defined(POT_TEST_IMAGE)
inline constexpr bool kTestImage = true;
#else
inline constexpr bool kTestImage = false;
#endif

}  // namespace test_hooks

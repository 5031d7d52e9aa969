# The fault tests of the shared firmware's protection, on every board, for pot_board(), each
# declared by one pot_board_test() call (cmake/pot_board_tests.cmake). Each image that fails
# while running does so during the boil, with the heater on at the fault (--heats-first).

# The end of the program.
pot_board_test(a_main_that_returns_stops FAIL_WITH returning FAULT "fault: main returned"
               --lines 0)
pot_board_test(a_pure_virtual_call_stops FAIL_WITH callingAPureVirtualFunction
               FAULT "fault: pure virtual call" --lines 0)

# A control loop that stalls, and a wait for a step's end that never ends, each with the
# heater on, which the watchdog or else the stall monitor stops. Each timed in emulated ms
# from the last line that went out, against what is required: a stall, which comes right
# after that line, in the next step's first reading, stops within the window of 50 ms from
# the feed before the line; the stopped clock's wait, for a boil step of 60 ms at the test
# scale, feeds ceil(60 / 40) + 1 times, the last at most two sleeps of 40 ms after the step's
# start, and stops a window later. A step whose flow missed a checkpoint feeds nothing in the
# next step's wait: the first step's misses one, and the second's line, held, goes out with
# the report.
pot_board_test(a_stalled_control_cycle_trips_the_@stall_detector@ BREAK neverReturns
               FAULT "@stall_fault@" WINDOW 45:51 --heats-first)
get_property(watchdog_hz GLOBAL PROPERTY POT_BOARD_WATCHDOG_HZ)
if(watchdog_hz)
  # Where the watchdog's count checks the timer, a clock that stops halfway through a step,
  # 30 ms after its line, is caught at the next feed, a sleep of at most 40 ms later.
  pot_board_test(a_clock_that_stops_is_caught_by_the_clock_check HOOK kClockStops
                 FAULT "fault: clocks disagree" WINDOW 30:71 --heats-first)
else()
  pot_board_test(a_wait_whose_end_never_comes_trips_the_@stall_detector@ HOOK kClockStops
                 FAULT "@stall_fault@" WINDOW 60:131 --heats-first)
endif()
pot_board_test(a_step_that_misses_a_checkpoint_trips_the_@stall_detector@
               HOOK kCheckpointSkipped FAULT "@stall_fault@" --heats-first --lines 2)
pot_board_test(a_step_that_swaps_two_checkpoints_trips_the_@stall_detector@
               HOOK kCheckpointsSwapped FAULT "@stall_fault@" --heats-first --lines 2)

# A step that the program announces outside the 1 to 60 s of its own steps, with the heater
# on: stopped before its wait, which would feed and count nothing, or run for hours. Its
# line, held, goes out with the report.
pot_board_test(a_step_of_0_seconds_is_out_of_range BREAK announcesAStepOf0Seconds
               FAULT "fault: step out of range" --heats-first --lines 4)
pot_board_test(a_step_of_61_seconds_is_out_of_range BREAK announcesAStepOf61Seconds
               FAULT "fault: step out of range" --heats-first --lines 4)

# The flash as built, checked at start-up; the RAM's March C- test, in registers only. RAM
# found full of ones passes it, since its first pass clears it. A self-test that fails
# leaves the supply relay open: start-up closes it only once they all pass.
pot_board_test(a_flipped_constant_fails_the_flash_check_before_any_line FLIP kRules
               FAULT "fault: flash check" --lines 0 --supply-open)
pot_board_test(a_stuck_ram_bit_fails_the_ram_check HOOK kStuckRamBit FAULT "fault: RAM check"
               --lines 0 --inert-stop --supply-open)
pot_board_test(a_ram_bit_0_stuck_at_one_fails_the_ram_check HOOK kRamBit0StuckAtOne
               FAULT "fault: RAM check" --lines 0 --inert-stop --supply-open)
pot_board_test(a_ram_bit_0_stuck_at_zero_fails_the_ram_check HOOK kRamBit0StuckAtZero
               FAULT "fault: RAM check" --lines 0 --inert-stop --supply-open)
pot_board_test(a_ram_cell_that_only_the_last_pass_finds_fails_the_ram_check
               HOOK kRamFailingAtTheEnd FAULT "fault: RAM check" --lines 0 --inert-stop
               --supply-open)
pot_board_test(ram_full_of_ones_passes_the_ram_check HOOK kRamFilledWithOnes TRACE 100)

# The thermometer's readings against what the heater did: stuck at 20 °C in the boil, its
# third minute of heat without a rise; stuck at 63 °C once the boil is over, 3.5 minutes
# into the heat of the boil's hold; 20 °C up at once in the boil's fourth minute; and out
# of range at the first reading, before any heating. Rising plausibly, a degree a minute, a
# boil that never ends is stopped by the on-time limit at 1,200 s.
pot_board_test(a_thermometer_stuck_low_is_implausible BREAK stuckAt20
               FAULT "fault: thermometer implausible" --heats-first --lines 4)
pot_board_test(a_thermometer_stuck_after_the_boil_is_implausible BREAK stuckAt63AfterTheBoil
               FAULT "fault: thermometer implausible" --heats-first --lines 20)
pot_board_test(a_thermometer_rising_faster_than_the_heater_is_implausible BREAK risesTooFast
               FAULT "fault: thermometer implausible" --heats-first --lines 4)
pot_board_test(a_thermometer_reading_150_is_out_of_range BREAK stuckAt150
               FAULT "fault: thermometer out of range" --lines 1)
pot_board_test(a_boil_that_never_ends_trips_the_on_time_limit_at_1200_s BREAK risesSlowly
               FAULT "fault: heater on too long" --heats-first --lines 20)

# The on-time, measured on the supervision's own timer at each of the wait's wakes: after a
# first step of 30 s, the boil's minutes reach the limit halfway through the 21st line's
# step, whose line goes out with the report, within a wake, 40 ms, of the 30 ms that are
# left (--window from the 20th line); and a break of a second before each of the boil's
# minutes holds off the unbroken limit, never the hour's, which trips once 20 minutes of
# on-time are in it.
pot_board_test(the_on_time_limit_trips_halfway_through_a_step BREAK risesSlowlyAfterAHalfMinute
               FAULT "fault: heater on too long" WINDOW 30:71 --heats-first --lines 21)
pot_board_test(breaks_of_a_second_trip_the_on_time_limit_of_the_hour
               BREAK risesSlowlyWithABreakOfASecondEachMinute
               FAULT "fault: heater on too long in an hour" --heats-first --lines 40)

# The heater relay welded: the water heats whatever the heater's output says. After the
# boil, the hold switches the output off at 100 °C, and the reading stays there past the 120 s
# in which water without heat falls a degree: the heater stuck on, both outputs off.
pot_board_test(a_welded_heater_relay_is_the_heater_stuck_on HOOK kHeaterRelayWelded
               FAULT "fault: heater stuck on" --lines 18)
# Welded from 17:30, as the water cools from the boil at 94 °C with the output off: the step
# to 17:30 raises the reading to 99 °C, the heater stuck on.
pot_board_test(a_relay_welded_in_keep_warm_is_the_heater_stuck_on
               HOOK kHeaterRelayWeldsInKeepWarm FAULT "fault: heater stuck on" --lines 30)

# What outlives a reset, reset with RAM kept: the heater's on-time, on through two resets 8
# minutes apart, trips the limit 4 minutes into the third boot; a reset a minute after each
# boot locks the board out at its fourth boot, before its line; a flipped bit in any of it is
# found at its next use; a record of the magic word alone is no record.
pot_board_test(the_on_time_limit_outlives_a_reset BREAK resetsEveryEightMinutes RESETS_EVERY 8
               FAULT "fault: heater on too long" --heats-first --lines 20)
pot_board_test(a_fourth_boot_within_an_hour_is_a_reset_loop BREAK resetsEveryMinute
               RESETS_EVERY 1 FAULT "fault: reset loop" --heats-first --lines 3 --supply-open)
# A reset in the middle of keeping what outlives it, between the first copy's first word and
# the rest, every 8 minutes: the other copy holds, and the limit trips as above.
pot_board_test(the_on_time_limit_outlives_a_reset_in_the_middle_of_keeping BREAK risesSlowly
               HOOK kResetWhileKeeping RESETS_EVERY 8 FAULT "fault: heater on too long"
               --heats-first --lines 20)
# Boots of 1, 1 and 58 minutes, then of 1: the third ends the count's hour, and is the
# first of a new one, so that the lock-out comes at the sixth boot, not the fourth, before
# its first line.
pot_board_test(a_reset_loop_counts_from_the_boot_that_ends_its_hour
               BREAK resetsOnceTheHourIsOver RESETS_EVERY 1,1,58,1 FAULT "fault: reset loop"
               --heats-first --lines 62 --supply-open)
pot_board_test(a_flipped_bit_in_what_outlives_a_reset_is_ram_corruption
               BREAK flipsABitOfWhatOutlivesAReset FAULT "fault: RAM corrupted" --heats-first)
pot_board_test(a_record_of_the_magic_word_alone_is_no_fault HOOK kRecordOfTheMagicWordAlone
               TRACE 100)

# The configuration that the protection depends on, compared at each step; and a fault that
# has no name, as a record that a stray write reached might hold.
pot_board_test(a_changed_configuration_stops_at_the_next_step BREAK changesTheConfiguration
               FAULT "fault: configuration changed" --heats-first)
pot_board_test(a_fault_without_a_name_is_reported_by_its_number BREAK stopsWithAFaultWithoutAName
               FAULT "fault: 4294967295" --heats-first)

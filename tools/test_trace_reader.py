"""Tests of the shared trace reader: steps, phases as the sequencer runs them, the heater's
state, days, and what it does with lines it cannot take."""

import pytest

import trace_reader
from conftest import DAY, real_trace
from trace_reader import BOILING, HOLDING, KEEPING_WARM, NIGHT, TraceError


def steps(lines, **options):
    return list(trace_reader.read(lines, **options))


def phase_at(all_steps, time):
    """The phase of the step whose line shows `time`."""
    return next(s.phase for s in all_steps if trace_reader.format_time(s.time_of_day) == time)


class TestSteps:
    def test_a_step_runs_from_the_line_before_and_the_first_from_the_start(self):
        first, second = steps(["17:01:00 = 30\n", "17:01:42 = 33.5\n"])
        assert (first.start, first.end, first.seconds) == (0, 60, 60)
        assert (second.start, second.end, second.start_of_day) == (60, 102, 17 * 3600 + 60)
        assert (second.temperature, second.text) == (33.5, "33.5")

    def test_elapsed_time_goes_on_across_midnight(self):
        last = steps(["23:59:00 = 70\n", "00:01:00 = 69\n"], start="23:58:00")[-1]
        assert (last.start, last.end) == (60, 180)

    def test_bytes_and_crlf_line_ends_are_read(self):
        assert [s.temperature for s in steps([b"17:01:00 = 30\r\n", "17:02:00 = 35\r\n"])] == [30, 35]

    @pytest.mark.parametrize(
        "bad", ["17:01:00 = ", "17:01:00=30", "24:00:00 = 30", "17:60:00 = 30", "7:01:00 = 30",
                "17:01:00 = thirty", "", "17:01:00 = 30 extra", "\xff\xfe"])
    def test_a_malformed_line_names_its_number_and_text(self, bad):
        with pytest.raises(TraceError) as error:
            steps(["17:01:00 = 30\n", bad + "\n"])
        assert str(error.value) == f"line 2: malformed trace line: {bad!r}"

    def test_a_last_line_without_its_end_is_left_out_with_a_warning(self):
        warnings = []
        read = steps(["17:01:00 = 30\n", "17:02:00 = 3"], warn=warnings.append)
        assert [s.temperature for s in read] == [30]
        assert warnings == ["line 2 has no line end and is left out: '17:02:00 = 3'"]


class TestHeater:
    @pytest.mark.parametrize(
        "before,after,on",
        [("30", "35", True), ("99.5", "100", True), ("100", "100", True),  # rose, or at the boil
         ("72", "71.85", False), ("25", "25", False), ("100", "99.5", False)])
    def test_on_when_the_water_rose_or_stayed_at_the_boil(self, before, after, on):
        last = steps([f"17:01:00 = {before}\n", f"17:02:00 = {after}\n"])[-1]
        assert last.heater_on is on

    def test_the_first_step_starts_from_the_room(self):
        assert steps(["17:01:00 = 30\n"])[0].heater_on
        assert not steps(["17:01:00 = 25\n"])[0].heater_on


class TestPhases:
    def test_the_day_in_the_sequencers_order(self):
        read = steps(DAY)
        assert [s.phase for s in read[:19]] == [BOILING] * 15 + [HOLDING] * 3 + [KEEPING_WARM]
        # The cycle from 00:00:00 to 00:01:00 is still keeping warm; the night begins with the
        # step that starts at 00:01:00, and the step that starts at 05:00:00 boils again.
        assert [phase_at(read, t) for t in ("00:00:00", "00:01:00", "00:02:00", "05:00:00",
                                            "05:01:00")] == [
            KEEPING_WARM, KEEPING_WARM, NIGHT, NIGHT, BOILING]
        assert [s.day for s in read][-2:] == [1, 2]

    def test_a_split_cycle_inside_the_window_keeps_warm_until_its_end(self):
        # Its second part starts at 00:00:42, not on a whole minute: the timer is not asked.
        lines = (["17:01:00 = 100\n", "17:02:00 = 99.5\n", "17:03:00 = 100\n", "17:04:00 = 99.5\n"]
                 + ["00:00:42 = 72\n", "00:01:00 = 71.85\n", "00:02:00 = 71.35\n"])
        read = steps(lines)
        assert [s.phase for s in read] == (
            [BOILING] + [HOLDING] * 3 + [KEEPING_WARM, KEEPING_WARM, NIGHT])

    def test_the_real_program_spends_its_first_day_as_the_sequencer_runs_it(self):
        read = steps(real_trace(1400))
        night = [trace_reader.format_time(s.time_of_day) for s in read if s.phase == NIGHT]
        assert (night[0], night[-1], len(night)) == ("00:02:00", "05:00:00", 299)
        boils = [s for s in read if s.phase == BOILING]
        assert [trace_reader.format_time(s.time_of_day) for s in boils][15] == "05:01:00"
        assert {s.day for s in boils[15:]} == {2}

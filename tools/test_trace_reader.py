"""Tests of the shared trace reader: steps, the rules a trace of this program keeps (a small
hand-made trace for each), the heater's state, the phases as the sequencer runs them, where
an excerpt starts, and a board's fault."""

import functools
import io
import random

import pytest

import trace_bulk
import trace_command
import trace_reader
from conftest import DAY, DAY_PLAN, Pot, excerpt, real_excerpts, real_trace, same, simulate
from trace_phases import BOILING, HOLDING, KEEPING_WARM, NIGHT, format_time
from trace_reader import TraceError


def steps(lines, start=None):
    """The steps of the trace, the same from every reader."""
    return same(lines, trace_bulk.steps, start)


def read(lines, start=None):
    """(steps, fault, whether the day was under way) of the trace."""
    return same(lines, lambda reader: (trace_bulk.steps(reader), reader.fault,
                                       reader.day_under_way), start)


def refusal(lines, **options):
    with pytest.raises(TraceError) as error:
        steps(lines, **options)
    return str(error.value)


def phase_at(all_steps, time):
    """The phase of the step whose line shows `time`."""
    return next(s.phase for s in all_steps if format_time(s.time_of_day) == time)


class TestSteps:
    def test_a_step_runs_from_the_line_before_and_the_first_from_the_start(self):
        first, second = steps(["17:01:00 = 30\n", "17:01:42 = 33.5\n"])
        assert (first.start, first.end, first.seconds) == (0, 60, 60)
        assert (second.start, second.end, second.start_time_of_day) == (60, 102, 17 * 3600 + 60)
        assert (second.temperature, second.text) == (33.5, "33.5")

    def test_elapsed_time_goes_on_across_midnight(self):
        lines = simulate([(60, False)] * 3, start="23:59:00", temperature=70)
        last = steps(lines, "23:59:00")[-1]
        assert (last.start, last.end, format_time(last.time_of_day)) == (
            120, 180, "00:02:00")

    @pytest.mark.parametrize("end", ["\n", "\r\n"])
    def test_the_bulk_reader_reads_a_plain_day_in_blocks(self, end):
        trace = "".join(line.replace("\n", end) for line in DAY)
        items = list(trace_bulk.read([trace]))
        # The first step and the last, which no line follows, go one by one.
        assert [type(item).__name__ for item in items] == ["Step"] + ["Block"] * 4 + ["Step"]

    def test_bytes_and_crlf_line_ends_are_read(self):
        assert [s.temperature for s in steps([b"17:01:00 = 30\r\n", "17:02:00 = 35\r\n"])] == [
            30, 35]

    def test_a_last_line_without_its_end_is_left_out_with_a_warning(self):
        warnings = []
        read = same(["17:01:00 = 30\n", "17:02:00 = 3"], trace_bulk.steps, warnings=warnings)
        assert [s.temperature for s in read] == [30]
        assert warnings == ["line 2 has no line end and is left out: '17:02:00 = 3'"]


def broken(lines):
    """The refusal of `lines`, the same where a plain line follows them, so that the bulk
    reader meets the broken line among plain ones, not only at the end."""
    message = refusal(lines)
    assert refusal(lines + ["17:59:00 = 50\n"]) == message
    return message


class TestRules:
    """Each rule, broken once, with the message that names the line and the rule."""

    @pytest.mark.parametrize("bad,message", [
        ("17:01:00 = ", "not a trace line: '17:01:00 = '"),
        ("17:01:00=30", "not a trace line: '17:01:00=30'"),
        ("7:01:00 = 30", "not a trace line: '7:01:00 = 30'"),
        ("17:01:00 = thirty", "not a trace line: '17:01:00 = thirty'"),
        ("17:01:00 = 30 extra", "not a trace line: '17:01:00 = 30 extra'"),
        ("\xff\xfe", "not a trace line: '\xff\xfe'"),
        ("24:00:00 = 30", "not a time of day: '24:00:00'"),
        ("17:60:00 = 30", "not a time of day: '17:60:00'"),
        ("17:01:00 = 1.2.3", "not a number: '1.2.3'"),
    ])
    def test_each_line_is_a_time_and_a_temperature(self, bad, message):
        assert broken(["17:01:00 = 30\n", bad + "\n"]) == f"line 2: {message}"

    @pytest.mark.parametrize("written,message", [
        ("1e+308", "the temperature 1e+308 is outside 25 to 100 °C"),
        ("24.9", "the temperature 24.9 is outside 25 to 100 °C"),
        ("100.5", "the temperature 100.5 is outside 25 to 100 °C"),
        ("35.0", "'35.0' is not how the program writes 35"),
        ("3.5e1", "'3.5e1' is not how the program writes 35"),
        ("035", "'035' is not how the program writes 35"),
        ("34.99999", "'34.99999' is not how the program writes 35"),
    ])
    def test_each_temperature_is_in_range_and_written_as_the_program_writes_it(self, written,
                                                                               message):
        assert broken(["17:01:00 = 30\n", f"17:02:00 = {written}\n"]) == f"line 2: {message}"

    @pytest.mark.parametrize("lines,message", [
        (["17:01:00 = 30\n", "17:03:00 = 40\n"], "line 2: the step is 120 s, more than 60 s"),
        (["17:01:00 = 30\n", "17:01:00 = 30\n"], "line 2: the step is 0 s: the time stands still"),
        (["17:01:00 = 30\n", "17:02:00 = 35\n", "17:01:00 = 30\n"],
         "line 3: the time goes back 60 s"),
    ])
    def test_each_step_is_1_to_60_seconds_forward(self, lines, message):
        assert broken(lines) == message

    def test_the_first_step_follows_the_start_that_it_is_given(self):
        assert steps(["05:01:00 = 30\n"], start="05:00:00")[0].seconds == 60
        assert refusal(["17:02:00 = 35\n"], start="17:00:00") == (
            "line 1: the first step, from the start at 17:00:00, is 120 s, not 1 to 60 s")

    @pytest.mark.parametrize("after,message", [
        ("36", "36 does not follow from 30 in 60 s, which heating takes to 35 and cooling to 29.5"),
        ("30", "30 does not follow from 30 in 60 s, which heating takes to 35 and cooling to 29.5"),
        ("29.4", "29.4 does not follow from 30 in 60 s, which heating takes to 35 and cooling "
                 "to 29.5"),
    ])
    def test_each_temperature_follows_from_the_one_before(self, after, message):
        assert broken(["17:01:00 = 30\n", f"17:02:00 = {after}\n"]) == f"line 2: {message}"

    # Lines in the middle of a day, each of which a parser that takes less care would read as
    # the time and temperature that follow: the bulk reader refuses them as the reference does.
    @pytest.mark.parametrize("index,line,message", [
        (591, "24:00:00 = 70.5583", "line 592: not a time of day: '24:00:00'"),
        (59, "17:60:00 = 78.5", "line 60: not a time of day: '17:60:00'"),
        (59, "17:59:60 = 78.5", "line 60: not a time of day: '17:59:60'"),
        (4, "17:05:00 = 49.99:", "line 5: not a trace line: '17:05:00 = 49.99:'"),
        (4, "17:05:00 = 50.0", "line 5: '50.0' is not how the program writes 50"),
        (4, "17:05:00 = 5e1", "line 5: '5e1' is not how the program writes 50"),
        (4, "17:05:01 = 50.0833", "line 5: the step is 61 s, more than 60 s"),
        (4, "17:05:00 = 50.0009", "line 5: 50.0009 does not follow from 45 in 60 s, which "
                                  "heating takes to 50 and cooling to 44.5"),
    ])
    def test_a_line_that_nearly_follows_among_plain_ones_is_refused(self, index, line, message):
        day = DAY[:]
        day[index] = line + "\n"
        assert refusal(day) == message

    def test_a_line_missing_in_a_split_cycle_breaks_the_rates(self):
        day = DAY[:]
        split = next(i for i, line in enumerate(day) if line[6:8] == "42")  # 42 s on
        del day[split]
        assert broken(day).startswith(f"line {split + 1}: ")

    @pytest.mark.parametrize("plan,start,first,written", [
        ([(60, True)], "17:00:00", 99.9, "100"),  # 99.9 + 5 stops at the boil
        ([(60, True)], "17:00:00", 100, "100"),  # and stays there
        ([(60, False)], "01:00:00", 25.2, "25"),  # 25.2 - 0.5 stops at the room's temperature
        ([(60, False)], "01:00:00", 25, "25"),
    ])
    def test_the_water_stops_at_the_boil_and_at_the_room(self, plan, start, first, written):
        lines = [f"{start[:3]}00:30 = {first:.6g}\n"] + simulate(plan, start[:3] + "00:30", first)
        read = steps(lines, start=start[:3] + "00:00")
        assert (read[-1].text, read[-1].heater_on) == (written, plan[0][1])

    def test_a_rounded_temperature_follows_within_the_rounding(self):
        # 71.85 is 71.8499999…: each step checked from what the line before writes.
        read = steps(DAY)
        assert [s.heater_on for s in read[:-1]] == [on for _, on in DAY_PLAN[:-1]]

    def test_the_real_program_keeps_every_rule(self):
        assert len(steps(real_trace(20000))) == 20000

    def test_an_empty_trace_says_so(self):
        assert refusal([]) == "the trace is empty"

    def test_a_line_longer_than_any_trace_line_is_refused_after_a_few_hundred_characters(self):
        stream = io.BytesIO(b"x" * 50_000_000)
        with pytest.raises(TraceError) as error:
            list(trace_reader.read(trace_reader.bounded_lines(stream)))
        assert str(error.value) == ("line 1: longer than 200 characters, which no trace line "
                                    "is: '" + "x" * 40 + "'…")
        assert stream.tell() <= 300

    def test_the_bulk_reader_refuses_it_after_a_chunk(self):
        stream = io.BytesIO(b"x" * 50_000_000)
        with pytest.raises(TraceError, match="line 1: longer than 200 characters"):
            list(trace_bulk.read(trace_bulk.chunks(stream)))
        assert stream.tell() <= trace_bulk.CHUNK

    def test_a_file_comes_in_bounded_chunks(self, tmp_path):
        trace = tmp_path / "trace.txt"
        trace.write_bytes(b"x" * (3 * trace_bulk.CHUNK))
        first = trace_command.from_input(str(trace), lambda stream: next(trace_bulk.chunks(stream)))
        assert len(first) == trace_bulk.CHUNK

    def test_a_long_line_with_its_end_is_refused_too(self):
        assert refusal(["17:01:00 = 30\n", "7" * 201 + "\n"]).startswith(
            "line 2: longer than 200 characters")


class TestEmptyLines:
    def test_one_at_the_end_is_no_line_of_the_trace(self):
        assert [s.number for s in steps(DAY[:3] + ["\n"])] == [1, 2, 3]

    def test_one_between_lines_is_refused(self):
        assert refusal(DAY[:2] + ["\n"] + DAY[2:4]) == "line 3: an empty line"

    @pytest.mark.parametrize("after", ["FAULT: HardFault", " fault: HardFault"])
    def test_a_wrong_line_after_one_is_named_itself(self, after):
        assert refusal(DAY[:2] + ["\n", after + "\n"]) == f"line 4: not a trace line: {after!r}"


class TestFault:
    FAULT = "fault: HardFault pc=000005c6"

    # Empty, a line that the fault cut, or a whole one: the fault's all the same.
    @pytest.mark.parametrize("before", ["\n", "17:03:00 = 4\n", DAY[2]])
    def test_a_boards_fault_ends_the_trace_with_the_line_before_it(self, before):
        read_steps, fault, _ = read(DAY[:2] + [before, self.FAULT + "\n"] + DAY[2:10])
        assert [s.number for s in read_steps] == [1, 2]
        assert fault == (4, self.FAULT)

    def test_one_that_cuts_an_excerpt_short_is_what_the_reader_tells(self):
        assert read(["17:30:00 = 80\n", "\n", self.FAULT + "\n"]) == (
            [], (3, self.FAULT), True)

    def test_a_fault_before_any_line_is_the_whole_trace(self):
        assert read(["\n", "fault: flash check\n"])[:2] == ([], (2, "fault: flash check"))


class TestHeater:
    def test_on_where_the_water_heated_off_where_it_cooled(self):
        read = steps(DAY)
        assert [s.heater_on for s in read[14:18]] == [True, False, True, False]

    def test_a_trace_from_the_start_heats_from_the_room(self):
        assert steps(["17:01:00 = 30\n"])[0].heater_on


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
        lines = simulate([(42, True), (18, False), (60, False)], start="00:00:00",
                         temperature=68.5)
        read = steps(["00:00:00 = 68.5\n"] + lines, "23:59:00")
        assert [s.phase for s in read[1:]] == [KEEPING_WARM, KEEPING_WARM, NIGHT]

    def test_the_real_program_spends_its_first_day_as_the_sequencer_runs_it(self):
        read = steps(real_trace(1400))
        night = [format_time(s.time_of_day) for s in read if s.phase == NIGHT]
        assert (night[0], night[-1], len(night)) == ("00:02:00", "05:00:00", 299)
        boils = [s for s in read if s.phase == BOILING]
        assert [format_time(s.time_of_day) for s in boils][15] == "05:01:00"
        assert {s.day for s in boils[15:]} == {2}


# The program's first day and its second, from 17:00:00 on day 1 to 05:01:00 on day 3.
FIRST_DAYS = Pot().lines(3922)
SECOND_DAY = FIRST_DAYS.index("05:01:00 = 30\n")  # the line of the second day's first step
DAY_LINES = len(FIRST_DAYS) - 1 - SECOND_DAY  # as every day after the first has


def same_line(line):
    """The line of FIRST_DAYS that is line `line` of the program's trace, from 0: every day
    after the first is the second day again."""
    return line if line < SECOND_DAY else SECOND_DAY + (line - SECOND_DAY) % DAY_LINES


@functools.lru_cache(maxsize=None)
def first_days_phases():
    return [step.phase for step in steps(FIRST_DAYS)]


def phases_of_real_lines(first, count):
    """The phases of the steps that lines `first` to `first + count` of the program's trace
    end."""
    return [first_days_phases()[same_line(line)] for line in range(first, first + count)]


def time_before(line):
    """The --start of an excerpt from line `line` of the program's trace: the time before."""
    return FIRST_DAYS[same_line(line - 1)][:8]


class TestExcerpts:
    """Where a trace starts, worked out from the trace itself."""

    def test_one_that_starts_in_the_night_is_night_in_a_day_under_way(self):
        lines, start = excerpt(DAY, "03:00:00")
        read_steps, _, under_way = read(lines, start)
        assert under_way
        assert (read_steps[0].phase, read_steps[0].day, read_steps[-1].phase,
                read_steps[-1].day) == (NIGHT, 1, BOILING, 2)

    def test_one_that_starts_with_a_boil_from_the_room_is_a_whole_day(self):
        lines, start = excerpt(DAY, "05:01:00")
        read_steps, _, under_way = read(lines, start)
        assert [s.phase for s in read_steps] == [BOILING]
        assert not under_way

    # Each excerpt by the time of its first line, in the second day unless it is 18:20:42, and
    # its length: its steps' phases are the whole trace's, without --start (from its second
    # line) and with it (from its first), and none breaks a rule.
    @pytest.mark.parametrize("time,count", [
        ("19:00:00", 150),  # two hours of keep-warm, the usual bench log
        ("18:20:42", 150),  # from the middle of a cycle, after its on-part
        ("02:00:00", 100),  # from the night
        ("23:30:00", 100),  # keep-warm into the night
        ("05:05:00", 30),  # from the boil
        ("05:15:00", 10),  # from the boil's last minute
        ("05:16:00", 10),  # from the hold
        ("05:18:00", 10),  # from the hold's last minute
    ])
    @pytest.mark.parametrize("given", [False, True])
    def test_one_whose_lines_tell_its_phase_is_read_as_it_is(self, time, count, given):
        day = FIRST_DAYS if time == "18:20:42" else FIRST_DAYS[SECOND_DAY:]
        lines, start = excerpt(day, time)
        first = len(FIRST_DAYS) - len(lines)
        read = steps(lines[:count], start if given else None)
        skipped = 0 if given else 1  # without --start, the first line is no step
        assert [s.phase for s in read] == phases_of_real_lines(first + skipped, count - skipped)
        assert [s.anomalies for s in read] == [()] * len(read)

    def test_one_without_start_counts_from_its_first_line(self):
        read = steps(excerpt(DAY, "19:00:00")[0][:10])
        assert (read[0].number, read[0].start, read[0].seconds) == (2, 0, 60)

    # A minute from 100 to 99.5 °C is the hold's first or its last: what follows tells which.
    @pytest.mark.parametrize("lines,start", [
        (["05:15:00 = 100\n", "05:16:00 = 99.5\n"], None),
        (["05:17:00 = 100\n", "05:18:00 = 99.5\n"], "05:16:00"),
    ])
    def test_one_that_more_than_one_phase_fits_is_refused_naming_start(self, lines, start):
        message = refusal(lines, start=start)
        assert message.startswith("line 1: its phase cannot be worked out: the excerpt fits "
                                  "holding the boil or keeping warm up to its end")
        assert "--start" in message
        assert steps(lines + ["05:17:00 = 100\n"] if start is None else
                     lines + ["05:19:00 = 99\n"], start)

    def test_one_line_is_no_step_without_start_nor_tells_a_phase_with_it(self):
        assert refusal(["20:00:00 = 70\n"]) == (
            "line 1: one line of an excerpt is no step: give --start, the time of day of the line "
            "before it, to read it as one")
        assert refusal(["20:00:00 = 70\n"], start="19:59:00") == (
            "line 1: its phase cannot be worked out: the excerpt fits boiling or keeping warm up "
            "to its end; a longer one tells it, which --start, the time of day before its first "
            "line, does not")

    def test_excerpts_cut_at_random_lines_of_a_year_and_of_ten_years_are_read_as_they_are(self):
        chance = random.Random(35)
        spans = [(chance.randrange(1, 576_000), chance.choice((2, 5, 40, 1500)))
                 for _ in range(8)]
        spans += [(chance.randrange(576_000, 5_763_000), chance.choice((3, 200, 1500)))
                  for _ in range(4)]
        refused = []
        for (first, count), lines in zip(spans, real_excerpts(spans)):
            for start in (None, time_before(first)):
                try:
                    read = steps(lines, start)
                except TraceError as error:
                    assert "--start" in str(error), (first, count, start, str(error))
                    refused.append(count)
                    continue
                skipped = 0 if start else 1
                assert [s.phase for s in read] == phases_of_real_lines(
                    first + skipped, count - skipped), (first, count, start)
                assert {s.anomalies for s in read} <= {()}, (first, count, start)
        # Only a few lines of a boil or its hold may fit more than one phase.
        assert all(count <= 5 for count in refused)

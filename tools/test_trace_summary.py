"""Tests of the day-by-day summary: the figures of each day, excerpts, the energy, when rows
appear, the two output forms, and how a broken trace, a fault and Ctrl-C end it."""

import io

import pytest

import trace_bulk
import trace_days
import trace_reader
import trace_summary
from conftest import DAY, DAY_PLAN, excerpt, real_trace, same, simulate
from trace_reader import START, TraceError

HEADER = ("day,start_seconds,start_time,boil_seconds,heater_on_seconds,switch_ons,warm_low,"
          "warm_high,night_low,complete")
ENERGY_HEADER = HEADER.replace("night_low,", "night_low,energy_kwh,")


def summarised(lines, start=START, **options):
    """The rows that the summary prints as CSV, and what ended it: None, the TraceError's
    message, or "Ctrl-C"; the same from every reader."""
    def use(reader):
        output = io.StringIO()
        try:
            trace_summary.summarise(reader, output, csv=True, **options)
            ending = None
        except TraceError as error:
            ending = str(error)
        except KeyboardInterrupt:
            ending = "Ctrl-C"
        return output.getvalue().splitlines(), ending
    return same(lines, use, start)


def summary(lines, start=START, **options):
    rows, ending = summarised(lines, start, **options)
    assert ending is None
    return rows


def summary_until_error(lines, **options):
    """The rows printed, and the message of the TraceError that ended the summary."""
    rows, ending = summarised(lines, **options)
    assert ending not in (None, "Ctrl-C")
    return rows, ending


class TestDays:
    def test_the_real_programs_first_three_days(self):
        assert summary(real_trace(4000), limit=3) == [
            HEADER,
            "1,0,17:00:00,900,2850,47,68.5,72.5,25,yes",
            "2,43200,05:00:00,900,6756,140,68.5,72.5,25,yes",
            "3,129600,05:00:00,900,6756,140,68.5,72.5,25,yes",
        ]

    def test_a_day_adds_up_the_heaters_steps(self):
        on_seconds = sum(seconds for seconds, on in DAY_PLAN[:-1] if on)
        # One switch-on for the boil, one in the hold, one for each keep-warm cycle with heat.
        switch_ons = 2 + sum(1 for seconds, on in DAY_PLAN[18:-1] if on)
        # Settled from 68.5, the line before the first burst, up to the highest cycle's top.
        assert summary(DAY) == [
            HEADER, f"1,0,17:00:00,900,{on_seconds},{switch_ons},68.5,72.5,25,yes",
            "2,43200,05:00:00,,60,1,,,,no"]

    def test_a_trace_that_ends_with_the_nights_end_ends_with_a_whole_day(self):
        assert summary(DAY[:-1])[-1].endswith(",yes")
        assert summary(DAY[:-2])[-1].endswith(",no")  # at 04:59:00 the night is not over

    def test_the_day_still_running_at_the_end_is_incomplete(self):
        assert summary(DAY[:16]) == [HEADER, "1,0,17:00:00,900,900,1,,,,no"]

    def test_a_row_comes_as_soon_as_its_day_ends(self):
        outputs, printed_before_more = [], []

        def lines():
            yield from DAY  # its last line is the first of day 2
            yield "05:02:00 = 35\n"  # the reader looks one line ahead, for a fault
            printed_before_more.append(outputs[-1].getvalue().splitlines())
            yield "05:03:00 = 40\n"

        def use(reader):
            outputs.append(io.StringIO())
            trace_summary.summarise(reader, outputs[-1], csv=True)

        same(lines, use)
        assert len(printed_before_more) == 2  # the reference reader, and the bulk one
        assert all(rows[1].startswith("1,0,17:00:00,900,") for rows in printed_before_more)

    def test_days_stops_reading(self):
        consumed = []

        def lines():
            consumed.append(0)
            for line in DAY + simulate([(60, True)] * 5000, "05:01:00", 30):
                consumed[-1] += 1
                yield line

        assert len(summary(lines, limit=1)) == 2
        assert consumed == [len(DAY) + 1] * 2  # the first line of day 2, and one ahead


def test_the_programs_own_days_are_those_that_each_day_is_drawn_against():
    reader = trace_reader.read(real_trace(4000))
    days = trace_days.Days(reader)
    for block in trace_bulk.blocks(reader):
        days.add(block)
    first, second = days.ended[:2]
    for day in (first, second):
        assert day.expected == trace_days.Expected(
            day.boil_seconds, day.heater_on_seconds, day.switch_ons, day.seconds_at_boil)


class TestExcerpts:
    def test_one_from_the_first_night_marks_its_first_day_under_way(self):
        lines, start = excerpt(real_trace(4000), "03:00:00")
        rows = summary(lines, start=start, limit=2)
        assert rows[1] == "1,0,02:59:00,,0,0,,,25,no"
        # The first whole day has the same figures as in the whole trace.
        assert rows[2] == "2,7260,05:00:00,900,6756,140,68.5,72.5,25,yes"

    # The first day of an excerpt that starts in the boil or its hold, against the whole
    # day's "1,0,17:00:00,900,2850,47,68.5,72.5,25,yes": the boil in the excerpt, down to its
    # last minute, or none where it starts in the hold, and no switch-on for the first step,
    # whose state the trace does not tell; the day incomplete.
    @pytest.mark.parametrize("time,row", [
        ("17:05:00", "1,0,17:04:00,660,2550,46,68.5,72.5,25,no"),
        ("17:10:00", "1,0,17:09:00,360,2250,46,68.5,72.5,25,no"),
        ("17:15:00", "1,0,17:14:00,60,1950,46,68.5,72.5,25,no"),
        ("17:16:00", "1,0,17:15:00,,1950,45,68.5,72.5,25,no"),
        ("17:17:00", "1,0,17:16:00,,1890,45,68.5,72.5,25,no"),
    ])
    def test_one_from_the_boil_or_its_hold_has_what_it_holds(self, time, row):
        lines, start = excerpt(real_trace(1000), time)
        assert summary(lines, start=start, limit=1)[1] == row

    def test_the_energy_is_the_heaters_time_at_the_power_given(self):
        rows = summary(real_trace(4000), limit=2, watts=1000)
        assert rows[0] == ENERGY_HEADER
        assert rows[2] == "2,43200,05:00:00,900,6756,140,68.5,72.5,25,1.877,yes"


class TestEnds:
    def test_a_broken_trace_keeps_the_days_that_ended_and_drops_the_running_one(self):
        trace = real_trace(4000)
        broken = trace[:2000] + trace[2001:]  # a line missing on day 2
        rows, message = summary_until_error(broken)
        assert rows == [HEADER, "1,0,17:00:00,900,2850,47,68.5,72.5,25,yes"]
        assert message.startswith("line 2001: ")

    def test_a_fault_prints_the_running_day_as_incomplete_and_names_its_line(self):
        lines = DAY[:20] + ["\n", "fault: stack overflow\n"]
        rows, message = summary_until_error(lines)
        assert rows[1].startswith("1,0,17:00:00,900,") and rows[1].endswith(",no")
        assert message == "line 22: the board stopped: 'fault: stack overflow'"

    def test_ctrl_c_prints_the_running_day_as_incomplete(self):
        def lines():
            yield from DAY[:20]
            raise KeyboardInterrupt

        rows, ending = summarised(lines)
        assert ending == "Ctrl-C"
        assert rows[1] == "1,0,17:00:00,900,960,2,,,,no"  # every line received, the held too

    def test_an_empty_trace_prints_nothing_and_says_so(self):
        rows, message = summary_until_error([])
        assert (rows, message) == ([], "the trace is empty")


def table(lines, **options):
    """The summary as a table, and what ended it, the same from every reader."""
    def use(reader):
        output = io.StringIO()
        try:
            trace_summary.summarise(reader, output, **options)
            ending = None
        except TraceError as error:
            ending = str(error)
        return output.getvalue().splitlines(), ending
    return same(lines, use)


class TestTotals:
    def test_a_table_of_days_ends_with_the_heaters_hours_switch_ons_and_energy(self):
        rows, ending = table(real_trace(4000), watts=1000)
        on_seconds = 2850 + 6756 + 6756 + 960  # the rows' own
        assert ending is None
        assert rows[-1] == (f"in all, 4 days: the heater on {on_seconds / 3600:.1f} h "
                            f"({on_seconds} s), {47 + 140 + 140 + 2} switch-ons, "
                            f"{on_seconds / 3600:.3f} kWh at 1000 W")

    def test_the_days_that_it_stops_after_are_summed(self):
        assert table(real_trace(4000), limit=2)[0][-1] == (
            "in all, 2 days: the heater on 2.7 h (9606 s), 187 switch-ons")

    def test_a_board_s_fault_sums_the_days_up_to_it(self):
        rows, ending = table(DAY + ["\n", "fault: watchdog\n"])
        assert rows[-1].startswith("in all, 2 days: ") and ending.endswith("'fault: watchdog'")

    @pytest.mark.parametrize("name,lines,options", [
        ("one day", DAY[:-1], {}),
        ("comma-separated values", DAY, {"csv": True}),
        ("a broken trace, whose figures are not the whole trace's", DAY + DAY[:3], {}),
    ])
    def test_there_is_none_for(self, name, lines, options):
        assert not any(row.startswith("in all") for row in table(lines, **options)[0]), name


class TestCommand:
    def test_the_table_names_each_column_with_its_unit(self, tmp_path, capsys):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        assert trace_summary.main([str(trace), "--watts", "700"]) == 0
        header, units, first, second, totals = capsys.readouterr().out.splitlines()
        assert header.split() == ["day", "start", "time", "boil", "heater", "on", "switch-ons",
                                  "warm", "low", "warm", "high", "night", "low", "energy",
                                  "complete"]
        assert units.split() == ["(s)", "(s)", "(s)", "(°C)", "(°C)", "(°C)", "(kWh)"]
        assert first.split()[:4] == ["1", "0", "17:00:00", "900"]
        assert second.split()[-1] == "no"
        assert totals.startswith("in all, 2 days: ") and totals.endswith(" kWh at 700 W")

    @pytest.mark.parametrize("options", [["--start", "25:00:00"], ["--watts", "-3"],
                                         ["--watts", "nan"], ["--watts", "1e308"],
                                         ["--watts", "0.5"], ["--days", "0"]])
    def test_a_usage_error_is_argparses_with_status_2(self, capsys, options):
        with pytest.raises(SystemExit) as stop:
            trace_summary.main(options)
        assert stop.value.code == 2
        assert capsys.readouterr().err.startswith("usage: ")

"""Tests of the day-by-day summary: the figures of each day, when rows appear, the two
output forms, and errors."""

import io
import subprocess
import sys

import pytest

import trace_summary
from conftest import DAY, minutes, real_trace

HEADER = "day,start_seconds,boil_seconds,heater_on_seconds,switch_ons,warm_low,warm_high,night_low,complete"


def summary(lines, **options):
    output = io.StringIO()
    trace_summary.summarise(lines, output, csv=True, **options)
    return output.getvalue().splitlines()


class TestDays:
    def test_the_real_programs_first_three_days(self):
        assert summary(real_trace(4000), limit=3) == [
            HEADER,
            "1,0,900,2850,47,68.5,72.5,25,yes",
            "2,43200,900,6756,140,68.5,72.5,25,yes",
            "3,129600,900,6756,140,68.5,72.5,25,yes",
        ]

    def test_a_day_adds_up_its_steps(self):
        # Boiling 15 minutes on; holding: 60 s on in the middle minute; keeping warm: 42 s on.
        # Settled from 68.5, the line before the first burst, to 69, the end of keep-warm.
        assert summary(DAY) == [HEADER, "1,0,900,1002,3,68.5,72,25,yes", "2,43200,,60,1,,,,no"]

    def test_the_day_still_running_at_the_end_is_incomplete(self):
        assert summary(minutes(17, 0, 20, 30, 5)[:15] + ["17:16:00 = 99.5\n"]) == [
            HEADER, "1,0,900,900,1,,,,no"]

    def test_a_row_comes_as_soon_as_its_day_ends(self):
        output = io.StringIO()
        printed_before_more = []

        def lines():
            yield from DAY  # its last line is the first of day 2
            printed_before_more.append(output.getvalue().splitlines())
            yield "05:02:00 = 35\n"

        trace_summary.summarise(lines(), output, csv=True)
        assert printed_before_more == [[HEADER, "1,0,900,1002,3,68.5,72,25,yes"]]

    def test_days_stops_reading(self):
        consumed = []

        def lines():
            for line in DAY + minutes(5, 1, 5000, 30, 0):
                consumed.append(line)
                yield line

        assert len(summary(lines(), limit=1)) == 2
        assert len(consumed) == len(DAY)  # up to the first line of day 2


class TestCommand:
    def test_the_table_names_each_column(self, tmp_path, capsys):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        assert trace_summary.main([str(trace)]) == 0
        header, units, first, second = capsys.readouterr().out.splitlines()
        assert header.split() == ["day", "start", "time", "boil", "heater", "on", "switch-ons",
                                  "warm", "low", "warm", "high", "night", "low", "complete"]
        assert first.split() == ["1", "0", "17:00:00", "900", "1002", "3", "68.5", "72", "25",
                                 "yes"]
        assert second.split()[-1] == "no"

    @pytest.mark.parametrize(
        "content,message",
        [("17:01:00 = 30\nbroken\n", "trace_summary: line 2: malformed trace line: 'broken'\n")])
    def test_a_bad_trace_is_one_line_and_status_1(self, tmp_path, capsys, content, message):
        trace = tmp_path / "trace.txt"
        trace.write_text(content)
        assert trace_summary.main([str(trace), "--csv"]) == 1
        assert capsys.readouterr().err == message

    def test_a_missing_file_is_an_error(self, tmp_path, capsys):
        missing = tmp_path / "missing.txt"
        assert trace_summary.main([str(missing)]) == 1
        assert capsys.readouterr().err == f"trace_summary: {missing}: No such file or directory\n"

    def test_reads_standard_input_and_stops_after_the_days_asked_for(self):
        tool = subprocess.run(
            [sys.executable, trace_summary.__file__, "--csv", "--days", "1"],
            input="".join(DAY + minutes(5, 1, 100, 30, 0)), capture_output=True, text=True,
            check=False)
        assert (tool.returncode, tool.stdout.splitlines(), tool.stderr) == (
            0, [HEADER, "1,0,900,1002,3,68.5,72,25,yes"], "")

"""The controller's misbehaviour that a readable trace can hold, found; the program's own
trace, whole or in excerpts, without any."""

import io
import subprocess
import sys

import pytest

import plot_trace
import trace_summary
from conftest import DAY, DAY_PLAN, Pot, excerpt, real_trace, same, simulate
from trace_anomalies import (ABOVE_BAND, AT_BOILING, BELOW_BAND, LONG_HEATING, NIGHT_HEATING,
                             Anomalies)

BOIL_AND_HOLD = DAY_PLAN[:18]
NIGHT_START = 18 + 58 + 518  # the night's first step in DAY_PLAN, the cycle to 00:02:00


def found(lines, start="17:00:00"):
    """The kinds of anomaly in `lines`, and the messages told, the same from every reader."""
    def use(reader):
        told = []
        anomalies = Anomalies(told.append)
        trace_summary.summarise(reader, io.StringIO(), anomalies=anomalies)
        return {kind for _, kind in anomalies.marks}, told
    return same(lines, use, start)


@pytest.mark.parametrize("name,lines,start,kinds", [
    ("keep-warm heated to 100 °C and held there for 3 h",
     simulate(BOIL_AND_HOLD + [(60, True)] * 180), "17:00:00",
     {LONG_HEATING, AT_BOILING, ABOVE_BAND}),
    ("a boil, then 60 minutes at 100 °C", simulate(DAY_PLAN[:15] + [(60, True)] * 60),
     "17:00:00", {LONG_HEATING, AT_BOILING}),
    ("heating from 25 °C at 02:31 in the night window",
     simulate(DAY_PLAN[:NIGHT_START + 149] + [(60, True)] * 5 + DAY_PLAN[NIGHT_START + 154:]),
     "17:00:00", {NIGHT_HEATING}),
    ("a keep-warm whose heater never comes on", simulate(BOIL_AND_HOLD + [(60, False)] * 400),
     "17:00:00", {BELOW_BAND}),
    ("the whole trace 30 s late", simulate(DAY_PLAN + [(60, True)] * 20, start="17:00:30"),
     "17:00:30", {BELOW_BAND, AT_BOILING}),
])
def test_a_controller_that_misbehaves_is_found(name, lines, start, kinds):
    assert kinds <= found(lines, start)[0], name


def test_each_kind_is_told_first_in_a_day_then_counted():
    _, told = found(simulate(BOIL_AND_HOLD + [(60, False)] * 400))
    assert told[0].startswith("line ") and "in keep-warm, below its band's 68.5 °C" in told[0]
    assert told[1].startswith("day 1: ") and told[1].endswith(f" more of {BELOW_BAND}")
    assert len(told) == 2


def test_the_tests_model_without_a_bug_writes_the_programs_own_trace():
    assert Pot().lines(4000) == real_trace(4000)


def test_the_tests_own_day_has_none():
    assert found(DAY) == (set(), [])


def test_the_programs_own_trace_has_none_whole_or_in_excerpts():
    trace = real_trace(4000)
    assert found(trace) == (set(), [])
    for time in ("17:05:00", "17:16:00", "18:21:00", "23:59:00", "00:01:00", "03:00:00",
                 "05:00:00", "05:01:00"):
        lines, start = excerpt(trace, time)
        assert found(lines, start) == (set(), []), time


def test_the_summary_ends_with_status_3_after_its_rows(tmp_path):
    trace = tmp_path / "trace.txt"
    trace.write_text("".join(simulate(BOIL_AND_HOLD + [(60, False)] * 400)))
    done = subprocess.run([sys.executable, trace_summary.__file__, str(trace)],
                          capture_output=True, text=True, check=False)
    assert done.returncode == 3
    assert done.stdout.count("\n") == 3  # the header, its units and the day
    assert done.stderr.startswith("trace_summary: line ")


def test_the_plot_marks_them_and_ends_with_status_3(tmp_path, capsys):

    trace = tmp_path / "trace.txt"
    trace.write_text("".join(simulate(BOIL_AND_HOLD + [(60, True)] * 180)))
    output = tmp_path / "out.svg"
    assert plot_trace.main([str(trace), "-o", str(output)]) == 3
    assert "anomaly, the first of its kind in a day" in output.read_text()
    assert capsys.readouterr().err.startswith("plot_trace: line ")

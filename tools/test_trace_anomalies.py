"""The controller's misbehaviour that a readable trace can hold, found and named by its first
cause, day by day; the program's own trace, whole or in excerpts, without any."""

import io
import subprocess
import sys

import pytest

import plot_trace
import trace_summary
from conftest import DAY, DAY_PLAN, Pot, excerpt, real_trace, same, simulate
from trace_anomalies import Anomalies
from trace_phases import (ANOMALIES, AT_BOILING, CLOCK, CYCLE, HOLD, LONG_HEATING, NIGHT_HEATING,
                          NO_BOIL, NO_PHASE, RULE_TABLE, SHORT_BOIL, WARM_WITHOUT_BOIL)

BOIL_AND_HOLD = DAY_PLAN[:18]
FIRST_DAY = 12  # hours: from 17:00:00 to the first night's end
TWO_DAYS = 36  # hours: the first day and the second


def told(lines, start=None):
    """What the anomalies tell of `lines`, and the (day, kind) of each told with its line, the
    same from every reader."""
    def use(reader):
        messages = []
        anomalies = Anomalies(messages.append)
        trace_summary.summarise(reader, io.StringIO(), anomalies=anomalies)
        return messages, [(step.day, kind) for step, kind in anomalies.marks]
    return same(lines, use, start)


def first_causes(lines, start=None):
    """The kind of each day's first anomaly, by day, and every kind found."""
    _, marks = told(lines, start)
    days = {}
    for day, kind in marks:
        days.setdefault(day, kind)
    return days, {kind for _, kind in marks}


# Bugs that a plausible controller may have, each in the tests' model, with the first cause
# that each day that it touches must be told, and every kind that may be told at all: what
# follows from a first cause in its day is no anomaly of its own.
MISBEHAVING = [
    ("the relay dies 5 minutes into the first boil", Pot(relay_dies=300), TWO_DAYS, None,
     {1: SHORT_BOIL, 2: NO_BOIL}, {SHORT_BOIL, NO_BOIL}),
    ("the relay dies 5 minutes into the second day's boil", Pot(relay_dies=12 * 3600 + 300),
     TWO_DAYS, None, {2: SHORT_BOIL}, {SHORT_BOIL}),
    ("the boil's setting is 95 °C", Pot(boil_to=95), TWO_DAYS, None,
     {1: SHORT_BOIL, 2: SHORT_BOIL}, {SHORT_BOIL}),
    ("no boil after the night", Pot(reboil=False), TWO_DAYS, None, {2: NO_BOIL}, {NO_BOIL}),
    ("keep-warm after the night, with no boil first", Pot(boil_again=False), 60, None,
     {2: WARM_WITHOUT_BOIL, 3: WARM_WITHOUT_BOIL}, {WARM_WITHOUT_BOIL}),
    ("no night, so no boil after it and keep-warm heats through it", Pot(night=False),
     TWO_DAYS, None, {1: NIGHT_HEATING, 2: WARM_WITHOUT_BOIL},
     {NIGHT_HEATING, WARM_WITHOUT_BOIL}),
    ("a hold of 1 minute", Pot(hold=60), TWO_DAYS, None, {1: HOLD, 2: HOLD}, {HOLD}),
    ("a hold of 4 minutes", Pot(hold=240), TWO_DAYS, None, {1: HOLD, 2: HOLD}, {HOLD}),
    ("no hold", Pot(hold=0), FIRST_DAY, None, {1: HOLD}, {HOLD}),
    ("a keep-warm cycle of 30 s, one evening", Pot(warm_period=30), 6, None, {1: CYCLE},
     {CYCLE}),
    # Its cycles leave the night, and the boil after it, 30 s past the minute: no clock's
    # fault, so not told as one.
    ("a keep-warm cycle of 30 s", Pot(warm_period=30), TWO_DAYS, None, {1: CYCLE, 2: CYCLE},
     {CYCLE}),
    ("a clock 30 s off", Pot(start="17:00:30"), TWO_DAYS, "17:00:30", {1: CLOCK, 2: CLOCK},
     {CLOCK}),
    ("a clock 30 s off, read without its start", Pot(start="17:00:30"), TWO_DAYS, None,
     {1: CLOCK, 2: CLOCK}, {CLOCK}),
    # A boil inside the night starts the next day: the first cause is its day's.
    ("a night that ends at 04:00", Pot(night_end="04:00:00"), TWO_DAYS, None,
     {2: NIGHT_HEATING, 3: NIGHT_HEATING}, {NIGHT_HEATING}),
    ("a keep-warm setting of 70 °C", Pot(warm_to=70), FIRST_DAY, None, {1: RULE_TABLE},
     {RULE_TABLE}),
    # The heater that cannot stop is unsafe as well as out of step: the long stretch on and
    # the night's heat, to 100 °C, are told beside the cause.
    ("the relay welds in the evening", Pot(welds=3 * 3600), FIRST_DAY, None, {1: CYCLE},
     {CYCLE, LONG_HEATING, NIGHT_HEATING, AT_BOILING}),
]


@pytest.mark.parametrize("name,pot,hours,start,causes,kinds", MISBEHAVING,
                         ids=[bug[0] for bug in MISBEHAVING])
def test_a_controller_that_misbehaves_is_told_by_each_days_first_cause(name, pot, hours, start,
                                                                       causes, kinds):
    found_causes, found_kinds = first_causes(pot.lines(hours=hours), start)
    assert found_causes == causes
    assert found_kinds <= kinds


def test_each_kind_is_told_first_in_a_day_then_counted():
    pot = Pot(start="17:00:30")
    messages, _ = told(pot.lines(hours=FIRST_DAY), "17:00:30")
    # Every step ends a cycle, but the on-part of a split one.
    cycles = sum(1 for seconds, on in pot.plan(hours=FIRST_DAY) if not (on and seconds < 60))
    assert messages == [
        "line 1: 17:01:30 = 30 ends a cycle 30 s past the whole minute, where the program's "
        "cycles end on it: the clock is off",
        f"day 1: {cycles - 1} more of {CLOCK}"]


# The first cause's own words, for a bug of each kind of departure.
@pytest.mark.parametrize("pot,count,message", [
    (Pot(relay_dies=300), 10,
     "line 6: 17:06:00 = 49.5: the boil stops heating at 50 °C, short of 100 °C"),
    (Pot(reboil=False), 770,
     "line 766: 05:01:00 = 25: no boil after the night: the heater stays off from 05:00:00, "
     "at 25 °C"),
    (Pot(boil_again=False), 800,
     "line 774: 05:09:00 = 64.5: keep-warm from 05:00:00 with no boil before it: the heater "
     "goes off at 65 °C, as keep-warm's rule table has it, where the boil heats on to 100 °C"),
    (Pot(hold=60), 30,
     "line 17: 17:17:00 = 99: the hold ends within 60 s, not after 180 s: the heater stays off "
     "at 99.5 °C, where the hold heats to 100 °C"),
    (Pot(hold=240), 30,
     "line 19: 17:19:00 = 100: the hold goes on past 180 s: the heater heats at 99.5 °C, where "
     "keep-warm's rule table leaves it off"),
    (Pot(warm_period=30), 30, "line 19: 17:18:30 = 99.25: a keep-warm cycle of 30 s off, not 60 s"),
    (Pot(warm_to=70), 100,
     "line 71: 18:10:42 = 77: the keep-warm cycle from 18:10:00 heats 42 s, where the rule table "
     "gives 0 s at the reading 73 after 73 or 74"),
    (Pot(night_end="04:00:00"), 710,
     "line 706: 04:01:00 = 30: the heater is on at 04:01:00, in the night window: a boil starts "
     "before the night's end, 05:00:00"),
])
def test_a_departure_says_what_the_rules_give_instead(pot, count, message):
    assert told(pot.lines(count))[0][0] == message


def test_a_day_that_went_wrong_does_not_carry_its_error_into_the_next():
    # The relay is dead from 5 minutes into the first boil to 23:00, when the boil goes on;
    # the next day is the program's own again.
    assert first_causes(Pot(relay_dies=300, relay_back=6 * 3600).lines(hours=TWO_DAYS)) == (
        {1: SHORT_BOIL}, {SHORT_BOIL})


def test_an_excerpt_that_no_phase_fits_is_an_anomaly():
    # Half a minute of heat in the evening: no boil's cycle, and at 70 °C no keep-warm's.
    lines = ["20:00:00 = 70\n"] + simulate([(30, True)] + [(60, False)] * 10, "20:00:00", 70)
    messages, marks = told(lines)
    assert marks == [(1, NO_PHASE)]
    assert messages == [
        "line 2: 20:00:30 = 72.5: the excerpt fits no phase of the controller here: as boiling, "
        "a boil cycle of 30 s, not 60 s"]


def test_the_tests_model_without_a_bug_writes_the_programs_own_trace():
    assert Pot().lines(4000) == real_trace(4000)


def test_the_tests_own_day_has_none():
    assert told(DAY) == ([], [])


def test_the_programs_own_trace_has_none_whole_or_in_excerpts():
    trace = real_trace(4000)
    assert told(trace) == ([], [])
    # Each excerpt, with its start and without, long enough to reach its next phase.
    for time in ("17:05:00", "17:16:00", "18:21:00", "23:59:00", "00:01:00", "03:00:00",
                 "05:00:00", "05:01:00"):
        lines, start = excerpt(trace, time)
        assert told(lines[:400], start) == ([], []), time
        assert told(lines[:400]) == ([], []), time


def test_every_kind_is_in_the_tools_help():
    help_text = trace_summary.parser().format_help().replace("\n", " ")
    assert all(" ".join(kind.split()) in " ".join(help_text.split()) for kind in ANOMALIES)


def test_the_summary_ends_with_status_3_after_its_rows(tmp_path):
    trace = tmp_path / "trace.txt"
    trace.write_text("".join(Pot(boil_to=95).lines(hours=TWO_DAYS)))
    done = subprocess.run([sys.executable, trace_summary.__file__, str(trace)],
                          capture_output=True, text=True, check=False)
    assert done.returncode == 3
    assert done.stdout.count("\n") == 5  # the header, its units, two days and their totals
    assert done.stderr.splitlines() == [
        "trace_summary: line 15: 17:15:00 = 94.5: the boil stops heating at 95 °C, short of "
        "100 °C",
        "trace_summary: line 780: 05:15:00 = 94.5: the boil stops heating at 95 °C, short of "
        "100 °C"]


def test_the_plot_marks_them_and_ends_with_status_3(tmp_path, capsys):
    trace = tmp_path / "trace.txt"
    trace.write_text("".join(simulate(BOIL_AND_HOLD + [(60, True)] * 180)))
    output = tmp_path / "out.svg"
    assert plot_trace.main([str(trace), "-o", str(output)]) == 3
    assert "anomaly, the first of its kind in a day" in output.read_text()
    assert capsys.readouterr().err.startswith("plot_trace: line ")

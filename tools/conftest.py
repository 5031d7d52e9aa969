"""What the tools' tests share: the tools and the board scripts' modules on the import path,
traces made by the water model's formulas from a plan of heater steps, and the real
program's trace when the build names it (POT_PATH)."""

import itertools
import os
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "board"))  # the board scripts'

import trace_bulk  # noqa: E402  (from the tools' folder, above)
import trace_reader  # noqa: E402
from trace_reader import TraceError  # noqa: E402

def pytest_configure(config):
    # A NumPy warning is a message the tools do not mean to print: a test that meets one fails.
    config.addinivalue_line("filterwarnings", "error::RuntimeWarning")


PIECE = 61  # bytes of a piece that the bulk reader is given: it cuts lines


def clock(seconds):
    seconds %= 24 * 3600
    return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def simulate(plan, start="17:00:00", temperature=25.0):
    """The trace lines of `plan`, steps of (seconds, heater on), from `start` with the water
    at `temperature`: the program's own arithmetic and text, 5 °C a minute up to 100 with the
    heater on, 0.5 °C a minute down to 25 without."""
    hours, minutes, seconds = (int(field) for field in start.split(":"))
    now = (hours * 60 + minutes) * 60 + seconds
    lines = []
    for length, on in plan:
        if on:
            temperature = min(100.0, length * 50.0 / 600.0 + temperature)
        else:
            temperature = max(25.0, temperature + length * -5.0 / 600.0)
        now += length
        lines.append(f"{clock(now)} = {temperature:.6g}\n")
    return lines


def keep_warm(minutes):
    """Keep-warm cycles for `minutes`: a burst and the rest of its minute off, then a minute
    off, in turn; the bursts 11 s, every eleventh 10 s, so that the water holds its band: ten
    of 11 s gain what one of 10 s loses."""
    def burst(minute):
        return 10 if minute // 2 % 11 == 10 else 11
    return [step for minute in range(minutes)
            for step in ([(burst(minute), True), (60 - burst(minute), False)]
                         if minute % 2 == 0 else [(60, False)])]


# A day in the program's shape, from 17:00:00: 15 minutes of boiling, three minutes at the
# boil, keeping warm (cooling for an hour, then cycles) up to the cycle from 00:00:00 to
# 00:01:00, the night up to 05:00:00, and the next day's first minute of boiling.
DAY_PLAN = ([(60, True)] * 15 + [(60, False), (60, True), (60, False)] + [(60, False)] * 58
            + keep_warm(345) + [(60, False)] * 299 + [(60, True)])
DAY = simulate(DAY_PLAN)


def real_trace(lines):
    """The first `lines` lines of the built program's trace, or a skip without it."""
    path = os.environ.get("POT_PATH")
    if not path:
        pytest.skip("POT_PATH does not name the built program")
    with subprocess.Popen([path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True) as pot:
        trace = list(itertools.islice(pot.stdout, lines))
        pot.kill()
    return trace


def excerpt(trace, time):
    """The lines of `trace` from the first that shows `time`, and the --start that goes with
    them: the time of the line before."""
    first = next(i for i, line in enumerate(trace) if line.startswith(time))
    return trace[first:], trace[first - 1][:8]


def readers(lines, start="17:00:00"):
    """Functions that make, given a warn function, each reader of the trace in `lines` (a list
    of lines, or a function that gives them afresh): the reference reader; then the bulk
    reader of a list's trace as one chunk and in pieces that cut its lines, or of a
    function's lines a line a chunk, as a live trace comes."""
    if callable(lines):
        return [lambda warn: trace_reader.read(lines(), start, warn),
                lambda warn: trace_bulk.read(lines(), start, warn)]
    whole = b"".join(line.encode() if isinstance(line, str) else line for line in lines)
    pieces = [whole[at:at + PIECE] for at in range(0, len(whole), PIECE)]
    return [lambda warn: trace_reader.read(lines, start, warn),
            lambda warn: trace_bulk.read([whole], start, warn),
            lambda warn: trace_bulk.read(pieces, start, warn)]


def same(lines, use, start="17:00:00", key=lambda result: result, warnings=None):
    """What `use(reader)` gives for the reference reader of the trace in `lines`, checked to
    be what it gives for each bulk reader (readers): the same result (its `key`), warnings
    (added to `warnings`, when given), fault and excerpt, or the same TraceError or Ctrl-C,
    which it then raises."""
    outcomes, first = [], None
    for make in readers(lines, start):
        told = []
        reader = make(told.append)
        try:
            result = use(reader)
            outcome = ("result", key(result))
        except TraceError as error:
            result, outcome = error, ("TraceError", str(error))
        except KeyboardInterrupt as interrupt:
            result, outcome = interrupt, ("KeyboardInterrupt",)
        outcomes.append((outcome, told, reader.fault, reader.day_under_way))
        first = result if first is None else first
    for other in outcomes[1:]:
        assert other == outcomes[0]
    if warnings is not None:
        warnings.extend(outcomes[0][1])
    if isinstance(first, BaseException):
        raise first
    return first

"""What the tools' tests share: the tools and the board scripts' modules on the import path,
traces made by the water model's formulas from a plan of heater steps, a small model of the
controller that plans them with a switch for each bug, and the real program's trace when the
build names it (POT_PATH)."""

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


def duty(change, error):
    """The keep-warm rule table's duty, in percent, as its rules read in whole degrees: the
    error is the setting minus the reading, the change the reading minus the one before."""
    if error <= -4:
        return 0
    if error >= 4 or change <= -4:
        return 100
    if change <= -1:
        return 70
    if change == 0:
        return 50 if error >= 1 else 30
    if change <= 3:
        return 30 if error >= 1 else 0
    return 0


class Enough(Exception):
    """The plan has the steps it was asked for."""


class Pot:
    """A small model of the controller's phases, written from its rules, that plans the steps
    of a run from 17:00:00 with the water at the room's 25 °C: boiling on-off to 100 °C, three
    minutes' on-off hold there, keeping warm by the rule table towards 65 °C in cycles of 60 s
    until a cycle would start inside the night window, then a step off each minute until the
    window ends, and boiling again. Each keyword is a bug, off by default:

    relay_dies   elapsed seconds from which the heater never heats, whatever it is told;
    relay_back   elapsed seconds from which it heats again;
    welds        elapsed seconds from which the heater never stops;
    boil_to      the boil's and the hold's setting, in place of 100 °C;
    hold         the hold's seconds, in place of 180;
    reboil       False: the night never ends;
    boil_again   False: after a night the pot keeps warm without a boil first;
    night        False: the night timer is never active;
    night_end    the window's end, in place of "05:00:00";
    night_start  the window's start, in place of "00:00:00";
    warm_period  the keep-warm cycle's seconds, in place of 60;
    warm_to      the keep-warm setting, in place of 65 °C;
    start        the clock's start, in place of "17:00:00".
    """

    def __init__(self, relay_dies=None, relay_back=None, welds=None, boil_to=100, hold=180,
                 reboil=True, boil_again=True, night=True, night_end="05:00:00",
                 night_start="00:00:00",
                 warm_period=60, warm_to=65, start="17:00:00"):
        self.relay_dies, self.relay_back, self.welds = relay_dies, relay_back, welds
        self.boil_to, self.hold, self.reboil, self.boil_again = boil_to, hold, reboil, boil_again
        self.night, self.warm_period, self.warm_to = night, warm_period, warm_to
        self.night_start, self.night_end = seconds_of(night_start), seconds_of(night_end)
        self.start = start

    def plan(self, count=None, hours=None):
        """The first `count` steps of the run, or those of its first `hours`, as (seconds,
        heater on)."""
        self._plan, self._count, self._seconds = [], count, None if hours is None else hours * 3600
        self._now, self._water, self._elapsed = seconds_of(self.start), 25.0, 0
        try:
            self._run()
        except Enough:
            pass
        return self._plan

    def lines(self, count=None, hours=None):
        return simulate(self.plan(count, hours), self.start)

    def _run(self):
        previous = 0  # the keep-warm controller's reading before, 0 at the start
        first = True
        while True:
            if first or self.boil_again:
                while self._on_off(self.boil_to) != self.boil_to:
                    pass
                for _ in range(self.hold // 60):
                    self._on_off(self.boil_to)
            first = False
            while not self._night_now():
                reading = int(self._water)
                on = self.warm_period * duty(reading - previous, self.warm_to - reading) // 100
                previous = reading
                self._cycle(on, self.warm_period)
            while self._night_now() or not self.reboil:
                self._pass(60, False)

    def _on_off(self, setting):
        """One on-off cycle towards `setting`: the reading after it."""
        self._cycle(60 if int(self._water) < setting else 0, 60)
        return int(self._water)

    def _cycle(self, on, period):
        if on:
            self._pass(on, True)
        if period - on:
            self._pass(period - on, False)

    def _night_now(self):
        now = self._now % (24 * 3600)
        if not self.night:
            return False
        if self.night_start < self.night_end:
            return self.night_start < now < self.night_end
        return now > self.night_start or now < self.night_end

    def _pass(self, seconds, on):
        if self.relay_dies is not None and self._elapsed >= self.relay_dies and (
                self.relay_back is None or self._elapsed < self.relay_back):
            on = False
        if self.welds is not None and self._elapsed >= self.welds:
            on = True
        if on:
            self._water = min(100.0, seconds * 50.0 / 600.0 + self._water)
        else:
            self._water = max(25.0, self._water + seconds * -5.0 / 600.0)
        self._now += seconds
        self._elapsed += seconds
        self._plan.append((seconds, on))
        if len(self._plan) == self._count or self._seconds is not None and \
                self._elapsed >= self._seconds:
            raise Enough


def seconds_of(time):
    hours, minutes, seconds = (int(field) for field in time.split(":"))
    return (hours * 60 + minutes) * 60 + seconds


# The program's first day, from 17:00:00: 15 minutes of boiling, three minutes at the boil,
# keeping warm (cooling for an hour, then cycles) up to the cycle from 00:00:00 to 00:01:00,
# the night up to 05:00:00; and the next day's first minute of boiling.
DAY = Pot().lines(1000)
DAY = DAY[:DAY.index("05:01:00 = 30\n") + 1]
DAY_PLAN = Pot().plan(len(DAY))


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


def real_excerpts(spans):
    """The lines of the built program's trace in each (first, count) of `spans`, counted from
    0, or a skip without it: its output is read in chunks, and only the lines wanted split."""
    path = os.environ.get("POT_PATH")
    if not path:
        pytest.skip("POT_PATH does not name the built program")
    wanted = sorted(spans)
    found = {}
    end = max(first + count for first, count in wanted)
    with subprocess.Popen([path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL) as pot:
        seen, carry = 0, b""  # the lines before the chunk, and the start of a line cut off
        while seen < end:
            chunk = carry + pot.stdout.read1(1 << 20)
            cut = chunk.rfind(b"\n") + 1
            whole, carry = chunk[:cut], chunk[cut:]
            count = whole.count(b"\n")
            if any(first < seen + count and first + length > seen for first, length in wanted):
                lines = whole.decode().splitlines(True)
                for first, length in wanted:
                    part = lines[max(0, first - seen):max(0, first + length - seen)]
                    found.setdefault((first, length), []).extend(part)
            seen += count
        pot.kill()
    return [found[span] for span in spans]


def excerpt(trace, time):
    """The lines of `trace` from the first that shows `time`, and the --start that goes with
    them: the time of the line before."""
    first = next(i for i, line in enumerate(trace) if line.startswith(time))
    return trace[first:], trace[first - 1][:8]


def readers(lines, start=None):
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


def same(lines, use, start=None, key=lambda result: result, warnings=None):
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

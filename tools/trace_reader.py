"""Reads the pot's trace line by line, in bounded memory, checks that it is a trace that the
program can write, and tells for each step what the program was doing: the phase of the
heating sequence, the heater's state and the day. trace_bulk reads it many lines at once,
with the same results; this reader is the reference, and reads the lines that trace_bulk
leaves to it.

A trace line such as "17:01:00 = 30" ends one step: the time of day and the water
temperature at the end of it. The step starts at the line before; the first at --start,
the time of day of the line before the first, where it is given, and the program's first at
its start, 17:00:00.

What a trace of this program holds, which the reader checks:
- each line is a time of day and a temperature, "hh:mm:ss = t", of at most LONGEST_LINE
  characters;
- each step is 1 to 60 seconds long, and time moves forward across midnight, the first one
  from its start too;
- each temperature is a number from 25 to 100, written as the program writes it (six
  significant digits, no trailing zeros);
- from the second line on, each temperature follows from the one before and the step's
  length, within the rounding of six significant digits: it rises at the heating rate or
  falls at the cooling rate, except where it reaches 100 or the room's 25 °C and stays
  there. Which of the two it did is the heater's state in the step;
- a board's "fault: ..." line ends the trace; the line before it belongs to it (empty, or
  the start of the line that the fault cut short).
- one empty line at the end, which an editor adds, is no line of the trace.

The phases are the controller's, by its clock and its rules (trace_phases): each step gets
its phase, and any anomaly in it. A departure from the rules puts the rest of the day out of
step, until the night; each night, and each boil after it, sets the phase again.

The trace tells where it starts. A first step that heats from the room's 25 °C starts a
boil, and with it a day that is whole in the trace (the program's own trace starts so).
Without --start, a first line that is no such step begins an excerpt, and is its first
reading; with --start, the first line ends the excerpt's first step, whose heater state is not
known and counts as off. The reader keeps the steps of an excerpt, at most a day of them,
while more than one phase of the controller fits them: each state that its first line may
leave the controller in is followed, and dropped at a step whose rules it breaks. Once those
that are left agree, the steps go on with their phases. An excerpt that still fits more than
one at its end is refused; one that none fits is an anomaly. A day that began before the
trace is not whole.
"""

import re
from dataclasses import astuple, dataclass
from typing import BinaryIO, Callable, Iterable, Iterator, List, Optional, Tuple, Union

import trace_phases
from trace_phases import (BOIL, BOILING, CLOCK, DAY_SECONDS, NO_PHASE, OUT_OF_STEP, ROOM,
                          Candidate, Fields, State, either, format_time, rounding)

START = "17:00:00"  # the program's start
HEATING_RATE = 5.0 / 60  # °C a second with the heater on
COOLING_RATE = 0.5 / 60  # °C a second with the heater off
LONGEST_STEP = 60
# No line of a trace, a board's fault report included, is this long.
LONGEST_LINE = 200
QUOTED = 40  # characters of a line that a message quotes
PROGRESS_LINES = 1 << 16  # how often a reader tells its progress, in lines
PIECE = LONGEST_LINE + 3  # bytes read at most at once: the longest line with "\r\n", and one

TIME = r"(\d\d):(\d\d):(\d\d)"
LINE = re.compile(TIME + r" = (\S+)")
NUMBER = re.compile(r"[0-9.eE+-]+")
FAULT = "fault: "


class TraceError(Exception):
    """A trace that cannot be read, or that this program cannot have written; the message says
    where and why."""


@dataclass(frozen=True)
class Step:
    number: int  # of the line that ends it
    start: int  # elapsed seconds since the trace's start
    end: int
    time_of_day: int  # seconds of the day at the end, the line's time
    temperature: float  # at the end
    text: str  # the temperature as the line writes it
    heater_on: bool
    phase: str
    day: int  # from 1; a day runs from one boil's start to the next
    anomalies: Tuple[str, ...] = ()  # in trace_phases.ANOMALIES's order
    note: str = ""  # a departure's message

    @property
    def seconds(self) -> int:
        return self.end - self.start

    @property
    def start_time_of_day(self) -> int:
        """The time of day at which the step starts, in seconds of the day."""
        return (self.time_of_day - self.seconds) % DAY_SECONDS


def parse_time(text: str) -> int:
    """Seconds of the day of "hh:mm:ss"."""
    match = re.fullmatch(TIME, text)
    if match is None or not valid_time(*match.groups()):
        raise TraceError(f"not a time of day: {text!r}")
    hour, minute, second = (int(field) for field in match.groups())
    return (hour * 60 + minute) * 60 + second


def valid_time(hour: str, minute: str, second: str) -> bool:
    return int(hour) <= 23 and int(minute) <= 59 and int(second) <= 59


def quoted(text: str) -> str:
    """`text` as a message quotes it: at most QUOTED characters."""
    return repr(text[:QUOTED]) + ("…" if len(text) > QUOTED else "")


def follows(before: float, after: float, seconds: int) -> Optional[bool]:
    """The heater's state in a step of `seconds` from the written `before` to the written
    `after`: True when the water heated, False when it cooled, None when it did neither. The
    model's own numbers lie within the rounding of what is written."""
    low, high = before - rounding(before), before + rounding(before)
    slack = rounding(after) + 1e-9

    def reaches(lowest, highest):
        return lowest - slack <= after <= highest + slack

    gain, loss = HEATING_RATE * seconds, COOLING_RATE * seconds
    if reaches(min(BOIL, low + gain), min(BOIL, high + gain)):
        return True
    if reaches(max(ROOM, low - loss), max(ROOM, high - loss)):
        return False
    return None


class Reader:
    """The steps of a trace, checked line by line: iterate over it once. `fault` is then the
    (line number, text) of the board's fault line that ended the trace, or None;
    `day_under_way` whether the first day began before the trace.

    Each line goes through three layers, each with its state here: the lines (a line is held
    until the next shows that it is no fault's), their checks (the line before), and the
    phases (the controller's state, or the states that an excerpt may be in). A reader that
    takes its lines otherwise, as
    trace_bulk's does, feeds them in through `_line`."""

    def __init__(self, lines, start=None, warn=None):
        self._lines = lines
        self._start_text = start  # None: not given
        self._start = None if start is None else parse_time(start)
        self._warn = warn
        self.fault = None
        self.day_under_way = False
        self.start_time_of_day = self._start  # at elapsed 0, once the first line tells it
        self.progress: Optional[Callable[[int], None]] = None  # told every PROGRESS_LINES
        # The lines: the one held for a look ahead, (number, text), and whether one went on.
        self._pending = None
        self._yielded = False
        self._ended = False  # by a fault line, or a last line without its end
        # The checks: the line before, its time of day and (temperature, text), and the
        # elapsed seconds at its end.
        self._previous_time = self._start
        self._previous = None
        self._elapsed = 0
        # The phases: the controller's state, or, while an excerpt's is not known, the states
        # that fit its steps so far and the steps kept.
        self._state: Optional[State] = None
        self._candidates: Optional[List[Candidate]] = None
        self._kept = []
        self._before = None  # the temperature at the step's start, where the trace tells it

    def __iter__(self):
        try:
            for number, raw in enumerate(self._lines, start=1):
                if number % PROGRESS_LINES == 0 and self.progress is not None:
                    self.progress(number)
                yield from self._line(number, raw)
                if self._ended:
                    break
        except KeyboardInterrupt:
            yield from self._interrupted()
            raise
        yield from self._end()

    def _line(self, number, raw):
        """Takes the line `raw` (text or bytes, with its end): the steps of the line held
        before it, which it shows to be no fault's. A fault line ends the trace, and the line
        held belongs to it. An empty line that another line follows is an error, unless that
        line is itself no trace line: then the message names that one."""
        text = raw.decode("utf-8", "replace") if isinstance(raw, bytes) else raw
        whole = text.endswith("\n")
        text = text[:-1] if whole else text
        text = text[:-1] if text.endswith("\r") else text
        # A piece of bounded_lines' full length without an end is a longer line's start.
        if len(text) > LONGEST_LINE or (not whole and len(raw) >= PIECE):
            raise TraceError(f"line {number}: longer than {LONGEST_LINE} characters, "
                             f"which no trace line is: {quoted(text)}")
        if text.startswith(FAULT):
            self.fault = (number, text)
            self._pending = None
            self._ended = True
            return
        if not whole:
            if self._warn is not None:
                self._warn(f"line {number} has no line end and is left out: {quoted(text)}")
            self._ended = True
            return
        pending, self._pending = self._pending, (number, text)
        if pending is not None:
            if not pending[1]:
                self._parse(number, text)  # a line that is wrong itself is named first
            self._yielded = True
            yield from self._release(*pending)

    def _interrupted(self):
        """Ctrl-C while a line is awaited: the line held counts, as every line received does."""
        pending, self._pending = self._pending, None
        if pending is not None and pending[1]:
            yield from self._release(*pending)

    def _end(self):
        """The end of the input. One empty line at the end, which an editor adds, is no line
        of the trace."""
        pending, self._pending = self._pending, None
        if pending is not None and (pending[1] or not self._yielded):
            yield from self._release(*pending)
        elif not self._yielded and self.fault is None:
            raise TraceError("the trace is empty")
        # A board's fault that cuts an excerpt short is what the tools say, not its phase.
        if self._candidates is not None and self.fault is None:
            if not self._kept:
                raise TraceError(
                    "line 1: one line of an excerpt is no step: give --start, the time of day "
                    "of the line before it, to read it as one")
            phases = either({c.state.phase for c in self._candidates})
            hint = (", which --start, the time of day before its first line, does not"
                    if self._start_text is not None else
                    ", and --start, the time of day of the line before it, counts its first line "
                    "as a step")
            raise TraceError(
                f"line 1: its phase cannot be worked out: the excerpt fits "
                f"{phases} up to its end; a longer one tells it{hint}")

    def _release(self, number, text):
        """The steps that the line `text`, now known to be a trace's, ends."""
        if self._previous is None:
            return self._first(number, text)
        return self._phased(self._checked(number, text))

    def _first(self, number, text):
        """The steps of the first line: the program's first step, from the room's temperature
        at its start; an excerpt's first, from --start; or, without --start, none, as the
        first reading of an excerpt."""
        now, temperature, written = self._parse(number, text)
        if self._start is None:
            seconds = (now - parse_time(START)) % DAY_SECONDS
            if 1 <= seconds <= LONGEST_STEP and follows(ROOM, temperature, seconds):
                self._start_text, self._start = START, parse_time(START)
            else:
                self.start_time_of_day = now
                self.day_under_way = True
                self._previous_time, self._previous = now, (temperature, written)
                self._before = temperature
                self._candidates = [Candidate(state) for state, _ in
                                    trace_phases.first_states(temperature, now, None)]
                return []
        self._previous_time = self.start_time_of_day = self._start
        fields = self._checked(number, text)
        if fields[-1]:  # the boil from the room's temperature: a day whole in the trace
            self._state = State(BOILING, day_start=self._start)
            self._before = ROOM
            return self._phased(fields)
        self.day_under_way = True
        self._before = temperature
        self._kept = [fields]
        self._candidates = [Candidate(state, [(arrived, 1, (), "")]) for state, arrived in
                            trace_phases.first_states(temperature, now, fields[2] - fields[1])]
        if not self._candidates:
            self._state, self._candidates, self._kept = State(OUT_OF_STEP), None, []
            return [Step(*fields, OUT_OF_STEP, 1, (NO_PHASE,), (
                f"{format_time(now)} = {written}: the excerpt fits no phase of the controller: "
                f"no phase ends a step of {fields[2] - fields[1]} s at {written} °C"))]
        return self._settled()

    def _checked(self, number, text):
        """The fields of the line's Step before its phase and day, once the line keeps the
        rules. The first step's heater state is known only where it heats from the room's
        temperature, as a boil does."""
        now, temperature, written = self._parse(number, text)
        seconds = (now - self._previous_time) % DAY_SECONDS
        self._check_step(number, seconds)
        previous = self._previous
        if previous is None:
            heater = follows(ROOM, temperature, seconds) is True
        else:
            heater = follows(previous[0], temperature, seconds)
            if heater is None:
                raise TraceError(
                    f"line {number}: {written} does not follow from {previous[1]} in "
                    f"{seconds} s, which heating takes to "
                    f"{min(BOIL, previous[0] + HEATING_RATE * seconds):.6g} and cooling to "
                    f"{max(ROOM, previous[0] - COOLING_RATE * seconds):.6g}")
        elapsed = self._elapsed
        self._elapsed += seconds
        self._previous_time, self._previous = now, (temperature, written)
        return number, elapsed, elapsed + seconds, now, temperature, written, heater

    def _step_fields(self, fields, before):
        number, step_start, end, now, temperature, written, heater = fields
        seconds = end - step_start
        return Fields(seconds, heater, before, temperature, (now - seconds) % DAY_SECONDS, now,
                      f"{format_time(now)} = {written}")

    def _phased(self, fields):
        """The steps that the fields of a line give, with their phase, day and anomalies: one,
        or none while an excerpt's phase is not known, or those kept once it is."""
        step = self._step_fields(fields, self._before)
        self._before = step.after
        if self._candidates is None:
            phase, kinds, note = self._state.step(step)
            return [Step(*fields, phase, self._state.day, kinds, note)]
        self._kept.append(fields)
        survivors, failed = [], None
        for candidate in self._candidates:
            prior = candidate.state.phase
            phase, kinds, note = candidate.state.step(step)
            # A clock that is off tells nothing of the phase.
            kinds_that_tell = [kind for kind in kinds if kind != CLOCK]
            if phase == OUT_OF_STEP or kinds_that_tell:
                if failed is None:
                    failed = (candidate, prior, note.split(": ", 1)[-1] if note else
                              trace_phases.describe(kinds_that_tell[0], step.line, phase,
                                                    step.seconds, step.end))
                continue
            candidate.phases.append((phase, candidate.state.day, kinds, note))
            survivors.append(candidate)
        if not survivors:
            return self._fits_none(step, *failed)
        self._candidates = survivors
        return self._settled()

    def _settled(self):
        """The steps kept, once the states that fit them agree on their phases and on what
        comes next; else none. The days count from the first kept step's: whether the first
        line ended a night or began the boil after it, the boil is the excerpt's first day."""
        distinct = {}
        for candidate in self._candidates:
            offset = candidate.phases[0][1] - 1 if candidate.phases else 0
            candidate.state.day -= offset
            candidate.phases = [(phase, day - offset, kinds, note)
                                for phase, day, kinds, note in candidate.phases]
            distinct.setdefault((astuple(candidate.state), tuple(candidate.phases)), candidate)
        self._candidates = list(distinct.values())
        if len(self._candidates) > 1:
            if self._kept[-1][2] - self._kept[0][1] > DAY_SECONDS:
                raise TraceError("line 1: its phase cannot be worked out "
                                 "within a day: more than one phase of the controller fits it")
            return []
        candidate = self._candidates[0]
        return self._resolved(candidate.state, candidate.phases)

    def _resolved(self, state, phases):
        self._state, self._candidates = state, None
        kept, self._kept = self._kept, []
        return [Step(*fields, *given) for fields, given in zip(kept, phases)]

    def _fits_none(self, step, candidate, phase, message):
        """The steps kept, after a step that no state fits: as the first state that fitted
        them all has it, and the step itself out of step, the anomaly's."""
        fields = self._kept.pop()
        state = candidate.state
        state.lose()
        kept = self._resolved(state, candidate.phases)
        note = (f"{step.line}: the excerpt fits no phase of the controller here: as {phase}, "
                f"{message}")
        return kept + [Step(*fields, OUT_OF_STEP, state.day, (NO_PHASE,), note)]

    def _parse(self, number, text):
        """The time of day, temperature and its text of a trace line."""
        match = LINE.fullmatch(text)
        if not text:
            raise TraceError(f"line {number}: an empty line")
        if match is None or not NUMBER.fullmatch(match.group(4)):
            raise TraceError(f"line {number}: not a trace line: {quoted(text)}")
        if not valid_time(*match.groups()[:3]):
            raise TraceError(f"line {number}: not a time of day: {match.group(0)[:8]!r}")
        hour, minute, second = (int(field) for field in match.groups()[:3])
        written = match.group(4)
        try:
            temperature = float(written)
        except ValueError:
            raise TraceError(f"line {number}: not a number: {quoted(written)}") from None
        if not ROOM <= temperature <= BOIL:
            raise TraceError(f"line {number}: the temperature {written} is outside {ROOM:g} "
                             f"to {BOIL:g} °C")
        if f"{temperature:.6g}" != written:
            raise TraceError(f"line {number}: {written!r} is not how the program writes "
                             f"{temperature:.6g}")
        return (hour * 60 + minute) * 60 + second, temperature, written

    def _check_step(self, number, seconds):
        if 1 <= seconds <= LONGEST_STEP:
            return
        if number == 1:
            raise TraceError(f"line 1: the first step, from the start at {self._start_text}, is "
                             f"{seconds} s, not 1 to {LONGEST_STEP} s")
        if seconds == 0:
            raise TraceError(f"line {number}: the step is 0 s: the time stands still")
        if seconds > DAY_SECONDS // 2:
            raise TraceError(f"line {number}: the time goes back {DAY_SECONDS - seconds} s")
        raise TraceError(f"line {number}: the step is {seconds} s, more than {LONGEST_STEP} s")


def read(lines: Iterable[Union[str, bytes]], start: Optional[str] = None,
         warn: Optional[Callable[[str], None]] = None) -> "Reader":
    """A Reader of the trace in `lines` (text or bytes, with "\\n" or "\\r\\n" ends). A last
    line without its line end is incomplete: it is left out, and `warn`, when given, is told.
    Iterating raises TraceError at the first line that breaks a rule."""
    return Reader(lines, start, warn)


def bounded_lines(stream: BinaryIO) -> Iterator[bytes]:
    """The lines of a binary stream, each read in bounded memory: a line longer than any
    trace line comes in pieces, the first of which the reader refuses."""
    while True:
        line = stream.readline(PIECE)
        if not line:
            return
        yield line


def fault_message(fault: Tuple[int, str]) -> str:
    number, text = fault
    return f"line {number}: the board stopped: {quoted(text)}"

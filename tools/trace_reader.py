"""Reads the pot's trace line by line, in bounded memory, checks that it is a trace that the
program can write, and tells for each step what the program was doing: the phase of the
heating sequence, the heater's state and the day. trace_bulk reads it many lines at once,
with the same results; this reader is the reference, and reads the lines that trace_bulk
leaves to it.

A trace line such as "17:01:00 = 30" ends one step: the time of day and the water
temperature at the end of it. The step starts at the line before, the first at the start
(--start, the time of day of the step before the first line; the program starts at
17:00:00).

What a trace of this program holds, which the reader checks:
- each line is a time of day and a temperature, "hh:mm:ss = t", of at most LONGEST_LINE
  characters;
- each step is 1 to 60 seconds long, and time moves forward across midnight; the first line
  follows the start by 1 to 60 seconds;
- each temperature is a number from 25 to 100, written as the program writes it (six
  significant digits, no trailing zeros);
- from the second line on, each temperature follows from the one before and the step's
  length, within the rounding of six significant digits: it rises at the heating rate or
  falls at the cooling rate, except where it reaches 100 or the room's 25 °C and stays
  there. Which of the two it did is the heater's state in the step;
- a board's "fault: ..." line ends the trace; the line before it belongs to it (empty, or
  the start of the line that the fault cut short).
- one empty line at the end, which an editor adds, is no line of the trace.

The phases follow the sequencer:
- boiling runs from the day's start to the first reading of 100;
- holding is the next three control cycles, three minutes;
- keeping warm follows;
- the night begins with the first step that starts on a whole minute strictly inside the
  window (00:00:00, 05:00:00), where the sequencer asks the night timer before a keep-warm
  cycle; from then on every step that starts inside the window belongs to it. The next step
  starts a new day with boiling.

The trace tells where it starts. A first step that heats from the room's 25 °C starts a
boil, and with it a day that is whole in the trace (the program's own trace starts so). A
first step that starts on a whole minute strictly inside the night window is night. Any
other first line begins an excerpt whose phase the reader works out from what follows: the
first reading of 100 that a step reaches at the whole heating rate ends a boil (the steps
up to it boiled); one that a step reaches with less is the hold's (the steps up to it held
the boil, and keeping warm follows); and a step in the night window ends keeping warm (the
steps before it kept warm). Until then, at most a day, it
keeps the steps. The heater's state in an excerpt's first step is not known, and counts as
off. A day that began before the trace is not whole.
"""

import re
from dataclasses import dataclass
from typing import BinaryIO, Callable, Iterable, Iterator, Optional, Tuple, Union

BOILING, HOLDING, KEEPING_WARM, NIGHT = "boiling", "holding the boil", "keeping warm", "night"
PHASES = (BOILING, HOLDING, KEEPING_WARM, NIGHT)

START = "17:00:00"
ROOM = 25.0  # °C, where the water starts and what it cools to
BOIL = 100.0
HEATING_RATE = 5.0 / 60  # °C a second with the heater on
COOLING_RATE = 0.5 / 60  # °C a second with the heater off
HOLD_SECONDS = 180
LONGEST_STEP = 60
NIGHT_END = 5 * 3600  # the night window is (00:00:00, 05:00:00), seconds of the day
DAY_SECONDS = 24 * 3600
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


def format_time(second_of_day: int) -> str:
    minutes, second = divmod(second_of_day % DAY_SECONDS, 60)
    return f"{minutes // 60:02d}:{minutes % 60:02d}:{second:02d}"


def in_night(second_of_day: int) -> bool:
    """Strictly inside the night window, as the night timer has it."""
    return 0 < second_of_day < NIGHT_END


def is_night_from(second_of_day: int) -> bool:
    """Whether a step that starts at `second_of_day` is night whatever came before: the
    sequencer asks the night timer at each keep-warm cycle's start, on a whole minute."""
    return second_of_day % 60 == 0 and in_night(second_of_day)


def quoted(text: str) -> str:
    """`text` as a message quotes it: at most QUOTED characters."""
    return repr(text[:QUOTED]) + ("…" if len(text) > QUOTED else "")


def rounding(value: float) -> float:
    """Half a unit in the sixth significant digit of `value`, a temperature from 25 to 100:
    how far the written text may lie from the model's own number."""
    return 0.0005 if value >= 100 else 0.00005  # 3 digits before the point, or 2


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


def ends_a_boil(before: Optional[float], after: float, seconds: int) -> bool:
    """Whether a step from `before` (None where the trace does not tell it) to `after` in
    `seconds` is a boil's last: a boil rises the whole heating rate up to 100, so a step that
    reaches 100 with less, as the hold's 99.5 to 100 does, is none."""
    if after != BOIL or before is None:
        return False
    return abs(before + HEATING_RATE * seconds - BOIL) <= rounding(before) + rounding(BOIL) + 1e-9


class Reader:
    """The steps of a trace, checked line by line: iterate over it once. `fault` is then the
    (line number, text) of the board's fault line that ended the trace, or None;
    `day_under_way` whether the first day began before the trace.

    Each line goes through three layers, each with its state here: the lines (a line is held
    until the next shows that it is no fault's), their checks (the line before), and the
    phases (the sequencer's phase and day). A reader that takes its lines otherwise, as
    trace_bulk's does, feeds them in through `_line`."""

    def __init__(self, lines, start=START, warn=None):
        self._lines = lines
        self._start_text = start
        self._start = parse_time(start)
        self._warn = warn
        self.fault = None
        self.day_under_way = False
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
        # The phases: None while an excerpt's is not known, with its steps kept.
        self._phase = None
        self._day = 1
        self._hold_end = None
        self._unknown = []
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
        if self._unknown:
            raise TraceError(f"line {self._unknown[0][0]}: its phase cannot be worked out: the "
                             "trace ends before a reading of 100 or a night tells it")

    def _release(self, number, text):
        """The steps that the line `text`, now known to be a trace's, ends."""
        first = self._previous is None
        fields = self._checked(number, text)
        if first:
            self._phase = self._first_phase(fields[-1], (fields[3] - (fields[2] - fields[1]))
                                            % DAY_SECONDS)
        return self._phased(fields)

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

    def _first_phase(self, heater, start_of_step):
        """The phase of the first step, where the step tells it: a boil heats from the
        room's temperature, a night step starts inside the window; else None."""
        if heater:
            return BOILING
        self.day_under_way = True
        return NIGHT if is_night_from(start_of_step) else None

    def _phased(self, fields):
        """The steps that the fields of a line give, with their phase and day: one, or none
        while an excerpt's phase is not known, or those kept once it is."""
        number, step_start, end, now, temperature, _, _ = fields
        start_of_step = (now - (end - step_start)) % DAY_SECONDS
        boil_ends = ends_a_boil(self._before, temperature, end - step_start)
        self._before = temperature
        day = self._day
        if self._phase is None:
            unknown = self._unknown
            unknown.append(fields)
            if boil_ends:
                self._unknown = []
                self._phase, self._hold_end = HOLDING, end + HOLD_SECONDS
                return [Step(*kept, BOILING, day) for kept in unknown]
            if temperature == BOIL:  # 100 that no boil's rise reached: the hold's
                self._unknown = []
                # The hold reads 100 at its start or after its first cycle: at most two
                # cycles of it follow, so that none of its readings counts as keeping warm.
                self._phase, self._hold_end = HOLDING, end + HOLD_SECONDS - LONGEST_STEP
                return [Step(*kept, HOLDING, day) for kept in unknown]
            if is_night_from(start_of_step):  # the end of keeping warm
                self._unknown = []
                self._phase = NIGHT
                return [Step(*kept, KEEPING_WARM, day) for kept in unknown[:-1]] + [
                    Step(*fields, NIGHT, day)]
            if end - unknown[0][1] > DAY_SECONDS:
                raise TraceError(f"line {unknown[0][0]}: its phase cannot be worked out "
                                 "within a day: no reading of 100 and no night follow")
            return []
        phase = self._phase
        if phase == HOLDING and step_start >= self._hold_end:
            phase = KEEPING_WARM
        if phase == KEEPING_WARM and is_night_from(start_of_step):
            phase = NIGHT
        elif phase == NIGHT and not in_night(start_of_step):
            phase, day = BOILING, day + 1
        step = Step(*fields, phase, day)
        if phase == BOILING and temperature == BOIL:
            phase, self._hold_end = HOLDING, end + HOLD_SECONDS
        self._phase, self._day = phase, day
        return [step]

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


def read(lines: Iterable[Union[str, bytes]], start: str = START,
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

"""Reads the pot's trace line by line, in constant memory, and tells for each step what the
program was doing: the phase of the heating sequence, the heater's state and the day.

A trace line such as "17:01:00 = 30" ends one step: the time of day and the water
temperature at the end of it. The step starts at the line before (the first at the start,
17:00:00, with the water at the room's 25 °C).

The phases follow the sequencer:
- boiling runs from the day's start to the first reading of 100;
- holding is the next three control cycles, three minutes;
- keeping warm follows;
- the night begins with the first step that starts on a whole minute strictly inside the
  window (00:00:00, 05:00:00), where the sequencer asks the night timer before a keep-warm
  cycle; from then on every step that starts inside the window belongs to it. The next step
  starts a new day with boiling.

The heater's state in each step follows from the temperatures and the water model's rates:
it was on when the temperature rose, or stayed at 100; off when it fell, or stayed at the
room's 25 °C (any other step counts as off).
"""

import re
import sys
from dataclasses import dataclass

BOILING, HOLDING, KEEPING_WARM, NIGHT = "boiling", "holding the boil", "keeping warm", "night"
PHASES = (BOILING, HOLDING, KEEPING_WARM, NIGHT)

START = "17:00:00"
ROOM = 25.0  # °C, where the water starts and what it cools to
BOIL = 100.0
HOLD_SECONDS = 180
NIGHT_END = 5 * 3600  # the night window is (00:00:00, 05:00:00), seconds of the day
DAY_SECONDS = 24 * 3600

HEATER_HELP = (
    "The heater's state in each step follows from the trace and the water model's rates: "
    "it was on when the temperature rose, or stayed at 100; off when it fell, or stayed at "
    "the room's 25 °C."
)

TIME = r"(\d\d):([0-5]\d):([0-5]\d)"
LINE = re.compile(TIME + r" = (-?\d+(?:\.\d+)?(?:e[+-]\d+)?)")


class TraceError(Exception):
    """A trace that cannot be read; the message says where and why."""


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
    def seconds(self):
        return self.end - self.start

    @property
    def start_of_day(self):
        return (self.time_of_day - self.seconds) % DAY_SECONDS


def parse_time(text):
    """Seconds of the day of "hh:mm:ss"."""
    match = re.fullmatch(TIME, text)
    if match is None or int(match.group(1)) > 23:
        raise TraceError(f"not a time of day: {text!r}")
    hour, minute, second = (int(field) for field in match.groups())
    return (hour * 60 + minute) * 60 + second


def format_time(second_of_day):
    minutes, second = divmod(second_of_day % DAY_SECONDS, 60)
    return f"{minutes // 60:02d}:{minutes % 60:02d}:{second:02d}"


def in_night(second_of_day):
    """Strictly inside the night window, as the night timer has it."""
    return 0 < second_of_day < NIGHT_END


def heater_on(before, after):
    return after > before or (after == before and after == BOIL)


def read(lines, start=START, warn=None):
    """The steps of the trace in `lines` (text or bytes, with "\\n" or "\\r\\n" ends), one
    at a time. A last line without its line end is incomplete: it is left out, and `warn`,
    when given, is told. Raises TraceError for a malformed line."""
    previous_time = parse_time(start)
    previous_temperature = ROOM
    elapsed = 0
    phase = BOILING
    day = 1
    hold_end = None
    for number, raw in enumerate(lines, start=1):
        text = raw.decode("utf-8", "replace") if isinstance(raw, bytes) else raw
        if not text.endswith("\n"):
            if warn is not None:
                warn(f"line {number} has no line end and is left out: {text!r}")
            return
        text = text[:-2] if text.endswith("\r\n") else text[:-1]
        match = LINE.fullmatch(text)
        if match is None or int(match.group(1)) > 23:
            raise TraceError(f"line {number}: malformed trace line: {text!r}")
        hour, minute, second = (int(field) for field in match.groups()[:3])
        now = (hour * 60 + minute) * 60 + second
        temperature = float(match.group(4))

        step_start = elapsed
        start_of_day = previous_time
        elapsed += (now - previous_time) % DAY_SECONDS
        if phase == HOLDING and step_start >= hold_end:
            phase = KEEPING_WARM
        if phase == KEEPING_WARM and start_of_day % 60 == 0 and in_night(start_of_day):
            phase = NIGHT
        elif phase == NIGHT and not in_night(start_of_day):
            phase, day = BOILING, day + 1
        yield Step(number, step_start, elapsed, now, temperature, match.group(4),
                   heater_on(previous_temperature, temperature), phase, day)
        if phase == BOILING and temperature == BOIL:
            phase, hold_end = HOLDING, elapsed + HOLD_SECONDS
        previous_time, previous_temperature = now, temperature


def from_input(path, use):
    """Returns what `use` makes of the lines of the file at `path`, or of standard input
    when `path` is None. A file that cannot be opened is a TraceError."""
    if path is None:
        return use(sys.stdin.buffer)
    try:
        trace = open(path, "rb")
    except OSError as error:
        raise TraceError(f"{path}: {error.strerror}") from None
    with trace:
        return use(trace)


def run(tool, body):
    """The exit status of a tool whose work is `body`: 0, or 1 with a TraceError's message as
    one line on standard error, or 130 after Ctrl-C."""
    try:
        body()
    except TraceError as error:
        print(f"{tool}: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print(f"{tool}: interrupted", file=sys.stderr)
        return 130
    return 0

"""The days of a trace, step by step, as both trace tools add them up: how long the boil
takes, how long the heater is on, how often it switches on, where keeping warm holds the
water, and how cold the night gets. A day runs from one boil's start to the end of its
night; day 1 starts with the trace. A day is complete when the whole of it is in the trace.
The settled keep-warm range runs from the last line before the heater first switches on in
keep-warm to the end of keep-warm."""

from dataclasses import dataclass
from typing import Optional

from trace_bulk import Block
from trace_phases import BOIL, BOILING, KEEPING_WARM, NIGHT, NIGHT_END
from trace_reader import Reader


@dataclass(frozen=True)
class Expected:
    """What a complete day of the program's own trace adds up to."""
    boil_seconds: int
    heater_on_seconds: int
    switch_ons: int
    seconds_at_boil: int  # the boil's last minute, and the hold's second


# By the time of day at which the day's boil starts: the first day, from the program's start,
# and every day after a night.
EXPECTED = {17 * 3600: Expected(900, 2850, 47, 120), 5 * 3600: Expected(900, 6756, 140, 120)}


class Day:
    """What one day of the trace adds up to, step by step."""

    def __init__(self, number: int, start: int, start_time_of_day: int, whole: bool) -> None:
        self.number = number
        self.start = start
        self.start_time_of_day = start_time_of_day
        self.whole = whole  # began in the trace
        self.boil_seconds = None
        self.heater_on_seconds = 0
        self.switch_ons = 0
        self.warm = None  # (low, high) once settled, as (value, text) pairs
        self.night_low = None
        self.seconds_at_boil = 0  # in the steps that end at 100 °C
        self.night_end = None  # the temperature when the night ends, at 05:00:00
        self.ended = False
        self.printed = False
        self._settled = False
        self._last_warm = None  # the last keep-warm line before the heater first came on

    @property
    def complete(self) -> bool:
        return self.whole and self.ended

    @property
    def expected(self) -> Optional[Expected]:
        """What the program's own trace adds up to on such a day, where the day is complete."""
        return EXPECTED.get(self.start_time_of_day) if self.complete else None

    def add(self, block: Block, heater_was_on: Optional[bool]) -> None:
        """The steps of a Block of this day, after a step in which the heater was on, off, or
        not known to be either (None: an excerpt's first step)."""
        at_boil = block.temperature == BOIL
        self.heater_on_seconds += block.seconds_where(block.heater)
        self.switch_ons += block.switch_ons(heater_was_on)
        if block.phase == BOILING and self.boil_seconds is None:
            first = block.first(at_boil)
            if first is not None:
                self.boil_seconds = int(block.end[first]) - self.start
        if block.phase == KEEPING_WARM:
            since = 0
            if not self._settled:
                since = block.first(block.heater, 0 if self._last_warm is not None else 1)
                if since is not None:
                    self._settled = True
                    self._widen(self._last_warm if since == 0 else block.reading(since - 1))
            if self._settled:
                self._widen(block.lowest(since))
                self._widen(block.highest(since))
            self._last_warm = block.reading(len(block) - 1)
        if block.phase == NIGHT:
            low = block.lowest()
            if self.night_low is None or low[0] < self.night_low[0]:
                self.night_low = low
            end = block.first(block.time_of_day == NIGHT_END)
            if end is not None:
                self.night_end = float(block.temperature[end])
        self.seconds_at_boil += block.seconds_where(at_boil)

    def _widen(self, reading):
        if self.warm is None:
            self.warm = (reading, reading)
        else:
            low, high = self.warm
            self.warm = (min(low, reading), max(high, reading))


class Days:
    """The days of a reader's steps, a Block at a time: `ended` holds the days that are over
    and not yet printed, `running` the one under way."""

    def __init__(self, reader: Reader) -> None:
        self._reader = reader
        self.ended = []
        self.running = None
        self._heater_was_on = False
        self._first = True  # the trace's first step is still to come

    def add(self, block: Block) -> None:
        if self.running is None or block.day != self.running.number:
            if self.running is not None:
                self.running.ended = True
                self.ended.append(self.running)
            whole = block.day > 1 or not self._reader.day_under_way
            self.running = Day(block.day, int(block.start[0]), block.start_time_of_day(0), whole)
        if self._first:
            self._first = False
            # An excerpt's first step has a state that the trace does not tell: what follows it
            # is no switch-on, so the excerpt's first day may count one short.
            self.running.add(block[:1], self._heater_was_on)
            self._heater_was_on = None if self._reader.day_under_way else bool(block.heater[0])
            block = block[1:]
            if not len(block):
                return
        self.running.add(block, self._heater_was_on)
        # A night that reaches its end, 05:00:00, ends its day: the next step is the next
        # day's boil, so a trace that ends here ends with a whole day.
        if block.phase == NIGHT and block.first(block.time_of_day == NIGHT_END) is not None:
            self.running.ended = True
        self._heater_was_on = bool(block.heater[-1])

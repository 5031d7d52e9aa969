"""Reads the pot's trace as trace_reader's Reader does, with its checks, steps and messages,
but many lines at once: a year in well under a second.

The input comes in chunks, whatever it holds at the moment up to CHUNK bytes, so that a
live trace's lines count as soon as they come. The lines of a chunk that are plainly a
trace's, in a row, are checked together with NumPy and come out as Blocks: steps of one day
and one phase, as arrays. Every other line, an excerpt's start, a line that breaks a rule
and the lines around a fault, goes through the Reader's own code, one at a time, and comes
out as Steps. Together they are the Reader's steps, in order.
"""

import sys
from typing import Callable, Iterable, Iterator, List, Optional, Tuple, Union

try:
    import numpy as np
except ImportError:  # told by require()
    np = None

from trace_reader import (BOIL, BOILING, COOLING_RATE, DAY_SECONDS, HEATING_RATE, HOLD_SECONDS,
                          HOLDING, KEEPING_WARM, LONGEST_STEP, NIGHT, NIGHT_END, PIECE,
                          PROGRESS_LINES, ROOM, START, Reader, Step, TraceError)

CHUNK = 1 << 20  # bytes read at most at once
# A plain trace line, "hh:mm:ss = t": the time, " = ", and a temperature of 2 to 7
# characters ("25" to "99.9999", or "100").
TEMPERATURE_AT = 11
LONGEST_PLAIN = TEMPERATURE_AT + 7


def require() -> None:
    """Fails, in one line, where NumPy is missing."""
    if np is None:
        raise TraceError(f"NumPy is missing from {sys.executable}: install Debian's "
                         "python3-numpy (apt-get install python3-numpy)")


class Block:
    """Steps in a row, of one day and one phase, as arrays: the Step fields of each, and the
    questions that the days and the anomalies ask of them. Slicing gives a Block of some."""

    def __init__(self, day: int, phase: str, first_number: int, start, end, time_of_day,
                 temperature, heater, texts: Tuple[bytes, object, object]) -> None:
        self.day = day
        self.phase = phase
        self.first_number = first_number  # the line of the first step; the rest follow it
        self.start = start  # elapsed seconds, as Step's
        self.end = end
        self.time_of_day = time_of_day
        self.temperature = temperature
        self.heater = heater  # booleans
        self._texts = texts  # the data, and where each temperature's text starts and stops

    @staticmethod
    def of(step: Step) -> "Block":
        """The Block of one Step."""
        text = step.text.encode("ascii")
        return Block(step.day, step.phase, step.number, np.array([step.start]),
                     np.array([step.end]), np.array([step.time_of_day]),
                     np.array([step.temperature]), np.array([step.heater_on]),
                     (text, np.array([0]), np.array([len(text)])))

    def __len__(self) -> int:
        return len(self.end)

    def __getitem__(self, part: slice) -> "Block":
        begin = range(len(self))[part][:1]
        data, starts, stops = self._texts
        return Block(self.day, self.phase, self.first_number + (begin[0] if begin else 0),
                     self.start[part], self.end[part], self.time_of_day[part],
                     self.temperature[part], self.heater[part],
                     (data, starts[part], stops[part]))

    @property
    def seconds(self):
        return self.end - self.start

    def start_time_of_day(self, index: int) -> int:
        """The time of day at which a step starts, in seconds of the day."""
        return int(self.time_of_day[index] - self.seconds[index]) % DAY_SECONDS

    def text(self, index: int) -> str:
        data, starts, stops = self._texts
        return data[starts[index]:stops[index]].decode("ascii")

    def reading(self, index: int) -> Tuple[float, str]:
        """The (temperature, text) at the end of a step."""
        return float(self.temperature[index]), self.text(index)

    def step(self, index: int) -> Step:
        return Step(self.first_number + index, int(self.start[index]), int(self.end[index]),
                    int(self.time_of_day[index]), float(self.temperature[index]),
                    self.text(index), bool(self.heater[index]), self.phase, self.day)

    def steps(self) -> Iterator[Step]:
        return (self.step(index) for index in range(len(self)))

    @staticmethod
    def first(mask, since: int = 0) -> Optional[int]:
        """The first index from `since` where `mask` holds, or None."""
        found = np.flatnonzero(mask[since:])
        return since + int(found[0]) if len(found) else None

    def lowest(self, since: int = 0) -> Tuple[float, str]:
        return self.reading(since + int(np.argmin(self.temperature[since:])))

    def highest(self, since: int = 0) -> Tuple[float, str]:
        return self.reading(since + int(np.argmax(self.temperature[since:])))

    def seconds_where(self, mask) -> int:
        return int(self.seconds[mask].sum())

    def switch_ons(self, heater_was_on: Optional[bool]) -> int:
        """How often the heater switches on, after a step in which it was on, off, or not
        known to be either (None)."""
        heater = self.heater
        inside = int(np.count_nonzero(heater[1:] & ~heater[:-1]))
        return inside + (1 if heater[0] and heater_was_on is False else 0)

    def on_runs(self, on_before: int):
        """The seconds for which the heater has been on without a break at each step's end,
        after `on_before` seconds on before the first."""
        total = on_before + np.cumsum(np.where(self.heater, self.seconds, 0))
        return total - np.maximum.accumulate(np.where(self.heater, 0, total))

    @staticmethod
    def ever_before(mask):
        """Whether `mask` held at any earlier index, at each."""
        return np.cumsum(mask) - mask > 0


class BulkReader(Reader):
    """A Reader of chunks of bytes (or text), which iterates over Steps and Blocks."""

    def __init__(self, chunks: Iterable[Union[bytes, str]], start: str = START,
                 warn: Optional[Callable[[str], None]] = None) -> None:
        super().__init__(None, start, warn)
        self._chunks = chunks
        self._taken = 0  # lines so far

    def __iter__(self):
        carry = b""  # the start of a line whose end has not come yet
        try:
            for chunk in self._chunks:
                data = carry + (chunk.encode() if isinstance(chunk, str) else chunk)
                cut = data.rfind(b"\n") + 1
                carry = data[cut:]
                if cut:
                    yield from self._take(data[:cut])
                if not self._ended and len(carry) >= PIECE:  # a line too long: refused
                    yield from self._line(self._taken + 1, carry[:PIECE])
                if self._ended:
                    break
            else:
                if carry:
                    yield from self._line(self._taken + 1, carry)
        except KeyboardInterrupt:
            yield from self._interrupted()
            raise
        yield from self._end()

    def _plain(self) -> bool:
        """Whether the state is one that a Block goes on from: a line checked before, the
        phase known."""
        return self._previous is not None and self._phase is not None and not self._ended

    def _take(self, data: bytes):
        """The steps of the whole lines in `data`, with the line held before them first."""
        held = self._pending
        if held is not None:
            data = held[1].encode("utf-8", "replace") + b"\n" + data
            first_number = held[0]
        else:
            first_number = self._taken + 1
        lines = Lines(data, self._previous_time,
                      self._previous[0] if self._previous is not None else float("nan"))
        count = len(lines)
        taken_before, self._taken = self._taken, first_number + count - 1
        index = 0  # the line held now; those after it are still to take
        if held is None:
            yield from self._line(first_number, lines.raw(0))
        while index < count - 1 and not self._ended:
            if self._plain():
                stop = lines.releasable_until(index)
                if stop > index:
                    yield from self._release_bulk(lines, first_number, index, stop)
                    index = stop
                    continue
            index += 1
            yield from self._line(first_number + index, lines.raw(index))
        if self.progress is not None and taken_before // PROGRESS_LINES != \
                self._taken // PROGRESS_LINES:
            self.progress(self._taken)

    def _release_bulk(self, lines: "Lines", first_number: int, begin: int, stop: int):
        """The steps of the lines from `begin` up to `stop`, each of which follows the one
        before it and is followed by a plain line, which the line at `stop` is."""
        part = slice(begin, stop)
        seconds = lines.seconds[part]
        end = self._elapsed + np.cumsum(seconds)
        start = end - seconds
        last = stop - 1
        self._elapsed = int(end[-1])
        self._previous_time = int(lines.time_of_day[last])
        self._previous = (float(lines.temperature[last]), lines.temperature_text(last))
        self._before = self._previous[0]
        self._pending = (first_number + stop, lines.text(stop))
        self._yielded = True
        texts = (lines.data, lines.starts[part] + TEMPERATURE_AT, lines.stops[part])
        yield from self._phased_bulk(first_number + begin, start, end, lines.time_of_day[part],
                                     lines.temperature[part], lines.heater[part], texts)

    def _phased_bulk(self, first_number, start, end, time_of_day, temperature, heater, texts):
        """The Blocks of steps in a row, whose phase goes on from the state's: Reader._phased
        at the few steps where the phase changes."""
        count = len(end)
        start_of_step = (time_of_day - (end - start)) % DAY_SECONDS
        in_night = (start_of_step > 0) & (start_of_step < NIGHT_END)
        boils = np.flatnonzero(temperature == BOIL)
        nights = np.flatnonzero(in_night & (start_of_step % 60 == 0))
        days = np.flatnonzero(~in_night)

        def block(begin, stop):
            part = slice(begin, stop)
            return Block(self._day, self._phase, first_number + begin, start[part], end[part],
                         time_of_day[part], temperature[part], heater[part],
                         (texts[0], texts[1][part], texts[2][part]))

        def next_of(positions, index):
            found = np.searchsorted(positions, index)
            return int(positions[found]) if found < len(positions) else count

        index = 0
        while index < count:
            phase = self._phase
            if phase == BOILING:  # up to its first reading of 100
                at = next_of(boils, index)
                stop = min(at + 1, count)
                yield block(index, stop)
                if at < count:
                    self._phase, self._hold_end = HOLDING, int(end[at]) + HOLD_SECONDS
            elif phase == HOLDING:  # up to the step that starts at the hold's end
                stop = max(index, int(np.searchsorted(start, self._hold_end)))
                if stop > index:
                    yield block(index, stop)
                if stop < count:
                    self._phase = KEEPING_WARM
            elif phase == KEEPING_WARM:  # up to a step that starts the night
                stop = next_of(nights, index)
                if stop > index:
                    yield block(index, stop)
                if stop < count:
                    self._phase = NIGHT
            else:  # the night, up to the first step that starts outside its window
                stop = next_of(days, index)
                if stop > index:
                    yield block(index, stop)
                if stop < count:
                    self._phase, self._day = BOILING, self._day + 1
            index = stop


class Lines:
    """The whole lines of `data`, each looked at as a plain trace line, together: whether it
    is one, its time of day and temperature, and its step from the line before (the first's
    from `previous_time` and `previous_temperature`)."""

    def __init__(self, data: bytes, previous_time: int, previous_temperature: float) -> None:
        self.data = data
        buffer = np.frombuffer(data, dtype=np.uint8)
        ends = np.flatnonzero(buffer == ord("\n"))
        self.ends = ends
        self.starts = np.concatenate(([0], ends[:-1] + 1))
        carriage = (ends > self.starts) & (buffer[np.maximum(ends - 1, 0)] == ord("\r"))
        self.stops = ends - carriage
        length = self.stops - self.starts
        last = len(buffer) - 1

        def at(column):
            return buffer[np.minimum(self.starts + column, last)]

        def digit(column):  # the digit's value, or 10 or more where it is none
            return (at(column) - np.uint8(ord("0"))).astype(np.int64)

        def digits(first):
            return digit(first) * 10 + digit(first + 1)

        plain = (length >= TEMPERATURE_AT + 2) & (length <= LONGEST_PLAIN)
        for column, expected in ((2, ":"), (5, ":"), (8, " "), (9, "="), (10, " ")):
            plain &= at(column) == ord(expected)
        for column in (0, 1, 3, 4, 6, 7, TEMPERATURE_AT, TEMPERATURE_AT + 1):
            plain &= digit(column) <= 9
        hour, minute, second = digits(0), digits(3), digits(6)
        plain &= (hour <= 23) & (minute <= 59) & (second <= 59)
        self.time_of_day = (hour * 60 + minute) * 60 + second
        # The temperature as the program writes it: "100", or 25 to 99 with up to four
        # decimals, the last not 0. Its value is the decimal's integer over a power of ten,
        # which one division rounds as float() does.
        whole = digits(TEMPERATURE_AT)
        decimals = length - (TEMPERATURE_AT + 3)
        boil = (length == TEMPERATURE_AT + 3) & (whole == 10) & (digit(TEMPERATURE_AT + 2) == 0)
        fraction = np.zeros(len(ends), dtype=np.int64)
        written = (length == TEMPERATURE_AT + 2) | (
            (decimals >= 1) & (at(TEMPERATURE_AT + 2) == ord(".")) &
            (at(np.maximum(length - 1, 0)) != ord("0")))
        for column in range(TEMPERATURE_AT + 3, LONGEST_PLAIN):
            inside = column < length
            written &= ~inside | (digit(column) <= 9)
            fraction = np.where(inside, fraction * 10 + digit(column), fraction)
        plain &= boil | (written & (whole >= ROOM))
        # A line longer than a plain one is none; its power of ten is cut to a plain one's, as
        # ten to the power of its length would overflow.
        scale = 10.0 ** np.clip(decimals, 0, LONGEST_PLAIN - (TEMPERATURE_AT + 3))
        self.temperature = np.where(boil, BOIL, (whole * scale + fraction) / scale)
        self.plain = plain
        # The steps: each from the line before.
        before_time = np.concatenate(([previous_time], self.time_of_day[:-1]))
        before = np.concatenate(([previous_temperature], self.temperature[:-1]))
        self.seconds = (self.time_of_day - before_time) % DAY_SECONDS
        self.heater, cools = follows(before, self.temperature, self.seconds)
        self.follows = (self.seconds >= 1) & (self.seconds <= LONGEST_STEP) & (self.heater | cools)
        # A line goes on in bulk where it is plain, follows the one before, and a plain line
        # follows it, which shows it to be no fault's.
        self._releasable = np.flatnonzero(~(plain[:-1] & plain[1:] & self.follows[:-1]))

    def __len__(self) -> int:
        return len(self.ends)

    def raw(self, index: int) -> bytes:
        return self.data[self.starts[index]:self.ends[index] + 1]

    def text(self, index: int) -> str:
        return self.data[self.starts[index]:self.stops[index]].decode("utf-8", "replace")

    def temperature_text(self, index: int) -> str:
        return self.data[self.starts[index] + TEMPERATURE_AT:self.stops[index]].decode("ascii")

    def releasable_until(self, index: int) -> int:
        """The first line from `index` on that cannot go on in bulk."""
        found = np.searchsorted(self._releasable, index)
        return int(self._releasable[found]) if found < len(self._releasable) else len(self) - 1


def follows(before, after, seconds):
    """trace_reader.follows for arrays: (heats, cools), whether the water may have heated, and
    cooled, in each step; the same arithmetic, so the same answers."""
    def rounding(value):
        return np.where(value >= BOIL, 0.0005, 0.00005)

    low, high = before - rounding(before), before + rounding(before)
    slack = rounding(after) + 1e-9

    def reaches(lowest, highest):
        return (lowest - slack <= after) & (after <= highest + slack)

    gain, loss = HEATING_RATE * seconds, COOLING_RATE * seconds
    heats = reaches(np.minimum(BOIL, low + gain), np.minimum(BOIL, high + gain))
    cools = reaches(np.maximum(ROOM, low - loss), np.maximum(ROOM, high - loss))
    return heats, cools & ~heats


def read(chunks: Iterable[Union[bytes, str]], start: str = START,
         warn: Optional[Callable[[str], None]] = None) -> BulkReader:
    """A BulkReader of the trace in `chunks`, pieces of it of any length, as
    trace_reader.read reads the lines."""
    require()
    return BulkReader(chunks, start, warn)


def chunks(stream) -> Iterator[bytes]:
    """What a binary stream holds, a chunk at a time: what a pipe holds at the moment, or up
    to CHUNK bytes of a file."""
    take = stream.read1 if hasattr(stream, "read1") else stream.read
    while True:
        chunk = take(CHUNK)
        if not chunk:
            return
        yield chunk


def blocks(items: Iterable[Union[Step, Block]]) -> Iterator[Block]:
    """A reader's steps as Blocks, a Step as a Block of one: what the days, the anomalies and
    the plot add up."""
    for item in items:
        yield item if isinstance(item, Block) else Block.of(item)


def steps(items: Iterable[Union[Step, Block]]) -> List[Step]:
    """The Steps of a reader's Steps and Blocks."""
    return [step for item in items
            for step in (item.steps() if isinstance(item, Block) else (item,))]

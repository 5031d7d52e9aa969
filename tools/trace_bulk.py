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
from typing import Callable, Dict, Iterable, Iterator, List, Optional, Tuple, Union

try:
    import numpy as np
except ImportError:  # told by require()
    np = None

import trace_phases
from trace_phases import (ABOVE_BAND, ANOMALIES, AT_BOILING, BAND_HIGH, BAND_LOW, BELOW_BAND,
                          BIT, BOIL, BOILING, CLOCK, DAY_SECONDS, DUTIES, HOLD_CYCLES,
                          HOLDING, KEEPING_WARM, LIMITS, NIGHT, NIGHT_END, NIGHT_HEATING,
                          OUT_OF_STEP, PERIOD, ROOM, WARM_SETTING)
from trace_reader import (COOLING_RATE, HEATING_RATE, LONGEST_STEP, PIECE, PROGRESS_LINES,
                          Reader, Step, TraceError)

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
                 temperature, heater, texts: Tuple[bytes, object, object], flags,
                 notes: Optional[Dict[int, str]] = None) -> None:
        self.day = day
        self.phase = phase
        self.first_number = first_number  # the line of the first step; the rest follow it
        self.start = start  # elapsed seconds, as Step's
        self.end = end
        self.time_of_day = time_of_day
        self.temperature = temperature
        self.heater = heater  # booleans
        self._texts = texts  # the data, and where each temperature's text starts and stops
        self.flags = flags  # each step's anomalies, a bit each (trace_phases.BIT)
        self.notes = notes or {}  # a departure's message, by its index

    @staticmethod
    def of(step: Step) -> "Block":
        """The Block of one Step."""
        text = step.text.encode("ascii")
        return Block(step.day, step.phase, step.number, np.array([step.start]),
                     np.array([step.end]), np.array([step.time_of_day]),
                     np.array([step.temperature]), np.array([step.heater_on]),
                     (text, np.array([0]), np.array([len(text)])),
                     np.array([sum(BIT[kind] for kind in step.anomalies)]),
                     {0: step.note} if step.note else None)

    def __len__(self) -> int:
        return len(self.end)

    def __getitem__(self, part: slice) -> "Block":
        indices = range(len(self))[part]
        begin = indices[0] if indices else 0
        data, starts, stops = self._texts
        notes = {index - begin: note for index, note in self.notes.items() if index in indices}
        return Block(self.day, self.phase, self.first_number + begin, self.start[part],
                     self.end[part], self.time_of_day[part], self.temperature[part],
                     self.heater[part], (data, starts[part], stops[part]), self.flags[part],
                     notes)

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
        flags = int(self.flags[index])
        return Step(self.first_number + index, int(self.start[index]), int(self.end[index]),
                    int(self.time_of_day[index]), float(self.temperature[index]),
                    self.text(index), bool(self.heater[index]), self.phase, self.day,
                    tuple(kind for kind in ANOMALIES if flags & BIT[kind]),
                    self.notes.get(index, ""))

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

    def __init__(self, chunks: Iterable[Union[bytes, str]], start: Optional[str] = None,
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
        return self._state is not None and self._candidates is None and not self._ended

    def _take(self, data: bytes):
        """The steps of the whole lines in `data`, with the line held before them first."""
        held = self._pending
        if held is not None:
            data = held[1].encode("utf-8", "replace") + b"\n" + data
            first_number = held[0]
        else:
            first_number = self._taken + 1
        if self._previous is None:  # the first line's step is the Reader's to work out
            lines = Lines(data, 0, float("nan"))
        else:
            lines = Lines(data, self._previous_time, self._previous[0])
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
        yield from Phased(self._state, first_number + begin, start, end,
                          lines.time_of_day[part], lines.temperature[part], lines.before[part],
                          lines.heater[part], texts).items()


class Phased:
    """Steps in a row, whose phase goes on from `state`, given their phases and anomalies
    together: the rules of trace_phases for arrays. The state moves on with them; a step that
    departs from its phase's rule goes through the state's own step, and comes out a Step."""

    def __init__(self, state: trace_phases.State, first_number: int, start, end, time_of_day,
                 temperature, before, heater, texts) -> None:
        self.state = state
        self.first_number = first_number
        self.start, self.end, self.time_of_day = start, end, time_of_day
        self.temperature, self.before, self.heater, self.texts = (
            temperature, before, heater, texts)
        self.count = len(end)
        seconds = self.seconds = end - start
        start_of_step = self.start_of_step = (time_of_day - seconds) % DAY_SECONDS
        self.window = (start_of_step > 0) & (start_of_step < NIGHT_END)
        self.clock_off = np.where(time_of_day % 60 != 0, BIT[CLOCK], 0)
        self.full = seconds == PERIOD
        # Split cycles: an on-part shorter than a cycle, then an off-part that completes it.
        short = ~self.full
        self.on_part = heater & short
        after_on_part = self.after_on_part = np.concatenate(([False], self.on_part[:-1]))
        before_seconds = np.concatenate(([0], seconds[:-1]))
        second = ~heater & short & after_on_part & (before_seconds + seconds == PERIOD)
        self.unfinished = after_on_part & ~second
        self.lone_off = ~heater & short & ~second
        self.on = np.where(self.full, np.where(heater, PERIOD, 0), seconds)
        self.low, self.high = readings(before)
        self.cycle_start = ~after_on_part
        self._where = {}  # the indices where each mask of `marks` holds
        # Keep-warm's anomalies, as far as they do not hang on the day: above its band but
        # for whether keep-warm heated before, and a clock off where a cycle ends.
        self.warm_flags = (np.where(temperature == BOIL, BIT[AT_BOILING], 0) |
                           np.where(temperature < BAND_LOW, BIT[BELOW_BAND], 0))
        self.hot = np.where(temperature > BAND_HIGH, BIT[ABOVE_BAND], 0)

    def marks(self, name: str) -> "np.ndarray":
        """The masks that the phases end or depart at."""
        if name == "day":
            return ~self.window
        if name == "night":
            return self.window
        if name == "early boil":  # a whole cycle of heat in the night: a boil before its end
            return self.heater & self.full & (self.before < BOIL) & self.window
        if name == "boil ends":
            return ~(self.heater & self.full) | (self.temperature == BOIL)
        if name == "hold departs":
            return ~(self.full & (self.heater == (self.before < BOIL)))
        if name == "night starts":
            return self.cycle_start & self.window
        if name == "heats":
            return self.heater
        if name == "rule broken":  # a cycle that the rule table does not give after the last
            cycles = np.flatnonzero(self.cycle_start)
            broken = np.zeros(self.count, dtype=bool)
            broken[cycles[1:]] = ~given(self.on[cycles[1:]], self.low[cycles[1:]],
                                        self.high[cycles[1:]], self.low[cycles[:-1]],
                                        self.high[cycles[:-1]])
            return broken
        return self.unfinished | (self.cycle_start & self.lone_off)  # no cycle of 60 s

    def next(self, name: str, begin: int, stop: Optional[int] = None) -> int:
        """The first index from `begin` up to `stop` where the mask `name` holds, or `stop`."""
        where = self._where.get(name)
        if where is None:
            where = self._where[name] = np.flatnonzero(self.marks(name))
        stop = self.count if stop is None else stop
        found = np.searchsorted(where, begin)
        return min(int(where[found]), stop) if found < len(where) else stop

    def items(self) -> Iterator[Union[Step, "Block"]]:
        state, index = self.state, 0
        while index < self.count:
            phase = state.phase
            # After a boil inside the night window, no night before the window ends.
            if state.woke_early and not self.window[index]:
                state.woke_early = False
            woke = state.woke_early
            awake = self.next("day", index) if woke else index
            if phase == NIGHT:
                stop = self.next("day", index)
                if state.early:
                    stop = self.next("early boil", index, stop)
                if stop > index:
                    yield self.night(index, stop)
                if stop < self.count:
                    if self.window[stop]:  # a boil before the night's end
                        yield self.one(stop)
                        stop += 1
                    else:
                        state.new_day(int(self.start_of_step[stop]))
            elif phase == OUT_OF_STEP:
                stop = self.next("night", awake)
                if stop > index:
                    yield self.block(index, stop, np.zeros(stop - index, dtype=np.int64))
                if stop < self.count:
                    state.to_night()
            elif phase == BOILING:
                stop, departs = self.boil(index)
                if stop > index:
                    yield self.block(index, stop, self.clock(index, stop), BOILING)
                if departs:
                    yield self.one(stop)
                    stop += 1
            elif phase == HOLDING:
                stop, departs = self.hold(index)
                if stop > index:
                    yield self.block(index, stop, self.clock(index, stop), HOLDING)
                if departs:
                    yield self.one(stop)
                    stop += 1
            elif state.pending is not None:  # a split cycle's off-part: one at a time
                yield self.one(index)
                stop = index + 1
            else:
                stop, departs, flags = self.keep_warm(index, awake)
                if stop > index:
                    yield self.block(index, stop, flags, KEEPING_WARM)
                if departs:
                    yield self.one(stop)
                    stop += 1
            if woke and stop > awake:
                state.woke_early = False
            index = stop

    def block(self, begin: int, stop: int, flags, phase: Optional[str] = None) -> "Block":
        part = slice(begin, stop)
        data, starts, stops = self.texts
        return Block(self.state.day, phase or self.state.phase, self.first_number + begin,
                     self.start[part], self.end[part], self.time_of_day[part],
                     self.temperature[part], self.heater[part], (data, starts[part], stops[part]),
                     flags)

    def one(self, index: int) -> Step:
        """The step at `index`, through the state's own step."""
        data, starts, stops = self.texts
        text = data[starts[index]:stops[index]].decode("ascii")
        fields = (self.first_number + index, int(self.start[index]), int(self.end[index]),
                  int(self.time_of_day[index]), float(self.temperature[index]), text,
                  bool(self.heater[index]))
        now, seconds = fields[3], fields[2] - fields[1]
        phase, kinds, note = self.state.step(trace_phases.Fields(
            seconds, fields[6], float(self.before[index]), fields[4],
            (now - seconds) % DAY_SECONDS, now, f"{trace_phases.format_time(now)} = {text}"))
        return Step(*fields, phase, self.state.day, kinds, note)

    def clock(self, begin: int, stop: int) -> "np.ndarray":
        """CLOCK where a step from `begin` to `stop` ends off the whole minute, while the
        state checks the clock."""
        if self.state.clock_checked:
            return self.clock_off[begin:stop]
        return np.zeros(stop - begin, dtype=self.clock_off.dtype)

    def night(self, begin: int, stop: int) -> "Block":
        part = slice(begin, stop)
        flags = (np.where(self.heater[part], BIT[NIGHT_HEATING], 0) |
                 np.where(self.temperature[part] == BOIL, BIT[AT_BOILING], 0))
        if self.state.night_checked:
            flags |= np.where(self.full[part], self.clock(begin, stop), 0)
        return self.block(begin, stop, flags, NIGHT)

    def boil(self, index: int) -> Tuple[int, bool]:
        """Where the boil's steps from `index` end, and whether the step there departs."""
        state = self.state
        at = self.next("boil ends", index)
        ends = at < self.count and bool(self.heater[at] and self.full[at])
        stop = at + 1 if ends else at
        if stop > index:
            state.boil_heated = True
            # Whether keep-warm's rule table would heat all of them too, from the readings
            # before each: where it gives the departure that follows, no boil came.
            fits = state.warm_fits and PERIOD in trace_phases.on_times(
                (int(self.low[index]), int(self.high[index])), state.guess)
            if fits and stop > index + 1:
                part = slice(index + 1, stop)
                fits = bool(given(self.on[part], self.low[part], self.high[part],
                                  self.low[index:stop - 1], self.high[index:stop - 1]).all())
            state.warm_fits = fits
            state.guess = (int(self.low[stop - 1]), int(self.high[stop - 1]))
            if ends:
                state.to_hold()
        return stop, at < self.count and not ends

    def hold(self, index: int) -> Tuple[int, bool]:
        state = self.state
        last = min(self.count, index + HOLD_CYCLES - state.held)
        stop = self.next("hold departs", index, last)
        state.held += stop - index
        if state.held == HOLD_CYCLES:
            state.to_warm()
        return stop, stop < last

    def keep_warm(self, index: int, awake: int) -> Tuple[int, bool, "np.ndarray"]:
        """Where keep-warm's steps from `index`, a cycle's start, end, with no night before
        `awake`; whether the step there departs; and their anomalies."""
        state = self.state
        night = self.next("night starts", awake)
        stop = self.next("no cycle", index, night)
        # Each cycle's on-time against the rule table's, from its reading and the one at the
        # start of the cycle before: the state's for the first.
        if stop > index and int(self.on[index]) not in trace_phases.on_times(
                (int(self.low[index]), int(self.high[index])), state.previous):
            stop = index
        else:
            stop = self.next("rule broken", index + 1, stop)
        if stop > index:
            last = index + int(np.flatnonzero(self.cycle_start[index:stop])[-1])
            state.previous = (int(self.low[last]), int(self.high[last]))
            state.after_hold = False
            if self.on_part[stop - 1]:
                state.pending = PERIOD - int(self.seconds[stop - 1])
                state.pending_on = int(self.seconds[stop - 1])
        flags = self.warm_flags[index:stop] | np.where(self.on_part[index:stop], 0,
                                                       self.clock(index, stop))
        # Above the band once keep-warm has heated, today: from the step after its first heat.
        first_heat = index - 1 if state.warm_heated else self.next("heats", index, stop)
        if first_heat < stop:
            flags[first_heat + 1 - index:] |= self.hot[first_heat + 1:stop]
            state.warm_heated = True
        if stop == night < self.count:
            state.to_night()
        return stop, stop < night, flags


def readings(temperature: "np.ndarray") -> Tuple["np.ndarray", "np.ndarray"]:
    """trace_phases.readings for arrays: (lowest, highest)."""
    margin = np.where(temperature >= BOIL, 0.0, 0.00005)
    low = np.maximum(int(ROOM), np.floor(temperature - margin)).astype(np.int64)
    high = np.floor(temperature + margin).astype(np.int64)
    return low, high


ON_TIMES = []  # the rule table's on-time by the reading and the reading before, made once


def on_times() -> "np.ndarray":
    """The rule table's on-time for each reading and reading before, 0 to 100 °C each."""
    if not ON_TIMES:
        degrees = np.arange(101)
        limits, duties = np.array(LIMITS), np.array(DUTIES)
        row = np.searchsorted(limits, degrees[:, None] - degrees[None, :])
        column = np.searchsorted(limits, WARM_SETTING - degrees)[:, None]
        ON_TIMES.append(PERIOD * duties[row, column] // 100)
    return ON_TIMES[0]


def given(on: "np.ndarray", low: "np.ndarray", high: "np.ndarray", before_low: "np.ndarray",
          before_high: "np.ndarray") -> "np.ndarray":
    """Whether the rule table gives each cycle's on-time `on`, from its readings and the
    readings before it: trace_phases.on_times for arrays."""
    table = on_times()
    result = (table[low, before_low] == on) | (table[low, before_high] == on)
    if (low != high).any():
        result |= (table[high, before_low] == on) | (table[high, before_high] == on)
    return result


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
        # Beyond the data, zeros: a column past a short last line reads no digit.
        padded = np.concatenate((buffer, np.zeros(LONGEST_PLAIN, dtype=np.uint8)))
        # Each line's first LONGEST_PLAIN bytes, in one gather from a view of the data that
        # starts a row at each byte.
        rows = np.lib.stride_tricks.as_strided(padded, (len(buffer), LONGEST_PLAIN), (1, 1))
        grid = rows[self.starts]

        def at(column):
            return grid[:, column]

        def digit(column):  # the digit's value, or 10 or more where it is none (a byte)
            return at(column) - np.uint8(ord("0"))

        def digits(first):
            return digit(first).astype(np.int64) * 10 + digit(first + 1)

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
            (padded[np.maximum(self.stops - 1, 0)] != ord("0")))
        for column in range(TEMPERATURE_AT + 3, LONGEST_PLAIN):
            inside = column < length
            written &= ~inside | (digit(column) <= 9)
            fraction = np.where(inside, fraction * 10 + digit(column).astype(np.int64), fraction)
        plain &= boil | (written & (whole >= ROOM))
        # A line longer than a plain one is none; its power of ten is cut to a plain one's, as
        # ten to the power of its length would overflow.
        scale = 10.0 ** np.clip(decimals, 0, LONGEST_PLAIN - (TEMPERATURE_AT + 3))
        self.temperature = np.where(boil, BOIL, (whole * scale + fraction) / scale)
        self.plain = plain
        # The steps: each from the line before.
        before_time = np.concatenate(([previous_time], self.time_of_day[:-1]))
        self.before = np.concatenate(([previous_temperature], self.temperature[:-1]))
        self.seconds = (self.time_of_day - before_time) % DAY_SECONDS
        self.heater, cools = follows(self.before, self.temperature, self.seconds)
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


def read(chunks: Iterable[Union[bytes, str]], start: Optional[str] = None,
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

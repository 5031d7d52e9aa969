"""What the plot draws of a trace, reduced in bounded memory, and its ticks: drawing nothing.

Within the window, the steps themselves while there are at most RAW_LIMIT of them (about
two weeks of trace), and always each day's figures, the summary's own: its start, its
heater time, its settled keep-warm range and its night's low.
"""

import math
from typing import Callable, List, Optional, Tuple

import trace_reader
from trace_bulk import Block, blocks, np
from trace_reader import Reader, TraceError
from trace_anomalies import Anomalies
from trace_days import Days

HOUR = 3600
RAW_LIMIT = 24000  # steps: two weeks of trace, some 1,460 steps a day


class Reduction:
    """The steps of a reader whose ends lie in the window [first, last] elapsed hours,
    reduced."""

    def __init__(self, first_hours, reader, raw_limit=RAW_LIMIT):
        self.first = first_hours
        self.raw_limit = raw_limit
        self.raw = []  # (start hours, end hours, temperature, phase, heater on, day), or None
        self.count = 0
        self.last = first_hours
        self.fault = None  # (hours, (line number, text)) of a board's fault that ended it
        self._days = Days(reader)
        self._reader = reader

    @property
    def start_time_of_day(self) -> int:
        """Seconds of the day at elapsed 0: --start, or the first line's time."""
        return self._reader.start_time_of_day

    def add(self, block: Block) -> None:
        self.count += len(block)
        self.last = float(block.end[-1] / HOUR)
        if self.raw is not None:
            if len(self.raw) + len(block) > self.raw_limit:
                self.raw = None
            else:
                self.raw.extend(zip((block.start / HOUR).tolist(), (block.end / HOUR).tolist(),
                                    block.temperature.tolist(), [block.phase] * len(block),
                                    block.heater.tolist(), [block.day] * len(block)))
        self._days.add(block)

    @property
    def days(self):
        """The summary's Day of each day with a step in the window."""
        running = [self._days.running] if self._days.running is not None else []
        return self._days.ended + running

    def band(self):
        """The lowest and highest settled keep-warm temperature of the window's days, or
        None when no day settled."""
        ranges = [d.warm for d in self.days if d.warm is not None]
        if not ranges:
            return None
        return (min(r[0][0] for r in ranges), max(r[1][0] for r in ranges))

    def spans(self, phase: str) -> List[Tuple[int, float, float]]:
        """(day, start hours, end hours) of each stretch of `phase` in the steps."""
        result = []
        for start, end, _, step_phase, _, day in self.raw or []:
            if step_phase != phase:
                continue
            if result and result[-1][2] == start and result[-1][0] == day:
                result[-1][2] = end
            else:
                result.append([day, start, end])
        return [tuple(span) for span in result]

    def energy(self, watts: float) -> Tuple[List[float], List[float]]:
        """(end hours, kWh from the window's start) of each step, at the heater's power."""
        ends = [point[1] for point in self.raw or []]
        used, total = [], 0.0
        for start, end, _, _, on, _ in self.raw or []:
            total += (end - start) * watts / 1000 if on else 0.0
            used.append(total)
        return ends, used

    def heater_runs(self):
        """(start, end) hours of each stretch with the heater on, from the steps."""
        runs = []
        for start, end, _, _, on, _ in self.raw or []:
            if not on:
                continue
            if runs and runs[-1][1] == start:
                runs[-1][1] = end
            else:
                runs.append([start, end])
        return [tuple(run) for run in runs]


def collect(reader: Reader, first: float = 0.0, last: Optional[float] = None,
            stopped: Optional[Callable[[int], None]] = None,
            raw_limit: int = RAW_LIMIT, anomalies: Optional[Anomalies] = None) -> "Reduction":
    """The Reduction of the reader's steps in [first, last] elapsed hours; stops reading past
    `last`. On Ctrl-C it stops reading too, and calls `stopped` with the number of lines in
    the window, when given. A board's fault ends it, marked. `anomalies`, when given, checks
    every step read."""
    reduction = Reduction(first, reader, raw_limit)
    seen_end = None  # of the last step read
    try:
        for block in blocks(reader):
            ends = block.end / HOUR
            seen_end = int(block.end[-1])
            read = len(block) if last is None else int(np.searchsorted(ends, last, "right"))
            if read and anomalies is not None:
                anomalies.add(block[:read])
            drawn = int(np.searchsorted(ends, first))
            if drawn < read:
                reduction.add(block[drawn:read])
            if read < len(block):
                break
    except KeyboardInterrupt:
        if stopped is None:
            raise
        stopped(reduction.count)
    finally:
        if anomalies is not None:
            anomalies.finish()
    if reader.fault is not None:
        if reduction.count == 0:
            raise TraceError(trace_reader.fault_message(reader.fault))
        reduction.fault = (seen_end / HOUR, reader.fault)
    if reduction.count == 0:
        raise TraceError("no trace lines in the window to draw")
    return reduction


def shares(stretches: List[Tuple[float, float]], first: float, last: float,
           columns: int) -> List[float]:
    """The share of each of `columns` equal columns of [first, last] hours that the
    `stretches` (start, end) cover: what a strip drawn exactly at any zoom shows."""
    width = (last - first) / columns
    covered = [0.0] * columns
    for begin, end in stretches:
        begin, end = max(begin, first), min(end, last)
        column = int((begin - first) / width) if begin < end else columns
        while column < columns and begin < end:
            stop = min(end, first + (column + 1) * width)
            covered[column] += stop - begin
            begin = stop
            column += 1
    return [min(1.0, c / width) for c in covered]


def runs(points):
    """Consecutive stretches of one phase, as (phase, points); each stretch starts at the
    last point of the one before, so that the drawn line has no gaps."""
    stretches = []
    for index, point in enumerate(points):
        if stretches and stretches[-1][0] == point[3]:
            stretches[-1][1].append(point)
        else:
            joined = [points[index - 1]] if index > 0 else []
            stretches.append((point[3], joined + [point]))
    return stretches


def midnights(start_hour: float, first: float, last: float) -> List[float]:
    """Elapsed hours in [first, last] at which the clock shows 00:00, where hour 0 is
    `start_hour` on the clock."""
    at = (0 - start_hour) % 24
    while at < first:
        at += 24
    while at <= last:
        yield at
        at += 24


YEAR_HOURS = 365.25 * 24
LONGEST_IN_DAYS = 2 * YEAR_HOURS  # longer windows are marked in years


def hours_text(hours: float) -> str:
    """Elapsed hours in plain units: "36 h", "90 min", "12 days 4 h", "10.0 years"."""
    if hours < 2:
        return f"{round(hours * 60):d} min"
    if hours < 72:
        return f"{hours:.1f}".rstrip("0").rstrip(".") + " h"
    if hours > LONGEST_IN_DAYS:
        return f"{hours / YEAR_HOURS:.1f} years"
    days, rest = divmod(round(hours), 24)
    return f"{days} days" + (f" {rest} h" if rest else "")


def units(first: float, last: float) -> str:
    """What the axis of the window [first, last] elapsed hours reads in."""
    span = last - first
    return "time of day" if span <= 96 else "days" if span <= LONGEST_IN_DAYS else "years"


def ticks(start_hour: float, first: float, last: float) -> Tuple[List[float], List[str]]:
    """Tick positions and labels for the window [first, last] elapsed hours, whose hour 0 is
    `start_hour` on the clock: up to four days, times of day, at least one every few hours;
    up to two years, whole days after the start; longer, years after it, at most 15 of
    either, however long."""
    span = last - first
    unit = units(first, last)
    if unit == "time of day":
        step = next(m for m in (5, 10, 15, 30, 60, 120, 180, 360, 720)
                    if span * 60 / m <= 12) if span > 0 else 60
        begin = math.ceil(round((first + start_hour) * 60, 6) / step) * step
        end = math.floor(round((last + start_hour) * 60, 6) / step) * step
        positions, labels = [], []
        for minute in range(begin, end + 1, step):
            positions.append(minute / 60 - start_hour)
            clock = minute % (24 * 60)
            labels.append(f"{clock // 60:02d}:{clock % 60:02d}")
        return positions, labels
    length, steps = (24, (1, 2, 5, 7, 10, 14, 30, 60, 91)) if unit == "days" else (
        YEAR_HOURS, (1, 2, 5, 10, 20, 50, 100))
    count = span / length
    step = next((n for n in steps if count / n <= 14), math.ceil(count / 14))
    first_tick = math.ceil(first / length / step) * step
    positions = [n * length for n in range(first_tick, int(last / length) + 1, step)]
    return positions, [str(round(p / length)) for p in positions]

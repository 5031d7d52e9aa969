"""Where a trace departs from what the controller does, told: a trace can follow the water's
rates, and so be read, while its controller or its clock misbehaves. The reader finds each
anomaly in the steps, by the rules of each phase (trace_phases); this module adds the one rule
that holds in every phase, that the heater is never on without a break for longer than the
longest boil, 900 s from the room's 25 °C, and tells them: each day's first of each kind with
its line, and a count of the rest. The program's own trace, over ten years and in any excerpt
of it, has none.
"""

from typing import Callable, Dict, List, Optional, Tuple

from trace_bulk import Block, np
from trace_phases import ANOMALIES, BIT, DEPARTURES, LONG_HEATING, describe, format_time
from trace_reader import Step

LONGEST_ON = 900  # seconds: the longest boil, from the room's 25 °C

ANOMALY_HELP = (
    "It also checks each day against what the controller does, by its clock and its rules, "
    "lists each anomaly on standard error with its line, the first of each kind in a day and "
    "a count of the rest, and then ends with status 3. A departure from the rules (" +
    "; ".join(DEPARTURES) + ") leaves the rest of its day out of step, unchecked, until its "
    "night, so that each day names its first cause. The others: " +
    "; ".join(ANOMALIES[len(DEPARTURES):]) + "."
)


def what(kind: str, step: Step, on_seconds: int) -> str:
    """What an anomaly of `kind` at `step` breaks, after the heater has been on for
    `on_seconds` without a break."""
    line = f"{format_time(step.time_of_day)} = {step.text}"
    if step.note and kind in step.anomalies:  # a departure, which says what it breaks
        return step.note
    if kind == LONG_HEATING:
        return (f"the heater has been on for {on_seconds} s without a break by {line[:8]}, "
                f"longer than the longest boil, {LONGEST_ON} s")
    return describe(kind, line, step.phase, step.seconds, step.time_of_day)


class Anomalies:
    """The anomalies of a reader's steps, a Block at a time: each day's first of each kind goes
    to `report` as it comes, the count of the rest when the day ends or the trace does.
    `marks` holds the (step, kind) of each reported one, for a picture."""

    def __init__(self, report: Callable[[str], None]) -> None:
        self._report = report
        self.count = 0
        self.marks: List[Tuple[Step, str]] = []
        self._day: Optional[int] = None
        self._rest: Dict[str, int] = {}  # of this day, beyond the first of each kind
        self._seen: Dict[str, bool] = {}
        self._on_seconds = 0

    def add(self, block: Block) -> None:
        """The steps of a Block: each day's reports come in the order of their steps,
        whatever Blocks the steps come in."""
        if block.day != self._day:
            self._new_day(block.day)
        heater, flags = block.heater, block.flags
        on_seconds = block.seconds_where(heater)
        if self._on_seconds + on_seconds > LONGEST_ON:  # a stretch that may be too long
            on = block.on_runs(self._on_seconds)
            self._on_seconds = int(on[-1])
            flags = flags | np.where(heater & (on > LONGEST_ON) &
                                     (on - block.seconds <= LONGEST_ON), BIT[LONG_HEATING], 0)
        else:
            # The stretch under way at the end: all of it, or what follows the last step off.
            off = np.flatnonzero(~heater)
            self._on_seconds = self._on_seconds + on_seconds if not len(off) else \
                int(block.seconds[off[-1] + 1:].sum())
            on = None
        if not flags.any():
            return
        firsts = []
        for order, kind in enumerate(ANOMALIES):
            indices = np.flatnonzero(flags & BIT[kind])
            if len(indices):
                firsts.append((int(indices[0]), order, kind, len(indices)))
        for index, _, kind, count in sorted(firsts):
            self._found(kind, count, lambda: block.step(index),
                        0 if on is None else int(on[index]))

    def finish(self) -> None:
        """The counts of the last day's rest."""
        self._end_day()

    def _new_day(self, day: int) -> None:
        self._end_day()
        self._day = day

    def _found(self, kind: str, count: int, step: Callable[[], Step], on_seconds: int) -> None:
        """`count` anomalies of a kind, the first of them at `step()`: reported, unless one of
        its kind was this day, and the rest counted."""
        self.count += count
        if self._seen.get(kind):
            self._rest[kind] = self._rest.get(kind, 0) + count
            return
        self._seen[kind] = True
        if count > 1:
            self._rest[kind] = self._rest.get(kind, 0) + count - 1
        first = step()
        self.marks.append((first, kind))
        self._report(f"line {first.number}: {what(kind, first, on_seconds)}")

    def _end_day(self) -> None:
        for kind in ANOMALIES:
            more = self._rest.get(kind, 0)
            if more:
                self._report(f"day {self._day}: {more} more of {kind}")
        self._rest = {}
        self._seen = {}

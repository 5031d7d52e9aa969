"""What the controller never does, checked step by step over a trace that the reader took:
a trace can follow the water's rates, and so be read, while its controller or its clock
misbehaves. Each deviation is an anomaly (ANOMALIES, which both tools show). The program's
own trace, over ten years and in any excerpt of it, has none:

- the night: no step of the night window, from the cycle that ends at 00:01:00 or 00:02:00
  to 05:00:00, heats (a keep-warm cycle that starts at 00:00:00 may);
- the heater is never on without a break for longer than the longest boil, 900 s from the
  room's 25 °C;
- 100 °C comes only at the boil's end and in its hold, never in keep-warm or the night;
- keep-warm holds its band: no reading below 68.5 °C, and once keep-warm has first heated,
  none above 72.5 °C (the first keep-warm cools from the boil for about an hour first).

Each is checked on what the trace holds: an excerpt's steps count from its start.
"""

from typing import Callable, Dict, List, Optional, Tuple

from trace_bulk import Block
from trace_reader import BOIL, KEEPING_WARM, NIGHT, Step, format_time

LONGEST_ON = 900  # seconds: the longest boil, from the room's 25 °C
BAND_LOW, BAND_HIGH = 68.5, 72.5  # °C: where the rule table's duty settles keep-warm

NIGHT_HEATING = "the heater on in the night window"
LONG_HEATING = f"the heater on without a break for longer than {LONGEST_ON} s"
AT_BOILING = "100 °C outside the boil's end and its hold"
BELOW_BAND = f"a keep-warm reading below {BAND_LOW:g} °C"
ABOVE_BAND = f"a keep-warm reading above {BAND_HIGH:g} °C once keep-warm has heated"
ANOMALIES = (NIGHT_HEATING, LONG_HEATING, AT_BOILING, BELOW_BAND, ABOVE_BAND)

ANOMALY_HELP = (
    "It also checks each day against what the controller does, and lists each anomaly on "
    "standard error with its line, the first of each kind in a day and a count of the rest, "
    "then ends with status 3: " + "; ".join(ANOMALIES) + "."
)


def what(kind: str, step: Step, on_seconds: int) -> str:
    """What an anomaly of `kind` at `step` breaks, after the heater has been on for
    `on_seconds` without a break."""
    if kind == NIGHT_HEATING:
        return f"the heater is on at {clock(step)}, in the night window"
    if kind == LONG_HEATING:
        return (f"the heater has been on for {on_seconds} s without a break by {clock(step)}, "
                f"longer than the longest boil, {LONGEST_ON} s")
    if kind == AT_BOILING:
        where = "keep-warm" if step.phase == KEEPING_WARM else "the night"
        return f"{clock(step)} = {step.text}: 100 °C in {where}"
    band = f"{BAND_LOW:g}" if kind == BELOW_BAND else f"{BAND_HIGH:g}"
    side = "below" if kind == BELOW_BAND else "above"
    return f"{clock(step)} = {step.text} in keep-warm, {side} its band's {band} °C"


def clock(step: Step) -> str:
    """The time of day of the step's line, as the trace writes it: made only for a message."""
    return format_time(step.time_of_day)


class Anomalies:
    """The anomalies of a reader's steps, a Block at a time: each day's first of each kind goes to
    `report` as it comes, the count of the rest when the day ends or the trace does. `marks`
    holds the (step, kind) of each reported one, for a picture."""

    def __init__(self, report: Callable[[str], None]) -> None:
        self._report = report
        self.count = 0
        self.marks: List[Tuple[Step, str]] = []
        self._day: Optional[int] = None
        self._rest: Dict[str, int] = {}  # of this day, beyond the first of each kind
        self._seen: Dict[str, bool] = {}
        self._on_seconds = 0
        self._warm_heated = False

    def add(self, block: Block) -> None:
        """The steps of a Block: each day's reports come in the order of their steps,
        whatever Blocks the steps come in."""
        if block.day != self._day:
            self._new_day(block.day)
        heater, temperature = block.heater, block.temperature
        on = block.on_runs(self._on_seconds)
        self._on_seconds = int(on[-1])
        found = {LONG_HEATING: heater & (on > LONGEST_ON) & (on - block.seconds <= LONGEST_ON)}
        if block.phase == NIGHT:
            found[NIGHT_HEATING] = heater
        if block.phase in (KEEPING_WARM, NIGHT):
            found[AT_BOILING] = temperature == BOIL
        if block.phase == KEEPING_WARM:
            found[BELOW_BAND] = temperature < BAND_LOW
            heated = self._warm_heated | block.ever_before(heater)
            found[ABOVE_BAND] = heated & (temperature > BAND_HIGH)
            self._warm_heated = self._warm_heated or bool(heater.any())
        firsts = []
        for kind, where in found.items():
            indices = where.nonzero()[0]
            if len(indices):
                firsts.append((int(indices[0]), ANOMALIES.index(kind), kind, len(indices)))
        for index, _, kind, count in sorted(firsts):
            self._found(kind, count, lambda: block.step(index), int(on[index]))

    def finish(self) -> None:
        """The counts of the last day's rest."""
        self._end_day()

    def _new_day(self, day: int) -> None:
        self._end_day()
        self._day = day
        self._warm_heated = False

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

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


def clock(step: Step) -> str:
    """The time of day of the step's line, as the trace writes it: made only for a message."""
    return format_time(step.time_of_day)


class Anomalies:
    """The anomalies of a reader's steps, step by step: each day's first of each kind goes to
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

    def add(self, step: Step) -> None:
        if step.day != self._day:
            self._end_day()
            self._day = step.day
            self._warm_heated = False
        if step.heater_on:
            self._on_seconds += step.seconds
        else:
            self._on_seconds = 0
        if step.phase == NIGHT and step.heater_on:
            self._found(step, NIGHT_HEATING,
                        f"the heater is on at {clock(step)}, in the night window")
        if step.heater_on and self._on_seconds > LONGEST_ON >= self._on_seconds - step.seconds:
            self._found(step, LONG_HEATING,
                        f"the heater has been on for {self._on_seconds} s without a break by "
                        f"{clock(step)}, longer than the longest boil, {LONGEST_ON} s")
        if step.phase in (KEEPING_WARM, NIGHT) and step.temperature == BOIL:
            where = "keep-warm" if step.phase == KEEPING_WARM else "the night"
            self._found(step, AT_BOILING, f"{clock(step)} = {step.text}: 100 °C in {where}")
        if step.phase == KEEPING_WARM:
            if step.temperature < BAND_LOW:
                self._found(step, BELOW_BAND, f"{clock(step)} = {step.text} in keep-warm, "
                            f"below its band's {BAND_LOW:g} °C")
            if self._warm_heated and step.temperature > BAND_HIGH:
                self._found(step, ABOVE_BAND, f"{clock(step)} = {step.text} in keep-warm, "
                            f"above its band's {BAND_HIGH:g} °C")
            self._warm_heated = self._warm_heated or step.heater_on

    def finish(self) -> None:
        """The counts of the last day's rest."""
        self._end_day()

    def _found(self, step: Step, kind: str, what: str) -> None:
        self.count += 1
        if self._seen.get(kind):
            self._rest[kind] = self._rest.get(kind, 0) + 1
            return
        self._seen[kind] = True
        self.marks.append((step, kind))
        self._report(f"line {step.number}: {what}")

    def _end_day(self) -> None:
        for kind in ANOMALIES:
            more = self._rest.get(kind, 0)
            if more:
                self._report(f"day {self._day}: {more} more of {kind}")
        self._rest = {}
        self._seen = {}

"""What the controller does in each step of its trace, by its clock and its rules, and where a
trace departs from them. The reader gives each step its phase from here; trace_bulk does the
same for many steps at once, from the same state.

The controller runs, every day:
- the boil: on-off control to 100 °C, one cycle of 60 s on after another until a reading of
  100;
- the hold: three more cycles of on-off control at 100 °C: off from 100, on from 99.5, off;
- keeping warm: cycles of 60 s, one step each or an on-part and an off-part, whose on-time the
  rule table gives from the reading at the cycle's start and the one at the start of the cycle
  before; before each cycle the night timer is asked;
- the night: from the first cycle that would start strictly inside the window (00:00:00,
  05:00:00), a step of 60 s off each minute, up to the first step that starts outside it;
- the next day's boil, from that step on.
Every cycle and night step ends on a whole minute: the program starts at 17:00:00.

A step that the phase's rule does not give is a departure: the step and the rest of its day
are out of step, unchecked, until the clock sets the phase again at the night, and the night
hands over to the next day's boil. Each day is so checked on its own, and names the first
cause of its trouble, not what followed from it: after a day out of step the clock is no
longer judged, as the controller may have moved its cycles, and a whole cycle of heat inside
the night is the next day's boil come early, so that the days after it are the controller's.
"""

import math
from dataclasses import dataclass, field
from typing import FrozenSet, List, Optional, Tuple

BOILING, HOLDING, KEEPING_WARM, NIGHT = "boiling", "holding the boil", "keeping warm", "night"
OUT_OF_STEP = "out of step"  # after a departure, until the night
PHASES = (BOILING, HOLDING, KEEPING_WARM, NIGHT, OUT_OF_STEP)

ROOM = 25.0  # °C, where the water starts and what it cools to
BOIL = 100.0
PERIOD = 60  # seconds of a control cycle, and of a night step
HOLD_CYCLES = 3
WARM_SETTING = 65  # °C, the keep-warm controller's
BAND_LOW, BAND_HIGH = 68.5, 72.5  # °C: where the rule table's duty settles keep-warm
NIGHT_END = 5 * 3600  # the night window is (00:00:00, 05:00:00), seconds of the day
DAY_SECONDS = 24 * 3600

# The rule table: the inclusive upper limits of the classes of the change (rows) and of the
# error (columns), and the duty in percent of each cell.
LIMITS = (-4, -1, 0, 3, 32767)
DUTIES = (
    (0, 100, 100, 100, 100),  # change -4 or less
    (0, 70, 70, 70, 100),  # -3 to -1
    (0, 30, 30, 50, 100),  # 0
    (0, 0, 0, 30, 100),  # 1 to 3
    (0, 0, 0, 0, 100),  # 4 or more
)

# The anomalies, in the order in which a step's are told; the heater's stretch too long is
# trace_anomalies' to find.
NO_BOIL = "no boil after the night"
SHORT_BOIL = "a boil that stops heating before 100 °C"
WARM_WITHOUT_BOIL = "keep-warm with no boil before it"
HOLD = "a hold other than three cycles of on-off control at 100 °C"
CYCLE = "a control cycle other than 60 s"
RULE_TABLE = "a keep-warm cycle whose on-time the rule table does not give"
NO_PHASE = "an excerpt that no phase of the controller fits"
CLOCK = "a cycle that ends off the whole minute: the clock is off"
NIGHT_HEATING = "the heater on in the night window"
LONG_HEATING = "the heater on without a break for longer than the longest boil"
AT_BOILING = "100 °C outside the boil's end and its hold"
BELOW_BAND = f"a keep-warm reading below {BAND_LOW:g} °C"
ABOVE_BAND = f"a keep-warm reading above {BAND_HIGH:g} °C once keep-warm has heated"
DEPARTURES = (NO_BOIL, SHORT_BOIL, WARM_WITHOUT_BOIL, HOLD, CYCLE, RULE_TABLE, NO_PHASE)
ANOMALIES = DEPARTURES + (CLOCK, NIGHT_HEATING, LONG_HEATING, AT_BOILING, BELOW_BAND, ABOVE_BAND)
BIT = {kind: 1 << index for index, kind in enumerate(ANOMALIES)}

Readings = Tuple[int, int]  # the lowest and highest reading that a written temperature allows
ANY_OFF = -1  # a split cycle's off-part of a length that the trace does not tell


def format_time(second_of_day: int) -> str:
    minutes, second = divmod(second_of_day % DAY_SECONDS, 60)
    return f"{minutes // 60:02d}:{minutes % 60:02d}:{second:02d}"


def in_night(second_of_day: int) -> bool:
    """Strictly inside the night window, as the night timer has it."""
    return 0 < second_of_day < NIGHT_END


def rounding(value: float) -> float:
    """Half a unit in the sixth significant digit of `value`, a temperature from 25 to 100:
    how far the written text may lie from the model's own number."""
    return 0.0005 if value >= 100 else 0.00005  # 3 digits before the point, or 2


def readings(temperature: float) -> Readings:
    """What the thermometer may read of water whose temperature a line writes: the model's
    number truncated, where it lies within the rounding of the text, so that "69" reads 68 or
    69. A written 100 is the model's 100, to which heating stops, and the water never reads
    below the room."""
    if temperature >= BOIL:
        return int(BOIL), int(BOIL)
    margin = rounding(temperature)
    return max(int(ROOM), math.floor(temperature - margin)), math.floor(temperature + margin)


def lookup(change: int, error: int) -> int:
    """The rule table's duty for a change and an error in whole degrees."""
    row = next(i for i, limit in enumerate(LIMITS) if limit >= change)
    column = next(i for i, limit in enumerate(LIMITS) if limit >= error)
    return DUTIES[row][column]


def on_time(duty: int) -> int:
    return PERIOD * duty // 100


# A change of each of the table's classes, for a cycle whose reading before is not known.
EVERY_CHANGE = (-4, -1, 0, 3, 4)


def on_times(reading: Readings, before: Optional[Readings]) -> FrozenSet[int]:
    """The on-times that the rule table gives a cycle that starts at `reading`, after a cycle
    that started at `before` (None where the trace does not tell it)."""
    result = set()
    for value in set(reading):
        changes = EVERY_CHANGE if before is None else {value - b for b in before}
        result.update(on_time(lookup(change, WARM_SETTING - value)) for change in changes)
    return frozenset(result)


def either(values) -> str:
    return " or ".join(str(value) for value in sorted(set(values)))


@dataclass(frozen=True)
class Fields:
    """What the rules look at in a step."""
    seconds: int
    heater: bool
    before: float  # the temperature at the step's start
    after: float
    start: int  # seconds of the day at the step's start
    end: int  # and at its end, the line's time
    line: str  # the line, "hh:mm:ss = t", for a message


@dataclass
class State:
    """What the controller is doing between two steps, as far as the trace tells it."""
    phase: str
    day: int = 1
    # The boil: whether one of its steps heated; whether keep-warm's rule table gives each of
    # them too, from the readings before it (`guess`), where a boil is missing.
    boil_heated: bool = False
    warm_fits: bool = True
    guess: Optional[Readings] = None
    held: int = 0  # the hold's cycles so far
    # Keeping warm: the readings at the start of its last cycle (None where the trace does not
    # tell them); the seconds of off-part still to come in a split cycle, with the cycle's
    # on-time; whether the next cycle is the first after the hold; whether it heated today.
    previous: Optional[Readings] = None
    pending: Optional[int] = None
    pending_on: int = 0
    after_hold: bool = False
    warm_heated: bool = False
    # The night: whether its steps are checked for the clock, and whether a boil may start in
    # it, both not after a day out of step, whose controller may do anything.
    night_checked: bool = True
    early: bool = True
    woke_early: bool = False  # the day started with such a boil, and the window is not over
    clock_checked: bool = True  # until a day is out of step
    day_start: int = 0  # seconds of the day at which the day's boil started

    def lose(self) -> None:
        self.phase = OUT_OF_STEP
        self.previous = None
        self.pending = None
        self.clock_checked = False

    def to_hold(self) -> None:
        self.phase, self.held = HOLDING, 0
        # What only the boil needs, made alike, so that states that agree from here are equal.
        self.boil_heated, self.warm_fits, self.guess, self.day_start = False, True, None, 0

    def to_warm(self) -> None:
        self.phase, self.after_hold, self.warm_heated, self.pending = (
            KEEPING_WARM, True, False, None)

    def to_night(self) -> None:
        self.night_checked = self.early = self.phase != OUT_OF_STEP
        self.phase = NIGHT

    def new_day(self, start: int) -> None:
        self.phase, self.day, self.day_start = BOILING, self.day + 1, start
        self.boil_heated, self.warm_fits, self.guess = False, True, self.previous

    def step(self, step: Fields) -> Tuple[str, Tuple[str, ...], str]:
        """The phase of `step`, the anomalies in it, and a departure's message; the state
        moves on to after it."""
        phase = self.phase
        if self.woke_early and not in_night(step.start):
            self.woke_early = False
        if phase == NIGHT and not in_night(step.start):
            self.new_day(step.start)
        elif phase in (KEEPING_WARM, OUT_OF_STEP) and self.pending is None and \
                in_night(step.start) and not self.woke_early:
            self.to_night()
        if self.phase == BOILING:
            return self._boil(step)
        if self.phase == HOLDING:
            return self._hold(step)
        if self.phase == KEEPING_WARM:
            return self._keep_warm(step)
        if self.phase == NIGHT:
            return self._night(step)
        return OUT_OF_STEP, (), ""

    def _departure(self, kind: str, message: str, step: Fields):
        self.lose()
        return OUT_OF_STEP, (kind,), f"{step.line}: {message}"

    def _boil(self, step: Fields):
        reading = readings(step.before)
        if step.heater and step.seconds == PERIOD:
            self.boil_heated = True
            self.warm_fits = self.warm_fits and PERIOD in on_times(reading, self.guess)
            self.guess = reading
            if step.after == BOIL:
                self.to_hold()
            return BOILING, self._clock(step), ""
        on = cycle_on_time(step)
        if self.warm_fits and on is not None and on in on_times(reading, self.guess):
            heats = "goes off" if on == 0 else f"heats {on} s of {PERIOD}"
            return self._departure(WARM_WITHOUT_BOIL, (
                f"keep-warm from {format_time(self.day_start)} with no boil before it: the "
                f"heater {heats} at {step.before:g} °C, as keep-warm's rule table has it, "
                "where the boil heats on to 100 °C"), step)
        if step.seconds != PERIOD:
            return self._departure(CYCLE, f"a boil cycle of {step.seconds} s, not "
                                   f"{PERIOD} s", step)
        if not self.boil_heated:
            return self._departure(NO_BOIL, (
                f"no boil after the night: the heater stays off from "
                f"{format_time(step.start)}, at {step.before:g} °C"), step)
        return self._departure(SHORT_BOIL, f"the boil stops heating at {step.before:g} °C, "
                               "short of 100 °C", step)

    def _hold(self, step: Fields):
        heats = step.before < BOIL  # on-off control: a reading below 100 heats
        if step.seconds == PERIOD and step.heater == heats:
            self.held += 1
            if self.held == HOLD_CYCLES:
                self.to_warm()
            return HOLDING, self._clock(step), ""
        if step.seconds != PERIOD:
            return self._departure(CYCLE, f"a hold cycle of {step.seconds} s, not {PERIOD} s",
                                   step)
        on = cycle_on_time(step)
        if self.held and on in on_times(readings(step.before), self.previous):
            return self._departure(HOLD, (
                f"the hold ends within {self.held * PERIOD} s, not after "
                f"{HOLD_CYCLES * PERIOD} s: the heater stays off at {step.before:g} °C, where "
                "the hold heats to 100 °C"), step)
        state = "on" if step.heater else "off"
        does = "leaves it off" if step.heater else "heats"
        return self._departure(HOLD, (
            f"the heater {state} at {step.before:g} °C in the hold, where on-off control at "
            f"100 °C {does}"), step)

    def _keep_warm(self, step: Fields):
        if self.pending is not None:  # the off-part of a split cycle
            on, off = self.pending_on, self.pending
            if not step.heater and (step.seconds == off or off == ANY_OFF and
                                    step.seconds < PERIOD):
                self.pending = None
                return KEEPING_WARM, self._clock(step) + self._band(step), ""
            if step.heater:
                return self._departure(CYCLE, (
                    f"a keep-warm cycle's {on} s on goes on for {step.seconds} s more, where "
                    "its off-part comes"), step)
            return self._departure(CYCLE, (
                f"a keep-warm cycle of {on + step.seconds} s ({on} s on, {step.seconds} s "
                f"off), not {PERIOD} s"), step)
        on = cycle_on_time(step)
        if on is None:
            return self._departure(CYCLE, f"a keep-warm cycle of {step.seconds} s off, not "
                                   f"{PERIOD} s", step)
        reading = readings(step.before)
        given = on_times(reading, self.previous)
        if on not in given:
            if self.after_hold and step.seconds == PERIOD and step.heater == (step.before < BOIL):
                return self._departure(HOLD, (
                    f"the hold goes on past {HOLD_CYCLES * PERIOD} s: the heater heats at "
                    f"{step.before:g} °C, where keep-warm's rule table leaves it off"), step)
            before = "" if self.previous is None else f" after {either(self.previous)}"
            return self._departure(RULE_TABLE, (
                f"the keep-warm cycle from {format_time(step.start)} heats {on} s, where the "
                f"rule table gives {either(given)} s at the reading {either(reading)}{before}"),
                step)
        self.previous, self.after_hold = reading, False
        kinds = self._band(step)
        if step.seconds < PERIOD:
            self.pending, self.pending_on = PERIOD - step.seconds, step.seconds
        else:
            kinds = self._clock(step) + kinds
        return KEEPING_WARM, kinds, ""

    def _clock(self, step: Fields) -> Tuple[str, ...]:
        """CLOCK, where a cycle ends off the whole minute; unless a day was out of step, as a
        controller that is may have moved its cycles by any seconds itself."""
        return (CLOCK,) if step.end % 60 and self.clock_checked else ()

    def _band(self, step: Fields) -> Tuple[str, ...]:
        kinds = []
        if step.after == BOIL:
            kinds.append(AT_BOILING)
        if step.after < BAND_LOW:
            kinds.append(BELOW_BAND)
        if self.warm_heated and step.after > BAND_HIGH:
            kinds.append(ABOVE_BAND)
        self.warm_heated = self.warm_heated or step.heater
        return tuple(kinds)

    def _night(self, step: Fields):
        if self.early and step.heater and step.seconds == PERIOD and step.before < BOIL:
            # A boil before the night's end: the next day starts with it, so that the night's
            # end is what is wrong, not the day that follows.
            self.new_day(step.start)
            self.woke_early = True
            phase, kinds, _ = self._boil(step)
            return phase, (NIGHT_HEATING,) + kinds, (
                f"{step.line}: the heater is on at {step.line[:8]}, in the night window: a "
                f"boil starts before the night's end, {format_time(NIGHT_END)}")
        kinds = []
        if self.night_checked and step.seconds == PERIOD:
            kinds.extend(self._clock(step))
        if step.heater:
            kinds.append(NIGHT_HEATING)
        if step.after == BOIL:
            kinds.append(AT_BOILING)
        return NIGHT, tuple(kinds), ""


def describe(kind: str, line: str, phase: str, seconds: int, end: int) -> str:
    """The message of an anomaly that leaves the phase as it is, at the step of `seconds` in
    `phase` that the line `line` ends, `end` seconds into its day."""
    if kind == NIGHT_HEATING:
        return f"the heater is on at {line[:8]}, in the night window"
    if kind == AT_BOILING:
        where = "keep-warm" if phase == KEEPING_WARM else "the night"
        return f"{line}: 100 °C in {where}"
    if kind == CLOCK:
        return (f"{line} ends a cycle {end % 60} s past the whole minute, where the program's "
                "cycles end on it: the clock is off")
    band = f"{BAND_LOW:g}" if kind == BELOW_BAND else f"{BAND_HIGH:g}"
    side = "below" if kind == BELOW_BAND else "above"
    return f"{line} in keep-warm, {side} its band's {band} °C"


def cycle_on_time(step: Fields) -> Optional[int]:
    """The on-time of the cycle that `step` starts: the whole step, none of it, or its on-part;
    None for an off step shorter than a cycle, which starts none."""
    if step.seconds == PERIOD:
        return PERIOD if step.heater else 0
    return step.seconds if step.heater else None




# What a state may be after an excerpt's first line, and the phase of the step that the line
# ends: a boil under way, or just ended; the hold after its first or second cycle, or just
# ended; keeping warm between cycles, or after a cycle's on-part; or the night.
def first_states(temperature: float, end: int, seconds: Optional[int]) -> List[
        Tuple[State, str]]:
    """The states that an excerpt's first line, at `temperature` and at `end` seconds of the
    day, may leave the controller in, each with the phase of the step that the line ends;
    `seconds` is that step's length where the trace tells it (--start), else None."""
    cycle = seconds in (None, PERIOD)
    start = (end - (PERIOD if seconds is None else seconds)) % DAY_SECONDS
    states = []
    # A boil step that ends at the line heated from the room's temperature at least.
    if cycle and temperature < BOIL and (seconds is None or temperature >= ROOM + 5):
        states.append((State(BOILING, boil_heated=True, warm_fits=False), BOILING))
    if cycle and temperature == BOIL:
        states.append((State(HOLDING, held=0), BOILING))
        states.append((State(HOLDING, held=2), HOLDING))
    if cycle and temperature == BOIL - 0.5:
        states.append((State(HOLDING, held=1), HOLDING))
        states.append((State(KEEPING_WARM, after_hold=True), HOLDING))
    if temperature < BOIL - 0.5 and (not cycle or seconds is None or not in_night(start)):
        states.append((State(KEEPING_WARM), KEEPING_WARM))
    if temperature < BOIL and seconds != PERIOD:
        pending = ANY_OFF if seconds is None else PERIOD - seconds
        states.append((State(KEEPING_WARM, pending=pending,
                             pending_on=0 if seconds is None else seconds), KEEPING_WARM))
    if cycle and in_night(start):
        states.append((State(NIGHT), NIGHT))
    return states


@dataclass
class Candidate:
    """One of the states that an excerpt may be in, with the (phase, day, anomalies, message)
    that it gives each step kept so far."""
    state: State
    phases: List[Tuple[str, int, Tuple[str, ...], str]] = field(default_factory=list)

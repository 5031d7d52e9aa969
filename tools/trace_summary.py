#!/usr/bin/python3
"""Sums up the pot's trace day by day: how long the boil takes, how long the heater is on,
how often it switches on, where keeping warm holds the water, and how cold the night gets.

Reads trace lines such as "17:01:00 = 30" from a file or from standard input, in constant
memory, and prints one row per day as soon as the day ends; at the end of the input, the day
still running, marked incomplete:

    build/app/pot | tools/trace_summary.py --days 3

A day runs from one boil's start to the next; day 1 starts when the program does, at
17:00:00. The settled keep-warm range runs from the last line before the heater first
switches on in keep-warm to the end of keep-warm.
"""

import argparse
import signal
import sys

from trace_reader import BOILING, BOIL, HEATER_HELP, KEEPING_WARM, NIGHT, START
import trace_reader

COLUMNS = ("day", "start_seconds", "boil_seconds", "heater_on_seconds", "switch_ons",
           "warm_low", "warm_high", "night_low", "complete")


class Day:
    """What one day of the trace adds up to, step by step."""

    def __init__(self, number, start, start_of_day):
        self.number = number
        self.start = start
        self.start_of_day = start_of_day
        self.boil_seconds = None
        self.heater_on_seconds = 0
        self.switch_ons = 0
        self.warm = None  # (low, high) once settled, as (value, text) pairs
        self.night_low = None
        self.complete = False
        self._settled = False
        self._last_warm = None  # the last keep-warm line before the heater first came on

    def add(self, step, heater_was_on):
        if step.heater_on:
            self.heater_on_seconds += step.seconds
            if not heater_was_on:
                self.switch_ons += 1
        if step.phase == BOILING and self.boil_seconds is None and step.temperature == BOIL:
            self.boil_seconds = step.end - self.start
        if step.phase == KEEPING_WARM:
            if not self._settled and step.heater_on and self._last_warm is not None:
                self._settled = True
                self._widen(self._last_warm)
            if self._settled:
                self._widen((step.temperature, step.text))
            self._last_warm = (step.temperature, step.text)
        if step.phase == NIGHT and (self.night_low is None or step.temperature < self.night_low[0]):
            self.night_low = (step.temperature, step.text)

    def _widen(self, reading):
        if self.warm is None:
            self.warm = (reading, reading)
        else:
            low, high = self.warm
            self.warm = (min(low, reading), max(high, reading))

    def row(self):
        def text(reading):
            return "" if reading is None else reading[1]

        low, high = self.warm if self.warm is not None else (None, None)
        return (str(self.number), str(self.start),
                "" if self.boil_seconds is None else str(self.boil_seconds),
                str(self.heater_on_seconds), str(self.switch_ons), text(low), text(high),
                text(self.night_low), "yes" if self.complete else "no")


def days(steps, start):
    """Each day of `steps` once it is over, the last one also when it is not."""
    start_of_day = trace_reader.parse_time(start)
    day = Day(1, 0, start_of_day)
    heater_was_on = False
    for step in steps:
        if step.day != day.number:
            day.complete = True
            yield day
            day = Day(step.day, step.start, step.start_of_day)
        day.add(step, heater_was_on)
        heater_was_on = step.heater_on
    yield day


class Table:
    """The readable form: a header, then one aligned row a day."""

    HEADER = ("day", "start", "time", "boil", "heater on", "switch-ons", "warm low", "warm high",
              "night low", "complete")
    UNITS = ("", "(s)", "", "(s)", "(s)", "", "(°C)", "(°C)", "(°C)", "")
    WIDTHS = (3, 8, 8, 6, 9, 10, 8, 9, 9, 8)

    def header(self):
        return self._line(self.HEADER) + "\n" + self._line(self.UNITS)

    def row(self, day):
        (number, start, boil, heater, switches, low, high, night, complete) = day.row()
        return self._line((number, start, trace_reader.format_time(day.start_of_day), boil,
                           heater, switches, low, high, night, complete))

    def _line(self, cells):
        return "  ".join(cell.rjust(width) for cell, width in zip(cells, self.WIDTHS)).rstrip()


class Csv:
    def header(self):
        return ",".join(COLUMNS)

    def row(self, day):
        return ",".join(day.row())


def summarise(lines, output, start=START, csv=False, limit=None, warn=None):
    """Writes the summary of the trace in `lines` to `output`, a row as soon as each day ends;
    stops after `limit` complete days, when given."""
    form = Csv() if csv else Table()
    print(form.header(), file=output, flush=True)
    for day in days(trace_reader.read(lines, start, warn), start):
        print(form.row(day), file=output, flush=True)
        if limit is not None and day.number >= limit:
            return


def main(argv=None):
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0], epilog=HEATER_HELP)
    parser.add_argument("trace", nargs="?", help="trace file (default: standard input)")
    parser.add_argument("--csv", action="store_true",
                        help="comma-separated values, after a header row of the columns "
                        + ", ".join(COLUMNS))
    parser.add_argument("--days", type=int, metavar="N", help="stop after N days")
    parser.add_argument("--start", default=START,
                        help="time of day the trace starts at (default 17:00:00)")
    args = parser.parse_args(argv)
    if args.days is not None and args.days < 1:
        parser.error("--days must be at least 1")

    def warn(message):
        print(f"trace_summary: warning: {message}", file=sys.stderr)

    return trace_reader.run("trace_summary", lambda: trace_reader.from_input(
        args.trace,
        lambda lines: summarise(lines, sys.stdout, args.start, args.csv, args.days, warn)))


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # a reader that goes ends the tool quietly
    sys.exit(main())

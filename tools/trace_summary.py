#!/usr/bin/python3
"""Sums up the pot's trace day by day: how long the boil takes, how long the heater is on,
how often it switches on, where keeping warm holds the water, and how cold the night gets.

Reads trace lines such as "17:01:00 = 30" from a file or from standard input, checks them
as it goes, in bounded memory, and prints one row per day as soon as the day ends; at the end
of the input, the day still running, marked incomplete:

    build/app/pot | tools/trace_summary.py --days 3

What a day is, and what it adds up, is trace_days's, which the plot shares.
"""

import argparse
import signal
import sys
from dataclasses import dataclass
from typing import Callable, List, Optional, TextIO

from trace_anomalies import Anomalies
from trace_bulk import blocks
from trace_days import Day, Days
from trace_reader import Reader, TraceError
import trace_command
import trace_phases
import trace_reader


def reading(value):
    return "" if value is None else value[1]


@dataclass(frozen=True)
class Column:
    name: str  # in the CSV's header
    header: str  # in the table's
    unit: str
    width: int
    value: Callable[[Day], str]


def columns(watts: Optional[float] = None) -> List[Column]:
    """The summary's columns, with the energy's when the heater's power is given."""
    table = [
        Column("day", "day", "", 3, lambda d: str(d.number)),
        Column("start_seconds", "start", "(s)", 8, lambda d: str(d.start)),
        Column("start_time", "time", "", 8,
               lambda d: trace_phases.format_time(d.start_time_of_day)),
        Column("boil_seconds", "boil", "(s)", 6,
               lambda d: "" if d.boil_seconds is None else str(d.boil_seconds)),
        Column("heater_on_seconds", "heater on", "(s)", 9, lambda d: str(d.heater_on_seconds)),
        Column("switch_ons", "switch-ons", "", 10, lambda d: str(d.switch_ons)),
        Column("warm_low", "warm low", "(°C)", 8,
               lambda d: reading(d.warm[0] if d.warm else None)),
        Column("warm_high", "warm high", "(°C)", 9,
               lambda d: reading(d.warm[1] if d.warm else None)),
        Column("night_low", "night low", "(°C)", 9, lambda d: reading(d.night_low)),
    ]
    if watts is not None:
        table.append(Column("energy_kwh", "energy", "(kWh)", 7,
                            lambda d: f"{d.heater_on_seconds * watts / 3_600_000:.3f}"))
    table.append(Column("complete", "complete", "", 8, lambda d: "yes" if d.complete else "no"))
    return table


class Table:
    """The readable form: a header with the units, then one aligned row a day."""

    def __init__(self, table):
        self.columns = table

    def header(self):
        return self._line(c.header for c in self.columns) + "\n" + self._line(
            c.unit for c in self.columns)

    def row(self, day):
        return self._line(c.value(day) for c in self.columns)

    def _line(self, cells):
        return "  ".join(cell.rjust(column.width)
                         for cell, column in zip(cells, self.columns)).rstrip()


class Csv:
    def __init__(self, table):
        self.columns = table

    def header(self):
        return ",".join(c.name for c in self.columns)

    def row(self, day):
        return ",".join(c.value(day) for c in self.columns)


def summarise(reader: Reader, output: TextIO, csv: bool = False, limit: Optional[int] = None,
              watts: Optional[float] = None, anomalies: Optional[Anomalies] = None) -> None:
    """Writes the summary of the trace that `reader` reads (trace_reader's or trace_bulk's)
    to `output`, a row as soon as each day ends; stops after `limit` days, when given. The
    table of more than one day ends with their totals. A broken trace raises TraceError with
    the running day left out, and no totals. A board's fault ends the trace, and Ctrl-C the
    summary, wherever it comes: the running day is printed, and the totals, then TraceError
    names the fault's line, or the KeyboardInterrupt goes on."""
    table = columns(watts)
    form = Csv(table) if csv else Table(table)
    days = Days(reader)
    printed = []

    def print_ended():
        while days.ended:
            if not printed:  # the header with the first row: nothing for a broken start
                print(form.header(), file=output)
            print(form.row(days.ended[0]), file=output, flush=True)
            days.ended[0].printed = True
            printed.append(days.ended.pop(0))

    def print_totals():
        if not csv and len(printed) > 1:
            print(totals(printed, watts), file=output, flush=True)

    try:
        for block in blocks(reader):
            days.add(block)
            # A day's first step ends the day before: its row goes out before the day's own
            # anomalies.
            print_ended()
            if limit is not None and len(printed) >= limit:
                print_totals()
                return
            if anomalies is not None:
                anomalies.add(block)
    except KeyboardInterrupt:
        running = days.running
        if running is not None and not running.printed and running not in days.ended:
            days.ended.append(running)
        print_ended()
        print_totals()
        raise
    finally:
        if anomalies is not None:
            anomalies.finish()
    if days.running is not None:
        days.ended.append(days.running)
        print_ended()
    print_totals()
    if reader.fault is not None:
        raise TraceError(trace_reader.fault_message(reader.fault))


def totals(days: List[Day], watts: Optional[float] = None) -> str:
    """The line that sums the days up: the heater's hours and switch-ons, what wears a relay,
    and with the heater's power its energy."""
    on_seconds = sum(day.heater_on_seconds for day in days)
    line = (f"in all, {len(days)} days: the heater on {on_seconds / 3600:.1f} h "
            f"({on_seconds} s), {sum(day.switch_ons for day in days)} switch-ons")
    if watts is not None:
        line += f", {on_seconds * watts / 3_600_000:.3f} kWh at {watts:g} W"
    return line


NAME = "trace_summary"


def parser() -> argparse.ArgumentParser:
    names = ", ".join(c.name for c in columns(1))
    result = trace_command.parser(__doc__)
    result.add_argument("--csv", action="store_true",
                        help=f"comma-separated values, after a header row of the columns {names}"
                        " (energy_kwh with --watts)")
    result.add_argument("--days", type=int, metavar="N", help="stop after N days")
    trace_command.add_watts(result, "adds each day's energy, in kWh")
    return result


def main(argv: Optional[List[str]] = None, name: str = NAME) -> int:
    """Runs the summary as the command `name`, which begins its messages."""
    command = parser()
    args = command.parse_args(argv)
    if args.days is not None and args.days < 1:
        command.error("--days must be at least 1")
    tool = trace_command.Tool(name)

    def summary(stream):
        summarise(tool.reader(stream, args.start), sys.stdout, args.csv, args.days, args.watts,
                  tool.anomalies)

    return tool.run(lambda: trace_command.from_input(args.trace, summary))


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # a reader that goes ends the tool quietly
    sys.exit(main())

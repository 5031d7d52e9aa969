#!/usr/bin/python3
"""Draws the pot's trace: water temperature over elapsed time, with its phases, the days and,
beneath, the heater's state.

Reads trace lines such as "17:01:00 = 30" from a file or from standard input, checks them
as it goes, in bounded memory, and writes a PNG or SVG picture, chosen by the output file's
extension:

    build/app/pot | tools/plot_trace.py --hours 36 -o docs/first-36-hours.png

Elapsed time counts from the trace's start (--start), across midnight. --from and --to pick
a window in elapsed hours; without --to the tool reads until the input ends, or until
Ctrl-C, and then draws what it read. A window of up to two weeks is drawn step by step; a
longer one day by day: each day's lowest and highest temperature, and its hours of heating.
"""

import argparse
import io
import os
import stat
import sys
from typing import List, Optional, Tuple

import plot_data
import trace_command
import trace_reader
from plot_data import HOUR
import trace_phases
from trace_phases import BOILING, HOLDING, KEEPING_WARM, NIGHT, OUT_OF_STEP, PHASES
from trace_anomalies import Anomalies
from trace_reader import TraceError

TARGET = 65.0  # the keep-warm controller's setting, °C
COLOURS = {BOILING: "tab:red", HOLDING: "tab:orange", KEEPING_WARM: "tab:green", NIGHT: "tab:blue",
           OUT_OF_STEP: "tab:gray"}
FORMATS = (".png", ".svg")
STEP_BY_STEP_HOURS = 14 * 24  # longer windows are drawn day by day
# The columns of the heater strip: about the picture's pixels across the plot.
HEATER_COLUMNS = 1000
NIGHT_HOURS = trace_phases.NIGHT_END / HOUR
NIGHT_LABEL = ("night window, " + trace_phases.format_time(0)[:5] + "–"
               + trace_phases.format_time(trace_phases.NIGHT_END)[:5])
MOST_DAY_LABELS = 16
LABEL_ROOM = 0.05  # of the window's width, that a day's label takes


def load_pyplot():
    try:
        import matplotlib
    except ImportError:
        raise TraceError(f"matplotlib is missing from {sys.executable}: install Debian's "
                         "python3-matplotlib (apt-get install python3-matplotlib)") from None
    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot

    return pyplot


def output_name_error(output: str) -> Optional[str]:
    """What is wrong with the picture's name, a usage error, or None."""
    name = os.path.basename(output)
    if not name.lower().endswith(FORMATS):
        return f"{output}: the output must end in .png or .svg"
    if name.lower() in FORMATS:
        return f"{output}: the output needs a name before its extension"
    return None


def check_output(output: str) -> None:
    """Fails before any reading when the picture could not be written where it is to go."""
    folder = os.path.dirname(output) or "."
    if os.path.isdir(output):
        raise TraceError(f"{output}: is a folder")
    if not os.path.isdir(folder):
        raise TraceError(f"{output}: no such folder: {folder}")
    if not os.access(folder, os.W_OK) or \
            (os.path.exists(output) and not os.access(output, os.W_OK)):
        raise TraceError(f"{output}: not writable")


def draw_steps(reduction, temperature, heater, start_hour, first, last):
    """The window step by step: the temperature by phase, the nights, and the heater's on
    stretches beneath."""
    label = NIGHT_LABEL
    for midnight in plot_data.midnights(start_hour, first - NIGHT_HOURS, last):
        begin, end = max(midnight, first), min(midnight + NIGHT_HOURS, last)
        if begin < end:
            temperature.axvspan(begin, end, color="midnightblue", alpha=0.08, label=label)
            heater.axvspan(begin, end, color="midnightblue", alpha=0.08)
            label = None
    drawn = set()
    for phase, stretch in plot_data.runs(reduction.raw):
        # Three minutes at the boil are a sliver of a day: marked so that they show.
        marker = "o" if phase == HOLDING else None
        temperature.plot([p[1] for p in stretch], [p[2] for p in stretch], color=COLOURS[phase],
                         linewidth=1.4, marker=marker, markersize=5,
                         label=phase if phase not in drawn else None)
        drawn.add(phase)
    # The heater's share of each pixel column: equal pulses look equal at any zoom.
    columns = HEATER_COLUMNS
    share = plot_data.shares(reduction.heater_runs(), first, last, columns)
    edges = [first + (last - first) * i / columns for i in range(columns + 1)]
    heater.stairs(share, edges, fill=True, color="tab:red", linewidth=0)
    heater.set_ylim(0, 1)
    heater.set_yticks([0, 1], ["off", "on"])
    heater.set_ylabel("heater\n(share)")


def draw_days(reduction, temperature, night, heater, relay, boil, watts=None):
    """The window day by day: each day's settled keep-warm range; beneath, on a scale of their
    own, its night's lowest temperature and the temperature when its night ends; its hours
    of heating and the heater's duty, its switch-ons and their running total (a relay is
    rated for a number of them), its time at 100 °C and, with the heater's power, its
    energy."""
    days = reduction.days
    centres = [d.start / HOUR + 12 for d in days]
    edges = [d.start / HOUR for d in days] + [max(reduction.last, days[-1].start / HOUR)]
    ends = [(c, d.night_end) for c, d in zip(centres, days) if d.night_end is not None]
    night.plot([c for c, _ in ends], [t for _, t in ends], "_", color="tab:purple",
               markersize=8, label="each night's end, 05:00:00")
    night.axhline(trace_phases.ROOM, color="grey", linestyle=":", linewidth=1,
                  label=f"the room, {trace_phases.ROOM:g} °C")
    night.set_ylabel("night\n(°C)")
    switch_ons = [d.switch_ons for d in days]
    relay.stairs(switch_ons, edges, color="tab:brown", linewidth=1)
    relay.set_ylabel("switch-ons\n(a day)")
    total = relay.twinx()
    running = [sum(switch_ons[:i + 1]) for i in range(len(days))]
    total.plot(centres, running, color="black", linewidth=1)
    total.set_ylabel("in all")
    boil.stairs([d.seconds_at_boil / 60 for d in days], edges, fill=True, color="tab:orange",
                linewidth=0)
    boil.set_ylabel("at 100 °C\n(min a day)")
    if watts is not None:
        energy = boil.twinx()
        energy.stairs([d.heater_on_seconds * watts / 3_600_000 for d in days], edges,
                      color="tab:red", linewidth=1)
        energy.set_ylabel(f"kWh a day\nat {watts:g} W")
    warm = [(c, d.warm) for c, d in zip(centres, days) if d.warm is not None]
    temperature.vlines([c for c, _ in warm], [w[0][0] for _, w in warm],
                       [w[1][0] for _, w in warm], color=COLOURS[KEEPING_WARM], linewidth=2,
                       label="each day's settled keep-warm range")
    nights = [(c, d.night_low[0]) for c, d in zip(centres, days) if d.night_low is not None]
    night.plot([c for c, _ in nights], [t for _, t in nights], ".",
               color=COLOURS[NIGHT], label="each night's lowest temperature")
    night.legend(loc="upper left", bbox_to_anchor=(1.01, 1), fontsize="small")
    # One step a day, edge to edge: no gaps between days to beat against the pixels.
    edges = [d.start / HOUR for d in days] + [max(reduction.last, days[-1].start / HOUR)]
    heater.stairs([d.heater_on_seconds / HOUR for d in days], edges, fill=True,
                  color="tab:red", linewidth=0)
    heater.set_ylabel("heater on\n(h a day)")
    duty = heater.secondary_yaxis("right", functions=(lambda h: h / 24 * 100,
                                                      lambda p: p * 24 / 100))
    duty.set_ylabel("duty (%)")


def mark_days(reduction, temperature, first, last):
    """A dotted line and the day's number where each day starts with its boil."""
    starts = [d for d in reduction.days if first <= d.start / HOUR <= last]
    every = max(1, -(-len(starts) // MOST_DAY_LABELS))
    width = (last - first) * LABEL_ROOM
    labelled = None  # where the last label is
    for index, day in enumerate(starts):
        at = day.start / HOUR
        temperature.axvline(at, color="grey", linestyle=":", linewidth=1)
        if index % every:
            continue
        # Right of its line, or left of it where the frame would cut it and the label before
        # leaves room; else none.
        left = at + width > last
        if left and labelled is not None and at - labelled < 2 * width:
            continue
        labelled = at
        temperature.annotate(f"day {day.number}", (at, 1), xycoords=("data", "axes fraction"),
                             xytext=(-3 if left else 3, -12), textcoords="offset points",
                             ha="right" if left else "left", fontsize="small", color="grey")


def draw(reduction: plot_data.Reduction, output: str, anomalies: Optional[Anomalies] = None,
         watts: Optional[float] = None) -> None:
    pyplot = load_pyplot()
    start_hour = reduction.start_time_of_day / HOUR
    start = trace_phases.format_time(reduction.start_time_of_day)
    first, last = reduction.first, max(reduction.last, reduction.first + 1 / 60)
    step_by_step = reduction.raw is not None and last - first <= STEP_BY_STEP_HOURS
    if step_by_step:
        figure, (temperature, heater) = pyplot.subplots(
            2, 1, figsize=(13, 6), sharex=True, height_ratios=(5, 1), layout="constrained")
        bottom = heater
    else:
        figure, (temperature, night, heater, relay, boil) = pyplot.subplots(
            5, 1, figsize=(13, 10), sharex=True, height_ratios=(3.5, 1.5, 1.3, 1.3, 1.3),
            layout="constrained")
        bottom = boil
    band = reduction.band()
    if band is not None:
        temperature.axhspan(*band, color="tab:green", alpha=0.12,
                            label=f"keep-warm band in the trace, {band[0]:g}–{band[1]:g} °C")
    temperature.axhline(TARGET, color="tab:green", linestyle="--", linewidth=1,
                        label=f"keep-warm setting, {TARGET:g} °C; the rule table's duty "
                        "settles the water above it")
    if step_by_step:  # day by day, the keep-warm panel holds its band, the nights their own
        temperature.axhline(trace_phases.ROOM, color="grey", linestyle=":", linewidth=1,
                            label=f"the room, {trace_phases.ROOM:g} °C")
        temperature.axhline(trace_phases.BOIL, color="grey", linestyle="-.", linewidth=1,
                            label=f"the boil, {trace_phases.BOIL:g} °C")
    if step_by_step:
        draw_steps(reduction, temperature, heater, start_hour, first, last)
    else:
        draw_days(reduction, temperature, night, heater, relay, boil, watts)
    if step_by_step:
        mark_days(reduction, temperature, first, last)
    marks = [(step.end / HOUR, step.temperature) for step, _ in
             (anomalies.marks if anomalies is not None else [])
             if first <= step.end / HOUR <= last]
    if marks:
        temperature.plot(*zip(*marks), linestyle="none", marker="X", markersize=9,
                         color="tab:red", label="anomaly, the first of its kind in a day")
    if reduction.fault is not None:
        for axes in (temperature, heater):
            axes.axvline(reduction.fault[0], color="black", linewidth=1.5,
                         label=reduction.fault[1][1][:trace_reader.QUOTED]
                         if axes is temperature else None)
    positions, labels = plot_data.ticks(start_hour, first, last)
    bottom.set_xticks(positions, labels)
    if first == 0:
        window = f"the first {plot_data.hours_text(last)} after the start at {start}"
    else:
        window = (f"{plot_data.hours_text(first)} to {plot_data.hours_text(last)} after the "
                  f"start at {start}")
    if last - first <= 96:
        bottom.set_xlabel(f"time of day; {window}")
    else:
        bottom.set_xlabel(f"days after the start; {window}")
    temperature.set_ylabel("water temperature (°C)")
    title = "Hot-water pot: water temperature and heater"
    if not step_by_step:
        title += ", day by day"
    temperature.set_title(title)
    # A fault that ends the window is marked inside the frame, not on its edge.
    margin = (last - first) / 100 if reduction.fault is not None else 0
    temperature.set_xlim(first, last + margin)
    for axes in figure.axes:
        axes.grid(True, alpha=0.3)
    handles, names = temperature.get_legend_handles_labels()
    order = sorted(range(len(names)),
                   key=lambda i: (PHASES.index(names[i]) if names[i] in PHASES else len(PHASES), i))
    temperature.legend([handles[i] for i in order], [names[i] for i in order],
                       loc="upper left", bbox_to_anchor=(1.01, 1), fontsize="small")
    try:
        figure.savefig(output)
    except OSError as error:
        if os.path.exists(output):
            os.remove(output)
        raise TraceError(f"{output}: {error.strerror or error}") from None
    finally:
        pyplot.close(figure)


def reads_from_pipe(stream):
    try:
        return stat.S_ISFIFO(os.fstat(stream.fileno()).st_mode)
    except (OSError, ValueError, AttributeError, io.UnsupportedOperation):
        return False


def hours(text: str) -> float:
    """An argparse type: elapsed hours, a finite number, 0 or more."""
    try:
        value = float(text)
    except ValueError:
        value = None
    if value is None or not 0 <= value < float("inf"):
        raise argparse.ArgumentTypeError(f"not a number of hours, 0 or more: {text!r}")
    return value


def window(args: argparse.Namespace) -> Tuple[float, Optional[float]]:
    """(first, last) elapsed hours, last None for no bound."""
    return args.first, args.to if args.to is not None else args.hours


def window_error(args: argparse.Namespace) -> Optional[str]:
    """What is wrong with the window that the options give, a usage error, or None."""
    if args.to is not None and args.hours is not None:
        return "--to and --hours say the same: give one of them"
    first, last = window(args)
    if last is not None and last <= first:
        return f"the window is empty: it ends at {last:g} h, not after {first:g} h"
    return None


NAME = "plot_trace"


def parser() -> argparse.ArgumentParser:
    result = trace_command.parser(__doc__)
    result.add_argument("-o", "--output", required=True, help="picture to write, .png or .svg")
    result.add_argument("--from", dest="first", type=hours, default=0.0, metavar="HOURS",
                        help="draw from HOURS of elapsed time on (default 0)")
    result.add_argument("--to", type=hours, metavar="HOURS",
                        help="draw up to HOURS of elapsed time, and read no further")
    result.add_argument("--hours", type=hours, metavar="HOURS",
                        help="the same as --to HOURS; not with --to")
    trace_command.add_watts(result, "a window drawn day by day adds each day's energy, in kWh")
    return result


def main(argv: Optional[List[str]] = None, name: str = NAME) -> int:
    """Runs the plot as the command `name`, which begins its messages."""
    command = parser()
    args = command.parse_args(argv)
    for error in (window_error(args), output_name_error(args.output)):
        if error is not None:
            command.error(error)
    tool = trace_command.Tool(name)

    def plot():
        first, last = window(args)
        check_output(args.output)
        if args.trace is None and last is None and reads_from_pipe(sys.stdin):
            tool.tell("reading standard input until it ends, or until Ctrl-C")
        interrupted = []

        def collected(stream):
            reader = tool.reader(stream, args.start)
            try:
                return plot_data.collect(reader, first, last, interrupted.append,
                                         anomalies=tool.anomalies)
            finally:
                tool.progress.clear()

        reduction = trace_command.from_input(args.trace, collected)
        if interrupted:
            tool.tell(f"interrupted: drawing the {interrupted[0]} lines read")
        draw(reduction, args.output, tool.anomalies, args.watts)
        if reduction.fault is not None:
            raise TraceError(trace_reader.fault_message(reduction.fault[1]))
        return 130 if interrupted else 0

    return tool.run(plot)


if __name__ == "__main__":
    sys.exit(main())

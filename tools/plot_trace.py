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
import itertools
import os
import stat
import sys
from typing import List, Optional, Tuple

import plot_data
import trace_command
import trace_reader
from plot_data import HOUR
import trace_phases
from trace_phases import (BAND_HIGH, BAND_LOW, BOIL, BOILING, HOLDING, KEEPING_WARM, NIGHT,
                          OUT_OF_STEP, PHASES, ROOM)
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
FIGURE_WIDTH = 1300  # pixels, 13 inches at matplotlib's 100 a inch
CHARACTER = 5.6  # pixels that a character of a small label takes, about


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


# Where the panels sit in the figure, as fractions of it: room on the left for the axes'
# labels, on the right for a second axis and the legends beside it. A fixed layout, as
# matplotlib's own takes longer to work out than all the rest of a picture.
LEFT, RIGHT, TOP, BOTTOM = 0.07, 0.68, 0.95, 0.07
LEGEND_AT = (1.075, 1.0)  # beside a panel, past its second axis, in its own fractions


def legend(axes, *others, order=None) -> None:
    """The legend of a panel and of the axes that share its place, beside it."""
    handles, names = axes.get_legend_handles_labels()
    for other in others:
        more_handles, more_names = other.get_legend_handles_labels()
        handles, names = handles + more_handles, names + more_names
    if order is not None:
        ranked = sorted(range(len(names)), key=lambda i: (order(names[i]), i))
        handles, names = [handles[i] for i in ranked], [names[i] for i in ranked]
    if handles:
        axes.legend(handles, names, loc="upper left", bbox_to_anchor=LEGEND_AT,
                    fontsize="small", borderaxespad=0)


def readings_range(reduction) -> Tuple[float, float]:
    """The lowest and highest temperature in the window's steps, with a margin."""
    temperatures = [point[2] for point in reduction.raw]
    low, high = min(temperatures), max(temperatures)
    margin = max(0.5, (high - low) * 0.05)
    return low - margin, high + margin


def draw_steps(reduction: plot_data.Reduction, temperature, heater, start_hour: float,
               first: float, last: float, watts: Optional[float] = None) -> None:
    """The window step by step: the temperature by phase, the nights, each day's boil and hold,
    and the heater's share of each column beneath; with the heater's power, the energy from
    the window's start."""
    bottom, top = readings_range(reduction)
    temperature.set_ylim(bottom, top)

    def level(value, **style):  # a setting's line, where the readings come near it
        if bottom <= value <= top:
            temperature.axhline(value, linewidth=1, **style)

    level(trace_phases.ROOM, color="grey", linestyle=":", label=f"the room, {ROOM:g} °C")
    level(trace_phases.BOIL, color="grey", linestyle="-.", label=f"the boil, {BOIL:g} °C")
    level(TARGET, color="tab:green", linestyle="--",
          label=f"keep-warm setting, {TARGET:g} °C, below the band")
    draw_bands(reduction, temperature, bottom, top)
    label = NIGHT_LABEL
    for midnight in plot_data.midnights(start_hour, first - NIGHT_HOURS, last):
        begin, end = max(midnight, first), min(midnight + NIGHT_HOURS, last)
        if begin < end:
            temperature.axvspan(begin, end, color="midnightblue", alpha=0.08, label=label)
            heater.axvspan(begin, end, color="midnightblue", alpha=0.08)
            label = None
    # A boil and its hold are minutes of a day: shaded from edge to edge, so that they show.
    for phase, shade, alpha, name in ((BOILING, "tab:red", 0.12, "a boil, shaded"),
                                      (HOLDING, "tab:orange", 0.35, "its hold, shaded")):
        for _, begin, end in reduction.spans(phase):
            temperature.axvspan(begin, end, color=shade, alpha=alpha, linewidth=0, label=name)
            name = None
    drawn = set()
    for phase, stretch in plot_data.runs(reduction.raw):
        temperature.plot([p[1] for p in stretch], [p[2] for p in stretch], color=COLOURS[phase],
                         linewidth=1.4, label=phase if phase not in drawn else None)
        drawn.add(phase)
    # The heater's share of each pixel column: equal pulses look equal at any zoom.
    columns = HEATER_COLUMNS
    share = plot_data.shares(reduction.heater_runs(), first, last, columns)
    edges = [first + (last - first) * i / columns for i in range(columns + 1)]
    steps(heater, edges, share, color="tab:red", label="the heater's share of the time")
    heater.set_ylim(0, 1)
    heater.set_yticks([0, 1], ["off", "on"])
    heater.set_ylabel("heater\n(share)")
    others = []
    if watts is not None:
        energy = heater.twinx()
        ends, used = reduction.energy(watts)
        energy.plot(ends, used, color="black", linewidth=1,
                    label=f"energy since the window's start,\nat {watts:g} W: {used[-1]:.3g} kWh")
        energy.set_ylim(0, max(used[-1], 1e-9) * 1.05)
        energy.set_ylabel("kWh")
        others.append(energy)
    legend(heater, *others)


def draw_bands(reduction, temperature, bottom=None, top=None) -> None:
    """The band that keep-warm holds in the trace, and the one that the controller holds."""
    band = reduction.band()
    if band is not None:
        temperature.axhspan(*band, color="tab:green", alpha=0.12,
                            label=f"keep-warm band in the trace, {band[0]:g}–{band[1]:g} °C")
    if bottom is None or (bottom < BAND_HIGH and top > BAND_LOW):
        # Its edges over everything else, so that the trace's band shows against them.
        temperature.hlines([BAND_LOW, BAND_HIGH], 0, 1, colors="darkgreen",
                           transform=temperature.get_yaxis_transform(), zorder=4,
                           linestyles=(0, (6, 3)), linewidth=1.2,
                           label=f"the band that the controller holds, {BAND_LOW:g}–"
                           f"{BAND_HIGH:g} °C")


def day_edges(reduction) -> List[float]:
    """Where each day of the window starts and the last ends, in hours: edge to edge."""
    days = reduction.days
    return [d.start / HOUR for d in days] + [max(reduction.last, days[-1].start / HOUR)]


def steps(axes, edges, values, fill=True, **style) -> None:
    """One value for each stretch between `edges`, edge to edge, NaN for none: as a filled
    polygon or a line, which matplotlib bounds at once, where its stairs' patch takes it
    longer than the rest of the picture. Each stretch has both its corners, so that one
    beside a NaN is drawn whole."""
    x = [edge for pair in zip(edges[:-1], edges[1:]) for edge in pair]
    y = [value for value in values for _ in (0, 1)]
    if fill:
        axes.fill_between(x, y, linewidth=0, **style)
    else:
        axes.plot(x, y, **style)


def per_day(axes, days, edges, values, colour, label, expected=None, fill=True,
            expected_label="the program's own on such a day") -> None:
    """One value a day, an incomplete day's hatched; and, where the day is complete, the
    level of the program's own trace on such a day, dashed."""
    nan = float("nan")
    steps(axes, edges, [v if d.complete else nan for v, d in zip(values, days)], fill,
          color=colour, label=label)
    if any(not d.complete for d in days):
        incomplete = [nan if d.complete else v for v, d in zip(values, days)]
        if fill:
            steps(axes, edges, incomplete, facecolor="none", edgecolor=colour, hatch="////",
                  label="an incomplete day, hatched")
        else:
            steps(axes, edges, incomplete, False, color=colour, linestyle=":")
    if expected is not None:
        levels = [nan if d.expected is None else expected(d.expected) for d in days]
        if any(level == level for level in levels):
            steps(axes, edges, levels, False, color="black", linestyle="--", linewidth=1,
                  label=expected_label)


def draw_days(reduction: plot_data.Reduction, panels, watts: Optional[float] = None) -> None:
    """The window day by day: each day's settled keep-warm range, beside the band that the
    controller holds; on scales of their own, its night's lowest temperature and the one at
    its end; its hours of heating and the heater's duty; its switch-ons and their running
    total (a relay is rated for a number of them); its boil and its minutes at 100 °C; and,
    with the heater's power, its energy. Each beside the program's own on such a day."""
    temperature, night, heater, relay, boil = panels[:5]
    days = reduction.days
    centres = [d.start / HOUR + 12 for d in days]
    edges = day_edges(reduction)
    draw_bands(reduction, temperature)
    temperature.axhline(TARGET, color="tab:green", linestyle="--", linewidth=1,
                        label=f"keep-warm setting, {TARGET:g} °C, below the band")
    warm = [(c, d.warm) for c, d in zip(centres, days) if d.warm is not None]
    temperature.vlines([c for c, _ in warm], [w[0][0] for _, w in warm],
                       [w[1][0] for _, w in warm], color=COLOURS[KEEPING_WARM], linewidth=2,
                       label="each day's settled keep-warm range")
    ends = [(c, d.night_end) for c, d in zip(centres, days) if d.night_end is not None]
    night.plot([c for c, _ in ends], [t for _, t in ends], "_", color="tab:purple",
               markersize=8, label="each night's end, 05:00:00")
    nights = [(c, d.night_low[0]) for c, d in zip(centres, days) if d.night_low is not None]
    night.plot([c for c, _ in nights], [t for _, t in nights], ".",
               color=COLOURS[NIGHT], label="each night's lowest temperature")
    night.axhline(ROOM, color="grey", linestyle=":", linewidth=1, label=f"the room, {ROOM:g} °C")
    night.set_ylabel("night\n(°C)")
    legend(night)
    per_day(heater, days, edges, [d.heater_on_seconds / HOUR for d in days], "tab:red",
            "hours on", lambda e: e.heater_on_seconds / HOUR)
    heater.set_ylim(bottom=0)
    heater.set_ylabel("heater on\n(h a day)")
    duty = heater.secondary_yaxis("right", functions=(lambda h: h / 24 * 100,
                                                      lambda p: p * 24 / 100))
    duty.set_ylabel("duty (%)")
    legend(heater)
    switch_ons = [d.switch_ons for d in days]
    per_day(relay, days, edges, switch_ons, "tab:brown", "switch-ons a day",
            lambda e: e.switch_ons, fill=False)
    relay.set_ylim(bottom=0)
    relay.set_ylabel("switch-ons\n(a day)")
    total = relay.twinx()
    running = list(itertools.accumulate(switch_ons))
    total.plot(centres, running, color="black", linewidth=1,
               label=f"in all, right: {running[-1]}")
    total.set_ylim(bottom=0)
    total.yaxis.set_major_formatter(
        lambda value, _: f"{value / 1000:g}k" if value >= 1000 else f"{value:g}")
    total.set_ylabel("in all")
    legend(relay, total)
    per_day(boil, days, edges, [(d.boil_seconds or 0) / 60 for d in days], "tab:red",
            "the boil, to 100 °C", lambda e: e.boil_seconds / 60, fill=False)
    per_day(boil, days, edges, [d.seconds_at_boil / 60 for d in days], "tab:orange",
            "at 100 °C", lambda e: e.seconds_at_boil / 60, expected_label=None)
    boil.set_ylim(bottom=0)
    boil.set_ylabel("boil, at 100 °C\n(min a day)")
    legend(boil)
    if watts is not None:
        energy = panels[5]
        used = [d.heater_on_seconds * watts / 3_600_000 for d in days]
        per_day(energy, days, edges, used, "tab:olive",
                f"energy at {watts:g} W; {sum(used):.4g} kWh in all",
                lambda e: e.heater_on_seconds * watts / 3_600_000)
        energy.set_ylim(bottom=0)
        energy.set_ylabel("energy\n(kWh a day)")
        legend(energy)


def mark_days(reduction: plot_data.Reduction, temperature, first: float, last: float) -> None:
    """A dotted line and the day's number where each day starts with its boil; in a window
    of up to four days, with the boil's and the hold's minutes where they fit before the next
    day's."""
    starts = [d for d in reduction.days if first <= d.start / HOUR <= last]
    every = max(1, -(-len(starts) // MOST_DAY_LABELS))
    held = {}
    for day, begin, end in reduction.spans(HOLDING):
        held[day] = held.get(day, 0) + (end - begin) * 60

    def room(text):  # the hours of the window that `text` takes
        return len(text) * CHARACTER / ((RIGHT - LEFT) * FIGURE_WIDTH) * (last - first)

    labelled = None  # where the last label is
    for index, day in enumerate(starts):
        at = day.start / HOUR
        temperature.axvline(at, color="grey", linestyle=":", linewidth=1)
        if index % every:
            continue
        following = starts[index + 1].start / HOUR if index + 1 < len(starts) else last
        text = f"day {day.number}"
        if last - first <= 96:
            long = text + (f": boil {day.boil_seconds / 60:g} min"
                           if day.boil_seconds is not None else ": no boil to 100 °C")
            if day.number in held:
                long += f", hold {held[day.number]:.3g} min"
            text = long if at + room(long) < following else text
        width = room(text + "  ")
        # A short day, an excerpt's or the program's first, leaves its label to the next.
        if following < last and following - at < width:
            continue
        # Right of its line, or left of it where the frame would cut it and the label before
        # leaves room; else none.
        left = at + width > last
        if left and labelled is not None and at - labelled < 2 * width:
            continue
        labelled = at
        temperature.annotate(text, (at, 1), xycoords=("data", "axes fraction"),
                             xytext=(-3 if left else 3, -12), textcoords="offset points",
                             ha="right" if left else "left", fontsize="small", color="dimgrey")


def draw(reduction: plot_data.Reduction, output: str, anomalies: Optional[Anomalies] = None,
         watts: Optional[float] = None) -> None:
    pyplot = load_pyplot()
    start_hour = reduction.start_time_of_day / HOUR
    start = trace_phases.format_time(reduction.start_time_of_day)
    first, last = reduction.first, max(reduction.last, reduction.first + 1 / 60)
    step_by_step = reduction.raw is not None and last - first <= STEP_BY_STEP_HOURS
    if step_by_step:
        figure, panels = pyplot.subplots(2, 1, figsize=(FIGURE_WIDTH / 100, 6.5), sharex=True,
                                         height_ratios=(5, 1.3))
        figure.subplots_adjust(left=LEFT, right=RIGHT, top=TOP - 0.01, bottom=BOTTOM + 0.03,
                               hspace=0.08)
        temperature, heater = panels
        draw_steps(reduction, temperature, heater, start_hour, first, last, watts)
        mark_days(reduction, temperature, first, last)
    else:
        ratios = (3.2, 1.4, 1.3, 1.3, 1.3) + ((1.3,) if watts is not None else ())
        figure, panels = pyplot.subplots(len(ratios), 1,
                                         figsize=(FIGURE_WIDTH / 100, 3 + 1.4 * len(ratios)),
                                         sharex=True, height_ratios=ratios)
        figure.subplots_adjust(left=LEFT, right=RIGHT, top=TOP, bottom=BOTTOM, hspace=0.12)
        temperature, heater = panels[0], panels[2]
        draw_days(reduction, panels, watts)
    bottom = panels[-1]
    marks = [(step.end / HOUR, step.temperature) for step, _ in
             (anomalies.marks if anomalies is not None else [])
             if first <= step.end / HOUR <= last]
    if marks:
        # Day by day, the panel holds the keep-warm band only: the marks go along its top.
        at = [t for _, t in marks] if step_by_step else [0.96] * len(marks)
        temperature.plot([h for h, _ in marks], at, linestyle="none", marker="X", markersize=9,
                         color="tab:red", label="anomaly, the first of its kind in a day",
                         transform=None if step_by_step else temperature.get_xaxis_transform())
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
    unit = plot_data.units(first, last)
    bottom.set_xlabel(f"time of day; {window}" if unit == "time of day" else
                      f"{unit} after the start; {window}")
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
    legend(temperature, order=lambda name: PHASES.index(name) if name in PHASES else len(PHASES))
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

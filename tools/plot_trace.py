#!/usr/bin/python3
"""Draws the pot's trace: water temperature over elapsed time, with its phases.

Reads trace lines such as "17:01:00 = 30" from a file or from standard input and writes a
PNG or SVG picture, chosen by the output file's extension:

    build/app/pot | tools/plot_trace.py --hours 36 -o docs/first-36-hours.png

Elapsed time counts from the program's start, 17:00:00, across midnight. --from and --to
pick a window in elapsed hours; without --to the tool reads until the input ends, or until
Ctrl-C, and then draws what it read. It reads in constant memory: a window of a few days is
drawn line by line, a longer one as the lowest and highest temperature of each phase in each
of a fixed number of time bins.
"""

import argparse
import io
import math
import os
import stat
import sys

import trace_reader
from trace_reader import BOILING, HEATER_HELP, HOLDING, KEEPING_WARM, NIGHT, PHASES, START
from trace_reader import TraceError

TARGET = 65.0  # keep-warm target, °C
BAND = (68.5, 72.5)  # where keeping warm holds the water, °C
COLOURS = {BOILING: "tab:red", HOLDING: "tab:orange", KEEPING_WARM: "tab:green", NIGHT: "tab:blue"}
FORMATS = (".png", ".svg")
HOUR = 3600
NIGHT_END_HOURS = trace_reader.NIGHT_END / HOUR
TICK_TIMES = (("17:00", 17), ("00:00", 0), ("05:00", 5))  # label, hour of the day


class Picture:
    """What is drawn of the steps in the window, in constant memory: the steps themselves
    while there are at most RAW_LIMIT, and always, for each phase, BINS time bins with the
    lowest and highest temperature in each. When the time range outgrows the bins, each
    pair of neighbours becomes one bin twice as wide."""

    RAW_LIMIT = 20000  # about two weeks of trace
    BINS = 2048

    def __init__(self, first_hours):
        self.first = first_hours
        self.width = 1 / 60  # hours a bin, to begin with
        self.bins = {phase: [None] * self.BINS for phase in PHASES}
        self.raw = []  # (hours, temperature, phase), or None once past RAW_LIMIT
        self.count = 0
        self.last = first_hours

    def add(self, hours, temperature, phase):
        self.count += 1
        self.last = hours
        if self.raw is not None:
            self.raw.append((hours, temperature, phase))
            if len(self.raw) > self.RAW_LIMIT:
                self.raw = None
        index = int((hours - self.first) / self.width)
        while index >= self.BINS:
            self._merge()
            index = int((hours - self.first) / self.width)
        bins = self.bins[phase]
        low_high = bins[index]
        bins[index] = (temperature, temperature) if low_high is None else (
            min(low_high[0], temperature), max(low_high[1], temperature))

    def _merge(self):
        for phase, bins in self.bins.items():
            merged = [combine(bins[i], bins[i + 1]) for i in range(0, self.BINS, 2)]
            self.bins[phase] = merged + [None] * (self.BINS - len(merged))
        self.width *= 2

    def binned(self, phase):
        """(centre hours, lowest, highest) of each bin of `phase` that holds a step."""
        return [(self.first + (i + 0.5) * self.width, low, high)
                for i, low_high in enumerate(self.bins[phase]) if low_high is not None
                for low, high in [low_high]]


def combine(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), max(a[1], b[1]))


def collect(steps, first=0.0, last=None, stopped=None):
    """The Picture of the steps whose ends lie in [first, last] elapsed hours; stops reading
    past `last`. On Ctrl-C it stops reading too, and calls `stopped` with the number of
    lines read, when given."""
    picture = Picture(first)
    seen = 0
    try:
        for step in steps:
            seen += 1
            hours = step.end / HOUR
            if last is not None and hours > last:
                break
            if hours >= first:
                picture.add(hours, step.temperature, step.phase)
    except KeyboardInterrupt:
        if stopped is None:
            raise
        stopped(picture.count)
    if seen == 0:
        raise TraceError("empty trace: no lines to draw")
    if picture.count == 0:
        raise TraceError("no trace lines in the window to draw")
    return picture


def runs(points):
    """Consecutive stretches of one phase, as (phase, points); each stretch starts at the
    last point of the one before, so that the drawn line has no gaps."""
    stretches = []
    for index, point in enumerate(points):
        if stretches and stretches[-1][0] == point[2]:
            stretches[-1][1].append(point)
        else:
            joined = [points[index - 1]] if index > 0 else []
            stretches.append((point[2], joined + [point]))
    return stretches


def occurrences(hour_of_day, start_hour, first, last):
    """Elapsed hours in [first, last] at which the clock shows `hour_of_day`."""
    at = (hour_of_day - start_hour) % 24
    at += 24 * max(0, -(-(first - at) // 24))  # the first at or after `first`
    while at <= last:
        yield at
        at += 24


def day_at(midnight, start_hour):
    """The day, as the summary counts them, that the midnight at `midnight` hours lies in."""
    return int((midnight - (0 - start_hour) % 24) // 24) + 1


def ticks(start_hour, first, last):
    """Ticks at 17:00, 00:00 and 05:00, the day number at each midnight. A window of a few
    hours gets a tick every few minutes or hours instead; over more than a few days, only
    a dozen of the midnights are marked."""
    span = last - first
    if span < 12:
        step = next(m for m in (5, 10, 15, 30, 60, 120) if span * 60 / m <= 12)
        # Minutes on the clock, counted from the midnight before the start.
        begin = math.ceil(round((first + start_hour) * 60, 6) / step) * step
        end = math.floor(round((last + start_hour) * 60, 6) / step) * step
        marks = [(minute / 60 - start_hour, minute / 60 % 24)
                 for minute in range(begin, end + 1, step)]
    else:
        marks = sorted((at, hour) for _, hour in TICK_TIMES
                       if span <= 24 * 4 or hour == 0
                       for at in occurrences(hour, start_hour, first, last))
        if span > 24 * 4:
            marks = marks[::max(1, round(len(marks) / 12))]
    labels = []
    for at, hour_of_day in marks:
        minute = round(hour_of_day * 60) % (24 * 60)
        label = f"{minute // 60:02d}:{minute % 60:02d}"
        if minute == 0:
            label += f"\nday {day_at(at, start_hour)}"
        labels.append(label)
    return [at for at, _ in marks], labels


def load_pyplot():
    try:
        import matplotlib
    except ImportError:
        raise TraceError(
            "matplotlib is missing: install Debian's python3-matplotlib "
            "(apt-get install python3-matplotlib)"
        ) from None
    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot

    return pyplot


def check_output(output):
    """Fails before any reading when the picture could not be written."""
    if not output.lower().endswith(FORMATS):
        raise TraceError(f"{output}: the output must end in .png or .svg")
    folder = os.path.dirname(output) or "."
    if os.path.isdir(output):
        raise TraceError(f"{output}: is a folder")
    if not os.path.isdir(folder):
        raise TraceError(f"{output}: no such folder: {folder}")
    if not os.access(folder, os.W_OK) or (os.path.exists(output) and not os.access(output, os.W_OK)):
        raise TraceError(f"{output}: not writable")


def draw(picture, output, start):
    pyplot = load_pyplot()
    start_hour = trace_reader.parse_time(start) / HOUR
    first, last = picture.first, max(picture.last, picture.first + 1 / 60)
    figure, axes = pyplot.subplots(figsize=(13, 5), layout="constrained")
    if last - first <= 60 * 24:  # the nights, as long as they can be told apart
        label = "night window, 00:00–05:00"
        for midnight in occurrences(0, start_hour, first - NIGHT_END_HOURS, last):
            begin, end = max(midnight, first), min(midnight + NIGHT_END_HOURS, last)
            if begin < end:
                axes.axvspan(begin, end, color="midnightblue", alpha=0.08, label=label)
                label = None
    axes.axhspan(*BAND, color="tab:green", alpha=0.12, label="keep-warm band, 68.5–72.5 °C")
    axes.axhline(TARGET, color="tab:green", linestyle="--", linewidth=1,
                 label="keep-warm target, 65 °C")
    if picture.raw is not None:
        drawn = set()
        for phase, stretch in runs(picture.raw):
            # Three minutes at the boil are a sliver of a day: marked so that they show.
            marker = "o" if phase == HOLDING else None
            axes.plot([p[0] for p in stretch], [p[1] for p in stretch], color=COLOURS[phase],
                      linewidth=1.4, marker=marker, markersize=5,
                      label=phase if phase not in drawn else None)
            drawn.add(phase)
    else:
        for phase in PHASES:
            bins = picture.binned(phase)
            if not bins:
                continue
            centres = [b[0] for b in bins]
            axes.vlines(centres, [b[1] for b in bins], [b[2] for b in bins],
                        color=COLOURS[phase], linewidth=1.4, label=phase)
            if phase == HOLDING:
                axes.plot(centres, [b[2] for b in bins], "o", color=COLOURS[phase], markersize=4)
    positions, labels = ticks(start_hour, first, last)
    axes.set_xticks(positions, labels)
    axes.set_xlabel(f"time of day: {first:.4g} to {last:.4g} h after the start at {start}")
    axes.set_ylabel("water temperature (°C)")
    title = "Hot-water pot: water temperature"
    if picture.raw is None:
        title += f" (lowest and highest in each {picture.width * 60:.3g} min)"
    axes.set_title(title)
    axes.set_xlim(first, last)
    axes.grid(True, alpha=0.3)
    handles, names = axes.get_legend_handles_labels()
    order = sorted(range(len(names)),
                   key=lambda i: (PHASES.index(names[i]) if names[i] in PHASES else len(PHASES), i))
    axes.legend([handles[i] for i in order], [names[i] for i in order],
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
    except (OSError, ValueError, io.UnsupportedOperation):
        return False


def window(args):
    """(first, last) elapsed hours, last None for no bound."""
    last = args.to if args.to is not None else args.hours
    first = args.first
    if first < 0:
        raise TraceError("--from must not be negative")
    if last is not None and last <= first:
        raise TraceError(f"the window is empty: it ends at {last:g} h, not after {first:g} h")
    return first, last


def parser():
    result = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], epilog=HEATER_HELP)
    result.add_argument("trace", nargs="?", help="trace file (default: standard input)")
    result.add_argument("-o", "--output", required=True, help="picture to write, .png or .svg")
    result.add_argument("--from", dest="first", type=float, default=0.0, metavar="HOURS",
                        help="draw from HOURS of elapsed time on (default 0)")
    result.add_argument("--to", type=float, metavar="HOURS",
                        help="draw up to HOURS of elapsed time, and read no further")
    result.add_argument("--hours", type=float, metavar="HOURS", help="the same as --to HOURS")
    result.add_argument("--start", default=START,
                        help="time of day that elapsed time counts from (default 17:00:00)")
    return result


def main(argv=None):
    args = parser().parse_args(argv)

    def warn(message):
        print(f"plot_trace: warning: {message}", file=sys.stderr)

    def stopped(count):
        print(f"plot_trace: interrupted: drawing the {count} lines read", file=sys.stderr)

    def plot():
        first, last = window(args)
        trace_reader.parse_time(args.start)
        check_output(args.output)
        if args.trace is None and last is None and reads_from_pipe(sys.stdin):
            print("plot_trace: reading standard input until it ends, or until Ctrl-C",
                  file=sys.stderr)
        picture = trace_reader.from_input(
            args.trace,
            lambda lines: collect(trace_reader.read(lines, args.start, warn), first, last,
                                  stopped))
        draw(picture, args.output, args.start)

    return trace_reader.run("plot_trace", plot)


if __name__ == "__main__":
    sys.exit(main())

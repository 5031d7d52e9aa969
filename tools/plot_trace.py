#!/usr/bin/python3
"""Draws the pot's trace: water temperature over elapsed time, with its phases.

Reads trace lines such as "17:01:00 = 30" from a file or from standard input and writes a
PNG or SVG picture, chosen by the output file's extension:

    build/app/pot | tools/plot_trace.py --hours 36 -o docs/first-36-hours.png

Times of day wrap at midnight; elapsed time counts from the program's start, 17:00:00, so
the first line, 17:01:00, lies one minute in.
"""

import argparse
import re
import sys
from dataclasses import dataclass

TARGET = 65.0  # keep-warm target, °C
BAND = (68.5, 72.5)  # where keeping warm holds the water, °C
BOIL = 100.0
HOLD_HOURS = 3 / 60
NIGHT_END_SECONDS = 5 * 3600  # the night window runs from midnight to 05:00:00
DAY_SECONDS = 24 * 3600

BOILING, HOLDING, KEEPING_WARM, NIGHT = "boiling", "holding the boil", "keeping warm", "night"
PHASES = (BOILING, HOLDING, KEEPING_WARM, NIGHT)
COLOURS = {BOILING: "tab:red", HOLDING: "tab:orange", KEEPING_WARM: "tab:green", NIGHT: "tab:blue"}
FORMATS = (".png", ".svg")

TIME = r"(\d\d):([0-5]\d):([0-5]\d)"
LINE = re.compile(TIME + r" = (-?\d+(?:\.\d+)?(?:e[+-]\d+)?)")


class TraceError(Exception):
    """A trace that cannot be drawn; the message says where and why."""


@dataclass(frozen=True)
class Sample:
    hours: float  # elapsed since the start
    second_of_day: int
    temperature: float


def second_of_day(match):
    """Seconds of the day of the "hh:mm:ss" that `match` begins with, or None when there is
    no match or the hour is past 23."""
    if match is None:
        return None
    hour, minute, second = (int(field) for field in match.groups()[:3])
    return None if hour > 23 else (hour * 60 + minute) * 60 + second


def parse_time(text):
    """Seconds of the day of "hh:mm:ss"."""
    now = second_of_day(re.fullmatch(TIME, text))
    if now is None:
        raise TraceError(f"not a time of day: {text!r}")
    return now


def parse(lines, start="17:00:00", hours=None):
    """Samples from trace lines (text or bytes), elapsed time counted from `start`; stops
    reading once past `hours`, when given. Raises TraceError for a malformed line or an
    empty trace."""
    previous = parse_time(start)
    elapsed = 0
    samples = []
    for number, raw in enumerate(lines, start=1):
        text = raw.decode("utf-8", "replace") if isinstance(raw, bytes) else raw
        text = text.rstrip("\n")
        match = LINE.fullmatch(text)
        now = second_of_day(match)
        if now is None:
            raise TraceError(f"line {number}: malformed trace line: {text!r}")
        elapsed += (now - previous) % DAY_SECONDS
        previous = now
        if hours is not None and elapsed > hours * 3600:
            break
        samples.append(Sample(elapsed / 3600, now, float(match.group(4))))
    if not samples:
        raise TraceError("empty trace: no lines to draw")
    return samples


def in_night_window(second_of_day):
    return second_of_day <= NIGHT_END_SECONDS


def phases(samples):
    """The phase of each sample: boiling up to the first line at the boil, holding for the
    three minutes after it, keeping warm until the night window, night until the window
    ends, then boiling again."""
    result = []
    phase = BOILING
    boiled_at = None
    for sample in samples:
        if phase == HOLDING and sample.hours > boiled_at + HOLD_HOURS + 1e-9:
            phase = KEEPING_WARM
        if phase == KEEPING_WARM and in_night_window(sample.second_of_day):
            phase = NIGHT
        elif phase == NIGHT and not in_night_window(sample.second_of_day):
            phase = BOILING
        result.append(phase)
        if phase == BOILING and sample.temperature >= BOIL:
            phase, boiled_at = HOLDING, sample.hours
    return result


def night_windows(samples):
    """(first, last) elapsed hours of each night window the trace spans."""
    first_hours = samples[0].hours
    # Elapsed hours of the midnight on or before the first sample.
    midnight = first_hours - samples[0].second_of_day / 3600
    windows = []
    while midnight <= samples[-1].hours:
        start, end = max(midnight, 0.0), midnight + NIGHT_END_SECONDS / 3600
        if end > 0:
            windows.append((start, min(end, samples[-1].hours)))
        midnight += 24
    return windows


def runs(samples, labels):
    """Consecutive stretches of one phase, as (phase, samples); each stretch starts at the
    last sample of the one before, so that the drawn line has no gaps."""
    stretches = []
    for index, (sample, label) in enumerate(zip(samples, labels)):
        if stretches and stretches[-1][0] == label:
            stretches[-1][1].append(sample)
        else:
            joined = [samples[index - 1]] if index > 0 else []
            stretches.append((label, joined + [sample]))
    return stretches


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


def draw(samples, output):
    if not output.lower().endswith(FORMATS):
        raise TraceError(f"{output}: the output must end in .png or .svg")
    pyplot = load_pyplot()
    figure, axes = pyplot.subplots(figsize=(13, 5), layout="constrained")
    for number, (start, end) in enumerate(night_windows(samples)):
        axes.axvspan(start, end, color="midnightblue", alpha=0.08,
                     label="night window, 00:00–05:00" if number == 0 else None)
    axes.axhspan(*BAND, color="tab:green", alpha=0.12, label="keep-warm band, 68.5–72.5 °C")
    axes.axhline(TARGET, color="tab:green", linestyle="--", linewidth=1,
                 label="keep-warm target, 65 °C")
    drawn = set()
    for phase, stretch in runs(samples, phases(samples)):
        # Three minutes at the boil are a sliver of a day: marked so that they show.
        marker = "o" if phase == HOLDING else None
        axes.plot([s.hours for s in stretch], [s.temperature for s in stretch],
                  color=COLOURS[phase], linewidth=1.4, marker=marker, markersize=5,
                  label=phase if phase not in drawn else None)
        drawn.add(phase)
    axes.set_xlabel("elapsed time since 17:00:00 (h)")
    axes.set_ylabel("water temperature (°C)")
    axes.set_title("Hot-water pot: water temperature")
    axes.set_xlim(0, samples[-1].hours)
    axes.grid(True, alpha=0.3)
    handles, labels = axes.get_legend_handles_labels()
    order = sorted(range(len(labels)), key=lambda i: (labels[i] not in PHASES, i))
    axes.legend([handles[i] for i in order], [labels[i] for i in order],
                loc="upper left", bbox_to_anchor=(1.01, 1), fontsize="small")
    figure.savefig(output)
    pyplot.close(figure)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("trace", nargs="?", help="trace file (default: standard input)")
    parser.add_argument("-o", "--output", required=True, help="picture to write, .png or .svg")
    parser.add_argument("--hours", type=float, help="draw only the first HOURS of elapsed time")
    parser.add_argument("--start", default="17:00:00",
                        help="time of day that elapsed time counts from (default 17:00:00)")
    args = parser.parse_args(argv)
    try:
        if args.trace is None:
            samples = parse(sys.stdin.buffer, args.start, args.hours)
        else:
            try:
                with open(args.trace, "rb") as trace:
                    samples = parse(trace, args.start, args.hours)
            except OSError as error:
                raise TraceError(f"{args.trace}: {error.strerror}") from None
        draw(samples, args.output)
    except TraceError as error:
        print(f"plot_trace: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

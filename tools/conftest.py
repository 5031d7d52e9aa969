"""What the trace tools' tests share: the tools on the import path, trace lines to feed
them, and the real program's trace when the build names it (POT_PATH)."""

import itertools
import os
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))


def minutes(start_hour, start_minute, count, first, rise):
    """Trace lines one minute apart from start + 1 minute, temperature rising by `rise`."""
    lines = []
    for i in range(count):
        total = (start_hour * 60 + start_minute + i + 1) % (24 * 60)
        lines.append(f"{total // 60:02d}:{total % 60:02d}:00 = {first + rise * i:g}\n")
    return lines


# A short day in the program's shape: 15 minutes of boiling from 17:00, three minutes at
# the boil, keeping warm with one split cycle, the last keep-warm cycle from 00:00:00 to
# 00:01:00, the night up to 05:00:00, and boiling again.
DAY = (
    minutes(17, 0, 15, 30, 5)  # 17:01 .. 17:15 = 100
    + ["17:16:00 = 99.5\n", "17:17:00 = 100\n", "17:18:00 = 99.5\n"]
    + ["17:19:00 = 99\n", "18:20:00 = 68.5\n", "18:20:42 = 72\n", "18:21:00 = 71.85\n"]
    + ["23:59:00 = 70\n", "00:00:00 = 69.5\n", "00:01:00 = 69\n"]
    + minutes(0, 1, 299, 68.5, -0.5)[:87] + ["01:29:00 = 25\n", "05:00:00 = 25\n"]
    + ["05:01:00 = 30\n"]
)


def real_trace(lines):
    """The first `lines` lines of the built program's trace, or a skip without it."""
    path = os.environ.get("POT_PATH")
    if not path:
        pytest.skip("POT_PATH does not name the built program")
    with subprocess.Popen([path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL) as pot:
        trace = list(itertools.islice(pot.stdout, lines))
        pot.kill()
    return trace

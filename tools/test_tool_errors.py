"""How both tools, run as commands, end on what they cannot take: the broken traces that
users hand them, a line longer than any trace line, standard output closed or full, and
Ctrl-C. Each gives one line on standard error and its status, never a traceback."""

import os
import random
import signal
import subprocess
import sys

import pytest

import plot_trace
import trace_bulk
import trace_summary
from conftest import DAY, excerpt, real_trace

TOOLS = {"trace_summary": [trace_summary.__file__],
         "plot_trace": [plot_trace.__file__, "-o", "{out}"]}


def run(tool, tmp_path, content, *options):
    """The tool run on a file that holds `content`."""
    trace = tmp_path / "trace.txt"
    trace.write_bytes(content)
    command = [sys.executable] + [part.format(out=tmp_path / "out.png") for part in TOOLS[tool]]
    return subprocess.run(command + [str(trace), *options], capture_output=True, check=False)


def broken_traces():
    """The ways a trace comes broken, each with the start of the message that names it."""
    trace = real_trace(3000)
    swapped = trace[:]
    swapped[200], swapped[201] = swapped[201], swapped[200]
    split = next(i for i, line in enumerate(trace) if line[6:8] not in ("00",))
    night, _ = excerpt(trace, "03:00:00")
    hold, _ = excerpt(trace, "17:15:00")
    too_hot = trace[:500] + [trace[500][:11] + "1e+308\n"] + trace[501:]
    return [
        ("two lines swapped", swapped, [], "line 201: the step is "),
        ("a line missing in a heating step", trace[:split] + trace[split + 1:], [],
         f"line {split + 1}: "),
        ("a second run appended", trace[:1500] + trace[:100], [], "line 1501: "),
        ("a temperature of 1e+308", too_hot, [],
         "line 501: the temperature 1e+308 is outside 25 to 100 °C"),
        ("an excerpt from the night with another start", night, ["--start", "04:00:00"],
         "line 1: the first step, from the start at 04:00:00, is "),
        ("an excerpt of one line", night[:1], [], "line 1: one line of an excerpt is no step: "
         "give --start"),
        ("an excerpt of the hold's last minute", hold[:2], [],
         "line 1: its phase cannot be worked out: the excerpt fits holding the boil or keeping "
         "warm up to its end; a longer one tells it, and --start"),
        ("an empty input", [], [], "the trace is empty"),
        ("a board's fault", trace[:10] + ["\n", "fault: heater on too long\n"], [],
         "line 12: the board stopped: 'fault: heater on too long'"),
    ]


@pytest.mark.parametrize("tool", sorted(TOOLS))
def test_each_broken_trace_is_refused_with_status_1_naming_its_line(tool, tmp_path):
    for name, lines, options, message in broken_traces():
        done = run(tool, tmp_path, "".join(lines).encode(), *options)
        error = done.stderr.decode()
        assert done.returncode == 1, name
        assert error.startswith(f"{tool}: {message}") and error.count("\n") == 1, (name, error)
        # The plot draws a trace up to a board's fault, and no broken one.
        picture = tmp_path / "out.png"
        assert picture.exists() == (tool == "plot_trace" and "fault" in name), name
        picture.unlink(missing_ok=True)


@pytest.mark.parametrize("tool", sorted(TOOLS))
def test_a_50_mb_line_is_refused_with_a_short_message(tool, tmp_path):
    done = run(tool, tmp_path, b"7" * 50_000_000)
    assert done.returncode == 1
    assert done.stderr.decode() == (f"{tool}: line 1: longer than 200 characters, which no "
                                    "trace line is: '" + "7" * 40 + "'…\n")


def not_traces(tmp_path):
    """Files that users hand the tools by mistake, each with lines of 320 characters or more,
    which NumPy reads as numbers of as many digits: the README, a program, random bytes, and
    a trace with such a line among its own."""
    readme = open(os.path.join(os.path.dirname(__file__), os.pardir, "README.md"), "rb").read()
    program = open(sys.executable, "rb").read()
    noise = random.Random(35).randbytes(20_000)
    long_line = "".join(DAY[:100]) + "17:01:00 = " + "7" * 320 + "\n" + "".join(DAY[100:200])
    files = [("the README", readme, "line 1: not a trace line: "),
             ("a program", program, "line 1: longer than 200 characters"),
             ("random bytes", noise, "line 1: "),
             ("a trace with a long line", long_line.encode(), "line 101: longer than 200")]
    if os.environ.get("POT_PATH"):  # the program whose trace it is, where the build names it
        pot = open(os.environ["POT_PATH"], "rb").read()
        files.append(("the pot program", pot, "line 1: longer than 200 characters"))
    return files


@pytest.mark.parametrize("tool", sorted(TOOLS))
def test_what_is_no_trace_is_one_line_without_a_warning(tool, tmp_path):
    for name, content, message in not_traces(tmp_path):
        done = run(tool, tmp_path, content)
        error = done.stderr.decode("utf-8", "replace")
        assert done.returncode == 1, name
        assert error.startswith(f"{tool}: {message}") and error.count("\n") == 1, (name, error)


def close_standard_output():
    os.close(1)


@pytest.mark.parametrize("full,message", [
    (True, "cannot write to standard output: No space left on device"),
    (False, "standard output is closed")])
def test_standard_output_full_or_closed_is_one_line_and_status_1(full, message):
    with open("/dev/full", "wb") as device:
        done = subprocess.run(
            [sys.executable, trace_summary.__file__], input="".join(DAY).encode(),
            stdout=device if full else None, stderr=subprocess.PIPE, check=False,
            preexec_fn=None if full else close_standard_output)
    assert (done.returncode, done.stderr.decode()) == (1, f"trace_summary: {message}\n")


def test_ctrl_c_ends_the_summary_with_the_running_day_and_status_130():
    with subprocess.Popen([sys.executable, trace_summary.__file__, "--csv"],
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True) as tool:
        tool.stdin.write("".join(DAY + ["05:02:00 = 35\n", "05:03:00 = 40\n"]))
        tool.stdin.flush()
        rows = [tool.stdout.readline(), tool.stdout.readline()]  # the header and day 1
        tool.send_signal(signal.SIGINT)
        rest, errors = tool.communicate()
    assert rows[1].startswith("1,0,17:00:00,900,")
    assert rest.startswith("2,43200,05:00:00,,180,")  # every line received: 3 minutes of heat
    assert rest.rstrip().endswith(",no")
    assert (tool.returncode, errors) == (130, "trace_summary: interrupted\n")


@pytest.mark.parametrize("tool", TOOLS)
def test_missing_numpy_names_the_package_and_the_interpreter(tool, tmp_path, monkeypatch, capsys):
    monkeypatch.setattr(trace_bulk, "np", None)
    trace = tmp_path / "trace.txt"
    trace.write_text("".join(DAY))
    main = trace_summary.main if tool == "trace_summary" else plot_trace.main
    arguments = [str(trace)] + (["-o", str(tmp_path / "out.png")] if tool == "plot_trace" else [])
    assert main(arguments) == 1
    assert capsys.readouterr().err == (
        f"{tool}: NumPy is missing from {sys.executable}: install Debian's python3-numpy "
        "(apt-get install python3-numpy)\n")

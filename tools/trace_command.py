"""What the two trace tools do alike as commands: their arguments for the trace, the name that
begins each of their messages, the warnings, the progress line, the anomalies told, and the
exit status. The tools' own work, the summary or the plot, is theirs."""

import argparse
import sys
import time
from typing import BinaryIO, Callable, Optional, TextIO, TypeVar

import trace_bulk
from trace_anomalies import ANOMALY_HELP, Anomalies
from trace_reader import START, TraceError, parse_time

T = TypeVar("T")

# The status of a tool that read the whole trace and found it broke what the controller does.
ANOMALY_STATUS = 3
PROGRESS_AFTER = 3.0  # seconds of a run before it shows its progress
# The heater powers that --watts takes: no pot heats with less, nor a mains socket gives more.
LEAST_WATTS, MOST_WATTS = 1.0, 100_000.0

RULES = (
    "It checks that each line is a time of day and a temperature; that each step is 1 to 60 s "
    "and time moves forward; that each temperature is written as the program writes it, from "
    "25 to 100 °C, and follows from the one before at the heating or cooling rate. A board's "
    "'fault:' line ends the trace."
)
HEATER_HELP = (
    "The heater's state in each step is the one of the water model's rates that the "
    "temperature followed: on while it rose at 5 °C a minute or stayed at 100, off while it "
    "fell at 0.5 °C a minute or stayed at the room's 25 °C."
)


def start_time(text: str) -> str:
    """An argparse type: a time of day "hh:mm:ss"."""
    try:
        parse_time(text)
    except TraceError as error:
        raise argparse.ArgumentTypeError(str(error)) from None
    return text


def watts(text: str) -> float:
    """An argparse type: the heater's power, LEAST_WATTS to MOST_WATTS."""
    try:
        value = float(text)
    except ValueError:
        value = None
    if value is None or not LEAST_WATTS <= value <= MOST_WATTS:
        raise argparse.ArgumentTypeError(f"not a power of 1 W to 100 kW: {text!r}")
    return value


def parser(doc: str) -> argparse.ArgumentParser:
    """An argument parser with the trace file and --start, described by the first paragraph of
    the tool's `doc`, and with what the tools check after the options."""
    result = argparse.ArgumentParser(description=doc.split("\n\n")[0],
                                     epilog=RULES + " " + HEATER_HELP + " " + ANOMALY_HELP)
    result.add_argument("trace", nargs="?", help="trace file (default: standard input)")
    result.add_argument("--start", type=start_time, metavar="HH:MM:SS",
                        help="for an excerpt, the time of day of the line before its first, "
                        "so that its first line counts as a step; without it, a first line "
                        f"that the program's start, {START}, heats to begins the whole "
                        "trace, and any other first line is an excerpt's first reading")
    return result


def add_watts(parser: argparse.ArgumentParser, what: str) -> None:
    parser.add_argument("--watts", type=watts, metavar="W",
                        help=f"the heater's electrical power, 1 W to 100 kW: {what}")


class Progress:
    """A line on standard error that counts the lines read, once a run has taken more than
    PROGRESS_AFTER seconds, and only where standard error is a terminal; cleared at the end."""

    def __init__(self, tool: str, stream: Optional[TextIO] = None) -> None:
        self._tool = tool
        self._stream = stream if stream is not None else sys.stderr
        self._started = time.monotonic()
        self._shown = False
        try:
            self._on = self._stream is not None and self._stream.isatty()
        except (AttributeError, ValueError):
            self._on = False

    def __call__(self, lines: int) -> None:
        if self._on and time.monotonic() - self._started > PROGRESS_AFTER:
            self._stream.write(f"\r{self._tool}: {lines:,} lines read")
            self._stream.flush()
            self._shown = True

    def clear(self) -> None:
        if self._shown:
            self._stream.write("\r\033[K")
            self._stream.flush()
            self._shown = False


class Tool:
    """A tool's run as a command: `name` begins each of its messages on standard error."""

    def __init__(self, name: str) -> None:
        self.name = name
        self.progress = Progress(name)
        self.anomalies = Anomalies(self.tell)

    def tell(self, message: str) -> None:
        """A line of its own on standard error, after the progress line, if one shows, is
        cleared."""
        self.progress.clear()
        print(f"{self.name}: {message}", file=sys.stderr, flush=True)

    def warn(self, message: str) -> None:
        self.tell(f"warning: {message}")

    def reader(self, stream: BinaryIO, start: Optional[str]) -> trace_bulk.BulkReader:
        """The reader of a trace's binary stream, which shows its progress."""
        reader = trace_bulk.read(trace_bulk.chunks(stream), start, self.warn)
        reader.progress = self.progress
        return reader

    def run(self, body: Callable[[], Optional[int]]) -> int:
        """The exit status of the tool whose work is `body`: what `body` returns, or 0; 1 with
        a TraceError's message, or the reason standard output took nothing, as one line on
        standard error; 130 after Ctrl-C; and ANOMALY_STATUS where it would be 0 but the trace
        broke what the controller does."""
        try:
            if sys.stdout is None:
                raise TraceError("standard output is closed")
            status = body() or 0
            sys.stdout.flush()
        except TraceError as error:
            self.tell(str(error))
            return 1
        except KeyboardInterrupt:
            self.tell("interrupted")
            return 130
        except OSError as error:
            # Standard output is full or gone: nothing more goes there, not even at exit.
            self.tell(f"cannot write to standard output: {error.strerror or error}")
            sys.stdout = None
            return 1
        finally:
            self.progress.clear()
        return ANOMALY_STATUS if status == 0 and self.anomalies.count else status


def from_input(path: Optional[str], use: Callable[[BinaryIO], T]) -> T:
    """Returns what `use` makes of the binary stream of the file at `path`, or of standard
    input when `path` is None. A file that cannot be opened is a TraceError."""
    if path is None:
        if sys.stdin is None:
            raise TraceError("standard input is closed")
        return use(sys.stdin.buffer)
    try:
        trace = open(path, "rb")
    except OSError as error:
        raise TraceError(f"{path}: {error.strerror}") from None
    with trace:
        return use(trace)


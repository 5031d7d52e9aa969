"""Runs a firmware image on QEMU's MPS2 AN386 board, for the board's scripts and checks.

UART0 goes to a file, which never holds the firmware back (a reader on a pipe would stall
the emulated UART while virtual time runs on, and the watchdog would reset the board in the
middle of a line); the run polls the file for what it needs. Time in the emulator follows
the instructions it executes (-icount), so the watchdog's time-outs come at the same point
of every run, however loaded the machine. QEMU's trace events log, in order, every write to
the devices that the checks look at.
"""

import os
import pathlib
import re
import socket
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
EVENTS = ["mps2_fpgaio_write", "cmsdk_apb_uart_write", "cmsdk_apb_watchdog_write",
          "cmsdk_apb_watchdog_reset"]
_EVENT = re.compile(r"^(\w+)(?: .*offset (0x[0-9a-f]+) data (0x[0-9a-f]+))?")

UART_DATA = 0x0
LEDS = 0x0
WATCHDOG_LOAD, WATCHDOG_CONTROL, WATCHDOG_INTERRUPT_CLEAR = 0x0, 0x8, 0xC


class Failure(Exception):
    """A run or a check that did not go as it must: its message is the one line to print."""


def fail(message):
    raise Failure(message)


def main_of(run):
    """Calls `run`, and turns a Failure into one line on standard error and status 1."""
    try:
        run()
    except Failure as failure:
        print(f"{pathlib.Path(sys.argv[0]).name}: {failure}", file=sys.stderr)
        sys.exit(1)


def uses_semihosting(firmware):
    """An image whose output needs a semihosting host names its request function."""
    symbols = subprocess.run(["arm-none-eabi-nm", firmware], capture_output=True, text=True,
                             check=False).stdout
    return re.search(r"\bsemihostingCall\b", symbols) is not None


class Run:
    """One emulator run of `firmware`, ended by the with-block."""

    def __init__(self, firmware, events=False, monitor=False):
        if not os.path.isfile(firmware):
            fail(f"no firmware at {firmware}")
        self._work = tempfile.TemporaryDirectory()
        work = pathlib.Path(self._work.name)
        self.output_path = work / "output"
        self.events_path = work / "events"
        self.monitor_path = str(work / "monitor")
        flags = (HERE / "qemu-flags").read_text().split()
        command = ["qemu-system-arm", *flags, "-kernel", str(firmware)]
        if monitor:
            command += ["-monitor", f"unix:{self.monitor_path},server,nowait"]
        else:
            command += ["-monitor", "none"]
        if uses_semihosting(firmware):
            command += ["-serial", "null", "-semihosting-config", "enable=on,target=native"]
            stdout = open(self.output_path, "wb")  # pylint: disable=consider-using-with
        else:
            command += ["-serial", f"file:{self.output_path}"]
            stdout = subprocess.DEVNULL
        if events:
            for event in EVENTS:
                command += ["-trace", event]
            command += ["-D", str(self.events_path)]
        try:
            self._qemu = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=stdout,
                                          stderr=subprocess.PIPE)
        except FileNotFoundError:
            fail("qemu-system-arm not found (Debian: qemu-system-arm)")
        finally:
            if stdout is not subprocess.DEVNULL:
                stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._qemu.kill()
        self._qemu.wait()
        self._qemu.stderr.close()
        self._work.cleanup()

    def output(self):
        try:
            return self.output_path.read_bytes().decode("latin-1")
        except FileNotFoundError:
            return ""

    def wait_for(self, done, timeout):
        """Polls the output until done(output) holds, QEMU ends or `timeout` seconds pass;
        returns the output, and whether done held."""
        deadline = time.monotonic() + timeout
        while True:
            output = self.output()
            if done(output):
                return output, True
            if self._qemu.poll() is not None:
                errors = self._qemu.stderr.read().decode(errors="replace").strip()
                fail(f"QEMU ended: {errors.splitlines()[-1] if errors else 'no message'}")
            if time.monotonic() > deadline:
                return output, False
            time.sleep(0.02)

    def lines(self, count, timeout):
        """The first `count` lines of the output; fails when fewer come in time."""
        output, done = self.wait_for(lambda text: text.count("\n") >= count, timeout)
        if not done:
            fail(f"the firmware printed {output.count(chr(10))} of {count} lines in {timeout} s")
        return output.split("\n")[:count]

    def settle(self, seconds):
        """Lets the firmware run on for `seconds`, and returns the output then."""
        time.sleep(seconds)
        return self.output()

    def finish(self):
        """Ends the emulator as a signal ends it, so that it writes out its event log."""
        if self._qemu.poll() is None:
            self._qemu.terminate()
            try:
                self._qemu.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._qemu.kill()
        return self.output()

    def events(self):
        """The logged device events, in order, once the run is finished: (name, offset,
        data), with offset and data None for a reset."""
        result = []
        try:
            text = self.events_path.read_text(errors="replace")
        except FileNotFoundError:
            return result
        for line in text.splitlines():
            match = _EVENT.match(line)
            if match and match.group(1) in EVENTS:
                offset = int(match.group(2), 16) if match.group(2) else None
                data = int(match.group(3), 16) if match.group(3) else None
                result.append((match.group(1), offset, data))
        return result

    def monitor_command(self, *commands):
        """Sends each command to QEMU's monitor, waiting for its prompt before the next."""
        for _ in range(100):
            try:
                connection = socket.socket(socket.AF_UNIX)
                connection.connect(self.monitor_path)
                break
            except OSError:
                time.sleep(0.05)
        else:
            fail(f"no QEMU monitor at {self.monitor_path}")
        with connection:
            def until_prompt():
                seen = b""
                while not seen.endswith(b"(qemu) "):
                    chunk = connection.recv(4096)
                    if not chunk:
                        return
                    seen += chunk
            until_prompt()
            for command in commands:
                connection.sendall(command.encode() + b"\n")
                until_prompt()

    def memory(self, address, size):
        """`size` bytes of the emulated memory from `address`, with the emulator stopped."""
        dump = pathlib.Path(self._work.name) / "memory"
        self.monitor_command("stop", f'pmemsave {address:#x} {size} "{dump}"')
        return dump.read_bytes()


def symbols(firmware):
    """The addresses of the image's symbols, by name."""
    table = {}
    listing = subprocess.run(["arm-none-eabi-nm", str(firmware)], capture_output=True,
                             text=True, check=False)
    if listing.returncode != 0:
        fail(f"cannot read the symbols of {firmware}")
    for line in listing.stdout.splitlines():
        fields = line.split()
        if len(fields) == 3:
            table[fields[2]] = int(fields[0], 16)
    return table

"""Runs a firmware image on its board's emulator, for the scripts and checks of every board.

Each board folder declares in board.json what differs: its core, the emulator and its flags,
and the emulator's trace events for the UART, the heater output, the supply relay and the
watchdog. A device's registers are named there as its event names them ("register",
"data_register" and the like): by their offset within the device, or by their address where
the event gives addresses; "address" is always the register's address. A device that the
emulator does not model ("log": "unimp", the micro:bit's and the FE310's watchdogs) has no
trace event: it is seen in the emulator's log of every access to an unimplemented device,
by its name there and its registers' offsets. What the core decides (the tools that read an
image, the frame that a fault pushes) is the core's entry in firmware/cores.json. UART0 goes
to a file, which never holds the firmware back (a reader on a pipe would stall the emulated
UART while virtual time runs on); a run polls the file for what it needs. QEMU's log holds,
in order, every write to the devices that the checks look at.
"""

import argparse
import json
import math
import os
import pathlib
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time

import elf

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
BOARDS = ROOT / "boards"
CORES = ROOT / "firmware" / "cores.json"
PRESETS = ROOT / "CMakePresets.json"
FAULT = "fault: "  # how a board's fault line begins
PROGRESS_S = 10  # how often a long wait says how it goes
SCRIPT = "board"  # the running script's name, for what it says on standard error


def tell(message):
    """One line on standard error, after the script's name: what a script waits for, and how
    a long wait goes, where standard output holds only the result."""
    print(f"{SCRIPT}: {message}", file=sys.stderr, flush=True)

_EVENT = re.compile(r"^(\w+)(?: .*(?:offset|addr) (0x[0-9a-f]+) (?:data|value) (0x[0-9a-f]+))?")
_UNIMPLEMENTED = re.compile(r"^([\w.]+): unimplemented device write "
                            r"\(size \d+, offset (0x[0-9a-f]+), value (0x[0-9a-f]+)\)$")


def parse_event(line):
    """A device's trace event in the log, as (name, register, data): the register as the event
    names it, by its offset within its device or by its address (board.json's "register"),
    with register and data None for an event that has neither; a write to a device that the
    emulator does not model (-d unimp) likewise, named by the device, its register by its
    offset; None for any other line."""
    unimplemented = _UNIMPLEMENTED.match(line)
    if unimplemented:
        return (unimplemented.group(1), int(unimplemented.group(2), 16),
                int(unimplemented.group(3), 16))
    match = _EVENT.match(line)
    if not match:
        return None
    register = int(match.group(2), 16) if match.group(2) else None
    data = int(match.group(3), 16) if match.group(3) else None
    return match.group(1), register, data


def watchdog_writes(dog, events):
    """The watchdog's writes among the logged events, in order: (index, register, data)."""
    return [(index, register, data) for index, (name, register, data) in enumerate(events)
            if name == dog["event"] and data is not None]


def is_feed(dog, register, data):
    """Whether a write of the watchdog's feeds it: to its feed register, with its feed value
    where it takes only that one."""
    return register == dog["feed_register"] and data == dog.get("feed", data)


def check_watchdog(dog, events, before, what="the first line"):
    """Fails where the watchdog was not set up before the event `before`, `what`'s:
    its time-out loaded and it started, each as board.json gives it; or where a write of its
    came while its registers were closed: each right after the key, or each after the unlock
    and before the lock, which follows each feed at once."""
    writes = [(register, data) for _, register, data in watchdog_writes(dog, events)]
    started = [(register, data) for _, register, data in watchdog_writes(dog, events[:before])]
    if (dog["load_register"], dog["load"]) not in started or \
            (dog["control_register"], dog["control"]) not in started:
        fail(f"the watchdog was not loaded and started before {what}")
    if "key_register" in dog:
        for i, (register, _) in enumerate(writes):
            if register != dog["key_register"] and \
                    (i == 0 or writes[i - 1] != (dog["key_register"], dog["key"])):
                fail(f"the watchdog's write {i} does not follow its key")
    if "lock_register" in dog:
        unlocked = False
        for i, (register, data) in enumerate(writes):
            if register == dog["lock_register"]:
                unlocked = data == dog["unlock"]
            elif not unlocked:
                fail(f"the watchdog's write {i} comes while its registers are locked")
            elif register == dog["feed_register"] and i + 1 < len(writes) and \
                    writes[i + 1][0] != dog["lock_register"]:
                fail(f"the watchdog's feed {i} is not followed by its lock")


class Failure(Exception):
    """A run or a check that did not go as it must: its message is the one line to print."""


def fail(message):
    raise Failure(message)


class Usage(Exception):
    """Arguments that go wrong together: the message goes after the usage line."""


def parser(script, doc, host=False, firmware=True):
    """The argument parser of the board script `script` whose docstring is `doc`: the first
    paragraph says what it does and prints, the rest is the help's epilog. It takes BOARD,
    then HOST_POT where `host`, then FIRMWARE where `firmware`; the script adds the rest."""
    description, _, rest = doc.partition("\n\n")
    result = argparse.ArgumentParser(prog=script, description=description, epilog=rest or None,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    result.add_argument("board", metavar="BOARD", type=board_argument,
                        help="the board: its folder (boards/mps2-an386) or its name "
                        f"({', '.join(board_names())})")
    if host:
        result.add_argument("host", metavar="HOST_POT",
                            help="the host program, whose trace is the reference: the board "
                            "workflow's build-PRESET/host-reference/app/pot, or build-run/app/pot")
    if firmware:
        result.add_argument("firmware", metavar="FIRMWARE",
                            help="a firmware image, an ELF file built for BOARD")
    return result


def count_argument(text):
    """An argparse type: a number of lines or steps, 1 or more."""
    if not text.isdigit() or int(text) == 0:
        raise argparse.ArgumentTypeError(f"not a whole number of 1 or more: {text!r}")
    return int(text)


def positive_argument(text):
    """An argparse type: a number over 0, such as a time-out in seconds."""
    try:
        number = float(text)
    except ValueError:
        number = math.nan
    if not math.isfinite(number) or number <= 0:
        raise argparse.ArgumentTypeError(f"not a number over 0: {text!r}")
    return number


def main_of(run, arguments, argv=None):
    """Parses the arguments with the parser `arguments`, checks that FIRMWARE is an image of
    BOARD's core and that HOST_POT is there, then calls `run` with them; turns a Failure
    into one line on standard error and status 1. Wrong arguments get the usage line and
    status 2, from argparse; Ctrl-C, status 130."""
    global SCRIPT  # pylint: disable=global-statement
    name = SCRIPT = arguments.prog
    try:
        options = arguments.parse_args(argv)
        if getattr(options, "host", None) is not None:
            check_host(options.host)
        if getattr(options, "firmware", None) is not None:
            options.board.check_image(options.firmware)
        run(options)
    except Usage as usage:
        arguments.error(str(usage))
    except Failure as failure:
        print(f"{name}: {failure}", file=sys.stderr)
        sys.exit(1)
    except KeyboardInterrupt:
        print(f"{name}: interrupted", file=sys.stderr)
        sys.exit(130)


def board_names():
    return sorted(path.name for path in BOARDS.iterdir() if (path / "board.json").is_file())


def board_folder(text):
    """A board's folder: `text` itself where it holds a board.json, else the board of that
    name in boards/; None for neither."""
    for folder in (pathlib.Path(text), BOARDS / text):
        if (folder / "board.json").is_file():
            return folder
    return None


def board_argument(text):
    """An argparse type: the Board of a folder or a name."""
    folder = board_folder(text)
    if folder is None:
        raise argparse.ArgumentTypeError(
            f"no board {text!r}: a folder with a board.json, or one of {', '.join(board_names())}")
    return Board(folder)


def check_host(host):
    """Fails where the host program is not there, saying which command builds it."""
    if os.path.isfile(host) and os.access(host, os.X_OK):
        return
    build = next((part for part in pathlib.Path(host).parts if part.startswith("build-")), None)
    if build is not None and (pathlib.Path(host).parent.parent.name == "host-reference"):
        preset = build.removeprefix("build-")
        how = (f"build it with the test that the board's workflow starts with: cmake "
               f"--preset {preset} && ctest --preset {preset} -R host_reference")
    else:
        how = ("build it with: cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release && "
               "cmake --build build-run --target pot")
    fail(f"no host program at {host}: {how}")


def board_presets():
    """The configure presets of CMakePresets.json that build a board, in the file's order:
    (name, build folder, board folder's name), each setting from the preset or else from
    the presets that it inherits."""
    presets = {preset["name"]: preset
               for preset in _read_json(PRESETS).get("configurePresets", [])}

    def setting(preset, get):
        value = get(preset)
        parents = preset.get("inherits", [])
        for parent in [parents] if isinstance(parents, str) else parents:
            if value is None and parent in presets:
                value = setting(presets[parent], get)
        return value

    result = []
    for name, preset in presets.items():
        folder = setting(preset, lambda p: p.get("binaryDir"))
        board = setting(preset, lambda p: p.get("cacheVariables", {}).get("POT_BOARD"))
        if folder and board:
            result.append((name, folder.replace("${sourceDir}/", ""), board))
    return result


def _with_numbers(device):
    """A device's entry of board.json, with its addresses written as hex text ("0x10013000")
    turned into numbers."""
    if not device:
        return device

    def number(value):
        if isinstance(value, str) and value.startswith("0x"):
            return int(value, 16)
        if isinstance(value, list):
            return [number(item) for item in value]
        return value
    return {key: number(value) for key, value in device.items()}


def _read_json(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError) as error:
        fail(f"cannot read {path}: {error}")


class _Symbols(dict):
    """An image's symbols by name: a name that it lacks is a failure, not a traceback."""

    def __init__(self, firmware):
        super().__init__()
        self.firmware = firmware

    def __missing__(self, name):
        fail(f"{self.firmware} has no symbol {name}: is it an image of this board's build?")


_COUNTED = re.compile(r"^counted (\d+) (\d+) ([rw]) 0x([0-9a-f]+)$")


def timeline(board, log):
    """The accesses to the UART's data, the heater and the timer in the log of a run with the
    instruction counter, in order: (what, value, ns, instructions, wfis), "uart", "heater" or
    "timer", with the emulated time in ns since the clock's start where a timer read since
    the last sleep tells it (None elsewhere). Each is a device's trace event paired with the
    counter's record that follows it; a record without its event (under -icount an access
    may be reported twice) is left out."""
    timer = board.timer
    watched = {
        board.uart["address"]: ("uart", board.uart["event"], board.uart["data_register"]),
        board.heater["address"]: ("heater", board.heater["event"], board.heater["register"]),
        timer["address"]: ("timer", timer["event"], timer["register"]),
    }
    instruction_ns = board.instruction_ns()
    pending = {}
    read = None  # the last timer read: (ns, instructions, wfis)
    carried, last = 0, None
    result = []
    for line in log:
        counted = _COUNTED.match(line)
        if counted:
            address = int(counted.group(4), 16)
            if address not in pending:
                continue
            value = pending.pop(address)
            instructions, wfis = int(counted.group(1)), int(counted.group(2))
            what = watched[address][0]
            if what == "timer":
                ticks = value if timer["counts"] == "up" else 0xFFFFFFFF - value
                if last is not None and ticks < last:
                    carried += 1 << 32
                last = ticks
                read = ((carried + ticks) * 1_000_000_000 // timer["hz"], instructions, wfis)
            ns = None
            if read is not None and read[2] == wfis:
                ns = read[0] + (instructions - read[1]) * instruction_ns
            result.append((what, value, ns, instructions, wfis))
            continue
        event = parse_event(line)
        if event is None:
            continue
        for address, (_, name, register) in watched.items():
            if event[0] == name and event[1] == register:
                pending[address] = event[2]
    return result


class Board:
    """A board folder's board.json, with its core's entry of firmware/cores.json."""

    def __init__(self, folder):
        path = pathlib.Path(folder) / "board.json"
        self.config = _read_json(path)
        self.folder = pathlib.Path(folder)
        core = self.config.get("core")
        self.core = _read_json(CORES).get(core)
        if self.core is None:
            fail(f"{path} names the core {core!r}, which {CORES} does not hold")
        self.nm = self.core["tools"] + "nm"
        self.size = self.core["tools"] + "size"
        self.emulator = self.config["emulator"]
        self.uart = _with_numbers(self.config.get("uart"))
        self.heater = _with_numbers(self.config.get("heater"))
        self.supply = _with_numbers(self.config.get("supply"))
        self.watchdog = _with_numbers(self.config.get("watchdog"))
        self.timer = _with_numbers(self.config.get("timer"))

    def check_image(self, firmware):
        """Fails where `firmware` is not an image, or one built for another core."""
        if not os.path.isfile(firmware):
            fail(f"no firmware at {firmware}: {self.build_hint(firmware)}")
        try:
            built_for = elf.Elf(firmware).core()
        except elf.ElfError as error:
            fail(str(error))
        if built_for != self.core["image"]:
            fail(f"{firmware} is built for {built_for}, not for {self.folder.name}, whose "
                 f"{self.config['core']} runs {self.core['image']} images")

    def build_hint(self, firmware):
        """Which command builds a missing image: the preset whose build folder holds it, with
        the image's own target where it is no product image (app/); where no preset of this
        board's builds into that folder, the board's first preset."""
        presets = [preset for preset in board_presets() if preset[2] == self.folder.name]
        if not presets:
            return f"no preset of {PRESETS.name} builds {self.folder.name}"
        path = pathlib.Path(firmware)
        name, folder, _ = next((preset for preset in presets if preset[1] in path.parts),
                               presets[0])
        build = f"cmake --preset {name} && cmake --build --preset {name}"
        if folder not in path.parts:
            return f"{self.folder.name}'s images are built into {folder}/ by: {build}"
        if path.parent.name == "app":
            return f"build it with: {build}"
        return f"the target {path.stem} builds it: {build} --target {path.stem}"

    def real_time_emulator(self, icount=False):
        """The emulator's command for real time: board.json's without its -icount, so that
        emulated time is the host's clock, the core asleep or awake. Under -icount, even
        with sleep=on (`icount`: that command, for comparison), the host's time to emulate
        each of the core's wakes is lost to emulated time: the product image's lines come
        late, and the lateness adds up. The price: the host's clock runs on while the host
        emulates the core's work, so a host too busy to emulate it in time makes it late in
        emulated time too, as a stall would (the boards' page)."""
        words = list(self.emulator)
        if icount:
            return [word.replace("sleep=off", "sleep=on") for word in words]
        if "-icount" in words:
            at = words.index("-icount")
            del words[at:at + 2]
        return words

    def instruction_ns(self):
        """The emulated time that an instruction takes under the emulator's -icount."""
        return 1 << int(re.search(r"shift=(\d+)", " ".join(self.emulator)).group(1))

    def writes(self, device, name, register):
        """Whether an event writes the register of `device` (board.json's "heater", say)."""
        return name == device["event"] and register == device["register"]

    def is_uart_setup(self, name, register):
        """Whether an event writes one of the UART's registers other than its data: where
        the UART's event is every device's, only those within its `register_range`."""
        uart = self.uart
        if name != uart["event"] or register == uart["data_register"]:
            return False
        first, end = uart.get("register_range", (0, 1 << 64))
        return first <= register < end

    def devices(self):
        return [device for device in (self.uart, self.heater, self.supply, self.watchdog)
                if device]

    def events(self):
        """The names of the events that the board's devices give in the log: their trace
        events, and the names of the devices that the emulator does not model."""
        names = []
        for device in self.devices():
            names += [device["event"]] + ([device["reset_event"]]
                                          if "reset_event" in device else [])
        return names

    def trace_events(self):
        """The trace events that the board's devices give, each for a -trace option."""
        return [name for device in self.devices() if "log" not in device
                for name in [device["event"]] + ([device["reset_event"]]
                                                 if "reset_event" in device else [])]

    def logs(self):
        """What the emulator is to log (-d) for the devices that it does not model."""
        return sorted({device["log"] for device in self.devices() if "log" in device})

    def symbols(self, firmware):
        """The addresses of an image's symbols, by name."""
        listing = subprocess.run([self.nm, str(firmware)], capture_output=True,
                                 text=True, check=False)
        if listing.returncode != 0:
            fail(f"cannot read the symbols of {firmware}")
        table = _Symbols(firmware)
        for line in listing.stdout.splitlines():
            fields = line.split()
            if len(fields) == 3:
                table[fields[2]] = int(fields[0], 16)
        return table

    def extent(self, firmware, name):
        """The addresses [start, end) of the function named `name` in an image, or of a clone
        of it that the optimiser made (`name.constprop.0`); None where it has neither."""
        listing = subprocess.run([self.nm, "-S", str(firmware)], capture_output=True,
                                 text=True, check=False)
        for line in listing.stdout.splitlines():
            fields = line.split()
            if len(fields) == 4 and (fields[3] == name or fields[3].startswith(name + ".")):
                start = int(fields[0], 16) & ~1  # a Thumb function's address has bit 0 set
                return start, start + int(fields[1], 16)
        return None

    def uses_semihosting(self, firmware):
        """An image whose output needs a semihosting host names its request function."""
        return "semihostingCall" in self.symbols(firmware)


def so_far(output):
    """What an output holds so far, for a wait's progress: its lines and the last of them."""
    lines = output.split("\n")[:-1]
    if not lines:
        return "no line yet"
    return f"{len(lines)} line{'' if len(lines) == 1 else 's'} so far, the last {lines[-1]!r}"


class Run:
    """One emulator run of `firmware` on `board`, ended by the with-block. events: log the
    board's devices' trace events, and `trace`, more of them; `arguments`, more for the
    emulator; real_time: emulated time is the host's clock (Board.real_time_emulator;
    "icount": its -icount with sleep=on), instead of following the instructions and jumping
    ahead while the core sleeps; counter:
    the instruction counter plugin (instruction_counter.c), for timeline(), which then also
    logs the timer's reads; cpu: the one host CPU that every thread of the emulator runs on.
    The scripts' main_of has checked `firmware` against the board (Board.check_image)."""

    def __init__(self, board, firmware, events=False, monitor=False, trace=(), arguments=(),
                 real_time=False, counter=None, cpu=None):
        self._work = tempfile.TemporaryDirectory()
        work = pathlib.Path(self._work.name)
        self.board = board
        self.output_path = work / "output"
        self.events_path = work / "events"
        self.monitor_path = str(work / "monitor")
        emulator = list(board.emulator)
        if real_time:
            emulator = board.real_time_emulator(icount=real_time == "icount")
        logs = board.logs() if events else []
        if counter:
            trace = [*trace, board.timer["event"]]
            stores = [board.uart["address"], board.heater["address"]]
            if board.watchdog and "address" in board.watchdog:
                stores.append(board.watchdog["address"])
            arguments = [*arguments, "-plugin",
                         f"{counter},loads={board.timer['address']:#x},"
                         f"stores={':'.join(f'{address:#x}' for address in stores)},"
                         f"wfi={board.core['wfi']}"]
            logs = [*logs, "plugin"]
        if logs:
            arguments = [*arguments, "-d", ",".join(logs)]
        command = [*emulator, "-kernel", str(firmware), *arguments]
        if monitor:
            command += ["-monitor", f"unix:{self.monitor_path},server,nowait"]
        else:
            command += ["-monitor", "none"]
        stdout = subprocess.DEVNULL
        if board.uses_semihosting(firmware):
            command += ["-serial", "null", "-semihosting-config", "enable=on,target=native"]
            stdout = open(self.output_path, "wb")  # pylint: disable=consider-using-with
        else:
            command += ["-serial", f"file:{self.output_path}"]
        if events:
            for event in dict.fromkeys([*board.trace_events(), *trace]):
                command += ["-trace", event]
            command += ["-D", str(self.events_path)]
        self.started = time.monotonic()  # when the emulator starts, for the checks of real time
        try:
            self._emulator = subprocess.Popen(  # pylint: disable=subprocess-popen-preexec-fn
                command, stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE,
                preexec_fn=None if cpu is None else lambda: os.sched_setaffinity(0, {cpu}))
        except FileNotFoundError:
            fail(f"{command[0]} not found")
        finally:
            if stdout is not subprocess.DEVNULL:
                stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._emulator.kill()
        self._emulator.wait()
        self._emulator.stderr.close()
        self._work.cleanup()

    def output(self):
        try:
            return self.output_path.read_bytes().decode("latin-1")
        except FileNotFoundError:
            return ""

    def wait_for(self, done, timeout, waiting_for=None, poll=0.02):
        """Polls the output every `poll` seconds until done(output) holds, the emulator ends
        or `timeout` seconds pass; returns the output, and whether done held. With
        `waiting_for`, says on standard error what it waits for, and every PROGRESS_S
        seconds what has come."""
        started = told = time.monotonic()
        if waiting_for:
            tell(f"waiting up to {timeout:g} s for {waiting_for}")
        while True:
            output = self.output()
            if done(output):
                return output, True
            if self._emulator.poll() is not None:
                self._ended()
            now = time.monotonic()
            if now > started + timeout:
                return output, False
            if waiting_for and now - told >= PROGRESS_S:
                told = now
                tell(f"{now - started:.0f} s: {so_far(output)}")
            time.sleep(poll)

    def new_lines(self, timeout=None):
        """Each whole line of the output as it comes, until `timeout` seconds have passed
        (None: no end); fails, after the lines that came, when the emulator ends."""
        deadline = None if timeout is None else time.monotonic() + timeout
        source, held = None, b""
        try:
            while True:
                if source is None and self.output_path.exists():
                    source = open(self.output_path, "rb")  # pylint: disable=consider-using-with
                got = source.read() if source is not None else b""
                if got:
                    held += got
                    *lines, held = held.split(b"\n")
                    for line in lines:
                        yield line.decode("latin-1")
                    continue
                if self._emulator.poll() is not None:
                    self._ended()
                if deadline is not None and time.monotonic() > deadline:
                    return
                time.sleep(0.02)
        finally:
            if source is not None:
                source.close()

    def _ended(self):
        errors = self._emulator.stderr.read().decode(errors="replace").strip()
        fail("the emulator ended: " + (errors.splitlines()[-1] if errors else "no message"))

    def lines(self, count, timeout):
        """The first `count` lines of the output, saying on standard error what it waits
        for; fails when fewer come in time."""
        output, done = self.wait_for(lambda text: text.count("\n") >= count, timeout,
                                     f"{count} line{'s' if count != 1 else ''}")
        if not done:
            fail(f"the firmware printed {output.count(chr(10))} of {count} lines in {timeout} s")
        return output.split("\n")[:count]

    def hold(self, seconds):
        """Stops the emulator, every thread of it, for `seconds`, as a stalled host would."""
        self._emulator.send_signal(signal.SIGSTOP)
        try:
            time.sleep(seconds)
        finally:
            self._emulator.send_signal(signal.SIGCONT)

    def settle(self, seconds):
        """Lets the firmware run on for `seconds`, and returns the output then."""
        time.sleep(seconds)
        return self.output()

    def finish(self):
        """Ends the emulator as a signal ends it, so that it writes out its event log."""
        if self._emulator.poll() is None:
            self._emulator.terminate()
            try:
                self._emulator.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._emulator.kill()
        return self.output()

    def log(self):
        """The emulator's log, once the run is finished: its lines, in order."""
        try:
            return self.events_path.read_text(errors="replace").splitlines()
        except FileNotFoundError:
            return []

    def events(self):
        """The logged device events, in order, once the run is finished: (name, register,
        data), with register and data None for a reset."""
        names = set(self.board.events())
        return [event for event in map(parse_event, self.log()) if event and event[0] in names]

    def monitor_command(self, *commands):
        """Sends each command to the emulator's monitor, waiting for its prompt before the
        next."""
        for _ in range(100):
            try:
                connection = socket.socket(socket.AF_UNIX)
                connection.connect(self.monitor_path)
                break
            except OSError:
                time.sleep(0.05)
        else:
            fail(f"no emulator monitor at {self.monitor_path}")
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
        """`size` bytes of the emulated memory from `address`, with the emulator stopped,
        through the monitor command that the board names: `pmemsave` reads the machine's
        memory, `memsave` the core's view of it, where a machine maps its RAM for the core
        alone."""
        dump = pathlib.Path(self._work.name) / "memory"
        command = self.board.config.get("memory_dump", "pmemsave")
        self.monitor_command("stop", f'{command} {address:#x} {size} "{dump}"')
        return dump.read_bytes()

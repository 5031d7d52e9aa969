"""Tests of board.py, elf.py and the scripts without an emulator: what an image is built for
and which board refuses it, the BOARD argument, the hints that name the command that builds
a missing image or host program, the device events, the real-time emulator and defaults,
how lines in real time are judged, and how a script's arguments and failures end."""

import importlib.machinery
import importlib.util
import re
import subprocess
import sys

import pytest

import board
import elf
from hand_made_elf import ARM, RISCV, arm_attributes, elf_image

SCRIPTS = board.ROOT / "tools" / "board"


def script(name):
    """A board script, imported as a module."""
    loader = importlib.machinery.SourceFileLoader(name.replace("-", "_"), str(SCRIPTS / name))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


def image(tmp_path, machine, architecture=None):
    path = tmp_path / "image.elf"
    attributes = arm_attributes(architecture) if architecture is not None else None
    path.write_bytes(elf_image(machine=machine, segments=[(0, b"\0" * 8)], attributes=attributes))
    return str(path)


@pytest.mark.parametrize("machine,architecture,core", [
    (ARM, 13, "Arm v7E-M"), (ARM, 12, "Arm v6S-M"), (ARM, 11, "Arm v6-M"), (ARM, 10, "Arm"),
    (ARM, None, "Arm"), (RISCV, None, "RISC-V"), (62, None, "machine 62"),
])
def test_an_image_says_what_it_is_built_for(tmp_path, machine, architecture, core):
    assert elf.Elf(image(tmp_path, machine, architecture)).core() == core


@pytest.mark.parametrize("name,machine,architecture,accepted", [
    ("mps2-an386", ARM, 13, True), ("mps2-an386", ARM, 12, False),
    ("mps2-an386", RISCV, None, False), ("microbit", ARM, 12, True),
    ("microbit", ARM, 13, False), ("sifive-e", RISCV, None, True),
    ("sifive-e", ARM, 13, False),
])
def test_a_board_takes_only_its_cores_images(tmp_path, name, machine, architecture, accepted):
    the_board = board.board_argument(name)
    path = image(tmp_path, machine, architecture)
    if accepted:
        the_board.check_image(path)
        return
    with pytest.raises(board.Failure, match=f"^{path} is built for .*, not for {name}, whose "):
        the_board.check_image(path)


def test_a_file_that_is_no_image_is_refused_in_one_line(tmp_path):
    text = tmp_path / "notes.txt"
    text.write_text("hello\n")
    the_board = board.board_argument("sifive-e")
    with pytest.raises(board.Failure, match="is not a 32-bit little-endian ELF file$"):
        the_board.check_image(str(text))
    with pytest.raises(board.Failure, match="^no firmware at "):
        the_board.check_image(str(tmp_path / "missing.elf"))


def test_a_board_is_named_by_its_folder_or_its_name():
    assert board.board_argument("microbit").folder == board.BOARDS / "microbit"
    assert board.board_argument(str(board.BOARDS / "microbit")).core["image"] == "Arm v6S-M"
    with pytest.raises(Exception, match="no board 'mps2': a folder with a board.json, or one "
                                        "of microbit, mps2-an386, sifive-e"):
        board.board_argument("mps2")


@pytest.mark.parametrize("host,hint", [
    ("build-cortex-m4/host-reference/app/pot",
     "build it with the test that the board's workflow starts with: cmake --preset cortex-m4 "
     "&& ctest --preset cortex-m4 -R host_reference"),
    ("elsewhere/pot", "build it with: cmake -S . -B build-run"),
])
def test_a_missing_host_program_says_which_command_builds_it(host, hint, tmp_path):
    missing = tmp_path / host  # never built, whatever this clone's build folders hold
    with pytest.raises(board.Failure, match=f"^no host program at {re.escape(str(missing))}: "
                                            f"{re.escape(hint)}"):
        board.check_host(str(missing))


@pytest.mark.parametrize("line,event", [
    ("cmsdk_apb_uart_write CMSDK APB UART write: offset 0x0 data 0x31 size 4",
     ("cmsdk_apb_uart_write", 0, 0x31)),
    ("cmsdk_apb_watchdog_reset CMSDK APB watchdog: reset", ("cmsdk_apb_watchdog_reset", None,
                                                             None)),
    ("memory_region_ops_write cpu 0 mr 0x55 addr 0x1001200c value 0x1 size 4 name 'gpio'",
     ("memory_region_ops_write", 0x1001200C, 1)),
    ("nrf51_soc.io: unimplemented device write (size 4, offset 0x00010600, value 0x6e524635)",
     ("nrf51_soc.io", 0x10600, 0x6E524635)),
    ("riscv.sifive.e.aon: unimplemented device write (size 4, offset 0x0018, value 0x0d09f00d)",
     ("riscv.sifive.e.aon", 0x18, 0xD09F00D)),
    ("", None),
])
def test_a_device_event_is_its_name_register_and_data(line, event):
    assert board.parse_event(line) == event


# Watchdogs whose registers are opened as the boards' are: by an unlock and a lock, as the
# CMSDK's, or by a key before each write, as the FE310's.
LOCKED = {"event": "dog", "load_register": 0, "load": 5, "control_register": 8, "control": 3,
          "feed_register": 12, "lock_register": 3072, "unlock": 7}
KEYED = {"event": "dog", "load_register": 0x20, "load": 5, "control_register": 0, "control": 3,
         "feed_register": 0x18, "feed": 9, "key_register": 0x1C, "key": 7}
LOCKED_START = [(3072, 7), (0, 5), (8, 3), (3072, 0)]
KEYED_START = [(0x1C, 7), (0x20, 5), (0x1C, 7), (0, 3)]


@pytest.mark.parametrize("dog,writes,failure", [
    (LOCKED, [*LOCKED_START, ("line",), (3072, 7), (12, 1), (3072, 0), (3072, 7), (8, 0),
              (12, 1), (3072, 0)], None),
    (LOCKED, [*LOCKED_START, ("line",), (12, 1), (3072, 0)], "write 4 comes while its "
     "registers are locked"),
    (LOCKED, [*LOCKED_START, ("line",), (3072, 7), (12, 1), (8, 3)], "feed 5 is not followed "
     "by its lock"),
    (LOCKED, [("line",), *LOCKED_START], "not loaded and started before the first line"),
    (KEYED, [*KEYED_START, ("line",), (0x1C, 7), (0x18, 9)], None),
    (KEYED, [*KEYED_START, ("line",), (0x18, 9)], "write 4 does not follow its key"),
    (KEYED, [(0x1C, 7), (0x20, 5), ("line",), (0x1C, 7), (0, 3)], "not loaded and started"),
])
def test_the_watchdog_is_started_before_the_first_line_and_written_only_when_open(
        dog, writes, failure):
    events = [("uart", 0, 10) if write == ("line",) else ("dog", *write) for write in writes]
    first_line = writes.index(("line",))
    if failure is None:
        board.check_watchdog(dog, events, first_line)
    else:
        with pytest.raises(board.Failure, match=failure):
            board.check_watchdog(dog, events, first_line)


@pytest.mark.parametrize("register,data,feeds", [(0x18, 9, True), (0x18, 8, False),
                                                 (0x1C, 9, False)])
def test_only_the_feed_value_feeds_a_watchdog_that_names_one(register, data, feeds):
    assert board.is_feed(KEYED, register, data) is feeds
    assert board.is_feed(LOCKED, 12, data)  # the CMSDK's: any write to its feed register


# A log of two boots of the micro:bit: the core's reset at power-on, the heater's and the
# supply's pins written, a reset, and a second boot's writes; other lines between.
BOOTS = ["guest_cpu_reset cpu=0x1", "nrf51_gpio_write offset 0x504 value 0x1",
         "nrf51_gpio_write offset 0x504 value 0x3", "something else the emulator says",
         "guest_cpu_reset cpu=0x1", "nrf51_gpio_write offset 0x504 value 0x0",
         "nrf51_gpio_write offset 0x504 value 0x1"]


@pytest.mark.parametrize("start,boot", [(0, 0), (1, 0), (2, 2), (3, 2)])
def test_a_boot_begins_at_the_cores_last_reset_before_an_event(start, boot):
    assert script("check-fault").boot_start(board.board_argument("microbit"), BOOTS,
                                            start) == boot


@pytest.mark.parametrize("name,firmware,hint", [
    ("mps2-an386", "build-cortex-m4/app/pot.elf",
     "build it with: cmake --preset cortex-m4 && cmake --build --preset cortex-m4"),
    (str(board.BOARDS / "mps2-an386"), "build-cortex-m4-semihosting/app/pot-fast.elf",
     "build it with: cmake --preset cortex-m4-semihosting && cmake --build --preset "
     "cortex-m4-semihosting"),
    ("microbit", "build-cortex-m0/boards/microbit/a_pended_nmi_stops.elf",
     "the target a_pended_nmi_stops builds it: cmake --preset cortex-m0 && cmake --build "
     "--preset cortex-m0 --target a_pended_nmi_stops"),
    ("sifive-e", "build-cortex-m4/app/pot.elf",
     "sifive-e's images are built into build-riscv/ by: cmake --preset riscv && cmake --build "
     "--preset riscv"),
    ("sifive-e", "elsewhere/pot.elf",
     "sifive-e's images are built into build-riscv/ by: cmake --preset riscv && cmake --build "
     "--preset riscv"),
])
def test_a_missing_image_says_which_command_builds_it(tmp_path, name, firmware, hint):
    missing = tmp_path / firmware
    with pytest.raises(board.Failure, match=f"^no firmware at {re.escape(str(missing))}: "
                                            f"{re.escape(hint)}$"):
        board.board_argument(name).check_image(str(missing))


@pytest.mark.parametrize("name", board.board_names())
def test_real_time_is_the_boards_emulator_without_its_instruction_count(name):
    the_board = board.board_argument(name)
    command = the_board.real_time_emulator()
    assert "-icount" in the_board.emulator and "-icount" not in command
    assert [word for word in the_board.emulator if word not in command] == \
        ["-icount", the_board.emulator[the_board.emulator.index("-icount") + 1]]


@pytest.mark.parametrize("arguments,lines,timeout", [
    ([], 20, 300), (["5"], 5, 300), (["--timeout", "2.5"], 20, 2.5),
    (["--real-time"], 3, None), (["7", "--real-time"], 7, None),
    (["--real-time", "--timeout", "30"], 3, 30), (["0", "--real-time"], 0, None),
])
def test_real_time_changes_what_runs_defaults_mean(arguments, lines, timeout):
    run = script("run")
    got_lines, got_timeout = run.limits(run.arguments().parse_args(["microbit", "pot.elf",
                                                                    *arguments]))
    assert got_lines == lines
    if timeout is not None:
        assert got_timeout == timeout
    elif lines == 0:
        assert got_timeout is None
    else:  # long enough for the product image's lines, the first of which ends its first step
        first_line = script("check-first-line")
        latest = first_line.STEP_S * lines + first_line.FIRST_LATEST_S
        assert latest < got_timeout <= latest + first_line.STEP_S * 2


@pytest.mark.parametrize("came,judged", [
    ([60.04], "^the first line, 'a', came 60.04 s after the start$"),
    ([59.9], "came 59.90 s after the start, not 60 to 61"),
    ([61.2], "came 61.20 s after the start, not 60 to 61"),
    ([60.04, 120.04, 180.05, 240.03], "the next 3 came 59.980 to 60.010 s after the one "
     "before, each within 10.0 ms of a whole number of minutes after the first"),
    ([60.04, 120.12, 180.04], "^line 2, 'b', came \\+0.080 s from 1 minute after the first$"),
    # Each a minute and 35 ms after the one before, within 0.1 %, but late by more and more.
    ([60.04, 120.075, 180.11, 240.145], "^line 3, 'c', came \\+0.070 s from 2 minutes after"),
    ([60.5, 120.46, 180.42, 240.38], "^line 3, 'c', came -0.080 s from 2 minutes after"),
])
def test_lines_in_real_time_come_a_whole_number_of_minutes_after_the_first(came, judged):
    first_line = script("check-first-line")
    lines = ["a", "b", "c", "d"][:len(came)]
    try:
        said = first_line.judged(came, lines)
    except board.Failure as failure:
        said = str(failure)
    assert re.search(judged, said), said


RUN_USAGE = "usage: run "


@pytest.mark.parametrize("name,arguments,status,start", [
    ("run", ["--help"], 0, RUN_USAGE),
    ("run", [], 2, RUN_USAGE),
    ("run", ["microbit"], 2, RUN_USAGE),
    ("run", ["nowhere", "pot.elf"], 2, RUN_USAGE),
    ("run", ["microbit", "pot.elf", "ten"], 2, RUN_USAGE),
    ("run", ["microbit", "missing.elf"], 1, "run: no firmware at missing.elf: microbit's images "
     "are built into build-cortex-m0/ by: cmake --preset cortex-m0 && cmake --build --preset "
     "cortex-m0\n"),
])
def test_a_scripts_wrong_arguments_give_the_usage_line_and_a_failure_one_line(name, arguments,
                                                                              status, start):
    done = subprocess.run([sys.executable, str(SCRIPTS / name), *arguments],
                          capture_output=True, text=True, check=False)
    assert done.returncode == status
    assert (done.stdout if status == 0 else done.stderr).startswith(start)


@pytest.mark.parametrize("name,option,value", [
    ("run", "--timeout", "-1"), ("run", "--timeout", "0"), ("run", "--timeout", "nan"),
    ("run", "--timeout", "soon"), ("check-fault", "--timeout", "0"),
    ("check-stack", "--timeout", "-5"), ("check-first-line", "--hold", "0"),
    ("check-first-line", "--busy", "0"),
])
def test_a_number_that_is_no_time_out_is_a_usage_error(name, option, value):
    arguments = ["microbit", "missing.elf", *(["fault"] if name == "check-stack" else []),
                 *(["fault: .*"] if name == "check-fault" else []), option, value]
    done = subprocess.run([sys.executable, str(SCRIPTS / name), *arguments],
                          capture_output=True, text=True, check=False)
    assert done.returncode == 2
    assert done.stderr.startswith(f"usage: {name} ")
    assert re.search(f"^{name}: error: argument {option}: not a whole number of 1 or more|"
                     f"^{name}: error: argument {option}: not a number over 0: '{value}'$",
                     done.stderr, re.MULTILINE)

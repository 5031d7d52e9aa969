"""Tests of board.py and elf.py without an emulator: what an image is built for and which
board refuses it, the BOARD argument, the host program's hint, the device events, and how
a script's arguments and failures end."""

import re
import subprocess
import sys

import pytest

import board
import elf
from hand_made_elf import ARM, RISCV, arm_attributes, elf_image

RUN = str(board.ROOT / "tools" / "board" / "run")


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
     "the board's workflow builds it: cmake --workflow --preset cortex-m4"),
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
    ("", None),
])
def test_a_device_event_is_its_name_register_and_data(line, event):
    assert board.parse_event(line) == event


@pytest.mark.parametrize("arguments,status,start", [
    (["--help"], 0, "usage: run "),
    ([], 2, "usage: run "),
    (["microbit"], 2, "usage: run "),
    (["nowhere", "pot.elf"], 2, "usage: run "),
    (["microbit", "pot.elf", "ten"], 2, "usage: run "),
    (["microbit", "missing.elf"], 1, "run: no firmware at missing.elf\n"),
])
def test_a_scripts_wrong_arguments_give_the_usage_line_and_a_failure_one_line(arguments, status,
                                                                              start):
    done = subprocess.run([sys.executable, RUN, *arguments], capture_output=True, text=True,
                          check=False)
    assert done.returncode == status
    assert (done.stdout if status == 0 else done.stderr).startswith(start)

"""Tests of flash-image on small hand-made ELF files: the CRC-32 that stamp writes, the gap
check, the test images that flip and set make, and its errors."""

import os
import struct
import subprocess
import sys
import zlib

import pytest

from hand_made_elf import elf_image
from elf import Elf

FLASH_IMAGE = os.path.join(os.path.dirname(__file__), "flash-image")
# Flash from 0: the vectors, then code and constants with the symbol kRules in them, then
# the 4-byte CRC word that stamp fills in.
VECTORS, CODE = b"\x00\x10\x00\x20" * 4, bytes(range(1, 33))
SYMBOLS = {"flashCheckStart": 0, "kRules": 20, "kRulesTable": 40, "main": 24}


def image(tmp_path, segments=None, symbols=SYMBOLS, name="pot.elf"):
    segments = segments or [(0, VECTORS), (16, CODE), (48, b"\0\0\0\0")]
    path = tmp_path / name
    path.write_bytes(elf_image(segments=segments, symbols=symbols, crc_at=48))
    return path


def flash_image(*arguments):
    return subprocess.run([sys.executable, FLASH_IMAGE, *map(str, arguments)],
                          capture_output=True, text=True, check=False)


def crc_word(path):
    return struct.unpack_from("<I", Elf(str(path)).data, Elf(str(path)).file_offset(48))[0]


def test_stamp_writes_the_crc_of_flash_from_its_start_up_to_the_crc_word(tmp_path):
    path = image(tmp_path)
    done = flash_image("stamp", path)
    assert done.returncode == 0, done.stderr
    assert crc_word(path) == zlib.crc32(VECTORS + CODE)
    assert done.stdout == f"flash-image: {path}: CRC-32 {zlib.crc32(VECTORS + CODE):08x} of " \
                          "flash 0x0 to 0x30\n"
    assert flash_image("--quiet", "stamp", path).stdout == ""  # as the build runs it


def test_a_gap_in_flash_is_refused_not_counted_as_zeros(tmp_path):
    path = image(tmp_path, [(0, VECTORS), (20, CODE[4:]), (48, b"\0\0\0\0")])
    done = flash_image("stamp", path)
    assert (done.returncode, done.stderr) == (
        1, f"flash-image: {path} leaves flash from 0x10 to 0x14 unwritten\n")
    assert crc_word(path) == 0


def test_flip_inverts_the_symbols_first_byte_and_keeps_the_crc(tmp_path):
    path = image(tmp_path)
    flash_image("stamp", path)
    out = tmp_path / "flipped.elf"
    done = flash_image("flip", path, "main", out)
    assert done.returncode == 0, done.stderr
    flipped = Elf(str(out))
    assert flipped.data[flipped.file_offset(24)] == CODE[8] ^ 0xFF
    assert crc_word(out) == crc_word(path)  # so that the flash check finds the change


def test_set_writes_the_word_and_stamps_the_crc_anew(tmp_path):
    path = image(tmp_path)
    out = tmp_path / "set.elf"
    done = flash_image("set", path, "main", 4096, out)
    assert done.returncode == 0, done.stderr
    changed = bytearray(CODE)
    changed[8:12] = struct.pack("<I", 4096)
    assert crc_word(out) == zlib.crc32(VECTORS + bytes(changed))


@pytest.mark.parametrize("arguments,status,message", [
    (["flip", "{elf}", "kRules", "{out}"], 1, "flash-image: 2 symbols of {elf} hold 'kRules'\n"),
    (["flip", "{elf}", "nothing", "{out}"], 1, "flash-image: 0 symbols of {elf} hold 'nothing'\n"),
    (["stamp", "{text}"], 1, "flash-image: {text} is not a 32-bit little-endian ELF file\n"),
    (["stamp", "{missing}"], 1, "flash-image: cannot read {missing}: No such file or directory\n"),
])
def test_what_it_cannot_do_is_one_line_and_status_1(tmp_path, arguments, status, message):
    names = {"elf": image(tmp_path), "out": tmp_path / "out.elf", "text": tmp_path / "a.txt",
             "missing": tmp_path / "missing.elf"}
    names["text"].write_text("not an image\n")
    done = flash_image(*(argument.format(**names) for argument in arguments))
    assert (done.returncode, done.stderr) == (status, message.format(**names))


@pytest.mark.parametrize("arguments", [[], ["stamp"], ["set", "a", "b", "-1", "c"], ["copy", "a"]])
def test_wrong_arguments_give_the_usage_line_and_status_2(arguments):
    done = flash_image(*arguments)
    assert done.returncode == 2
    assert done.stderr.startswith("usage: flash-image")

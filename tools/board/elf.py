"""A 32-bit little-endian ELF file, as the boards' images are: its header's machine, its
loaded segments, sections and symbols, and the Arm build attributes that name the core's
architecture. Read whole into memory; an image is a few hundred kilobytes."""

import struct
import zlib
from typing import Dict, Iterator, Optional, Tuple

MACHINES = {40: "Arm", 243: "RISC-V"}  # e_machine
# Tag_CPU_arch in an Arm image's build attributes: the architectures that the boards' cores
# have, by the numbers that the Arm ABI gives them.
ARM_ARCHITECTURES = {11: "v6-M", 12: "v6S-M", 13: "v7E-M"}
ARM_ATTRIBUTES = 0x70000003  # SHT_ARM_ATTRIBUTES
TAG_CPU_ARCH = 6


class ElfError(Exception):
    """A file that is not such an ELF file, or lacks what is asked of it."""


class Elf:
    def __init__(self, path: str, data: Optional[bytes] = None) -> None:
        self.path = path
        if data is None:
            try:
                with open(path, "rb") as file:
                    data = file.read()
            except OSError as error:
                raise ElfError(f"cannot read {path}: {error.strerror}") from None
        self.data = bytearray(data)
        if len(self.data) < 0x34 or self.data[:4] != b"\x7fELF" or self.data[4] != 1 \
                or self.data[5] != 1:
            raise ElfError(f"{path} is not a 32-bit little-endian ELF file")
        (self.machine,) = struct.unpack_from("<H", self.data, 0x12)
        (self.phoff, self.shoff) = struct.unpack_from("<II", self.data, 0x1C)
        (self.phentsize, self.phnum, self.shentsize, self.shnum,
         self.shstrndx) = struct.unpack_from("<HHHHH", self.data, 0x2A)

    def segments(self) -> Iterator[Tuple[int, int, int]]:
        """(load address, file offset, size) of each segment with bytes to load."""
        for i in range(self.phnum):
            kind, offset, _, paddr, filesz = struct.unpack_from(
                "<IIIII", self.data, self.phoff + i * self.phentsize)
            if kind == 1 and filesz > 0:
                yield paddr, offset, filesz

    def sections(self) -> Dict[str, Tuple[int, int, int, int]]:
        """name -> (address, file offset, size, type)"""
        def header(i):
            return struct.unpack_from("<IIIIII", self.data, self.shoff + i * self.shentsize)
        if self.shnum == 0:
            return {}
        names_offset = header(self.shstrndx)[4]
        result = {}
        for i in range(self.shnum):
            name, kind, _, addr, offset, size = header(i)
            result[self._string(names_offset + name)] = (addr, offset, size, kind)
        return result

    def symbols(self) -> Dict[str, int]:
        """name -> address"""
        sections = self.sections()
        if ".symtab" not in sections or ".strtab" not in sections:
            raise ElfError(f"{self.path} has no symbols")
        _, symtab, size, _ = sections[".symtab"]
        _, strtab, _, _ = sections[".strtab"]
        result = {}
        for at in range(symtab, symtab + size, 16):
            name, value = struct.unpack_from("<II", self.data, at)
            result[self._string(strtab + name)] = value
        return result

    def arm_architecture(self) -> Optional[str]:
        """The architecture that an Arm image's build attributes name (Tag_CPU_arch), or None
        where they name none that a board's core has."""
        for _, offset, size, kind in self.sections().values():
            if kind == ARM_ATTRIBUTES:
                value = _tag(bytes(self.data[offset:offset + size]), TAG_CPU_ARCH)
                return ARM_ARCHITECTURES.get(value)
        return None

    def core(self) -> str:
        """What the image is built for, as a message names it: "Arm v7E-M", "RISC-V"."""
        machine = MACHINES.get(self.machine, f"machine {self.machine}")
        architecture = self.arm_architecture() if self.machine == 40 else None
        return f"{machine} {architecture}" if architecture else machine

    def file_offset(self, address: int) -> int:
        for paddr, offset, size in self.segments():
            if paddr <= address < paddr + size:
                return offset + address - paddr
        raise ElfError(f"no byte of {self.path} is loaded at {address:#x}")

    def flash_crc(self, start: int, end: int) -> int:
        """CRC-32 of the flash image from `start` up to `end`; fails on a gap."""
        crc = 0
        covered = start
        for paddr, offset, size in sorted(self.segments()):
            if paddr < start:
                continue
            if paddr >= end:
                break
            if paddr != covered:
                raise ElfError(f"{self.path} leaves flash from {covered:#x} to {paddr:#x} "
                               "unwritten")
            size = min(size, end - paddr)
            crc = zlib.crc32(self.data[offset:offset + size], crc)
            covered = paddr + size
        if covered != end:
            raise ElfError(f"{self.path} ends its flash at {covered:#x}, before {end:#x}")
        return crc

    def write(self, path: str) -> None:
        with open(path, "wb") as file:
            file.write(self.data)

    def _string(self, at: int) -> str:
        end = self.data.index(b"\0", at)
        return self.data[at:end].decode(errors="replace")


def _uleb128(data: bytes, at: int) -> Tuple[int, int]:
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def _tag(attributes: bytes, wanted: int) -> Optional[int]:
    """The value of a numeric tag in the file-wide "aeabi" attributes of an Arm image: a
    format byte "A", then subsections of (length, vendor name, then (tag, length, attributes)
    for the file), each attribute a tag and a number, or a text for the tags that take one."""
    if not attributes or attributes[0] != ord("A"):
        return None
    at = 1
    while at + 4 <= len(attributes):
        (length,) = struct.unpack_from("<I", attributes, at)
        end = at + length
        vendor_end = attributes.index(b"\0", at + 4)
        if attributes[at + 4:vendor_end] == b"aeabi" and attributes[vendor_end + 1] == 1:
            inner = vendor_end + 1 + 5  # Tag_File and its length
            while inner < end:
                tag, inner = _uleb128(attributes, inner)
                if tag in (4, 5, 67) or (tag > 32 and tag % 2 == 1):  # a text
                    inner = attributes.index(b"\0", inner) + 1
                    continue
                value, inner = _uleb128(attributes, inner)
                if tag == 32:  # Tag_compatibility: a number and a text
                    inner = attributes.index(b"\0", inner) + 1
                if tag == wanted:
                    return value
        at = end if length else len(attributes)
    return None

"""Small ELF files made by hand, as the boards' images are laid out, for the board scripts'
tests."""

import struct

ARM, RISCV = 40, 243


def arm_attributes(architecture):
    """An Arm image's build attributes that name its CPU and its architecture
    (Tag_CPU_arch), as GCC writes them: "A", then one "aeabi" subsection for the file."""
    tags = b"\x05" + b"7E-M\0" + bytes([6, architecture]) + bytes([7, ord("M")])
    file_part = b"\x01" + struct.pack("<I", 5 + len(tags)) + tags
    vendor = b"aeabi\0" + file_part
    return b"A" + struct.pack("<I", 4 + len(vendor)) + vendor


def elf_image(machine=ARM, segments=(), symbols=None, crc_at=None, attributes=None):
    """The bytes of a 32-bit little-endian ELF file: `segments`, (address, bytes) each, loaded
    there; a 4-byte .crc section at `crc_at`, an address inside a segment; `symbols`, by name;
    and, given, an Arm attributes section."""
    header_size, program_size, section_size = 52, 32, 40
    data = bytearray(header_size + program_size * len(segments))
    offsets = []
    for address, content in segments:
        offsets.append((address, len(data), len(content)))
        data += content
    names = bytearray(b"\0")

    def name(text):
        names.extend(text.encode() + b"\0")
        return len(names) - len(text) - 1

    sections = [(0, 0, 0, 0, 0)]  # the null section: (name, type, address, offset, size)
    if crc_at is not None:
        offset = next(start + crc_at - address for address, start, size in offsets
                      if address <= crc_at < address + size)
        sections.append((name(".crc"), 1, crc_at, offset, 4))
    if symbols is not None:
        strings = bytearray(b"\0")
        table = bytearray(16)
        for symbol, value in symbols.items():
            table += struct.pack("<IIIBBH", len(strings), value, 0, 0, 0, 0)
            strings += symbol.encode() + b"\0"
        sections.append((name(".symtab"), 2, 0, len(data), len(table)))
        data += table
        sections.append((name(".strtab"), 3, 0, len(data), len(strings)))
        data += strings
    if attributes is not None:
        sections.append((name(".ARM.attributes"), 0x70000003, 0, len(data), len(attributes)))
        data += attributes
    names_index = len(sections)
    names_name = name(".shstrtab")
    sections.append((names_name, 3, 0, len(data), len(names)))
    data += names
    section_headers = len(data)
    for section_name, kind, address, offset, size in sections:
        data += struct.pack("<10I", section_name, kind, 0, address, offset, size, 0, 0, 1, 0)
    struct.pack_into("<4sBBBB8xHHIIIIIHHHHHH", data, 0, b"\x7fELF", 1, 1, 1, 0, 2, machine, 1,
                     0, header_size, section_headers, 0, header_size, program_size,
                     len(segments), section_size, len(sections), names_index)
    for index, (address, offset, size) in enumerate(offsets):
        struct.pack_into("<8I", data, header_size + index * program_size, 1, offset, address,
                         address, size, size, 5, 4)
    return bytes(data)

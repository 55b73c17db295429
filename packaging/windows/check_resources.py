#!/usr/bin/env python3
"""Checks the resources of a Windows program against the texts they must carry.

Reads the PE file's resource section itself: the version information (fixed part and the
strings of block 080404b0), the translation (Chinese, PRC, code page 1200), the icon group
IDI_MAIN_ICON (128) with its 32 x 32 and 16 x 16 images of 16 colours, and the manifest's
settings. Exits 1 with a line per difference.
  check_resources.py PROGRAM.exe [--internal-name NAME --original-filename NAME]
"""
import argparse
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

EXPECTED_STRINGS = {
    "Comments": "型材截面质量特性计算软件",
    "CompanyName": "",
    "FileDescription": "ZEQ Microsoft 基础类应用程序",
    "FileVersion": "1, 0, 0, 2",
    "InternalName": "ZEQ",
    "LegalTrademarks": "",
    "OriginalFilename": "ZEQ.EXE",
    "PrivateBuild": "",
    "ProductName": "ZEQ 应用程序",
    "ProductVersion": "1, 0, 0, 2",
}
MANIFEST_PARTS = [
    "<activeCodePage",
    ">UTF-8</activeCodePage>",
    ">PerMonitorV2, PerMonitor</dpiAwareness>",
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"',
]


def resources(pe):
    """{type: {id: bytes}} of the first language of every resource."""
    (pe_offset,) = struct.unpack_from("<I", pe, 0x3C)
    sections = struct.unpack_from("<H", pe, pe_offset + 6)[0]
    optional_size = struct.unpack_from("<H", pe, pe_offset + 20)[0]
    table = pe_offset + 24 + optional_size
    for i in range(sections):
        name, _, rva, raw_size, raw_offset = struct.unpack_from("<8sIIII", pe, table + 40 * i)
        if name.rstrip(b"\0") == b".rsrc":
            break
    else:
        return {}
    base = raw_offset

    def entries(offset):
        named, ids = struct.unpack_from("<HH", pe, base + offset + 12)
        for k in range(named + ids):
            key, target = struct.unpack_from("<II", pe, base + offset + 16 + 8 * k)
            yield key, target

    found = {}
    for kind, to_ids in entries(0):
        for ident, to_langs in entries(to_ids & 0x7FFFFFFF):
            _, to_data = next(entries(to_langs & 0x7FFFFFFF))
            data_rva, size = struct.unpack_from("<II", pe, base + to_data)
            start = raw_offset + data_rva - rva
            found.setdefault(kind, {})[ident] = pe[start:start + size]
    return found


def version_strings(block):
    """The fixed file info and the {language block: {key: value}} of a VS_VERSIONINFO."""

    def node(offset):
        length, value_length, kind = struct.unpack_from("<HHH", block, offset)
        end_key = block.index(b"\0\0", offset + 6)
        while (end_key - offset - 6) % 2:
            end_key = block.index(b"\0\0", end_key + 1)
        key = block[offset + 6:end_key].decode("utf-16-le")
        value = (end_key + 2 + 3) & ~3
        children = value + (value_length * (2 if kind == 1 else 1))
        children = (children + 3) & ~3
        return key, length, value, value_length, kind, children

    def walk(offset, end):
        while offset < end:
            key, length, value, value_length, kind, children = node(offset)
            if length == 0:
                break
            yield offset, key, length, value, value_length, kind, children
            offset = (offset + length + 3) & ~3

    _, length, value, _, _, children = node(0)
    fixed = struct.unpack_from("<13I", block, value)
    tables, translation = {}, None
    # StringFileInfo and VarFileInfo, each walked to its own end.
    for start, key, sub_length, _, _, _, sub_children in walk(children, length):
        for t_start, t_key, t_length, t_value, t_vlen, t_kind, t_children in walk(
                sub_children, start + sub_length):
            if key == "StringFileInfo":
                strings = {}
                for _, s_key, _, s_value, s_vlen, _, _ in walk(t_children, t_start + t_length):
                    raw = block[s_value:s_value + 2 * s_vlen].decode("utf-16-le")
                    strings[s_key] = raw.rstrip("\0")
                tables[t_key] = strings
            elif key == "VarFileInfo" and t_key == "Translation":
                translation = struct.unpack_from("<HH", block, t_value)
    return fixed, tables, translation


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--internal-name", default=EXPECTED_STRINGS["InternalName"])
    parser.add_argument("--original-filename", default=EXPECTED_STRINGS["OriginalFilename"])
    args = parser.parse_args()
    expected = dict(EXPECTED_STRINGS, InternalName=args.internal_name,
                    OriginalFilename=args.original_filename)

    found = resources(open(args.program, "rb").read())
    problems = []

    versions = found.get(RT_VERSION, {})
    if len(versions) != 1:
        problems.append("%d version resources" % len(versions))
    else:
        fixed, tables, translation = version_strings(next(iter(versions.values())))
        if fixed[0] != 0xFEEF04BD:
            problems.append("no fixed file info")
        # 1.0.0.2 for the file and the product; VFT_APP.
        if fixed[2:6] != (0x10000, 0x2, 0x10000, 0x2):
            problems.append("versions %s" % [hex(v) for v in fixed[2:6]])
        if fixed[9] != 1:
            problems.append("file type %d" % fixed[9])
        if translation != (0x0804, 1200):
            problems.append("translation %r" % (translation,))
        if list(tables) != ["080404b0"]:
            problems.append("string tables %r" % list(tables))
        strings = tables.get("080404b0", {})
        for key, value in expected.items():
            if strings.get(key) != value:
                problems.append("%s: %r, not %r" % (key, strings.get(key), value))
        for key in strings:
            if key not in expected:
                problems.append("unexpected string %s" % key)

    group = found.get(RT_GROUP_ICON, {}).get(128)
    if group is None:
        problems.append("no icon group 128")
    else:
        count = struct.unpack_from("<HHH", group, 0)[2]
        images = []
        for i in range(count):
            width, height, colours, _, _, bits, _, ident = struct.unpack_from(
                "<BBBBHHIH", group, 6 + 14 * i)
            images.append((width, height, colours, bits))
        if sorted(images) != [(16, 16, 16, 4), (32, 32, 16, 4)]:
            problems.append("icon images %r" % images)

    manifests = found.get(RT_MANIFEST, {})
    manifest = manifests.get(1, b"").decode("utf-8")
    for part in MANIFEST_PARTS:
        if part not in manifest:
            problems.append("manifest lacks %s" % part)

    for problem in problems:
        print("check_resources: %s: %s" % (args.program, problem))
    if not problems:
        print("check_resources: %s: version information, icon and manifest as required" %
              args.program)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

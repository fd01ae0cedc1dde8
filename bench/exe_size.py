"""What each part of corvane.exe costs in bytes of the file.

    python3 bench/exe_size.py MAP EXE RESOURCE_HEADER

MAP is the linker's map of EXE (ld's -Map); RESOURCE_HEADER names the pictures' ids. Every byte of the file is put to one part: a
file of the program, the standard library, the C runtime, the import tables, each resource,
the relocations, or the headers and the padding between sections and inside them. The
program's files include the templates of the standard library that they instantiate, and
shows those apart. The parts add up to the exe's size, or the script says they do not and
exits 1.
"""

import re
import struct
import sys
from collections import defaultdict

# The kinds of section, as the columns show them.
KIND_OF_SECTION = {
    ".text": "code",
    ".data": "data",
    ".rdata": "data",
    ".CRT": "data",
    ".tls": "data",
    ".eh_frame": "unwind",
    ".idata": "imports",
    ".rsrc": "resources",
    ".reloc": "relocations",
}
COLUMNS = ("code", "data", "unwind")

RUNTIME_FILES = ("crt2.o", "crtbegin.o", "crtend.o")
RUNTIME_LIBRARIES = ("libmingw32", "libmingwex", "libmsvcrt", "libmoldname", "libgcc", "libgcc_eh")

RT_ICON, RT_BITMAP, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 2, 14, 16, 24

# A mangled name in the namespace std: std::..., std::allocator, std::basic_string,
# std::string, also their vtables.
STD_NAME = re.compile(r"^_Z(T[VSI])?N?[rVKRO]*S[tabs]")


def owner_of(path):
    """The part a linked file belongs to: (group, part)."""
    if path == "dll stuff":
        return ("relocations", "relocations")
    if path.endswith(".res"):
        return ("resources", path)
    archive = re.match(r"(.*/)?(lib[^/]*)\.a\((.*)\)$", path)
    if archive:
        directory, library, member = archive.groups()
        if member.endswith(".cpp.obj"):
            folder = (directory or "").rstrip("/").split("/")[-1]
            return ("program", folder + "/" + member[:-len(".cpp.obj")])
        if library == "libstdc++":
            return ("standard library (libstdc++)", member)
        # An import library's stubs are named after it; its members with code have a "-".
        if "-" not in member and library not in ("libgcc", "libgcc_eh"):
            return ("imports", library[3:] + ".dll")
        if library in RUNTIME_LIBRARIES:
            return ("C runtime and libgcc", library)
        return ("other", path)
    if path.split("/")[-1] in RUNTIME_FILES:
        return ("C runtime and libgcc", "start-up files")
    own = re.match(r"(\w+)/CMakeFiles/[^/]+/(.*)\.cpp\.obj$", path)
    if own:
        return ("program", own.group(1) + "/" + own.group(2))
    return ("other", path)


def read_map(text):
    """The output sections (name, address, size) and the input sections (output section,
    input section name, size, file), from the memory map part of ld's map."""
    memory_map = text.split("Linker script and memory map", 1)[1]
    outputs = []
    inputs = []
    current = None
    pending = None
    for line in memory_map.splitlines():
        output = re.match(r"^(\.\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)", line)
        if output:
            current = output.group(1)
            outputs.append((current, int(output.group(2), 16), int(output.group(3), 16)))
            pending = None
            continue
        if re.match(r"^\S", line):
            current = None
            continue
        if current is None:
            continue
        # An input section whose long name stands on a line of its own, its figures below.
        if pending is not None:
            figures = re.match(r"^\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$", line)
            if figures:
                inputs.append((current, pending, int(figures.group(1), 16), figures.group(2)))
            pending = None
            continue
        section = re.match(r"^ (\.\S+|\*fill\*)(\s+0x[0-9a-f]+\s+0x([0-9a-f]+)(\s+(\S.*))?)?$", line)
        if not section or section.group(1).startswith("*(") :
            continue
        name = section.group(1)
        if section.group(2) is None:
            pending = name
        elif name != "*fill*" and section.group(5):
            inputs.append((current, name, int(section.group(3), 16), section.group(5)))
    return outputs, inputs


def pe_sections(data):
    """The file's section headers (name, raw size, raw offset, virtual address) and the bytes
    of the headers before the first section. A section's name is cut to its first 8
    characters."""
    header = struct.unpack_from("<I", data, 0x3C)[0]
    count = struct.unpack_from("<H", data, header + 6)[0]
    optional = struct.unpack_from("<H", data, header + 20)[0]
    table = header + 24 + optional
    sections = []
    for index in range(count):
        entry = table + 40 * index
        name = data[entry:entry + 8].rstrip(b"\0").decode()
        address, raw_size, raw_offset = struct.unpack_from("<III", data, entry + 12)
        sections.append((name, raw_size, raw_offset, address))
    headers = min(offset for _, size, offset, _ in sections if size)
    return sections, headers


def resources(data, sections):
    """The bytes of each resource's data: {(type, id): bytes}."""
    rsrc = next(s for s in sections if s[0] == ".rsrc")
    _, _, base, address = rsrc

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
        for index in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * index)
            yield ident, target

    found = defaultdict(int)
    for kind, kinds in entries(0):
        for name, names in entries(kinds & 0x7FFFFFFF):
            for _, leaf in entries(names & 0x7FFFFFFF):
                size = struct.unpack_from("<I", data, base + leaf + 4)[0]
                found[(kind, name)] += size
    return found


def resource_part(kind, name, bitmap_names):
    if kind in (RT_ICON, RT_GROUP_ICON):
        return "icon, every size"
    if kind == RT_BITMAP:
        return "picture " + bitmap_names.get(name % 1000, str(name)) + ", 3 scales"
    if kind == RT_MANIFEST:
        return "manifest"
    if kind == RT_VERSION:
        return "version"
    return f"resource type {kind}"


def bitmap_names(resource_header):
    """Picture ids named as the resource header names them: IDB_UP_ARROW 101 -> up arrow."""
    names = {}
    for line in open(resource_header):
        define = re.match(r"#define IDB_(\w+?) (\d+)$", line.strip())
        if define and int(define.group(2)) < 1000:
            names[int(define.group(2))] = define.group(1).lower().replace("_", " ")
    return names


def print_row(name, sizes, indent):
    total = sum(sizes.get(kind, 0) for kind in COLUMNS)
    columns = "".join(f"{sizes.get(kind, 0):>9,}" for kind in COLUMNS)
    print(f"  {' ' * indent}{name:<{40 - indent}}{total:>9,}{columns}{sizes.get('std', 0):>10,}")


def main():
    map_file, exe, resource_header = sys.argv[1:4]
    outputs, inputs = read_map(open(map_file).read())
    data = open(exe, "rb").read()
    sections, header_bytes = pe_sections(data)
    # Each section's bytes in the file as the map names it; what lies between the end of its
    # data and the next section is padding.
    raw = {}
    padding = header_bytes
    file_order = sorted((offset, size, name) for name, size, offset, _ in sections if size)
    for index, (offset, size, name) in enumerate(file_order):
        end = file_order[index + 1][0] if index + 1 < len(file_order) else len(data)
        padding += end - offset - size
        raw[next(o for o, _, _ in outputs if o[:8] == name)] = size

    # part -> kind -> bytes; "std" counts the standard library's templates within a part.
    parts = defaultdict(lambda: defaultdict(int))
    groups = {}
    owned = defaultdict(int)
    for output, name, size, path in inputs:
        kind = KIND_OF_SECTION.get(output)
        if kind is None or size == 0:
            continue
        group, part = owner_of(path)
        owned[output] += size
        if group == "resources":
            continue  # taken apart by resource below
        if kind in ("imports", "relocations"):
            group, part = kind, kind if kind == "relocations" else part
        column = kind if kind in COLUMNS else "data"
        parts[part][column] += size
        groups[part] = group
        if group == "program" and "$" in name and STD_NAME.match(name.split("$", 1)[1]):
            parts[part]["std"] += size

    for output, _, _ in outputs:
        if output not in raw or output not in KIND_OF_SECTION:
            continue
        rest = raw[output] - owned[output]
        if output == ".idata":
            parts["import directory"]["data"] += rest
            groups["import directory"] = "imports"
        elif output == ".reloc":
            parts["relocations"]["data"] += rest
        elif output != ".rsrc":
            padding += rest

    names = bitmap_names(resource_header)
    in_resources = 0
    for (kind, name), size in resources(data, sections).items():
        part = resource_part(kind, name, names)
        parts[part]["data"] += size
        groups[part] = "resources"
        in_resources += size
    parts["resource directory and alignment"]["data"] += raw[".rsrc"] - in_resources
    groups["resource directory and alignment"] = "resources"
    parts["headers and padding"]["data"] += padding
    groups["headers and padding"] = "headers and padding"

    order = ["program", "standard library (libstdc++)", "C runtime and libgcc", "imports",
             "resources", "relocations", "headers and padding", "other"]
    print(f"{exe.split('/')[-1]}: {len(data):,} bytes, by the part of the program they come from")
    print("(code: .text; data: .data, .rdata, .CRT, .tls, imports, resources, relocations,")
    print(" headers; unwind: the exception tables of .eh_frame; std: of the part's bytes, the")
    print(" standard library's templates it instantiates)")
    print()
    print(f"  {'part':<40}{'bytes':>9}{'code':>9}{'data':>9}{'unwind':>9}{'std':>10}")
    total = 0
    for group in order:
        members = sorted((p for p, g in groups.items() if g == group),
                         key=lambda p: (-sum(v for k, v in parts[p].items() if k != "std")))
        if not members:
            continue
        sums = defaultdict(int)
        for member in members:
            for kind, size in parts[member].items():
                sums[kind] += size
        print_row(group, sums, 0)
        if group == "program":
            folders = defaultdict(lambda: defaultdict(int))
            for member in members:
                for kind, size in parts[member].items():
                    folders[member.split("/")[0]][kind] += size
            for folder in sorted(folders, key=lambda f: -sum(folders[f].values())):
                print_row(folder + "/", folders[folder], 2)
                for member in members:
                    if member.split("/")[0] == folder:
                        print_row(member.split("/", 1)[1], parts[member], 4)
        elif len(members) > 1:
            for member in members:
                print_row(member, parts[member], 2)
        total += sum(v for k, v in sums.items() if k != "std")
    print()
    print(f"  {'sum of the parts':<40}{total:>9,}")
    if total != len(data):
        print(f"exe_size: the parts make {total:,} bytes, the exe has {len(data):,}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

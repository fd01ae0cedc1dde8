#!/usr/bin/env bash
# Checks the exe as it ships: one file that loads on every Windows from XP SP3 to 11 with
# nothing beside it, asks to run as administrator, scales itself to the display and draws in
# the system's visual style, has its icon at every size and its version, and stays small.
#
#   check-exe.sh EXE OBJDUMP WINDRES
#
# Prints what the exe imports, then every rule it breaks. Exits 1 if it breaks any.
set -euo pipefail

if (($# != 3)); then
  echo "usage: check-exe.sh EXE OBJDUMP WINDRES" >&2
  exit 2
fi
exe="$1"
objdump="$2"
windres="$3"

# A guard against the exe growing unnoticed: the bench's target, which the exe meets again
# since the standard library's exception classes stay out of it.
max_bytes=320000
# Windows XP is 5.1. A header that asks for more makes its loader refuse the exe.
max_major=5
max_minor=1
# DLLs that every Windows from XP on has. Anything else would have to ship beside the exe.
system_dlls="KERNEL32.DLL USER32.DLL GDI32.DLL COMCTL32.DLL ADVAPI32.DLL MSVCRT.DLL"
# Functions that Windows XP SP3 lacks and that the mingw-w64 runtime, libstdc++ or a call
# of our own could bring in. XP's loader refuses an exe that imports any one of them.
post_xp_functions=(
  GetTickCount64 QueryUnbiasedInterruptTime GetSystemTimePreciseAsFileTime
  # slim reader/writer locks, condition variables, one-time initialization, fiber storage
  InitializeSRWLock '(Try)?AcquireSRWLock(Exclusive|Shared)' 'ReleaseSRWLock(Exclusive|Shared)'
  InitializeConditionVariable 'SleepConditionVariable(CS|SRW)' 'Wake(All)?ConditionVariable'
  'InitOnce(Initialize|ExecuteOnce|BeginInitialize|Complete)'
  'Fls(Alloc|Free|GetValue|SetValue)'
  'WaitOnAddress|WakeByAddress(Single|All)'
  'InitializeCriticalSectionEx' 'Create(Event|Mutex|Semaphore)Ex[AW]'
  'GetCurrentProcessorNumber' 'GetThreadId' 'GetErrorMode' '(Set|Get)ThreadDescription'
  # files, as std::filesystem uses them
  'CreateSymbolicLink[AW]' 'GetFinalPathNameByHandle[AW]' 'GetFileInformationByHandleEx'
  'SetFileInformationByHandle' 'CreateFile2' 'CancelIoEx'
  # locales by name
  'CompareStringEx' 'CompareStringOrdinal' 'LCMapStringEx' 'GetLocaleInfoEx'
  'Get(User|System)DefaultLocaleName' 'LocaleNameToLCID' 'LCIDToLocaleName'
  'EnumSystemLocalesEx' 'IsValidLocaleName' 'ResolveLocaleName'
  'Get(Date|Time|Number|Currency)FormatEx'
  # registry
  'RegDeleteTree[AW]' 'RegGetValue[AW]' 'RegDeleteKeyEx[AW]' 'RegDeleteKeyValue[AW]'
  'RegSetKeyValue[AW]' 'RegCopyTree[AW]' 'RegLoadMUIString[AW]'
  # windows
  'TaskDialog(Indirect)?' 'SetProcessDPIAware' 'SetProcessDpiAwarenessContext' 'GetDpiForWindow'
  'ChangeWindowMessageFilter(Ex)?'
  # msvcrt.dll has the secure functions and the invalid parameter handler only since Vista
  '[A-Za-z0-9_]+_s' '_(set|get)_invalid_parameter_handler'
)
post_xp_pattern="^($(IFS='|'; echo "${post_xp_functions[*]}"))\$"

failures=()
fail() {
  failures+=("$1")
}

if [[ ! -f "$exe" ]]; then
  echo "check-exe: $exe does not exist" >&2
  exit 1
fi
headers="$("$objdump" -p "$exe")"

# One line per import: DLL name, a tab, function name (or "ordinal N").
imports="$(awk '
  /^The Import Tables/ { inside = 1; next }
  /^The / { inside = 0 }
  !inside { next }
  /DLL Name:/ { dll = $3; print dll "\t"; next }
  /^\t[0-9a-f]+\t/ && dll != "" {
    if (NF >= 3 && $3 != "<none>") print dll "\t" $3; else print dll "\tordinal " $2
  }
' <<<"$headers")"

dlls="$(cut -f1 <<<"$imports" | awk 'NF && !seen[$0]++')"

echo "Imports of $exe:"
for dll in $dlls; do
  functions="$(awk -F'\t' -v dll="$dll" '$1 == dll && $2 != "" { printf "%s ", $2 }' <<<"$imports")"
  echo "  $dll: $functions" | fold -s -w 100 | sed '2,$s/^/      /'
done

if [[ -z "$dlls" ]]; then
  fail "has no import table that objdump can read"
fi
for dll in $dlls; do
  if [[ " $system_dlls " != *" ${dll^^} "* ]]; then
    fail "imports $dll, which is not a system DLL on every Windows from XP on"
  fi
done
delay_imports="$(awk '/^Entry d / { print $3 }' <<<"$headers")"
if [[ -n "$delay_imports" && "$delay_imports" != 00000000 ]]; then
  fail "has delay-loaded imports, which this check cannot see"
fi

while IFS=$'\t' read -r dll function; do
  if [[ -n "$function" && "$function" =~ $post_xp_pattern ]]; then
    fail "imports $function from $dll, which Windows XP SP3 lacks"
  fi
done <<<"$imports"

version_of() {
  awk -v field="$1" '$1 == field { print $2 }' <<<"$headers"
}
for kind in OS Subsystem; do
  field="${kind/OS/OSystem}"
  major="$(version_of "Major${field}Version")"
  minor="$(version_of "Minor${field}Version")"
  echo "$kind version in the header: $major.$minor"
  if [[ -z "$major" || -z "$minor" ]]; then
    fail "objdump shows no $kind version"
  elif ((major > max_major || (major == max_major && minor > max_minor))); then
    fail "has $kind version $major.$minor in its header, above Windows XP's $max_major.$max_minor"
  fi
done

# windres prints the manifest (resource type 24, id 1) as quoted lines of the rc language.
manifest="$("$windres" -J coff -O rc -i "$exe" 2>/dev/null |
  awk '/^1 24 / { inside = 1; next } inside && /^END/ { exit } inside && /^  "/' |
  sed -E 's/^  "//; s/"$//; s/""/"/g; s/\\r//g; s/\\n$//')" || true
if [[ -z "$manifest" ]]; then
  fail "has no manifest resource (type 24, id 1)"
else
  # A commented-out execution level asks for nothing.
  level="$(perl -0777 -pe 's/<!--.*?-->//gs' <<<"$manifest" |
    grep -oE '<requestedExecutionLevel[^>]*level="[^"]*"' | sed -E 's/.*level="([^"]*)"/\1/')" || true
  echo "Requested execution level: ${level:-none}"
  if [[ "$level" != requireAdministrator ]]; then
    fail "has a manifest that asks for execution level '${level:-none}', not requireAdministrator"
  fi
fi

# The manifest's DPI and common-controls entries, the icon and the version resource, read
# from the exe's resources as windres writes them out (a .res file).
resources="$(mktemp "${TMPDIR:-/tmp}/check-exe.XXXXXX")"
trap 'rm -f -- "$resources"' EXIT
if ! "$windres" -J coff -O res -i "$exe" -o "$resources" 2>/dev/null; then
  fail "has resources that windres cannot read"
fi
# One line per finding: "fail<TAB>what is wrong", or a line that says what was seen.
findings="$(python3 - "$resources" <<'PYTHON'
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
# At every size the shell asks for, a picture of its own: in full colour with alpha where
# its edges cut pixels, in 256 colours where they cut none, which is the same picture for
# fewer bytes; and 16 colours for old displays.
ICON_IMAGES = {(16, 32), (24, 8), (32, 8), (48, 8), (256, 32), (16, 4), (32, 4)}
VERSION = (2, 0, 0, 0)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def fail(text):
    print("fail\t" + text)


def align(offset):
    return (offset + 3) & ~3


def name_at(data, offset):
    """A resource type or name: a number after 0xFFFF, or a NUL-terminated UTF-16 string."""
    if data[offset:offset + 2] == b"\xff\xff":
        return struct.unpack_from("<H", data, offset + 2)[0], offset + 4
    end = offset
    while end + 2 <= len(data) and data[end:end + 2] != b"\0\0":
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def read_resources(data):
    found = {}
    offset = 0
    while offset + 8 <= len(data):
        size, header = struct.unpack_from("<II", data, offset)
        if header < 8:
            # Smaller than its own two sizes, the entry would never lead to the next one.
            fail(f"has a resource entry at {offset} with a header of {header} bytes")
            break
        kind, after = name_at(data, offset + 8)
        name, _ = name_at(data, after)
        if size:
            found[(kind, name)] = data[offset + header:offset + header + size]
        offset = align(offset + header + size)
    return found


def check_manifest(text):
    try:
        assembly = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        fail(f"has a manifest that is not well-formed XML ({error})")
        return
    # Windows XP reads the v1 namespace only and passes over the v3 application element,
    # which is where the DPI settings must be for the exe to load there.
    settings = f"{ASM_V3}application/{ASM_V3}windowsSettings/"
    aware = assembly.find(f"{settings}{SETTINGS_2005}dpiAware")
    awareness = assembly.find(f"{settings}{SETTINGS_2016}dpiAwareness")
    aware_text = (aware.text or "").strip() if aware is not None else "none"
    modes = [mode.strip() for mode in (awareness.text or "").split(",")] \
        if awareness is not None else ["none"]
    print(f"DPI awareness, in the v3 application's windowsSettings: dpiAware {aware_text}, "
          f"dpiAwareness {', '.join(modes)}")
    if aware_text.lower() != "true/pm":
        fail(f"declares dpiAware '{aware_text}', not true/pm (per monitor, else system-aware)")
    if [mode.lower() for mode in modes] != ["permonitorv2", "permonitor"]:
        fail("declares dpiAwareness '" + ", ".join(modes) +
             "', not PerMonitorV2 falling back to PerMonitor")
    identities = assembly.findall(
        f"{ASM_V1}dependency/{ASM_V1}dependentAssembly/{ASM_V1}assemblyIdentity")
    controls = [identity.attrib for identity in identities
                if identity.get("name") == "Microsoft.Windows.Common-Controls"]
    wanted = {"type": "win32", "version": "6.0.0.0", "publicKeyToken": "6595b64144ccf1df"}
    good = [attributes for attributes in controls
            if all(attributes.get(key, "").lower() == value for key, value in wanted.items())
            and attributes.get("processorArchitecture", "").lower() in ("*", "x86")]
    print("Common controls: " + ("; ".join(
        " ".join(f"{key}={value}" for key, value in attributes.items())
        for attributes in controls) or "no dependency"))
    if not good:
        fail("has no dependency on the version 6 common controls "
             "(Microsoft.Windows.Common-Controls 6.0.0.0, token 6595b64144ccf1df)")


def image_format(image):
    """Width, height, bits per pixel, whether it is PNG, and whether any pixel has alpha."""
    if image.startswith(PNG_SIGNATURE):
        width, height, depth, colour_type = struct.unpack_from(">IIBB", image, 16)
        bits = depth * 4 if colour_type == 6 else depth
        return width, height, bits, True, colour_type == 6
    # The height counts the colour bits and the mask below them.
    _, width, both_heights, _, bits = struct.unpack_from("<IiiHH", image, 0)
    height = both_heights // 2
    has_alpha = False
    if bits == 32:
        colour = image[40:40 + width * height * 4]
        has_alpha = any(colour[3::4])
    return width, height, bits, False, has_alpha


def check_icon(found):
    group = found.get((RT_GROUP_ICON, 1))
    if group is None:
        fail("has no icon group with id 1, the icon the shell shows")
        return
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    seen = set()
    described = []
    for index in range(count):
        width, height, _, _, _, bits, _, image_id = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * index)
        size = (width or 256, height or 256)
        image = found.get((RT_ICON, image_id))
        if image is None:
            fail(f"has an icon entry {size[0]}x{size[1]} whose image {image_id} is missing")
            continue
        real_width, real_height, real_bits, is_png, has_alpha = image_format(image)
        described.append(f"{real_width}x{real_height} {real_bits}-bit" +
                         (" PNG" if is_png else ""))
        if (real_width, real_height, real_bits) != (size[0], size[1], bits):
            fail(f"has an icon entry {size[0]}x{size[1]} {bits}-bit whose image is "
                 f"{real_width}x{real_height} {real_bits}-bit")
        if size[0] != size[1]:
            fail(f"has an icon image {size[0]}x{size[1]} that is not square")
        if real_bits == 32 and not has_alpha:
            fail(f"has a {real_width} px 32-bit icon image without alpha")
        if real_width == 256 and not is_png:
            fail("has its 256 px icon image uncompressed, not as PNG")
        seen.add((real_width, real_bits))
    print("Icon 1: " + (", ".join(described) or "no images"))
    for size, bits in sorted(ICON_IMAGES - seen):
        fail(f"has no {size} px {bits}-bit image in its icon")


def version_block(data, offset):
    """One node of the version resource: its key, its value and its children."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    key, after = name_at(data, offset + 6)
    start = align(after)
    value_bytes = value_length * 2 if is_text else value_length
    value = data[start:start + value_bytes]
    if is_text:
        value = value.decode("utf-16-le").rstrip("\0")
    children = []
    child = align(start + value_bytes)
    while child < offset + length:
        node = version_block(data, child)
        children.append(node)
        child = align(node[3])
    return key, value, children, offset + length


def check_version(found):
    data = found.get((RT_VERSION, 1))
    if data is None:
        fail("has no version resource")
        return
    key, fixed, children, _ = version_block(data, 0)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    numbers = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    file_version, product_version = numbers(file_ms, file_ls), numbers(product_ms, product_ls)
    strings = {}
    for child_key, _, tables, _ in children:
        if child_key == "StringFileInfo":
            for _, _, entries, _ in tables:
                strings.update({name: value for name, value, _, _ in entries})
    dotted = lambda version: ".".join(map(str, version))
    print(f"Version: file {dotted(file_version)}, product {dotted(product_version)}, " +
          ", ".join(f'{name} "{value}"' for name, value in strings.items()))
    if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD:
        fail("has a version resource without its fixed part")
    wanted_numbers = {"file version": file_version, "product version": product_version}
    for what, version in wanted_numbers.items():
        if version != VERSION:
            fail(f"has {what} {dotted(version)}, not {dotted(VERSION)}")
    wanted_strings = {"FileVersion": dotted(VERSION), "ProductVersion": dotted(VERSION),
                      "ProductName": "Corvane", "OriginalFilename": "corvane.exe"}
    for name, value in wanted_strings.items():
        if strings.get(name) != value:
            fail(f"has {name} '{strings.get(name, '')}' in its version, not '{value}'")
    if not strings.get("FileDescription", "").strip():
        fail("has no FileDescription in its version, which Explorer shows as its name")


resources = read_resources(open(sys.argv[1], "rb").read())
manifest = resources.get((RT_MANIFEST, 1))
if manifest is not None:
    check_manifest(manifest)
check_icon(resources)
check_version(resources)
PYTHON
)" || fail "has resources that the check cannot take apart"
while IFS= read -r finding; do
  if [[ "$finding" == fail$'\t'* ]]; then
    fail "${finding#fail$'\t'}"
  elif [[ -n "$finding" ]]; then
    echo "$finding"
  fi
done <<<"$findings"

bytes="$(wc -c <"$exe")"
echo "Size: $bytes bytes (at most $max_bytes)"
if ((bytes > max_bytes)); then
  fail "is $bytes bytes, more than $max_bytes"
fi

if ((${#failures[@]} > 0)); then
  for failure in "${failures[@]}"; do
    echo "FAIL: $(basename "$exe") $failure"
  done
  exit 1
fi
echo "OK: $(basename "$exe") loads on Windows XP SP3 and later on its own, with its manifest, icon and version"

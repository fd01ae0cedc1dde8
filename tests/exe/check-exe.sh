#!/usr/bin/env bash
# Checks the exe as it ships: one file that loads on every Windows from XP SP3 to 11 with
# nothing beside it, asks to run as administrator, and stays small.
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

max_bytes=300000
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
echo "OK: $(basename "$exe") loads on Windows XP SP3 and later on its own"

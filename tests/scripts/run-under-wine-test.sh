#!/usr/bin/env bash
# Checks when scripts/run-under-wine.sh runs a test program a second time: only when Wine
# died of a segmentation fault after GoogleTest reported every test passed, or when it could
# not start its desktop for the program's window. A stand-in for wine on PATH plays each
# outcome.
#
#   run-under-wine-test.sh RUN_UNDER_WINE_SH
set -uo pipefail

runner="$1"
fake="$(mktemp -d "${TMPDIR:-/tmp}/run-under-wine-test.XXXXXX")"
trap 'rm -rf -- "$fake"' EXIT

# The stand-in counts its calls and behaves as FAKE_OUTCOME says on the first one; a second
# call passes.
cat >"$fake/wine" <<'FAKE'
#!/usr/bin/env bash
calls=$(($(cat "$FAKE_DIR/calls" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$FAKE_DIR/calls"
echo "[==========] 1 test from 1 test suite ran."
if ((calls > 1)); then
  echo "[  PASSED  ] 1 test."
  exit 0
fi
case "$FAKE_OUTCOME" in
  passed-then-crash) echo "[  PASSED  ] 1 test."; kill -SEGV $$ ;;
  failed-then-crash) echo "[  PASSED  ] 0 tests."; echo "[  FAILED  ] 1 test, listed below:"; kill -SEGV $$ ;;
  crash-before-result) kill -SEGV $$ ;;
  failed) echo "[  FAILED  ] 1 test, listed below:"; exit 1 ;;
  crash-inside-program) echo "[  PASSED  ] 1 test."; exit 5 ;;
  passed) echo "[  PASSED  ] 1 test."; exit 0 ;;
  no-desktop)
    echo "0594:err:win:get_desktop_window failed to start explorer c00000e5"
    echo "[  FAILED  ] 1 test, listed below:"; exit 1 ;;
esac
FAKE
chmod +x "$fake/wine"

failures=0
# outcome, exit status the runner must give, calls of wine it must make
while read -r outcome status calls; do
  rm -f -- "$fake/calls"
  PATH="$fake:$PATH" FAKE_DIR="$fake" FAKE_OUTCOME="$outcome" \
    bash "$runner" program.exe --gtest_filter=Any >/dev/null 2>&1
  got_status=$?
  got_calls="$(cat "$fake/calls")"
  if [[ "$got_status" != "$status" || "$got_calls" != "$calls" ]]; then
    echo "$outcome: exit status $got_status after $got_calls calls," \
      "expected $status after $calls" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
passed 0 1
passed-then-crash 0 2
failed-then-crash 139 1
crash-before-result 139 1
failed 1 1
crash-inside-program 5 1
no-desktop 0 2
CASES

exit $((failures > 0))

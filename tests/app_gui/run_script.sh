#!/usr/bin/env bash
# scripts/run.sh as a user starts it, in the harness's home, Wine prefix and sound server:
# - on the harness's display, ended through its window, it ends with 0 and says nothing (the
#   program's own code at Exit is 1);
# - with DISPLAY naming a display that no X server serves (a variable left from a closed
#   session) it says so and fails, not ending in silence with success;
# and the program itself there, whose window cannot be made, ends with a code that no
# normal end gives.
#   run_script.sh BUILD_DIR
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
# run.sh builds and starts the tree scripts/test-arch.sh picks: only that tree's tests run it.
if [ "$build" != "$root/build/$(bash "$root/scripts/test-arch.sh")" ]; then
    echo "run.sh starts another build than $build: skipped"
    exit 77
fi
. "$root/scripts/wine-env.sh"
qm_wine_env "$build"
qm_wine_prefix
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The normal road. taskkill asks each of the program's top-level windows to close, as a user
# closing the window does; the program then ends as at Exit.
out=$build/harness/run-script.out
timeout 300 bash "$root/scripts/run.sh" >"$out" 2>&1 </dev/null &
run=$!
until xwininfo -name Quillmoth 2>/dev/null | grep -q IsViewable; do
    kill -0 "$run" 2>/dev/null || break
    sleep 0.2
done
"$WINE" taskkill /im Quillmoth.exe >/dev/null
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "run.sh ended with $status after the window was closed"
if grep -q '^run\.sh:' "$out"; then
    fail "run.sh spoke after the window was closed"
fi
cat "$out"

n=400
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
status=0
out=$(DISPLAY=":$n" timeout 300 bash "$root/scripts/run.sh" 2>&1 </dev/null) || status=$?
[ "$status" -ne 0 ] || fail "run.sh ended with 0 on the dead display :$n"
grep -q "display :$n cannot be reached" <<<"$out" || fail "run.sh did not say that the display cannot be reached"
printf '%s\n' "$out"

status=0
DISPLAY=":$n" timeout 60 "$WINE" "$build/bin/Quillmoth.exe" || status=$?
case $status in
0 | 1) fail "the program ended with $status when its window could not be made" ;;
esac
exit "$failed"

#!/usr/bin/env bash
# What the capture path under Wine loses, by the stream parameters the program could ask
# for, side by side in one run, next to PulseAudio's own recorder reading the same source.
# Every capture reads the harness's time code ("Monitor of Clock Output"), whose every
# frame tells its own position, so each break and what it lost is seen. Run by hand (not a
# test), with the harness started:
#   scripts/harness.sh start build/i686
#   bench/capture_bench.sh build/i686 [seconds [--load]]    (default 600 s)
#   scripts/harness.sh stop build/i686
# --load keeps as many busy loops as there are cores running meanwhile.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [seconds [--load]]" >&2; exit 2; }
build=$(cd "$1" && pwd)
seconds=${2:-600}
load=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/wine-env.sh"
qm_wine_env "$build"
[ -f "$QM_HARNESS/display" ] || { echo "$0: start the harness first: scripts/harness.sh start $1" >&2; exit 1; }
bin=$build/bin
for exe in qmrec capture_bench; do
    [ -f "$bin/$exe.exe" ] || { echo "$0: $bin/$exe.exe is not built" >&2; exit 1; }
done
work=$build/capture-bench
rm -rf "$work"
mkdir -p "$work"
win() { printf 'Z:%s' "${1//\//\\}"; }
source_name="Monitor of Clock Output"
device=$("$WINE" "$bin/qmrec.exe" --list 2>/dev/null | tr -d '\r' | sed -n "s/^\([0-9]*\): $source_name (.*/\1/p")
[ -n "$device" ] || { echo "$0: no input \"$source_name\" (is the harness's clock sink there?)" >&2; exit 1; }

busy=()
if [ "$load" = --load ]; then
    for _ in $(seq "$(nproc)"); do
        (exec timeout $((seconds + 30)) sh -c 'while :; do :; done') &
        busy+=($!)
    done
fi
cleanup() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap cleanup EXIT

echo "== $seconds s of the time code, $( [ -n "$load" ] && echo "with $(nproc) busy loops" || echo "machine otherwise quiet"), load average $(cut -d' ' -f1 /proc/loadavg)"
# The reference: PulseAudio's recorder with its own (large) buffers.
timeout $((seconds + 5)) parec -d qmclock.monitor --format=s16le --rate=44100 --channels=2 \
    "$work/parec.raw" 2>/dev/null &
ref=$!
jobs=()
# The program's engine as shipped (the device's low default latency, the library's buffers).
"$WINE" "$bin/qmrec.exe" --device "$device" --seconds "$seconds" --dir "$(win "$work")" --name qmrec \
    >"$work/qmrec.log" 2>&1 &
jobs+=($!)
# Bare read loops, each asking for other parameters.
while read -r name latency buffers reads; do
    "$WINE" "$bin/capture_bench.exe" "$source_name" "$seconds" "$latency" "$buffers" "$reads" "$(win "$work/$name.raw")" \
        >"$work/$name.log" 2>&1 &
    jobs+=($!)
done <<'VARIANTS'
low-auto low auto block
low-auto-poll low auto poll
0.5s-auto 0.5 auto block
2s-auto 2 auto block
low-8x100ms low 8x4410 block
low-32x10ms low 32x441 block
VARIANTS
wait "${jobs[@]}" || true
kill "$ref" 2>/dev/null || true
wait "$ref" 2>/dev/null || true
cleanup
busy=()

python3 - "$work" <<'PY'
import array, glob, os, struct, sys

LOOP = 60 * 44100

def frames(path):
    data = open(path, "rb").read()
    if data[:4] == b"RIFF":
        at = 12
        while at + 8 <= len(data):
            cid, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
            if cid == b"data":
                data = data[at + 8:at + 8 + size]
                break
            at += 8 + size
    a = array.array("h")
    a.frombytes(data[:len(data) // 4 * 4])
    return a

def count(path):
    a = frames(path)
    n = len(a) // 2
    prev = None
    breaks = recorded = span = 0
    for f in range(n):
        left, right = a[2 * f], a[2 * f + 1]
        if prev is None and left == 0 and right == 0:
            continue  # silence before the stream delivers
        pos = ((right + 16000) // 1000) * 65536 + left + 32768
        if prev is not None:
            step = (pos - prev) % LOOP
            if step != 1:
                breaks += 1
            span += step
        prev = pos
        recorded += 1
    lost = max(0, span + 1 - recorded) if recorded else 0
    return recorded / 44100, breaks, lost / 44.1

rows = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.raw")) + glob.glob(os.path.join(sys.argv[1], "*.wav"))):
    name = os.path.splitext(os.path.basename(path))[0]
    rows.append((name,) + count(path))
print("| capture | seconds | breaks | lost ms |")
print("|---|---|---|---|")
for name, secs, breaks, lost in rows:
    print("| %s | %.1f | %d | %.0f |" % (name, secs, breaks, lost))
PY
echo "load average at the end $(cut -d' ' -f1 /proc/loadavg)"

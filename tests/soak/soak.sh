#!/usr/bin/env bash
# Crash-safety soak: kill -9 the save path at random moments, then check that no saved work is lost
# or corrupted and that the store, the works list and the counters agree with the files.
#
#   tests/soak/soak.sh [ITERATIONS] [BUILD_DIR]     (defaults: 500, build/dev)
#
# Needs the soak_driver target built (cmake --build --preset dev --target soak_driver). Not run by
# CI: it takes minutes. Exits non-zero when any check failed.
set -u
iterations=${1:-500}
build=${2:-build/dev}
driver="$build/tests/soak/soak_driver"
[ -x "$driver" ] || { echo "no $driver: build the soak_driver target first" >&2; exit 2; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/glimmerby-soak.XXXXXX")
kills=0
failed=0
temps=0
asides=0
for ((i = 1; i <= iterations; i++)); do
  "$driver" save "$dir" "$i" 2>>"$dir/driver.err" &
  pid=$!
  # Somewhere between 5 and 250 ms into the run: inside a file write, a rename, a transaction.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.005 + (r % 246) / 1000 }')"
  if kill -9 "$pid" 2>/dev/null; then kills=$((kills + 1)); fi
  wait "$pid" 2>/dev/null
  if ! out=$("$driver" check "$dir"); then
    failed=$((failed + 1))
    echo "iteration $i:"
    echo "$out"
  fi
  # Kills inside a write leave a temporary file for the next start to clear.
  t=$(sed -n 's/.* \([0-9][0-9]*\) stale temporaries.*/\1/p' <<<"$out")
  temps=$((temps + ${t:-0}))
  if grep -q "empty store" <<<"$out"; then asides=$((asides + 1)); fi
done
last=$("$driver" check "$dir" | tail -1)
echo "soak: $iterations iterations, $kills kills, $failed failed checks, $temps half-written temporaries cleared, $asides empty stores moved aside"
echo "last $last"
echo "data folder kept at $dir"
[ "$failed" -eq 0 ]

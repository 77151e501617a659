#!/usr/bin/env bash
# Fuzzes every image reader for MINUTES minutes (default 10) on FUZZ_JOBS cores
# (default all): builds the libFuzzer targets with clang in build/fuzz/, seeds
# them from tests/fixtures/ and keeps what they find in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes="${1:-10}"
jobs="${FUZZ_JOBS:-$(nproc)}"

scripts/install-deps.sh
if ! command -v clang++ >/dev/null; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends clang
fi

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIV_FUZZ=ON -DQUIV_BUILD_TESTS=OFF -DQUIV_BUILD_BENCH=OFF
cmake --build build/fuzz --target fuzz_readers fuzz_seeds --parallel "$jobs"

rm -rf build/fuzz/seeds
mkdir -p build/fuzz/seeds build/fuzz/corpus build/fuzz/findings
build/fuzz/bin/fuzz_seeds build/fuzz/seeds tests/fixtures

# Every input gets 10 seconds and 512 MB at most; a crash, a sanitizer report,
# a leak, a timeout or an allocation over the limit is kept and the run goes on.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
build/fuzz/bin/fuzz_readers -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$((minutes * 60))" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -artifact_prefix="$PWD/build/fuzz/findings/" build/fuzz/corpus build/fuzz/seeds 2>&1 \
  | tee build/fuzz/fuzz.log

found=$(find build/fuzz/findings -type f | wc -l)
echo "Inputs kept in build/fuzz/findings/: $found"

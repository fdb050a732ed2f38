# Sourced by the .ci/fuzz-* scripts: makes sure clang with libFuzzer works,
# configures the fuzz build (everything instrumented) and builds the targets
# named. Then `fuzz_run <target path> <corpus dir> [libFuzzer options...]`
# runs one target for VZ_FUZZ_SECONDS (the script's default otherwise) from a
# copy of its corpus kept in the repository.
BUILD="${VZ_FUZZ_BUILD:-build-fuzz}"

fuzz_probe() {
  printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
    > /tmp/vz-fuzz-probe.cpp
  clang++ -fsanitize=fuzzer,address /tmp/vz-fuzz-probe.cpp -o /tmp/vz-fuzz-probe >/dev/null 2>&1
}

fuzz_build() {
  if ! command -v clang++ >/dev/null 2>&1 || ! fuzz_probe; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-14-dev
    fuzz_probe || { echo "clang++ -fsanitize=fuzzer does not work" >&2; exit 1; }
  fi
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVZ_BUILD_FUZZ=ON -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCH=OFF >/dev/null
  cmake --build "$BUILD" --target "$@"
}

# Fails on any crash, overrun, leak, undefined behaviour, a hang of more than
# 10 s on one input or more than 2 GB of memory.
fuzz_run() {
  target="$1"
  corpus="$2"
  shift 2
  name="$(basename "$target")"
  work="$BUILD/$name-corpus"
  mkdir -p "$work" "$BUILD/$name-artifacts"
  "$BUILD/$target" -max_total_time="$SECONDS_MAX" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD/$name-artifacts/" "$@" "$work" "$corpus"
}

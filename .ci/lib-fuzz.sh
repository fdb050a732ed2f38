# Sourced by the .ci/fuzz-* scripts: makes sure clang with libFuzzer works,
# configures the fuzz build (everything instrumented) and builds the targets
# named. Then `fuzz_run <target path> <corpus dir>... [libFuzzer options...]`
# runs one target for VZ_FUZZ_SECONDS (the script's default otherwise) from
# its corpora kept in the repository. Every script uses the one build folder
# with the same configuration, so the code the targets share is compiled once
# and each script builds only what its own target adds.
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
# 10 s on one input or more than 2 GB of memory. Arguments after the target
# that start with "-" are libFuzzer options, the others corpus folders of the
# repository (only read: new inputs go to the build folder's own corpus).
# Targets whose seeds hold whole binary records give -len_control=0: with
# libFuzzer's slowly growing length limit, an input larger than the limit is
# only ever cut short, never changed inside its records.
fuzz_run() {
  target="$1"
  shift
  name="$(basename "$target")"
  work="$BUILD/$name-corpus"
  mkdir -p "$work" "$BUILD/$name-artifacts"
  opcoes=""
  pastas=""
  for a in "$@"; do
    case "$a" in
      -*) opcoes="$opcoes $a" ;;
      *) pastas="$pastas $a" ;;
    esac
  done
  # shellcheck disable=SC2086 # options and folders hold no spaces
  "$BUILD/$target" -max_total_time="$SECONDS_MAX" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD/$name-artifacts/" $opcoes "$work" $pastas
}

#!/usr/bin/env bash
# Builds the suite, installs its programs into the base directory
# ($VODOZERO_DIR, default $HOME/vodozero.v10), puts the sample project there
# when the base directory has none (never overwriting a user's files) and
# starts the start menu.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
base="${VODOZERO_DIR:-$HOME/vodozero.v10}"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-release"
mkdir -p "$base"
cmake --install "$root/build-release" --prefix "$base" >/dev/null
if [ ! -d "$base/obras" ] && [ ! -d "$base/tabelas" ]; then
  cp -R -n "$root/sample/." "$base/"
  find "$base/obras" -name .keep -delete
  echo "Projeto de exemplo CUR01 copiado para $base"
fi
export VODOZERO_DIR="$base"
exec "$base/Portalis"

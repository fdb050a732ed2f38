#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build and test, only those
# that are missing. Used by both README commands and by CI.
set -euo pipefail
# qt6-translations-l10n: Qt's own texts (file dialog, standard buttons) in
# Brazilian Portuguese, which every program loads at start. python3-ezdxf: the
# independent DXF reader the tests check every exported DXF file with.
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core python3-ezdxf)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Another package manager may hold apt's lock (an unattended upgrade, a
  # software centre): wait for it up to ten minutes instead of failing.
  lock=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${lock[@]}" update -qq
  $SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

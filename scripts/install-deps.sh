#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing; `install-deps.sh bench` adds the
# peers that only the benchmarks use.
set -euo pipefail
packages=(
  g++ cmake ninja-build ccache pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libboost-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core poppler-utils
  # Chinese, Japanese and Korean letters, which DejaVu lacks: the smallest of the distribution's fonts that has
  # all three, found by fontconfig's fallback.
  fonts-wqy-microhei
)
[ "${1:-}" = bench ] && packages+=(libcgal-dev)
# OpenCASCADE, with the TBB its CMake targets link, for the meshers' benchmarks.
[ "${1:-}" = bench ] && packages+=(libocct-foundation-dev libocct-modeling-data-dev
  libocct-modeling-algorithms-dev libtbb-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

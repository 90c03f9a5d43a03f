#!/usr/bin/env bash
# Installs a built tree into a temporary folder and builds and runs tests/install/consumer.cpp against it, as a
# program of another project would: once through the CMake package (find_package(ZqSuite)) and once through the
# pkg-config files; the installed libraries' search paths name only folders beside them. The build folder must be a
# build without the sanitizer (the consumer links no sanitizer).
#
#   scripts/check-install.sh build/dev
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
build=$(cd "${1:?build folder}" && pwd)
work="$(mktemp -d "${TMPDIR:-/tmp}/zq-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
libdir="$(dirname "$(find "$prefix" -name libwqflat32.so -print -quit)")"

echo "== the installed libraries look for their peers beside themselves only"
"$ROOT/scripts/check-runpaths.py" "$prefix"

echo "== the consumer through find_package(ZqSuite)"
cmake -S "$ROOT/tests/install" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Debug \
  >"$work/configure.log"
cmake --build "$work/cmake" >"$work/build.log"
"$work/cmake/zq_consumer"

echo "== the consumer through pkg-config"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++20 -o "$work/zq_consumer_pc" "$ROOT/tests/install/consumer.cpp" \
  $(pkg-config --cflags --libs wqflat32 wqmesher32) -Wl,-rpath,"$libdir"
"$work/zq_consumer_pc"

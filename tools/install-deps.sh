#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing. With "fuzz",
# also clang, its fuzzer and sanitizer runtime and the symbolizer for its reports. With "web",
# emscripten and what the web build and its browser test need (tools/web/build-deps.sh).
set -euo pipefail
packages=(g++ cmake make pkg-config ninja-build
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev fonts-dejavu-core
  libbullet-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb xauth
  libgl1-mesa-dri libglx-mesa0 clang-format python3
  libavformat-dev libavcodec-dev libswscale-dev)
[ "${1:-}" = fuzz ] && packages+=(clang libclang-rt-14-dev llvm)
# emscripten's optimizer runs under node with Debian's acorn; SQLite's amalgamation is generated
# with tclsh; apt-get source unpacks with dpkg-source; the browser test drives Debian's chromium.
# A node already on the machine (whoever packaged it) is kept; npm comes with it or from Debian.
if [ "${1:-}" = web ]; then
  packages+=(emscripten node-acorn tcl dpkg-dev chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

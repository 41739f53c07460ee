#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(g++ cmake ninja-build ccache lld libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
          libsqlite3-dev zlib1g-dev libssl-dev libcurl4-openssl-dev libstb-dev fonts-dejavu-core libcpp-httplib-dev
          clang-16 libclang-rt-16-dev  # the sanitizer builds
          rapidjson-dev libsimdjson-dev)  # the last two: JSON benchmark comparisons only
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

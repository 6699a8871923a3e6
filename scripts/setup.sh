#!/usr/bin/env bash
# Installs whatever Debian packages are missing and builds the game.
# Usage: scripts/setup.sh [release|debug|asan]   (default: release)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < deps/debian-packages.txt

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Installing needs root: run this as root or install sudo" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  # Through env, so the setting survives sudo's reset of the environment and apt never
  # stops to ask a question.
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

preset="${1:-release}"
# One compile job per core, but no more than free memory allows: a sanitizer build of
# a large file takes well over a gigabyte, and a killed compiler fails the whole build.
# The largest batch of the unity build peaks at about 1.2 GB (sanitizers on): 1.5 GB a job.
avail_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
jobs="$(nproc)"
by_memory=$((avail_kb * 2 / (3 * 1024 * 1024)))
((by_memory < 1)) && by_memory=1
((by_memory < jobs)) && jobs=$by_memory
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$jobs"

#!/usr/bin/env bash
# Formats every C++ file git knows of with the repo's .clang-format.
#   scripts/format.sh           rewrite the files in place
#   scripts/format.sh --check   change nothing; list the files that differ and exit 1 if any
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
fmt="$(command -v clang-format-14 || command -v clang-format || true)"
[[ -n "$fmt" ]] || { echo "format: clang-format is not installed" >&2; exit 2; }

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
  '*.cpp' '*.h' '*.hpp' '*.cc' | while read -r f; do [[ -f "$f" ]] && echo "$f"; done)

jobs="$(nproc)"
if [[ "${1:-}" == "--check" ]]; then
  # Batches of files on every core: one clang-format per file in series took over a minute.
  differing="$(printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 20 bash -c '
    fmt="$0"
    for f in "$@"; do
      "$fmt" --style=file "$f" | cmp -s - "$f" ||
        echo "format: $f differs from .clang-format (run scripts/format.sh)"
    done' "$fmt")"
  if [[ -n "$differing" ]]; then
    sort <<<"$differing"
    exit 1
  fi
  echo "format: ${#files[@]} files match .clang-format"
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 20 "$fmt" --style=file -i

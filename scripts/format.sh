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

if [[ "${1:-}" == "--check" ]]; then
  differ=0
  for f in "${files[@]}"; do
    if ! "$fmt" --style=file "$f" | cmp -s - "$f"; then
      echo "format: $f differs from .clang-format (run scripts/format.sh)"
      differ=1
    fi
  done
  ((differ == 0)) && echo "format: ${#files[@]} files match .clang-format"
  exit "$differ"
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$fmt" --style=file -i

#!/bin/sh
# Remakes every generated resource: pictures, sound effects and music, into resources/.
# Usage: tools/remake_resources.sh [build dir]   (default: build/content)
set -e
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=${1:-$repo/build/content}
res=$repo/resources
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target grusk_sfx grusk_music grusk_contact_sheet
python3 "$here/art/make_art.py" "$res"
for score in "$here"/audio/scores/*.txt; do
  name=$(basename "$score" .txt)
  mkdir -p "$res/Music/$name"
  "$build/tools/grusk_music" "$score" "$res/Music/$name/${name}_1.ogg"
done
"$build/tools/grusk_sfx" "$res"

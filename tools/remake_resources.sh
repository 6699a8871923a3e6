#!/bin/sh
# Remakes every generated resource: pictures, sound effects and music, into resources/.
# Usage: tools/remake_resources.sh [build dir]   (default: build/content)
set -e
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=${1:-$repo/build/content}
res=$repo/resources
# A build folder that already exists keeps its own settings.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target grusk_sfx grusk_music grusk_contact_sheet
python3 "$here/art/make_art.py" "$res"
# One folder of scores per music folder; each score becomes one track of that folder.
for dir in "$here"/audio/scores/*/; do
  folder=$(basename "$dir")
  rm -rf "$res/Music/$folder"
  mkdir -p "$res/Music/$folder"
  for score in "$dir"*.txt; do
    "$build/tools/grusk_music" "$score" "$res/Music/$folder/$(basename "$score" .txt).ogg"
  done
done
# Every clip is rewritten; clearing first drops clips the sound table no longer names.
rm -f "$res"/Sounds/*.ogg
"$build/tools/grusk_sfx" "$res"

#!/bin/sh
# A game whose resources hold no usable texts refuses to start: it names what is missing or
# damaged on standard error and exits 3, instead of showing an error text on every label.
# The program is linked into a scratch folder beside a resources folder of our making, which
# it takes before the source tree's.
set -u
game="$1"
scratch="$2"
fail=0
check() {  # name, expected text; the resources folder is set up by the caller
    out=$("$scratch/grusk" --headless --frames 5 --data-dir "$scratch/data" 2>&1 >/dev/null)
    code=$?
    if [ "$code" -ne 3 ]; then echo "$1: exit $code, wanted 3"; fail=1; fi
    case "$out" in
        *"$2"*) ;;
        *) echo "$1: standard error lacks '$2': $out"; fail=1 ;;
    esac
}
rm -rf "$scratch"
mkdir -p "$scratch/resources/Languages"
ln -f "$game" "$scratch/grusk" 2>/dev/null || cp "$game" "$scratch/grusk"
source_texts="$(dirname "$0")/../../resources/Languages"
check "no texts at all" "Languages/schema.json is missing"
cp "$source_texts/schema.json" "$scratch/resources/Languages/"
printf '{"main_menu_play": "Pla' > "$scratch/resources/Languages/lang_en.json"
check "damaged English" "Languages/lang_en.json are damaged"
rm -rf "$scratch"
exit $fail

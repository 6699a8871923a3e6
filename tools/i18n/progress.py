#!/usr/bin/env python3
"""Records how complete each shipped language file is, for the language screen.

Writes resources/Languages/progress.json: {"<file code>": percent of the schema's fields the
file gives, rounded down}. Run it after a language file changes; a test checks it is current.
"""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parents[2] / 'resources' / 'Languages'
schema = json.loads((root / 'schema.json').read_text(encoding='utf-8'))
progress = {}
for path in sorted(root.glob('lang_*.json')):
    code = path.stem[len('lang_'):]
    given = json.loads(path.read_text(encoding='utf-8'))
    progress[code] = sum(1 for key in given if key in schema) * 100 // len(schema)
(root / 'progress.json').write_text(json.dumps(progress, indent=4) + '\n', encoding='utf-8')
print(', '.join(f'{code} {p} %' for code, p in progress.items()))

#!/usr/bin/env python3
"""layers_planted.py -- layers.py catches an include that reaches up: on a
copy of src/ it passes untouched, and fails, naming the planted line and
nothing else, once a line that reaches up is planted. The random walk's
one allowed include grants nothing more, and a folder inside platform/
ranks as the platform.
    layers_planted.py LAYERS_PY SRC_DIR"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

# Each plant: the file (made when it is not there), the line put after its
# includes, and the layer layers.py must name, or None where the line is
# allowed.
PLANTS = [
    ('rules/moves.cpp', '#include "ui/ui.h"', 'rules'),
    ('rules/items.cpp', '#include "flow/flow.h"', 'rules'),
    ('scores/newentry.cpp', '#include "ui/ui.h"', 'scores'),
    ('ui/pause.cpp', '#include "flow/flow.h"', 'ui'),
    ('platform/console/console.cpp', '#include "rules/rules.h"', 'platform'),
    ('platform/console/console.cpp', '#include "platform/platform.h"', None),
    ('scores/newentry.cpp', '#include "rules/rules.h"', None),
]


def run_layers(layers, src):
    done = subprocess.run([sys.executable, layers, str(src)], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


def plant(path, line):
    """Puts line after the file's last include; the line's number."""
    lines = path.read_text().splitlines() if path.exists() else []
    includes = [n for n, text in enumerate(lines) if text.startswith('#include')]
    at = includes[-1] + 1 if includes else 0
    lines.insert(at, line)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text('\n'.join(lines) + '\n')
    return at + 1


def main():
    layers, src = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory() as temp:
        untouched = pathlib.Path(temp) / 'untouched'
        shutil.copytree(src, untouched)
        code, out = run_layers(layers, untouched)
        print(f'untouched copy: exit {code}')
        for text in out:
            print(f'  {text}')
        if code != 0 or out:
            failures.append('the untouched copy does not pass')
        for number, (name, line, layer) in enumerate(PLANTS):
            copy = pathlib.Path(temp) / f'plant{number}'
            shutil.copytree(src, copy)
            at = plant(copy / name, line)
            code, out = run_layers(layers, copy)
            print(f'{name}:{at}: {line} planted: exit {code}')
            for text in out:
                print(f'  {text}')
            expected = [] if layer is None else [f'{copy / name}:{at}: {line} (reaches up from {layer})']
            if code != (0 if layer is None else 1) or out != expected:
                failures.append(f'{name}: {line}: expected exit {0 if layer is None else 1} and {expected}')
    for failure in failures:
        print(f'FAIL {failure}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())

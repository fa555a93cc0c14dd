#!/usr/bin/env python3
"""layers.py -- the folders of src/ are layers, and a file may include only
its own layer's headers and those of the layers beneath it: the program's
flow on top; the screens under it; the rules of play and the scores side by
side under the screens; the platform under them; the game's state at the
bottom. A file's layer is its first folder under src/, so that
platform/web/ and any other folder inside platform/ rank as the platform.
Prints every include that reaches up and exits 1 if there is one."""
import pathlib
import re
import sys

RANK = {'flow': 4, 'ui': 3, 'rules': 2, 'scores': 2, 'platform': 1, 'state': 0}

# The one include that may reach up: the random walk carries the player
# square by square, and each step is shown as a frame of play while it goes
# (the play screen's showWalkStep), so this rule of play draws by design.
ALLOWED = {('rules/items.cpp', 'ui/ui.h')}

def main():
    src = pathlib.Path(sys.argv[1])
    faults = []
    for path in sorted(src.rglob('*')):
        if path.suffix not in ('.cpp', '.h'):
            continue
        relative = path.relative_to(src)
        layer = relative.parts[0]
        for number, line in enumerate(path.read_text().splitlines(), 1):
            found = re.match(r'\s*#include\s+"(([^/"]+)/[^"]*)"', line)
            if not found:
                continue
            header, included = found.group(1), found.group(2)
            if layer not in RANK or included not in RANK:
                faults.append(f'{path}:{number}: {line.strip()} (a folder no layer names)')
            elif RANK[included] > RANK[layer] and (relative.as_posix(), header) not in ALLOWED:
                faults.append(f'{path}:{number}: {line.strip()} (reaches up from {layer})')
    for fault in faults:
        print(fault)
    return 1 if faults else 0

if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""layers.py -- the folders of src/ are layers, and a file may include only
its own layer's headers and those of the layers beneath it: the program's
flow on top; rules, screens and scores in the middle; the platform under
them; the game's state at the bottom. Prints every include that reaches up
and exits 1 if there is one."""
import pathlib
import re
import sys

RANK = {'flow': 3, 'rules': 2, 'ui': 2, 'scores': 2, 'platform': 1, 'state': 0}

def main():
    src = pathlib.Path(sys.argv[1])
    faults = []
    for path in sorted(src.rglob('*')):
        if path.suffix not in ('.cpp', '.h'):
            continue
        layer = path.relative_to(src).parts[0]
        for number, line in enumerate(path.read_text().splitlines(), 1):
            found = re.match(r'\s*#include\s+"([^/"]+)/', line)
            if not found:
                continue
            included = found.group(1)
            if layer not in RANK or included not in RANK:
                faults.append(f'{path}:{number}: {line.strip()} (a folder no layer names)')
            elif RANK[included] > RANK[layer]:
                faults.append(f'{path}:{number}: {line.strip()} (reaches up from {layer})')
    for fault in faults:
        print(fault)
    return 1 if faults else 0

if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""soundcheck_self.py -- soundcheck passes clean music and fails music with
a silence in it, music in chunks, and music at another tempo.

From a clean render of the module (musicrender, libmikmod's wav driver, as
the game starts the music), builds recordings as a sink's monitor would
hold them and asks soundcheck about each:

  - the clean music passes;
  - the clean music judged as the last seconds' fast music fails;
  - one 11.6 ms silence put in (a server missing a cycle of its graph, the
    music going on where it stopped) fails, and so does one of 5.8 ms;
  - music in chunks (230 ms played, 270 ms silent) fails;
  - 11.6 ms silences every 200 ms fail.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import wave

RATE = 44100
FRAME = 4                   # bytes: two channels of 16 bits
LEAD = RATE                 # a second of the sink's silence before the music
JUDGED = ('2.000', '10.000')  # seconds into the recording


def silence(frames):
    return b'\0' * (frames * FRAME)


def put_in(music, every, length, first=RATE // 2, count=None):
    """The music with `length` frames of silence put in every `every` frames."""
    out, at, made = bytearray(), 0, 0
    step = first
    while at < len(music) // FRAME and (count is None or made < count):
        end = min(at + step, len(music) // FRAME)
        out += music[at * FRAME:end * FRAME]
        at = end
        if at < len(music) // FRAME:
            out += silence(length)
            made += 1
        step = every
    out += music[at * FRAME:]
    return bytes(out)


def chunks(music, played, silent):
    out = bytearray()
    for at in range(0, len(music) // FRAME, played):
        out += music[at * FRAME:(at + played) * FRAME] + silence(silent)
    return bytes(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ('soundcheck', 'musicrender', 'module'):
        parser.add_argument('--' + name, required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix='soundcheck-self-')
    render = os.path.join(work, 'render.wav')
    subprocess.run([args.musicrender, args.module, render, '12'], check=True,
                   capture_output=True, timeout=120)
    with wave.open(render) as w:
        if (w.getframerate(), w.getnchannels(), w.getsampwidth()) != (RATE, 2, 2):
            print('FAIL: the render is not 44.1 kHz, stereo, 16 bits')
            return 1
        music = w.readframes(w.getnframes())

    drop = 512     # a PipeWire cycle of 11.6 ms
    cases = [
        ('the clean music', music, 'normal', True),
        ('the clean music as the fast', music, 'fast', False),
        ('one 11.6 ms silence', put_in(music, RATE, drop, RATE * 5, 1), 'normal', False),
        ('one 5.8 ms silence', put_in(music, RATE, drop // 2, RATE * 5, 1), 'normal', False),
        ('music in chunks', chunks(music, RATE * 230 // 1000, RATE * 270 // 1000), 'normal',
         False),
        ('a cycle dropped every 200 ms', put_in(music, RATE // 5, drop), 'normal', False),
    ]
    failures = 0
    for what, recording, tempo, passes in cases:
        path = os.path.join(work, 'recording.raw')
        with open(path, 'wb') as f:
            f.write(silence(LEAD) + recording)
        run = subprocess.run([args.soundcheck, '--module', args.module, '--recording', path,
                              '--judge', 'music', tempo, *JUDGED],
                             capture_output=True, timeout=300)
        if run.returncode not in (0, 1):
            print('FAIL: %s: soundcheck status %d: %s' % (what, run.returncode,
                                                         run.stderr.decode().strip()))
            return 1
        ok = (run.returncode == 0) == passes
        failures += not ok
        print('%s: %s, %s' % ('ok' if ok else 'FAIL', what,
                               'passed' if run.returncode == 0 else 'failed'))
        if not ok:
            print(run.stdout.decode(), end='')
    os.remove(os.path.join(work, 'recording.raw'))
    os.remove(render)
    os.rmdir(work)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""soundcheck_self.py -- soundcheck tells music a server dropped a few
quanta of from music a game failed to feed.

From a clean render of the module (musicrender, libmikmod's wav driver, as
the game starts the music), builds recordings as a sink's monitor would
hold them and asks soundcheck about each:

  - the clean music passes, with no silence let pass;
  - twelve 11.6 ms silences put in (a server missing a cycle, the music
    going on where it stopped) fail at no tolerance and pass at 23.3 ms,
    the tempo taken without them;
  - one 46 ms silence fails at 23.3 ms;
  - music in chunks (230 ms played, 270 ms silent) fails at 23.3 ms;
  - 11.6 ms silences every 200 ms fail at 23.3 ms: that is starved music,
    not a server's now and then.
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
JUDGED = ('music', 'normal', '2.000', '10.000')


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

    drop = 512     # a PipeWire quantum of 11.6 ms
    # Every half second from the second second on: 1.7 % of the judged
    # time, enough to put the tempo out by more than 1 % unless the
    # silences are taken out of it.
    dropped = put_in(music, RATE // 2, drop, RATE * 2, 12)
    cases = [
        ('the clean music', music, 0, True),
        ('twelve dropped quanta, no tolerance', dropped, 0, False),
        ('twelve dropped quanta', dropped, 23.3, True),
        ('one 46 ms silence', put_in(music, RATE, 4 * drop, RATE * 5, 1), 23.3, False),
        ('music in chunks', chunks(music, RATE * 230 // 1000, RATE * 270 // 1000), 23.3, False),
        ('a quantum dropped every 200 ms', put_in(music, RATE // 5, drop), 23.3, False),
    ]
    failures = 0
    for what, recording, tolerance, passes in cases:
        path = os.path.join(work, 'recording.raw')
        with open(path, 'wb') as f:
            f.write(silence(LEAD) + recording)
        run = subprocess.run([args.soundcheck, '--module', args.module, '--recording', path,
                              '--tolerate-gap-ms', str(tolerance), '--judge', *JUDGED],
                             capture_output=True, timeout=300)
        if run.returncode not in (0, 1):
            print('FAIL: %s: soundcheck status %d: %s' % (what, run.returncode,
                                                         run.stderr.decode().strip()))
            return 1
        ok = (run.returncode == 0) == passes
        failures += not ok
        print('%s: %s at %g ms, %s' % ('ok' if ok else 'FAIL', what, tolerance,
                                       'passed' if run.returncode == 0 else 'failed'))
        if not ok:
            print(run.stdout.decode(), end='')
    os.remove(os.path.join(work, 'recording.raw'))
    os.remove(render)
    os.rmdir(work)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""volume_keys.py -- the desktop's volume keys as a player hears them.

The real game plays in a real window under Xvfb on a PulseAudio server of
this test's own with a null sink, whose monitor parec records (the
machinery of sound_server.py). On the title menu the music starts at 20;
ten presses of = take it to the top (120), six of - down to 60, m mutes it
and m again brings it back. The loudness (root mean square) of each
stretch of the recording must rise, fall, go silent and come back as loud
as before the mute.
"""
import array
import math
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'kit'))
import gamewindow  # noqa: E402
import sound_server as ss  # noqa: E402

STRETCH = 2.0   # seconds of music measured at each level
SETTLE = 0.6    # seconds left for a change to reach the recording


def loudness(recording, start, end):
    """The root mean square of the samples between start and end s."""
    with open(recording, 'rb') as f:
        f.seek(int(start * ss.RATE) * 4)
        samples = array.array('h', f.read(int((end - start) * ss.RATE) * 4))
    if not samples:
        raise ss.Failure('the recording ends before %.1f s' % end)
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def course(screens):
    def run(game, clock):
        game.wait_for('the title menu', screens.is_title(0, False))
        marks = []

        def measure(what, *keys):
            for key in keys:
                game.key(key)
            time.sleep(SETTLE)
            began = clock()
            time.sleep(STRETCH)
            marks.append((what, began, clock()))
        measure('at the start (20)')
        measure('after ten = (120)', *['equal'] * 10)
        measure('after six - (60)', *['minus'] * 6)
        measure('muted', 'm')
        measure('unmuted (60)', 'm')
        return marks
    return run


def main():
    args = gamewindow.script_args(__doc__, ('pulseaudio', 'pactl', 'parec', 'Xvfb', 'xdotool'))
    if args is None:
        return 1
    screens = gamewindow.Screens(os.path.join(args.data, 'graphics'))
    work = tempfile.mkdtemp(prefix='colourtilt-volume-')
    server, xvfb, run_dir = None, None, None
    try:
        server = ss.SoundServer('pulseaudio', work)
        server.set_default_sink()
        xvfb = gamewindow.Xvfb('640x480')
        run_dir = gamewindow.make_run_dir(args.data, args.scores)
        recording = os.path.join(work, 'volume.raw')
        marks = ss.record_game(args.game, 'classic', run_dir, xvfb.display, args.shots, server,
                               recording, course(screens))
        level = {}
        for what, began, ended in marks:
            level[what] = loudness(recording, began, ended)
            print('  %-20s rms %7.1f' % (what, level[what]))
        start, top, middle, muted, back = (level[w] for w, _, _ in marks)
        checks = [
            ('= raises the music', top > 2.5 * start),
            ('- lowers it', middle < 0.8 * top and middle > 1.5 * start),
            ('m silences it', muted < 0.01 * middle),
            ('m again brings it back as it was', abs(back - middle) < 0.25 * middle),
        ]
        failed = [what for what, ok in checks if not ok]
        if failed:
            raise ss.Failure('; '.join(failed))
    except (ss.Failure, gamewindow.Failure) as failure:
        print('FAIL: %s' % failure)
        return 1
    finally:
        if xvfb is not None:
            xvfb.stop()
        if server is not None:
            server.stop()
        if run_dir is not None:
            shutil.rmtree(run_dir, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)
    print('passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())

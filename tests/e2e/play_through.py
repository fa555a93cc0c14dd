#!/usr/bin/env python3
"""play_through.py -- the real game in a real window, played with real keys.

Starts its own Xvfb (16-bit screen), runs the game binary in a copy of data/
with a score.dat fixture, finds its window and presses keys into it with
xdotool, and reads what a player sees off screenshots taken with
ImageMagick's import: the test kit's window machinery (tests/kit/
gamewindow.py), with the walk of tests/kit/walk.py. The expected pictures
are made from the game's own pictures in the copy, so the checks follow
the artwork wherever it changes; texts are looked for by where they must
(or must not) leave ink.

The walk: splash, title, the selector and its wrap, the difficulty marker,
the three help pages, the high scores from the fixture, a game on Normal
(turn, move, pause and resume, pause and abandon with [ and ] held), name
entry, the high scores with the new entry in its place, back to the title,
SELECT, exit status 0; then score.dat and the music's start-up lines.

Twice, by --sdl: "classic" plays through classic SDL 1.2, as where
sdl12-compat is not installed, on a 640x480 screen, where the window is
320x240; "compat" plays through sdl12-compat on
a 1280x800 screen with a window manager, where the window must open at three
times 320x240 (xwininfo), F11 must make it fill the screen and F11 again
bring it back; the screenshots are then read one pixel per 3 x 3 block
(ImageMagick's point filter, which takes one pixel of each block).

Every wait is for a condition on the screen, with a limit only a hang
reaches; a failure leaves the last screenshot as a PNG in --shots.
"""
import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'kit'))
import gamewindow  # noqa: E402  (the test kit's window machinery)
from gamewindow import Screens, in_window, make_run_dir, read_score_file  # noqa: E402
from walk import check_output, play  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--game', required=True)
    parser.add_argument('--data', required=True)
    parser.add_argument('--scores', required=True)
    parser.add_argument('--shots', required=True)
    parser.add_argument('--sdl', choices=('classic', 'compat'), default='classic')
    args = parser.parse_args()
    for name in ('game', 'data', 'scores', 'shots'):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    tools = ('Xvfb', 'xdotool', 'import') + (('evilwm', 'xwininfo') if args.sdl == 'compat' else ())
    for tool in tools:
        if shutil.which(tool) is None:
            print('FAIL: %s is not installed' % tool)
            return 1

    began = time.monotonic()
    fixture = read_score_file(args.scores)
    run_dir = make_run_dir(args.data, args.scores)
    screens = Screens(os.path.join(args.data, 'graphics'))
    gamewindow.tolerance = 1 if args.sdl == 'compat' else 0

    def steps(game):
        play(game, screens, fixture)
        check_output(game, run_dir, fixture)
    try:
        status = in_window([args.game], run_dir, args.shots, steps, sdl=args.sdl)
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)
    if status == 0:
        print('passed in %.1f s' % (time.monotonic() - began))
    return status


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""focus_pause.py -- play pauses while the player looks away from the window.

The real game in a real window under Xvfb with openbox (which minimises
and focuses windows as a desktop does), through classic SDL 1.2. In play,
the window is minimised for five seconds, and then another window (xlogo)
takes the focus for five seconds: each time the game window, shown again,
holds the pause screen, and after Return the clock shows what it showed
when the player looked away (read as its picture, caught just as it turned
to a new second, so that play before the look away and after the resume,
well under a second together, cannot turn it). With COLOURTILT_FOCUS_PAUSE
=off the game plays on through a minimise and the clock has moved.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'kit'))
import gamewindow  # noqa: E402
from gamewindow import Failure, Screens, region, step  # noqa: E402

AWAY = 5.0
CLOCK = (245, 65, 34, 24)   # the clock's seconds on the side panel


def clock_picture(game):
    shot = game.shot()
    return None if shot is None else region(shot, *CLOCK)


def clock_just_turned(game):
    """Waits for the clock to show a new second; its picture then."""
    before = None
    deadline = time.monotonic() + gamewindow.WAIT
    while time.monotonic() < deadline:
        now = clock_picture(game)
        if before is not None and now is not None and now != before:
            return now
        before = now if now is not None else before
        time.sleep(0.02)
    raise Failure('the clock did not move')


def into_play(game, screens):
    game.wait_for('the title menu', screens.is_title(0, False))
    step(game, 'the level intro', screens.is_intro(), 'x')
    step(game, 'play', screens.is_playing, 'Down')


def minimise(game):
    game._x('xdotool', 'windowminimize', '--sync', game.window)


def focus_elsewhere(game):
    other = subprocess.Popen(['xlogo'], env=game.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    game._x('xdotool', 'search', '--sync', '--name', 'xlogo', 'windowactivate', '--sync')
    return other


def look_away(game, screens, how):
    seen = clock_just_turned(game)
    other = how(game)
    time.sleep(AWAY)
    if other is not None:
        other.terminate()
        other.wait()
    game._x('xdotool', 'windowactivate', '--sync', game.window, check=False)
    game.wait_for('the pause screen', screens.is_pause())
    game.key('Return')
    game.wait_for('play again', screens.is_playing)
    if clock_picture(game) != seen:
        game.keep_last('the clock after the pause')
        raise Failure('the clock moved while the player looked away')


def main():
    args = gamewindow.script_args(__doc__, ('Xvfb', 'xdotool', 'import', 'openbox', 'xlogo', 'xprop'))
    if args is None:
        return 1
    screens = Screens(os.path.join(args.data, 'graphics'))

    def both_ways(desk):
        for focus_pause in ('on', 'off'):
            print('== COLOURTILT_FOCUS_PAUSE=%s' % focus_pause)
            run_dir = desk.run_dir(args.data, args.scores)
            env = dict(os.environ, COLOURTILT_FOCUS_PAUSE=focus_pause)
            game = desk.start([args.game], run_dir, args.shots, env)
            into_play(game, screens)
            if focus_pause == 'on':
                print('- minimised')
                look_away(game, screens, lambda g: minimise(g))
                print('- another window focused')
                look_away(game, screens, focus_elsewhere)
            else:
                print('- minimised, playing on')
                seen = clock_just_turned(game)
                minimise(game)
                time.sleep(2.5)
                game._x('xdotool', 'windowactivate', '--sync', game.window, check=False)
                game.wait_for('play, not paused', screens.is_playing)
                if clock_picture(game) == seen:
                    raise Failure('the clock stood still with the focus pause off')
    status = gamewindow.on_desk('640x480', ['openbox'], both_ways)
    if status == 0:
        print('passed')
    return status


if __name__ == '__main__':
    sys.exit(main())

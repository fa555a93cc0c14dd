#!/usr/bin/env python3
"""fullscreen.py -- fullscreen on a 1920x1080 screen through sdl12-compat.

The real game in a real window under Xvfb, through sdl12-compat, F11
pressed on the title menu, the whole screen read off a screenshot of the
root window (ImageMagick's import):
- under openbox, which carries fullscreen out, the picture is sharp by
  default: 1280x960 at 4x, centred (320, 60), every 4 x 4 block one
  colour and the title menu when read one pixel a block, black round it;
- with --fill or COLOURTILT_FULLSCREEN=fill it fills the screen's height:
  1440x1080 from x 240, black only left and right of it;
- under evilwm, which carries fullscreen out too, sharp as under openbox;
- with no window manager to carry the request out (as where evilwm is
  started without a font it can load: it leaves at once), the window
  stays 1280x960 and shows the whole title menu at 4x, not the top-left
  part of a fullscreen picture, F11 after F11 too; started with
  --fullscreen, the game opens that window; standard error names the
  refusal each time.
With --fullscreen under openbox the game starts sharp, as after F11.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'kit'))
import gamewindow  # noqa: E402
from gamewindow import BLACK, Failure, Picture, Screens  # noqa: E402

SCREEN = (1920, 1080)


def grab_root(game):
    """The whole screen as a Picture of 16-bit pixels."""
    run = game._x('import', '-window', 'root', '-depth', '8', 'rgb:-')
    b = run.stdout
    w, h = SCREEN
    if len(b) != w * h * 3:
        raise Failure('the screenshot of the screen has %d bytes' % len(b))
    return Picture(w, h, [((b[i] >> 3) << 11) | ((b[i + 1] >> 2) << 5) | (b[i + 2] >> 3)
                          for i in range(0, len(b), 3)])


def blocks(picture, x0, y0, scale):
    """The 320x240 picture read one pixel per scale x scale block from
    (x0, y0), or a failure naming the first block of more than one colour."""
    px = []
    for y in range(240):
        for x in range(320):
            v = picture.at(x0 + scale * x, y0 + scale * y)
            for j in range(scale):
                for i in range(scale):
                    if picture.at(x0 + scale * x + i, y0 + scale * y + j) != v:
                        raise Failure('the block at %d,%d is not one colour: the picture is '
                                      'not sharp at %dx' % (x, y, scale))
            px.append(v)
    return Picture(320, 240, px)


def black_outside(picture, x0, y0, w, h):
    for y in range(picture.h):
        for x in range(picture.w):
            if not (x0 <= x < x0 + w and y0 <= y < y0 + h) and picture.at(x, y) != BLACK:
                raise Failure('the screen is not black at %d,%d, outside the picture '
                              '%dx%d at %d,%d' % (x, y, w, h, x0, y0))


def ink_columns(picture, y):
    """The first and last column of row y that are not black."""
    lit = [x for x in range(picture.w) if picture.at(x, y) != BLACK]
    return (lit[0], lit[-1]) if lit else None


def start(args, desk, extra, env):
    run_dir = desk.run_dir(args.data, args.scores)
    game = desk.start([args.game] + extra, run_dir, args.shots, dict(os.environ, **env), sdl='compat')
    game.check_library()
    return game


def in_window(game, screens, what='the title menu in the window'):
    """The window at 4x with the title menu in it, read off the window."""
    game.wait_for_size(what, (1280, 960))
    game.scale = 4
    game.last = None
    game.wait_for(what, screens.is_title(0, False))


def sharp_picture(game, screens):
    game.wait_for_size('fullscreen', SCREEN)
    deadline = time.monotonic() + gamewindow.WAIT
    while True:
        shot = grab_root(game)
        try:
            picture = blocks(shot, 320, 60, 4)
            if screens.is_title(0, False)(picture):
                break
        except Failure:
            if time.monotonic() > deadline:
                raise
        if time.monotonic() > deadline:
            raise Failure('the sharp fullscreen picture is not the title menu')
        time.sleep(0.1)
    black_outside(shot, 320, 60, 1280, 960)


def sharp(game, screens):
    in_window(game, screens)
    game.key('F11')
    sharp_picture(game, screens)


def sharp_at_start(game, screens):
    sharp_picture(game, screens)


def filled(game, screens):
    in_window(game, screens)
    game.key('F11')
    game.wait_for_size('fullscreen', SCREEN)
    deadline = time.monotonic() + gamewindow.WAIT
    while ink_columns(grab_root(game), 1070) != (240, 1679):
        if time.monotonic() > deadline:
            raise Failure('the filled picture does not span 240-1679 on the bottom rows: %s'
                          % (ink_columns(grab_root(game), 1070),))
        time.sleep(0.1)
    shot = grab_root(game)
    for y in (0, 539, 1079):
        if ink_columns(shot, y) is None or ink_columns(shot, y)[0] < 240:
            raise Failure('the screen is lit left of the filled picture on row %d' % y)
    for x in (0, 239, 1680, 1919):
        if any(shot.at(x, y) != BLACK for y in range(0, 1080, 7)):
            raise Failure('the border column %d is not black' % x)


REFUSAL = b'did not make the window fullscreen; playing in the 1280x960 window'


def wait_refusal(game, times):
    deadline = time.monotonic() + gamewindow.WAIT
    while game.err.count(REFUSAL) < times:
        if time.monotonic() > deadline or not game.running():
            raise Failure('the refusal was not named on standard error')
        time.sleep(0.05)


def refused(game, screens):
    in_window(game, screens)
    game.key('F11')
    wait_refusal(game, 1)
    in_window(game, screens, 'the whole title menu in the window after F11')
    game.key('F11')
    wait_refusal(game, 2)
    in_window(game, screens, 'the whole title menu in the window after F11 again')


def refused_at_start(game, screens):
    wait_refusal(game, 1)
    in_window(game, screens, 'the whole title menu in the window')


WINDOW_MANAGERS = {'openbox': ['openbox'], 'evilwm': gamewindow.WindowManager.evilwm, 'none': None}

CASES = [
    # window manager, options, environment, what F11 (or the start) must show
    ('openbox', [], {}, sharp),
    ('openbox', ['--fullscreen'], {}, sharp_at_start),
    ('openbox', ['--fill'], {}, filled),
    ('openbox', [], {'COLOURTILT_FULLSCREEN': 'fill'}, filled),
    ('evilwm', [], {}, sharp),
    ('none', [], {}, refused),
    ('none', ['--fullscreen'], {}, refused_at_start),
]


def main():
    args = gamewindow.script_args(__doc__, ('Xvfb', 'xdotool', 'import', 'xwininfo', 'xprop',
                                            'openbox', 'evilwm'))
    if args is None:
        return 1
    gamewindow.tolerance = 1
    screens = Screens(os.path.join(args.data, 'graphics'))
    for wm_name, extra, env, check in CASES:
        print('== %s %s %s: %s' % (wm_name, ' '.join(extra), env, check.__name__))
        status = gamewindow.on_desk('%dx%d' % SCREEN, WINDOW_MANAGERS[wm_name],
                                    lambda desk: check(start(args, desk, extra, env), screens))
        if status != 0:
            return status
    print('passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""settings_keys.py -- the desktop's settings file in the real game: keys of
the player's own play a whole game, and what changed in play is written
back for the next start.

The real game in a real window under Xvfb, through sdl12-compat with a
window manager (evilwm, which carries out fullscreen), with a settings
file in the game folder's own XDG_CONFIG_HOME that gives START, SELECT, L,
R, X and volume down keys of their own. The walk: the title, a game
started with space, paused and resumed with p, given up with a and f held
together, a name typed and ended with p, the high scores, the volume
stepped down with 9, F11, and k leaves. The file then holds the new
volume and fullscreen in place of the old lines, and every other line as
it was; score.dat holds the name. A start with --window opens the
window all the same and leaves the file as it was. The next start opens
fullscreen, and F11 there is written back too.

Every wait is for a condition on the screen, with a limit only a hang
reaches; a failure leaves the last screenshot as a PNG in --shots.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'kit'))
import gamewindow  # noqa: E402
from gamewindow import Failure, Screens, read_score_file, step  # noqa: E402

SETTINGS = ('# my own keys\n'
            'key-x = space\n'
            'key-start = p\n'
            'key-select = k\n'
            'key-l = a\n'
            'key-r = f\n'
            'key-volume-down = 9\n'
            'volume = 50\n'
            'fullscreen = no\n')


def settings_file(run_dir):
    return os.path.join(run_dir, 'config', 'colourtilt', 'settings')


def read_text(path):
    with open(path) as f:
        return f.read()


def no_game_lines(game):
    lines = [l for l in game.err.decode(errors='replace').splitlines() if l.startswith('colourtilt:')]
    if lines:
        raise Failure('the game named something on standard error: %s' % lines)


def play_with_own_keys(game, s, fixture):
    names = [entry[0] for entry in fixture]
    game.wait_for('the title menu', s.is_title(0, False))
    step(game, 'the level intro, by space', s.is_intro(), 'space')
    start = step(game, 'play, after READY and GO!', s.is_playing, 'Down')
    grid = s.grid(start)
    step(game, 'the pause screen, by p', s.is_pause(), 'p')
    step(game, 'play resumed, by p', lambda shot: s.grid(shot) == grid, 'p')
    step(game, 'the pause screen again', s.is_pause(), 'p')
    print('- a and f held together')
    game.keydown('a')
    game.keydown('f')
    game.wait_for('the name entry', s.is_name_entry())
    game.keyup('a')
    game.keyup('f')
    print('- JOE typed')
    game.key('j', 'o', 'e')
    names_after = names[:7] + ['JOE'] + names[7:9] + names[10:]
    step(game, 'the high scores with the new entry, by p', s.is_high_scores(names_after), 'p')
    step(game, 'the title after the game', s.is_title(0, False), 'p')
    print('- 9 steps the volume down, F11 fills the screen')
    game.key('9', 'F11')
    game.wait_for_size('fullscreen', (1280, 800))
    print('- k leaves')
    game.key_leaving('k')
    status = game.wait_exit()
    if status != 0:
        raise Failure('the game left with status %d after k' % status)
    no_game_lines(game)


def leave_by_key(game, key):
    """Presses key until the game leaves (the splash reads no keys): its
    exit status."""
    deadline = time.monotonic() + gamewindow.WAIT
    while game.running() and time.monotonic() < deadline:
        game.key_leaving(key)
        time.sleep(0.2)
    return game.wait_exit()


def main():
    args = gamewindow.script_args(__doc__, ('Xvfb', 'xdotool', 'import', 'evilwm', 'xwininfo'))
    if args is None:
        return 1
    fixture = read_score_file(args.scores)
    screens = Screens(os.path.join(args.data, 'graphics'))
    gamewindow.tolerance = 1

    def two_starts(desk):
        run_dir = desk.run_dir(args.data, args.scores)
        os.makedirs(os.path.dirname(settings_file(run_dir)))
        with open(settings_file(run_dir), 'w') as f:
            f.write(SETTINGS)
        print('== keys of the player\'s own')
        game = desk.start([args.game], run_dir, args.shots, sdl='compat')
        play_with_own_keys(game, screens, fixture)
        written = read_text(settings_file(run_dir))
        expected = SETTINGS.replace('volume = 50', 'volume = 40').replace(
            'fullscreen = no', 'fullscreen = yes')
        if written != expected:
            raise Failure('the settings file holds:\n%s\nnot:\n%s' % (written, expected))
        if 'JOE' not in [entry[0] for entry in read_score_file(os.path.join(run_dir, 'score.dat'))]:
            raise Failure('score.dat does not hold the typed name')

        print('== a start with --window, against the settings')
        game = desk.start([args.game, '--window'], run_dir, args.shots, sdl='compat')
        game.wait_for_size('the window, at 3x', (960, 720))
        game.wait_for('the title menu in the window', screens.is_title(0, False))
        status = leave_by_key(game, 'k')
        if status != 0:
            raise Failure('the game left with status %d' % status)
        if read_text(settings_file(run_dir)) != expected:
            raise Failure('--window changed the settings file:\n%s' % read_text(settings_file(run_dir)))

        print('== the next start, in fullscreen')
        game = desk.start([args.game], run_dir, args.shots, sdl='compat')
        game.wait_for_size('fullscreen from the settings', (1280, 800))
        print('- F11, then k until it leaves')
        game.key('F11')
        status = leave_by_key(game, 'k')
        if status != 0:
            raise Failure('the game left with status %d' % status)
        no_game_lines(game)
        written = read_text(settings_file(run_dir))
        if written != expected.replace('fullscreen = yes', 'fullscreen = no'):
            raise Failure('after the second start the settings file holds:\n%s' % written)
    status = gamewindow.on_desk('1280x800', gamewindow.WindowManager.evilwm, two_starts)
    if status == 0:
        print('passed')
    return status


if __name__ == '__main__':
    sys.exit(main())

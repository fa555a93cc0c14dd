#!/usr/bin/env python3
"""long_names.py -- the real game in a real window with names as long as a
score file can hold. A name line of megabytes used to overflow the stack
inside the font library on every visit of the high-score screen, and each
save wrote it back. Here score.dat holds a 4 MB line of narrow letters in
the first place (its first 4,096 bytes are kept, and drawn whole from the
name column on) and a 4 MB line of wide letters in the second (kept to
4,096 bytes too, too wide for any surface the media layer makes, so not
drawn at all); every other place is ordinary. The high scores are opened
from the title twice, each time with every column of every place where it
must be, then SELECT leaves with status 0 and score.dat is as it was.

Uses the window, key and screenshot helpers of the test kit
(tests/kit/gamewindow.py).
"""
import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'kit'))
import gamewindow  # noqa: E402

MEGABYTES = 4 << 20


def long_names_file():
    places = [('l' * MEGABYTES, 9000, 3), ('W' * MEGABYTES, 8000, 2)]
    places += [('P%d' % i, 100 - i, 1) for i in range(2, 20)]
    return ''.join('%s\n%d\n%d\n' % place for place in places)


def visit_high_scores(game, screens, names):
    for visit in (1, 2):
        gamewindow.step(game, 'the high scores, visit %d' % visit, screens.is_high_scores(names),
                        'Return')
        gamewindow.step(game, 'the title after visit %d' % visit, screens.is_title(0, False),
                        'Return')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--game', required=True)
    parser.add_argument('--data', required=True)
    parser.add_argument('--shots', required=True)
    args = parser.parse_args()
    for tool in ('Xvfb', 'xdotool', 'import'):
        if shutil.which(tool) is None:
            print('FAIL: %s is not installed' % tool)
            return 1

    began = time.monotonic()
    text = long_names_file()
    scores = os.path.join(os.path.abspath(args.shots), 'long-names-score.dat')
    os.makedirs(os.path.dirname(scores), exist_ok=True)
    with open(scores, 'w') as f:
        f.write(text)
    screens = gamewindow.Screens(os.path.join(os.path.abspath(args.data), 'graphics'))
    run_dir = gamewindow.make_run_dir(os.path.abspath(args.data), scores)
    os.remove(scores)
    # The wide name draws nothing: its column stays empty.
    names = ['l', ''] + ['P%d' % i for i in range(2, 20)]

    def steps(game):
        game.wait_for('the title menu', screens.is_title(0, False))
        visit_high_scores(game, screens, names)
        print('- q leaves')
        game.key_leaving('q')
        status = game.wait_exit()
        if status != 0:
            raise gamewindow.Failure('the game left with status %d after SELECT' % status)
        if 'colourtilt:' in game.err.decode(errors='replace'):
            raise gamewindow.Failure('the game reported a failure:\n' +
                                     game.err.decode(errors='replace'))
        with open(os.path.join(run_dir, 'score.dat')) as f:
            if f.read() != text:
                raise gamewindow.Failure('score.dat was changed')
    try:
        status = gamewindow.in_window([os.path.abspath(args.game)], run_dir,
                                      os.path.abspath(args.shots), steps)
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)
    if status != 0:
        return status
    print('passed in %.1f s' % (time.monotonic() - began))
    return 0


if __name__ == '__main__':
    sys.exit(main())

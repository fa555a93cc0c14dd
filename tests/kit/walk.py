"""walk.py -- a player's whole walk through the game in a real window, and
what each step must show: played in the tree by tests/e2e/play_through.py
and through the installed launcher by tests/install/installed_game.py, on
the window machinery of gamewindow.py.

The walk: splash, title, the selector and its wrap, the difficulty marker,
the three help pages, the high scores from the fixture, a game on Normal
(turn, move, pause and resume, pause and abandon with [ and ] held), name
entry, the high scores with the new entry in its place, back to the title,
SELECT, exit status 0; then score.dat and the music's start-up lines
(check_output). It starts from the high scores of score.dat beside it,
which its checks of the new entry's place are written against. Through sdl12-compat the window must open at three times
320x240 (xwininfo), F11 must make it fill the screen and F11 again bring
it back.
"""
import os
import time

from gamewindow import W, H, WAIT, Failure, mismatches, read_score_file, region, step, whole


def toggle_fullscreen(game, s):
    """F11 fills the 1280x800 screen, F11 again gives the window back."""
    print('- the window opened at 960x720')
    game.wait_for_size('the window at start-up', (W * game.scale, H * game.scale))
    print('- F11: fullscreen')
    game.key('F11')
    game.wait_for_size('fullscreen', (1280, 800))
    print('- F11: the window again')
    game.key('F11')
    game.wait_for_size('the window after fullscreen', (W * game.scale, H * game.scale))
    game.wait_for('the title menu after fullscreen', s.is_title(0, False))


def play(game, screens, fixture):
    s = screens
    fixture_names = [entry[0] for entry in fixture]

    # Start-up: the music, then the splash, held three seconds. Both ends of
    # the span are taken where a slow look can only lengthen it: the start
    # of the game, and the first screenshot that shows the title.
    if game.wait_for('the splash', s.is_picture(s.splash), passing=s.is_title(0, False)) is None:
        print('- the splash passed between two looks')
    game.wait_for('the title menu', s.is_title(0, False))
    if not game.music_lines.wait(WAIT):
        raise Failure('the music start-up lines did not come')
    held = time.monotonic() - game.started_at
    if held < 2.9:
        raise Failure('the title came %.2f s after the game started: the splash is short' % held)
    game.check_library()
    if game.scale > 1:
        # The scaled picture is drawn by SDL 2's software renderer: OpenGL
        # would start Mesa's rasteriser and its threads where no card is.
        rasteriser = [t for t in game.thread_names() if t.startswith('llvmpipe')]
        if rasteriser:
            raise Failure('the window is drawn through OpenGL: threads %s' % rasteriser)
        toggle_fullscreen(game, s)

    # The selector with its wrap, and the marker switched on the difficulty only.
    step(game, 'selector on the difficulty', s.is_title(1, False), 'Down')
    step(game, 'Hard marked', s.is_title(1, True), 'Right')
    step(game, 'Normal marked again', s.is_title(1, False), 'Left')
    step(game, 'Hard marked again', s.is_title(1, True), 'Right')
    step(game, 'selector on help', s.is_title(2, True), 'Down')
    step(game, 'selector wrapped down to start', s.is_title(0, True), 'Down')
    step(game, 'selector wrapped up to help', s.is_title(2, True), 'Up')

    # The help pages, turned by any key, back to the title on help.
    for a, b in ((0, 1), (1, 2), (0, 2)):
        if mismatches(whole(s.help[a]), whole(s.help[b])) == 0:
            raise Failure('help pages %d and %d look the same' % (a + 1, b + 1))
    step(game, 'help page 1', s.is_picture(s.help[0]), 'x')
    step(game, 'help page 2', s.is_picture(s.help[1]), 'Down')
    step(game, 'help page 3', s.is_picture(s.help[2]), 'e')
    step(game, 'the title after the help, on help', s.is_title(2, True), 'bracketleft')

    # The high scores from the fixture, and back to the same entry.
    before = step(game, 'the high scores from score.dat', s.is_high_scores(fixture_names),
                  'Return')
    step(game, 'the title after the high scores', s.is_title(2, True), 'Return')

    # A Normal game: the intro, then play.
    step(game, 'selector on the difficulty', s.is_title(1, True), 'Up')
    step(game, 'Normal marked', s.is_title(1, False), 'Left')
    step(game, 'selector on start', s.is_title(0, False), 'Up')
    step(game, 'the level intro', s.is_intro(), 'x')
    start = step(game, 'play, after READY and GO!', s.is_playing, 'Down')
    grid = s.grid(start)

    # Turning shows the player facing the new way and moves nothing.
    facing_right = lambda shot: s.grid(shot) == grid and s.player_frame_shown(shot, 4)
    if s.player_frame_shown(start, 4):
        raise Failure('the player already faces right before turning')
    step(game, 'the player turned right, on the same square', facing_right, 'Right')

    # A move slides the view one square: every cell shows the colour of its
    # right-hand neighbour before, away from the player and the square left.
    near_player = {(6, 5), (6, 6), (6, 7), (7, 5), (7, 6), (7, 7)}

    def moved_right(shot):
        after = s.grid(shot)
        if after is None or not s.player_frame_shown(shot, 4):
            return False
        return all(after[(i, j)] == grid[(i + 1, j)] for j in range(15) for i in range(14)
                   if (i, j) not in near_player and (i + 1, j) not in s.PLAYER_CELLS)
    moved = step(game, 'the view one square further right', moved_right, 'x')
    grid = s.grid(moved)

    # Pause and resume: the same square, the same grid.
    step(game, 'the pause screen', s.is_pause(), 'Return')
    step(game, 'play resumed where it was', lambda shot: s.grid(shot) == grid, 'Return')

    # Pause and abandon: L and R held together; score 0 beats the fixture's
    # lowest Normal place, so the name entry follows.
    step(game, 'the pause screen again', s.is_pause(), 'Return')
    print('- [ and ] held together')
    game.keydown('bracketleft')
    game.keydown('bracketright')
    shot = game.wait_for('the name entry', s.is_name_entry())
    game.keyup('bracketleft')
    game.keyup('bracketright')

    # The name: A, then B two letters on, then Z one back from a blank.
    name_area = (100, 130, 70, 40)
    for key in ('Up', 'Right', 'Up', 'Up', 'Right', 'Down'):
        old = region(shot, *name_area)
        shot = step(game, 'the name entry after %s' % key,
                    lambda now: s.is_name_entry()(now) and region(now, *name_area) != old, key)

    # The new entry lands above the negative scores; they move one place down.
    names_after = fixture_names[:7] + ['ABZ'] + fixture_names[7:9] + fixture_names[10:]

    def new_entry_in_place(shot):
        if not s.is_high_scores(names_after)(shot):
            return False
        rows = lambda picture, x, row, w: region(picture, x, 50 + 15 * row, w, 15)
        for row in range(10):
            if row < 7 and rows(shot, 10, row, 160) != rows(before, 10, row, 160):
                return False
            if row >= 8 and rows(shot, 35, row, 135) != rows(before, 35, row - 1, 135):
                return False
        return (rows(shot, 35, 7, 135) != rows(before, 35, 7, 135) and
                region(shot, 170, 0, 150, 210) == region(before, 170, 0, 150, 210))
    step(game, 'the high scores with the new entry in its place', new_entry_in_place, 'Return')

    # The title again on Normal, then SELECT leaves.
    step(game, 'the title after the game', s.is_title(0, False), 'Return')
    print('- q leaves')
    game.key_leaving('q')
    status = game.wait_exit()
    if status != 0:
        raise Failure('the game left with status %d after SELECT' % status)
    return names_after


def check_output(game, run_dir, fixture):
    out, err = game.out.decode(errors='replace'), game.err.decode(errors='replace')
    if not out.startswith('Loaded module successfully?\nDriver\n------\n'):
        raise Failure('standard output does not begin with the music start-up lines:\n' + out)
    if '\n\nLoader\n------\n' not in out:
        raise Failure('standard output lacks the loader list:\n' + out)
    if 'colourtilt:' in err:
        raise Failure('the game reported a failure:\n' + err)
    saved = read_score_file(os.path.join(run_dir, 'score.dat'))
    expected = fixture[:7] + [('ABZ', '0', '1')] + fixture[7:9] + fixture[10:]
    for place, (got, want) in enumerate(zip(saved, expected)):
        if got != want:
            raise Failure('score.dat place %d holds %r, not %r' % (place, got, want))

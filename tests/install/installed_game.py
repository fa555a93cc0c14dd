#!/usr/bin/env python3
"""installed_game.py -- the installed game as a player meets it: the launcher
run as an ordinary user (never root) with a home of the test's own, and the
whole walk of tests/e2e/play_through.py (tests/kit/walk.py) in a real window
under Xvfb.

  installed_game.py --launcher /usr/games/colourtilt --data /usr/share/games/colourtilt
                    --scores tests/kit/score.dat --home HOME --shots DIR [--user nobody]

HOME must be an empty folder the player owns. Before the walk: --help and
--version answer without a window and make no folder; without HOME, with a
home the player cannot write and with a data folder the player cannot
write, the launcher says which folder in one line and exits 1; a data home
chosen by XDG_DATA_HOME gets the links. Then HOME gets a data folder as an
older version left it (a link to pictures that are gone, a dangling link to
a file no longer installed, a link to another font, no link to the music,
the player's score.dat), and the walk runs through the launcher: the
game's three links are mended, the dangling one, no longer the game's, is
left as it is, and so are the player's own links (also in a data folder
that is a link to a folder holding them); the game given up from the pause leaves its entry in that
score.dat, the installed data is unchanged, and everything the player
wrote lies in the data folder.
"""
import argparse
import hashlib
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'kit'))
import gamewindow  # noqa: E402  (the test kit's Xvfb, key and screen machinery)
import walk  # noqa: E402  (the walk of the window test)

Failure = gamewindow.Failure


class Player:
    """Runs commands as the ordinary user, or as this user if that is not root,
    in a session of their own: a runtime folder as a desktop login makes,
    where the sound server's client keeps its sockets (without one it makes
    links in the home)."""

    def __init__(self, user):
        self.prefix = []
        self.uid = os.getuid()
        if os.geteuid() == 0:
            entry = pwd.getpwnam(user)
            self.uid = entry.pw_uid
            self.prefix = ['setpriv', '--reuid=%d' % entry.pw_uid, '--regid=%d' % entry.pw_gid,
                           '--clear-groups', '--']
        self.runtime = tempfile.mkdtemp(prefix='colourtilt-session-')
        self.give(self.runtime)

    def env(self, **settings):
        env = {'PATH': '/usr/local/bin:/usr/bin:/bin:/usr/games', 'LANG': 'C.UTF-8',
               'XDG_RUNTIME_DIR': self.runtime}
        env.update({k: v for k, v in settings.items() if v is not None})
        return env

    def run(self, command, cwd, **settings):
        return subprocess.run(self.prefix + command, cwd=cwd, env=self.env(**settings),
                              capture_output=True, timeout=gamewindow.WAIT)

    def give(self, path):
        """Hands a folder the test made to the player."""
        if os.geteuid() == 0:
            os.chown(path, self.uid, -1)


def snapshot(folder):
    """Every path under folder with its link target or its content's hash."""
    seen = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            if os.path.islink(path):
                seen[path] = 'link ' + os.readlink(path)
            elif os.path.isfile(path):
                seen[path] = hashlib.sha256(open(path, 'rb').read()).hexdigest()
            else:
                seen[path] = 'folder'
    return seen


def empty_folder(parent, mode=0o755):
    folder = tempfile.mkdtemp(dir=parent)
    os.chmod(folder, mode)
    return folder


def check_command_line(player, launcher, home, scratch):
    for option, starts in (('--help', 'Usage: colourtilt '), ('--version', 'colourtilt ')):
        run = player.run([launcher, option], scratch, HOME=home)
        out = run.stdout.decode()
        if run.returncode != 0 or not out.startswith(starts) or run.stderr:
            raise Failure('%s answered %d: %r %r' % (option, run.returncode, out, run.stderr))
    if os.listdir(home) or os.listdir(scratch):
        raise Failure('--help or --version wrote into the home or the working folder')
    print('- --help and --version answer and write nothing')


def check_no_home(player, launcher, scratch):
    """Each case: the home settings, the folder the one line must name."""
    locked_home = empty_folder(scratch, 0o555)
    locked_data = os.path.join(empty_folder(scratch), 'colourtilt')
    os.mkdir(locked_data, 0o555)
    player.give(locked_data)
    cases = [
        ('HOME unset', {}, '$HOME/.local/share/colourtilt'),
        ('HOME empty, XDG_DATA_HOME not absolute', {'HOME': '', 'XDG_DATA_HOME': 'share'},
         '$HOME/.local/share/colourtilt'),
        ('a home the player cannot write', {'HOME': locked_home},
         locked_home + '/.local/share/colourtilt'),
        ('a data folder the player cannot write',
         {'HOME': locked_home, 'XDG_DATA_HOME': os.path.dirname(locked_data)}, locked_data),
    ]
    for what, settings, folder in cases:
        cwd = empty_folder(scratch, 0o777)
        run = player.run([launcher], cwd, **settings)
        err = run.stderr.decode()
        if run.returncode != 1 or err.count('\n') != 1 or folder not in err or run.stdout:
            raise Failure('%s: status %d, %r' % (what, run.returncode, err))
        if os.listdir(cwd) or os.listdir(locked_home) or os.listdir(locked_data):
            raise Failure('%s: the launcher wrote a file' % what)
        print('- %s: "%s"' % (what, err.strip()))


def check_xdg_data_home(player, launcher, data, scratch):
    """The launcher makes its folder in XDG_DATA_HOME; the game then stops on
    a video driver that cannot start, with its own error."""
    xdg = empty_folder(scratch)
    player.give(xdg)
    run = player.run([launcher], scratch, HOME='/nonexistent', XDG_DATA_HOME=xdg,
                     SDL_VIDEODRIVER='nosuchdriver')
    folder = os.path.join(xdg, 'colourtilt')
    if run.returncode != 1 or b'colourtilt: cannot ' not in run.stderr:
        raise Failure('with XDG_DATA_HOME: status %d, %r' % (run.returncode, run.stderr))
    links = {name: os.readlink(os.path.join(folder, name)) for name in os.listdir(folder)}
    wanted = {name: os.path.join(data, name) for name in os.listdir(data)}
    if links != wanted:
        raise Failure('the data folder in XDG_DATA_HOME holds %r, not %r' % (links, wanted))
    print('- XDG_DATA_HOME: the links in %s' % folder)


# The player's own links in the data folder: dangling ones (a backup on a
# stick that is not plugged in, a share not mounted) and one that leads
# somewhere. The launcher must leave each as it is.
def foreign_links(scratch):
    somewhere = empty_folder(scratch)
    return {'backup-of-scores': '/media/usb/backup', 'nas': '/mnt/nas', 'photos': somewhere}


def plant_links(folder, links):
    for name, target in links.items():
        os.symlink(target, os.path.join(folder, name))


def check_own_links_only(player, launcher, data, scratch):
    """The launcher touches only its own three links: in a data folder with
    the player's own links, and in one that is itself a link to a folder
    holding them (a home, say), every foreign link stays as it was."""
    theirs = foreign_links(scratch)
    for what, linked in (('a data folder', False), ('a data folder that links to the home', True)):
        xdg = empty_folder(scratch)
        held = os.path.join(xdg, 'colourtilt')
        if linked:
            held = empty_folder(scratch)
            os.symlink(held, os.path.join(xdg, 'colourtilt'))
        else:
            os.mkdir(held)
        plant_links(held, theirs)
        for path in (xdg, held):
            player.give(path)
        run = player.run([launcher], scratch, HOME='/nonexistent', XDG_DATA_HOME=xdg,
                         SDL_VIDEODRIVER='nosuchdriver')
        if run.returncode != 1 or b'colourtilt: cannot ' not in run.stderr:
            raise Failure('%s: status %d, %r' % (what, run.returncode, run.stderr))
        links = {n: os.readlink(os.path.join(held, n)) for n in os.listdir(held)}
        wanted = dict(theirs, **{n: os.path.join(data, n) for n in os.listdir(data)})
        if links != wanted:
            raise Failure('%s holds %r, not %r' % (what, links, wanted))
        print('- %s: the player\'s own links %s stay as they were' % (what, ', '.join(sorted(theirs))))


def old_data_folder(player, home, scores):
    """A data folder as an older version left it."""
    folder = os.path.join(home, '.local', 'share', 'colourtilt')
    os.makedirs(folder)
    os.symlink('/usr/share/games/colourtilt-0.9/graphics', os.path.join(folder, 'graphics'))
    os.symlink('/usr/share/games/colourtilt-0.9/Vera-licence.txt',
               os.path.join(folder, 'Vera-licence.txt'))
    # A link that still leads somewhere, but not to what is installed now.
    os.symlink('/usr/share/fonts/truetype/ttf-bitstream-vera/VeraBd.ttf',
               os.path.join(folder, 'Vera.ttf'))
    shutil.copy(scores, os.path.join(folder, 'score.dat'))
    for root, dirs, files in os.walk(os.path.join(home, '.local')):
        for name in [root] + [os.path.join(root, n) for n in files]:
            if os.geteuid() == 0:
                os.lchown(name, player.uid, -1)
    return folder


def check_folder_after(player, folder, data, home):
    links = {n: os.readlink(os.path.join(folder, n)) for n in os.listdir(folder)
             if os.path.islink(os.path.join(folder, n))}
    wanted = {name: os.path.join(data, name) for name in os.listdir(data)}
    # No longer the game's, so no longer the launcher's to remove.
    wanted['Vera-licence.txt'] = '/usr/share/games/colourtilt-0.9/Vera-licence.txt'
    if links != wanted:
        raise Failure('the data folder links %r, not %r' % (links, wanted))
    others = set(os.listdir(folder)) - set(links)
    if 'score.dat' not in others or not others <= {'score.dat', 'score.dat.lock'}:
        raise Failure('the data folder holds %r besides its links' % sorted(others))
    for root, dirs, files in os.walk(home):
        for name in dirs + files:
            path = os.path.join(root, name)
            inside = path.startswith(folder + '/') or path in (
                os.path.join(home, '.local'), os.path.join(home, '.local', 'share'), folder)
            if not inside:
                raise Failure('the game wrote %s outside its data folder' % path)
            if os.lstat(path).st_uid != player.uid:
                raise Failure('%s does not belong to the player' % path)
    print("- the links mended, the older version's dangling one left alone, beside them only %s"
          % ' and '.join(sorted(others)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ('launcher', 'data', 'scores', 'home', 'shots'):
        parser.add_argument('--' + name, required=True)
    parser.add_argument('--user', default='nobody')
    args = parser.parse_args()
    player = Player(args.user)
    if os.geteuid() != 0 and player.uid == 0:
        print('FAIL: the player must not be root')
        return 1
    if os.listdir(args.home):
        print('FAIL: %s is not empty' % args.home)
        return 1

    installed = snapshot(args.data)
    scratch = tempfile.mkdtemp(prefix='colourtilt-install-')
    os.chmod(scratch, 0o755)

    def steps(game):
        walk.play(game, gamewindow.Screens(os.path.join(args.data, 'graphics')), fixture)
        walk.check_output(game, folder, fixture)
        print('- score.dat in %s holds the new entry' % folder)
        check_folder_after(player, folder, args.data, args.home)
        if snapshot(args.data) != installed:
            raise Failure('the installed data in %s changed' % args.data)
        print('- the installed data is unchanged')

    try:
        try:
            check_command_line(player, args.launcher, args.home, empty_folder(scratch, 0o777))
            check_no_home(player, args.launcher, scratch)
            check_xdg_data_home(player, args.launcher, args.data, scratch)
            check_own_links_only(player, args.launcher, args.data, scratch)
            fixture = gamewindow.read_score_file(args.scores)
            folder = old_data_folder(player, args.home, args.scores)
        except Failure as failure:
            print('FAIL: %s' % failure)
            return 1
        status = gamewindow.in_window(player.prefix + [args.launcher], scratch, args.shots,
                                      steps, env=player.env(HOME=args.home))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
        shutil.rmtree(player.runtime, ignore_errors=True)
    if status == 0:
        print('passed')
    return status


if __name__ == '__main__':
    sys.exit(main())

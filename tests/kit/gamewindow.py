"""gamewindow.py -- the real game in a real window, driven with real keys:
the test kit's window machinery, imported by the window tests
(tests/e2e/), the sound tests (tests/sound/), the install test
(tests/install/installed_game.py) and bench/desktop.py. Their scripts
share its command line (script_args) and its desk: an Xvfb, a window
manager and the games started there, stopped however the script ends
(on_desk; in_window for a single game).

Starts an Xvfb of its own (16 bits deep unless asked otherwise) and, for
fullscreen, a small window manager; runs the game binary in a copy of
data/ with a score.dat fixture, its environment cleared of the media
layer's and the game's own settings; finds its window and presses keys
into it with xdotool; reads what a player sees off screenshots taken with
ImageMagick's import, and which SDL 1.2 the game has loaded. The expected
pictures are made from the game's own pictures in the copy (decoded
here), so the checks follow the artwork wherever it changes; texts are
looked for by where they must (or must not) leave ink.

"classic" plays through classic SDL 1.2, as where sdl12-compat is not
installed; "compat" through sdl12-compat, whose window opens at three
times 320x240: its screenshots are read one pixel per 3 x 3 block
(ImageMagick's point filter, which takes one pixel of each block), and a
colour may stand one step off (`tolerance`).

Every wait is for a condition on the screen, with a limit only a hang
reaches; a failure leaves the last screenshot as a PNG in the shots folder.
"""
import argparse
import os
import select
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import zlib

W, H = 320, 240
MAGENTA = 0xF81F          # pure magenta on the 16-bit screen: never drawn
BLACK = 0x0000
WHITE = 0xFFFF
LIGHT_GREY = ((229 >> 3) << 11) | ((229 >> 2) << 5) | (229 >> 3)

SELECTOR_PLACES = [(112, 121), (32, 153), (112, 185)]
MARKER_PLACES = [(112, 160), (208, 160)]
WHEEL_ICON_PLACES = [(150, 87), (192, 105), (192, 162), (150, 181), (110, 162), (109, 105)]
PLAYER_AT = (112, 92)
WAIT = 120.0              # seconds before a wait counts as a hang: never a measure of speed


class Failure(Exception):
    pass


def rgb565(r, g, b):
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


# ---------------------------------------------------------------- pictures

class Picture:
    """Pixels in the screen's 16-bit format; None where nothing is known."""

    def __init__(self, w, h, px):
        self.w, self.h, self.px = w, h, px

    def at(self, x, y):
        return self.px[y * self.w + x]

    def copy(self):
        return Picture(self.w, self.h, list(self.px))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """An 8-bit, non-interlaced PNG (grey, RGB, palette, with or without alpha)."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise Failure('%s is not a PNG' % path)
    pos, idat, palette = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            w, h, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    if depth != 8 or interlace:
        raise Failure('%s: only 8-bit non-interlaced pictures are read here' % path)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride if f else 0):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                line[i] = (line[i] + paeth(a, b, c)) & 255
        rows.append(line)
        prev = line
    px = []
    for line in rows:
        for x in range(w):
            p = line[x * channels:(x + 1) * channels]
            if colour == 3:
                r, g, b = palette[p[0]]
            elif colour in (0, 4):
                r = g = b = p[0]
            else:
                r, g, b = p[0], p[1], p[2]
            px.append(rgb565(r, g, b))
    return Picture(w, h, px)


def write_png(path, picture):
    """The screen as a PNG, for looking at a failure."""
    raw = bytearray()
    for y in range(picture.h):
        raw.append(0)
        for x in range(picture.w):
            v = picture.at(x, y) or 0
            raw += bytes(((v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3))

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', picture.w, picture.h, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(bytes(raw))))
        out.write(chunk(b'IEND', b''))


def blank_screen():
    return Picture(W, H, [None] * (W * H))


def draw(screen, picture, sx, sy, dx, dy, w, h):
    """What drawSprite does: copy a w x h part, magenta left out."""
    for j in range(h):
        for i in range(w):
            if 0 <= dx + i < W and 0 <= dy + j < H:
                v = picture.at(sx + i, sy + j)
                if v != MAGENTA:
                    screen.px[(dy + j) * W + dx + i] = v
    return screen


def whole(picture):
    return draw(blank_screen(), picture, 0, 0, 0, 0, W, H)


def inside(x, y, boxes):
    return any(bx <= x < bx + bw and by <= y < by + bh for bx, by, bw, bh in boxes)


# How far a colour on the screen may be from the one the game drew, in
# steps of each 5- or 6-bit channel: sdl12-compat's way to the screen
# rounds some colours one step up; classic SDL shows them exactly.
tolerance = 0


def same(a, b):
    if tolerance == 0 or a == b:
        return a == b
    return (abs((a >> 11) - (b >> 11)) <= tolerance and
            abs(((a >> 5) & 63) - ((b >> 5) & 63)) <= tolerance and
            abs((a & 31) - (b & 31)) <= tolerance)


def mismatches(shot, expected, ignore=()):
    """Pixels where the screen is not what is expected (None: anything goes)."""
    count = 0
    for y in range(H):
        for x in range(W):
            e = expected.px[y * W + x]
            if e is not None and not same(shot.px[y * W + x], e) and not inside(x, y, ignore):
                count += 1
    return count


def region(shot, x, y, w, h):
    return [shot.px[(y + j) * W + x + i] for j in range(h) for i in range(w)]


def ink(shot, x, y, w, h, colour=BLACK):
    return sum(1 for v in region(shot, x, y, w, h) if same(v, colour))


def changed_pixels(shot, picture, x, y, w, h):
    """Pixels of the box that differ from the picture drawn whole at (0, 0)."""
    return sum(1 for j in range(h) for i in range(w)
               if not same(shot.at(x + i, y + j), picture.at(x + i, y + j)))


# ---------------------------------------------------------------- X and the game

class Xvfb:
    """A virtual screen on a display number the server picks itself: 16 bits
    deep, as the game's own screen is, unless asked otherwise. It is never
    reset: an X server that resets as its last client leaves refuses, now
    and then, the next one's connection (the next game, or xdotool)."""

    def __init__(self, size='640x480', depth=16):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_end), '-screen', '0', '%sx%d' % (size, depth),
             '-nolisten', 'tcp', '-noreset'],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b''
        deadline = time.monotonic() + WAIT
        while not number.endswith(b'\n'):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                self.stop()
                raise Failure('Xvfb did not start')
            part = os.read(read_end, 16)
            if not part:
                self.stop()
                raise Failure('Xvfb ended before naming its display')
            number += part
        os.close(read_end)
        self.display = ':' + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class WindowManager:
    """A window manager on the display: evilwm, small, which carries out
    fullscreen requests, unless another command is given. It is ready once
    it manages windows: one mapped before that is never managed, and
    classic SDL waits for ever for it to be shown. openbox says so by
    running its --startup command, which it does once its start-up is
    over (it names itself on the root window earlier, while windows mapped
    then are still lost); evilwm by naming itself on the root window."""

    # evilwm's default font is not installed everywhere: it starts with
    # one that is.
    evilwm = ('evilwm', '-fn', 'fixed')

    def __init__(self, display, command=evilwm):
        env = dict(os.environ, DISPLAY=display)
        command = list(command)
        self.ready_file = None
        if command[0] == 'openbox':
            self.ready_file = os.path.join(tempfile.mkdtemp(prefix='colourtilt-wm-'), 'ready')
            command += ['--startup', 'touch ' + self.ready_file]
        self.process = subprocess.Popen(command, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + WAIT
        while not self._ready(env):
            if self.process.poll() is not None:
                raise Failure('%s ended as it started' % command[0])
            if time.monotonic() > deadline:
                self.stop()
                raise Failure('%s did not start' % command[0])
            time.sleep(0.05)

    def _ready(self, env):
        if self.ready_file is not None:
            return os.path.exists(self.ready_file)
        return b'window id #' in subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'],
                                                env=env, capture_output=True).stdout

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        if self.ready_file is not None:
            shutil.rmtree(os.path.dirname(self.ready_file), ignore_errors=True)


def game_environment(env, display, directory, sdl):
    """env for the game on the display, without the media layer's and the
    game's own settings, which a run must not inherit, and with a settings
    file of the game folder's own (XDG_CONFIG_HOME) unless env names
    another; for classic SDL 1.2,
    as where sdl12-compat is not installed, with a folder that holds none."""
    game_env = dict(env, DISPLAY=display)
    for name in ('SDL_VIDEODRIVER', 'SDL_AUDIODRIVER', 'COLOURTILT_SCALE',
                 'COLOURTILT_SDL12COMPAT', 'SDL_RENDER_DRIVER', 'SDL_FRAMEBUFFER_ACCELERATION'):
        game_env.pop(name, None)
    if sdl == 'classic':
        game_env['COLOURTILT_SDL12COMPAT'] = os.path.join(directory, 'no-sdl12-compat')
    # The settings file is the game folder's own, unless the test chose one.
    if game_env.get('XDG_CONFIG_HOME') in (None, os.environ.get('XDG_CONFIG_HOME')):
        game_env['XDG_CONFIG_HOME'] = os.path.join(directory, 'config')
    return game_env


class Game:
    """The game started by command (a list) in directory on the display, with
    env (default: this process's own) for the game alone; the keys and the
    screenshots go in with this process's own environment. sdl "classic"
    plays through classic SDL 1.2, as where sdl12-compat is not installed;
    "compat" through sdl12-compat, whose window is read at three times."""

    def __init__(self, command, directory, display, shots, env=None, sdl='classic'):
        self.display, self.shots, self.last = display, shots, None
        self.scale = 3 if sdl == 'compat' else 1
        self.env = dict(os.environ, DISPLAY=display)
        game_env = game_environment(os.environ if env is None else env, display, directory, sdl)
        game_env['SDL_AUDIODRIVER'] = 'dummy'
        self._start(command, directory, game_env)

    def _start(self, command, directory, game_env, preexec_fn=None):
        """Starts the game, reads its output as it comes, finds its window."""
        self.out, self.err = bytearray(), bytearray()
        self.music_lines = threading.Event()
        self.started_at = time.monotonic()
        self.process = subprocess.Popen(command, cwd=directory, env=game_env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        preexec_fn=preexec_fn)
        self.readers = [threading.Thread(target=self._read, args=(self.process.stdout, self.out),
                                         daemon=True),
                        threading.Thread(target=self._read, args=(self.process.stderr, self.err),
                                         daemon=True)]
        for reader in self.readers:
            reader.start()
        self.window = self._find_window()

    def _read(self, stream, buffer):
        for line in iter(stream.readline, b''):
            buffer.extend(line)
            if b'Loader\n------\n' in self.out:
                self.music_lines.set()

    def _x(self, *command, check=True):
        run = subprocess.run(list(command), env=self.env, capture_output=True, timeout=WAIT)
        if check and run.returncode != 0:
            raise Failure('%s failed: %s' % (' '.join(command), run.stderr.decode().strip()))
        return run

    def _find_window(self):
        """The game's window, looked for until it comes; a game that ends
        first is a failure that says how it ended and what it said."""
        deadline = time.monotonic() + WAIT
        while True:
            found = self._x('xdotool', 'search', '--name', 'Colour Tilt', check=False)
            if found.returncode == 0 and found.stdout.split():
                return found.stdout.split()[0].decode()
            if not self.running():
                for reader in self.readers:
                    reader.join(timeout=WAIT)
                raise Failure('the game ended with status %d before its window appeared: %s'
                              % (self.process.returncode, bytes(self.err).decode(errors='replace')))
            if time.monotonic() > deadline:
                raise Failure('no window named "Colour Tilt" appeared; the game said: %s'
                              % bytes(self.err).decode(errors='replace'))
            time.sleep(0.1)

    def running(self):
        return self.process.poll() is None

    def grab(self, *options):
        """The window's picture as 8-bit RGB bytes through ImageMagick's
        options, or b'' when import fails."""
        run = self._x('import', '-window', self.window, *options, '-depth', '8', 'rgb:-',
                      check=False)
        return run.stdout if run.returncode == 0 else b''

    def shot(self):
        """The window's picture, one pixel per scale x scale block (a window
        of another size, as while it changes, gives None)."""
        size = self.window_size() if self.scale > 1 else (W, H)
        if size != (W * self.scale, H * self.scale):
            return None
        sample = ['-filter', 'point', '-resize', '%dx%d!' % (W, H)] if self.scale > 1 else []
        b = self.grab(*sample)
        if len(b) != W * H * 3:
            return None
        self.last = Picture(W, H, [((b[i] >> 3) << 11) | ((b[i + 1] >> 2) << 5) | (b[i + 2] >> 3)
                                   for i in range(0, len(b), 3)])
        return self.last

    def sdl_library(self):
        """The path of the SDL 1.2 the game has loaded."""
        with open('/proc/%d/maps' % self.process.pid) as maps:
            for line in maps:
                if 'libSDL-1.2.so' in line:
                    return line.split()[-1]
        return ''

    def check_library(self):
        """Fails unless the game has loaded the SDL 1.2 its route names."""
        library = self.sdl_library()
        if ('/sdl12-compat/' in library) != (self.scale > 1):
            raise Failure('the game plays through %s' % (library or 'no SDL 1.2'))

    def thread_names(self):
        names = []
        for task in os.listdir('/proc/%d/task' % self.process.pid):
            try:
                with open('/proc/%d/task/%s/comm' % (self.process.pid, task)) as comm:
                    names.append(comm.read().strip())
            except OSError:
                pass
        return names

    def window_size(self):
        run = self._x('xwininfo', '-id', self.window)
        fields = dict(line.strip().split(': ', 1) for line in run.stdout.decode().splitlines()
                      if ': ' in line)
        return int(fields['Width']), int(fields['Height'])

    def wait_for_size(self, what, size):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            if self.window_size() == size:
                return
            time.sleep(0.05)
        raise Failure('%s: the window is %dx%d, not %dx%d' % ((what,) + self.window_size() + size))

    def key(self, *names):
        for name in names:
            self._x('xdotool', 'key', '--window', self.window, name)

    def key_leaving(self, name):
        """A key that closes the window: its release finds no window, and
        xdotool's complaint about that is no fault of the game."""
        self._x('xdotool', 'key', '--window', self.window, name, check=False)

    def keydown(self, name):
        self._x('xdotool', 'keydown', '--window', self.window, name)

    def keyup(self, name):
        self._x('xdotool', 'keyup', '--window', self.window, name)

    def wait_for(self, what, condition, timeout=WAIT, passing=None):
        """Screenshots until condition(shot) holds; the shot that showed it.
        A screen shown only for a while may pass between two looks: then
        the next screen, passing(shot), ends the wait with None, provided no
        look before it showed anything but a blank window."""
        deadline = time.monotonic() + timeout
        shown = False
        while time.monotonic() < deadline:
            if not self.running():
                raise Failure('the game ended (status %s) while waiting for %s'
                              % (self.process.returncode, what))
            shot = self.shot()
            if shot is not None and condition(shot):
                return shot
            if shot is not None and passing is not None and passing(shot):
                if shown:
                    self.keep_last(what)
                    raise Failure('another picture came instead of %s' % what)
                return None
            shown = shown or (shot is not None and max(shot.px) != BLACK)
            time.sleep(0.05)
        self.keep_last(what)
        raise Failure('%s did not appear within %d s' % (what, timeout))

    def keep_last(self, what):
        if self.last is not None:
            os.makedirs(self.shots, exist_ok=True)
            name = ''.join(c if c.isalnum() else '-' for c in what)[:60] + '.png'
            write_png(os.path.join(self.shots, name), self.last)
            print('last screen kept as %s' % os.path.join(self.shots, name))

    def wait_exit(self, timeout=WAIT):
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure('the game did not leave within %d s' % timeout)
        for reader in self.readers:
            reader.join(5)
        return status

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


# ---------------------------------------------------------------- what the player sees

class Screens:
    def __init__(self, graphics):
        def load(name):
            return read_png(os.path.join(graphics, name + '.png'))
        self.splash = load('compScreen')
        self.title = load('titleScreen')
        self.selector = load('selector')
        self.marker = load('selector2')
        self.help = [load('helpScreen'), load('helpScreen2'), load('helpScreen3')]
        self.intro = load('gameStart')
        self.game_over = load('gameOver')
        self.backdrop = load('background')
        self.squares = load('squares')
        self.player = load('player')
        cells = []
        for c in range(6):
            cells.append(region(draw(blank_screen(), self.squares, 16 * c, 0, 0, 0, 16, 16),
                                0, 0, 16, 16))
        self.square_cells = cells

    # The title: its picture, the selector's top-left 16 x 23 on the entry,
    # the marker's 16 x 16 on the difficulty; the bottom line apart (on the
    # desktop's keyboard it is drawn over, with the keys' words).
    HINT = (0, 219, 320, 21)

    def title_with(self, entry, hard):
        screen = whole(self.title)
        sx, sy = SELECTOR_PLACES[entry]
        draw(screen, self.selector, 0, 0, sx, sy, 16, 23)
        mx, my = MARKER_PLACES[1 if hard else 0]
        draw(screen, self.marker, 0, 0, mx, my, 16, 16)
        return screen

    def is_title(self, entry, hard):
        expected = self.title_with(entry, hard)
        return lambda shot: (mismatches(shot, expected, [self.HINT]) == 0 and
                             changed_pixels(shot, self.title, *self.HINT) > 30)

    def is_picture(self, picture, ignore=()):
        expected = whole(picture)
        return lambda shot: mismatches(shot, expected, ignore) == 0

    # Places 1-10 of a table at x, rows 15 pixels apart from y 50.
    @staticmethod
    def column_ink(shot, table_x, column, row):
        offsets = {'place': (0, 25), 'name': (25, 35), 'level': (60, 30), 'score': (90, 55)}
        dx, w = offsets[column]
        return ink(shot, table_x + dx, 50 + 15 * row, w, 13)

    def is_high_scores(self, names):
        """Both tables; a name column with ink exactly where `names` has a name."""
        def check(shot):
            if ink(shot, 0, 0, W, H, LIGHT_GREY) < W * H // 2:
                return False
            for place, name in enumerate(names):
                x, row = (10, place) if place < 10 else (170, place - 10)
                for column in ('place', 'level', 'score'):
                    if self.column_ink(shot, x, column, row) == 0:
                        return False
                if (self.column_ink(shot, x, 'name', row) > 0) != bool(name.strip()):
                    return False
            return True
        return check

    # The bonus wheel: the level-start picture with six icons on it.
    ICONS = [(x, y, 20, 20) for x, y in WHEEL_ICON_PLACES]
    INTRO_TEXT = (75, 5, 210, 62)
    PAUSED = (135, 25, 70, 20)
    PAUSE_HINT = (95, 215, 150, 20)
    ITEM_PANEL = (245, 0, 75, 56)

    def is_intro(self):
        expected = whole(self.intro)
        ignore = self.ICONS + [self.INTRO_TEXT]
        return lambda shot: (mismatches(shot, expected, ignore) == 0 and
                             ink(shot, *self.INTRO_TEXT, colour=WHITE) > 30)

    def is_pause(self):
        expected = whole(self.intro)
        ignore = self.ICONS + [self.PAUSED, self.PAUSE_HINT, self.ITEM_PANEL]
        return lambda shot: (mismatches(shot, expected, ignore) == 0 and
                             ink(shot, *self.PAUSED, colour=WHITE) > 20 and
                             changed_pixels(shot, self.intro, *self.PAUSE_HINT) > 30)

    # Play: the 15 x 15 whole cells of the grid area, each one of the six
    # squares, unless the player stands on it; a slide shows none aligned.
    PLAYER_CELLS = {(7, 5), (7, 6), (7, 7)}

    def grid(self, shot):
        """The colour of every cell, or None while the view slides."""
        cells = {}
        for j in range(15):
            for i in range(15):
                if (i, j) in self.PLAYER_CELLS:
                    continue
                pixels = region(shot, 16 * i, 16 * j, 16, 16)
                colours = [c for c, cell in enumerate(self.square_cells)
                           if all(e is None or same(e, p) for e, p in zip(cell, pixels))]
                if not colours:
                    return None
                cells[(i, j)] = colours[0]
        return cells

    # Play proper, once READY and GO! have gone: the score panel's "score:".
    SCORE_WORD = (260, 100, 50, 12)

    def is_playing(self, shot):
        return (ink(shot, *self.SCORE_WORD) > 10 and
                changed_pixels(shot, self.backdrop, *self.SCORE_WORD) > 10 and
                self.grid(shot) is not None)

    def player_frame_shown(self, shot, frame):
        x0, y0 = PLAYER_AT
        for j in range(32):
            for i in range(16):
                v = self.player.at(16 * frame + i, j)
                if v != MAGENTA and not same(shot.at(x0 + i, y0 + j), v):
                    return False
        return True

    def is_name_entry(self):
        expected = whole(self.game_over)
        texts = (100, 65, 160, 160)
        return lambda shot: (mismatches(shot, expected, [texts]) == 0 and
                             ink(shot, 105, 135, 60, 24, LIGHT_GREY) > 100)


# ---------------------------------------------------------------- the run

def read_score_file(path):
    text = open(path, 'rb').read().decode()
    if not text.endswith('\n'):
        raise Failure('score.dat does not end with a line feed')
    lines = text[:-1].split('\n')
    if len(lines) != 60:
        raise Failure('score.dat has %d lines, not 60' % len(lines))
    return [tuple(lines[3 * i:3 * i + 3]) for i in range(20)]


def make_run_dir(data, scores):
    run = tempfile.mkdtemp(prefix='colourtilt-e2e-')
    needed = ['Vera.ttf', 'myold64.mod'] + ['graphics/%s.png' % p for p in (
        'items squares background player snowflake cross gameOver gameStart scoresScreen meter '
        'usingItem combo itemText compScreen titleScreen selector selector2 helpScreen '
        'helpScreen2 helpScreen3').split()]
    os.mkdir(os.path.join(run, 'graphics'))
    for name in needed:
        source = os.path.join(data, name)
        if not os.path.exists(source):
            raise Failure('%s is missing from data/' % name)
        shutil.copy(source, os.path.join(run, name))
    shutil.copy(scores, os.path.join(run, 'score.dat'))
    return run


def step(game, what, condition, *keys):
    """Presses the keys and waits for what they must show, which the screen
    before them must not have shown already, or the wait would prove nothing."""
    print('-', what)
    if game.last is not None and condition(game.last):
        raise Failure('%s cannot be told from the screen before the keys' % what)
    game.key(*keys)
    return game.wait_for(what, condition)


class Desk:
    """An X screen of that size with a window manager on it where wm (a
    command) is given, for the games a script starts there one after
    another (start, which ends the one before) in folders of the desk's
    own (run_dir). stop ends them all and takes the folders away."""

    def __init__(self, size, wm=None):
        self.xvfb = Xvfb(size)
        self.display, self.game, self.wm, self.run_dirs = self.xvfb.display, None, None, []
        try:
            if wm is not None:
                self.wm = WindowManager(self.display, wm)
        except Failure:
            self.xvfb.stop()
            raise

    def run_dir(self, data, scores):
        self.run_dirs.append(make_run_dir(data, scores))
        return self.run_dirs[-1]

    def start(self, command, directory, shots, env=None, sdl='classic'):
        if self.game is not None:
            self.game.kill()
        self.game = Game(command, directory, self.display, shots, env, sdl)
        return self.game

    def stop(self):
        if self.game is not None:
            self.game.kill()
        if self.wm is not None:
            self.wm.stop()
        self.xvfb.stop()
        for run_dir in self.run_dirs:
            shutil.rmtree(run_dir, ignore_errors=True)


def on_desk(size, wm, steps):
    """Runs steps(desk) on a Desk of that size, with the window manager wm
    (a command, or None), and stops it. A failure is printed with the
    standard error of the game started last; returns the exit status for
    main."""
    desk = None
    try:
        desk = Desk(size, wm)
        steps(desk)
    except Failure as failure:
        print('FAIL: %s' % failure)
        if desk is not None and desk.game is not None:
            print('standard error of the game:\n' + desk.game.err.decode(errors='replace'))
        return 1
    finally:
        if desk is not None:
            desk.stop()
    return 0


def in_window(command, directory, shots, steps, env=None, sdl='classic'):
    """Starts Xvfb and the game in it (see Game), runs steps(game), and stops
    both. Through sdl12-compat the screen is 1280x800 with a window manager,
    which carries out fullscreen. Prints a failure with the game's standard
    error; returns the exit status for main."""
    compat = sdl == 'compat'
    return on_desk('1280x800' if compat else '640x480', WindowManager.evilwm if compat else None,
                   lambda desk: steps(desk.start(command, directory, shots, env, sdl)))


def script_args(doc, tools, files=('game', 'data', 'scores', 'shots')):
    """The command line of a window script: the files it names (each
    --NAME, required), made absolute. None, after a failure line, when a
    tool the script needs is not installed."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    for name in files:
        parser.add_argument('--' + name, required=True)
    args = parser.parse_args()
    for name in files:
        name = name.replace('-', '_')
        setattr(args, name, os.path.abspath(getattr(args, name)))
    for tool in tools:
        if shutil.which(tool) is None:
            print('FAIL: %s is not installed' % tool)
            return None
    return args

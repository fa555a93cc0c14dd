#!/usr/bin/env python3
"""desktop.py -- the desktop game's processor use and start-up, measured.

Runs the real game binary in a real window under Xvfb (a 1280x800 screen
of a desktop's 24 bits, or --depth; its own display number, a small window
manager), walks it to the title menu, the level intro, play, the pause
screen and name entry with xdotool, and reads the processor time the
game's process used over 10 s on each (utime + stime of /proc/PID/stat,
all threads). Then starts it again and again to time the start-up: from
the start of the process to the first screenshot of its window that shows
the splash picture (screenshots are taken back to back, some 20-40 ms
apart: the figure is that coarse).

    bench/desktop.py --game NAME=BINARY[,VAR=VALUE...] [...] --data data/
                     [--frames NAME=BINARY[,VAR=VALUE...] ...]
                     [--seconds 10] [--starts 5] [--shots DIR] [--depth 24]

Each --game is one column of the table: a name, the binary, and the extra
environment it runs with. Each --frames runs bench/framelength.cpp's
program in the same screen: 1,000 frames of play on the real clock. Prints
Markdown tables.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'tests', 'kit'))
import gamewindow  # noqa: E402  (the test kit's pictures and X machinery)

TICKS = os.sysconf('SC_CLK_TCK')


def cpu_seconds(pid):
    with open('/proc/%d/stat' % pid) as stat:
        fields = stat.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class Run(gamewindow.Game):
    """The game in its own copy of data/, with a column's environment (the
    names beginning with "_" left out) and SDL's silent audio; its keys
    and screenshots are the window test's."""

    def __init__(self, binary, env, display, data, scores):
        self.dir = gamewindow.make_run_dir(data, scores)
        self.display, self.shots, self.last, self.scale = display, '', None, 1
        self.env = dict(os.environ, DISPLAY=display)
        game_env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER='dummy',
                        **{k: v for k, v in env.items() if not k.startswith('_')})
        game_env.pop('SDL_VIDEODRIVER', None)
        # The settings file is the run's own, never the player's.
        game_env['XDG_CONFIG_HOME'] = os.path.join(self.dir, 'config')
        self._start([binary], self.dir, game_env)

    def keep_shot(self, path):
        self._x('import', '-window', self.window, path, check=False)

    def cpu_over(self, seconds):
        before, at = cpu_seconds(self.process.pid), time.monotonic()
        time.sleep(seconds)
        used, spent = cpu_seconds(self.process.pid) - before, time.monotonic() - at
        return 100.0 * used / spent

    def stop(self):
        self.kill()
        shutil.rmtree(self.dir, ignore_errors=True)


def screens_cpu(game, args, display):
    binary, env = game
    run = Run(binary, env, display, args.data, args.scores)
    figures = {}
    shots = args.shots

    def measure(name):
        if shots:
            run.keep_shot(os.path.join(shots, '%s-%s.png' % (env.get('_name', ''), name)))
        figures[name] = run.cpu_over(args.seconds)

    try:
        time.sleep(4.5)                 # the splash's three seconds
        measure('title menu')
        run.key('x')                    # start a game: the level intro waits
        time.sleep(1.0)
        measure('level intro')
        run.key('x')                    # READY, a second, then play
        time.sleep(2.0)
        measure('play')
        run.key('Return')
        time.sleep(1.0)
        measure('pause')
        run.keydown('bracketleft')      # L + R give the game up: name entry
        run.keydown('bracketright')
        time.sleep(0.5)
        run.keyup('bracketleft')
        run.keyup('bracketright')
        time.sleep(1.5)
        measure('name entry')
    finally:
        run.stop()
    return figures


def shows_splash(raw, splash, scale):
    w, h = gamewindow.W * scale, gamewindow.H * scale
    if len(raw) != w * h * 3:
        return False
    for x, y in ((40, 40), (160, 120), (300, 220), (10, 230), (250, 30)):
        i = 3 * (y * scale * w + x * scale)
        got = ((raw[i] >> 3) << 11) | ((raw[i + 1] >> 2) << 5) | (raw[i + 2] >> 3)
        gamewindow.tolerance = 1
        if not gamewindow.same(got, splash.at(x, y)):
            return False
    return True


def start_up(game, args, display, splash):
    binary, env = game
    times = []
    for _ in range(args.starts):
        run = Run(binary, env, display, args.data, args.scores)
        try:
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                raw = run.grab()
                scale = 3 if len(raw) == 9 * gamewindow.W * gamewindow.H * 3 else 1
                if shows_splash(raw, splash, scale):
                    times.append(time.monotonic() - run.started_at)
                    break
        finally:
            run.stop()
    return statistics.median(times) if times else float('nan')


def parse_game(text):
    name, rest = text.split('=', 1)
    parts = rest.split(',')
    env = dict(part.split('=', 1) for part in parts[1:])
    env['_name'] = name
    return name, (os.path.abspath(parts[0]), env)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--game', action='append', required=True, type=parse_game)
    parser.add_argument('--data', required=True)
    parser.add_argument('--scores', default=os.path.join(HERE, '..', 'tests', 'kit', 'score.dat'))
    parser.add_argument('--seconds', type=float, default=10.0)
    parser.add_argument('--starts', type=int, default=5)
    parser.add_argument('--shots', default='')
    parser.add_argument('--depth', type=int, default=24)
    parser.add_argument('--frames', action='append', default=[], type=parse_game)
    args = parser.parse_args()
    args.data = os.path.abspath(args.data)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    splash = gamewindow.read_png(os.path.join(args.data, 'graphics', 'compScreen.png'))

    xvfb = gamewindow.Xvfb('1280x800', args.depth)
    wm = gamewindow.WindowManager(xvfb.display)
    try:
        columns = []
        for name, game in args.game:
            figures = screens_cpu(game, args, xvfb.display)
            figures['start-up to the splash (s)'] = start_up(game, args, xvfb.display, splash)
            columns.append((name, figures))
        lengths = []
        for name, (binary, env) in args.frames:
            run_env = dict(os.environ, DISPLAY=xvfb.display,
                           **{k: v for k, v in env.items() if not k.startswith('_')})
            out = subprocess.run([binary, '1000'], env=run_env, capture_output=True, timeout=300)
            line = out.stdout.decode().strip().splitlines()[-1].split()
            lengths.append((name, dict(zip(line[0::2], line[1::2]))))
    finally:
        wm.stop()
        xvfb.stop()

    rows = list(columns[0][1].keys())
    print('| CPU, %% of a core over %g s | %s |' % (args.seconds, ' | '.join(n for n, _ in columns)))
    print('|---|%s' % ('---:|' * len(columns)))
    for row in rows:
        cells = []
        for _, figures in columns:
            value = figures[row]
            cells.append('%.2f' % value if row.startswith('start-up') else '%.1f %%' % value)
        print('| %s | %s |' % (row, ' | '.join(cells)))
    if lengths:
        print()
        print('| Frames of play, 1,000 | library | median ms | 99th percentile ms | shortest ms '
              '| longest ms | CPU |')
        print('|---|---|---:|---:|---:|---:|---:|')
        for name, f in lengths:
            print('| %s | %s | %s | %s | %s | %s | %s %% |' % (
                name, f['library'], f['median_ms'], f['p99_ms'], f['min_ms'], f['max_ms'],
                f['cpu_percent']))
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""sound_server.py -- the music as a player hears it, on a real sound server.

For each server that runs here (PulseAudio; PipeWire with its pulse server
and WirePlumber, where installed), in a temporary runtime and home folder
of its own with a null sink and no hardware: records the sink's monitor
with parec while the real game plays in a real window under Xvfb, as a
player would start it (no audio settings of its own), and hands the
recording to soundcheck, which judges it against a clean render of the
module through libmikmod's wav driver: no silence of 5 ms or more inside
the music, the tempo within 1 %, no step between samples larger than the
render's largest.

  1. the game binary on the title menu, then in play (level 1, plenty of
     time on the clock: the normal tempo);
  2. the test build whose play begins sixteen seconds before the level's
     end: five seconds of normal tempo, then the last eleven at 1.5x;
  3. the game binary as in 1, through sdl12-compat (SDL 2's audio).

The servers, the recorder, Xvfb and the game are stopped whatever happens:
on every way out of this script, and by the kernel should it be killed.
"""
import argparse
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'kit'))
import gamewindow  # noqa: E402  (the test kit's window machinery)

RATE = 44100
WAIT = 20.0          # seconds a server or a screen may take to come up
TITLE_SECONDS = 5.0  # music judged on the title menu
PLAY_SECONDS = 5.0   # and in play at the normal tempo
FAST_SECONDS = 11.0  # the last eleven seconds of a level
MARGIN = 0.5         # left out of each judged stretch at both ends
LATE = 1.0           # the most a screenshot may see a screen after it shows
SHORTEST_CYCLE = 0.040  # seconds: the game's stream asks PipeWire for no shorter


class Failure(Exception):
    pass


def die_with_parent():
    """Run in each child before it starts: the kernel ends it with us."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def ahead_of_the_machine():
    """The game and its sound server ahead of whatever else the machine
    runs (where the test may raise them), as a desktop's sound server
    runs: what is judged is the game's way of feeding the server."""
    die_with_parent()
    try:
        os.setpriority(os.PRIO_PROCESS, 0, -10)
    except OSError:
        pass


def start(command, env, log):
    return subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                            preexec_fn=ahead_of_the_machine)


def stop(process, grace=10):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class SoundServer:
    """A sound server of one kind with a null sink named "game", answering
    the pulse protocol on a socket in its own runtime folder."""

    def __init__(self, kind, root):
        self.kind, self.root = kind, root
        self.processes = []
        run, home = os.path.join(root, 'run'), os.path.join(root, 'home')
        os.makedirs(run, mode=0o700)
        os.makedirs(home, mode=0o700)
        self.socket = os.path.join(run, 'pulse', 'native')
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(('PULSE_', 'PIPEWIRE_', 'DBUS_', 'XDG_'))}
        self.env.update(XDG_RUNTIME_DIR=run, HOME=home, PULSE_SERVER='unix:' + self.socket)
        self.log = open(os.path.join(root, kind + '.log'), 'wb')
        if kind == 'pulseaudio':
            self._start_pulseaudio()
        else:
            self._start_pipewire()

    def _start_pulseaudio(self):
        # As root, PulseAudio only warns unless asked for a system-wide
        # instance, which is not wanted here: a server of this test's own.
        self.processes.append(start(
            ['pulseaudio', '--daemonize=no', '-n', '--exit-idle-time=-1', '--use-pid-file=no',
             '--realtime=yes', '--high-priority=yes', '--log-target=stderr',
             '--load=module-null-sink sink_name=game rate=%d' % RATE,
             '--load=module-native-protocol-unix auth-anonymous=1 socket=' + self.socket],
            self.env, self.log))
        self._wait_ready()

    def _start_pipewire(self):
        # WirePlumber needs a session bus: one of this test's own.
        bus = os.path.join(self.env['XDG_RUNTIME_DIR'], 'bus')
        self.processes.append(start(['dbus-daemon', '--session', '--nofork', '--nopidfile',
                                     '--address=unix:path=' + bus], self.env, self.log))
        deadline = time.monotonic() + WAIT
        while not os.path.exists(bus):
            if time.monotonic() > deadline or self.processes[0].poll() is not None:
                raise Failure('pipewire: the session bus did not start')
            time.sleep(0.05)
        self.env['DBUS_SESSION_BUS_ADDRESS'] = 'unix:path=' + bus
        # The graph at the module's rate, so that nothing is resampled.
        conf = os.path.join(self.env['HOME'], '.config', 'pipewire', 'pipewire.conf.d')
        os.makedirs(conf)
        with open(os.path.join(conf, 'rate.conf'), 'w') as f:
            f.write('context.properties = { default.clock.rate = %d '
                    'default.clock.allowed-rates = [ %d ] }\n' % (RATE, RATE))
        for program in ('pipewire', 'wireplumber', 'pipewire-pulse'):
            self.processes.append(start([program], self.env, self.log))
        self._wait_ready()
        self.pactl('load-module', 'module-null-sink', 'sink_name=game', 'rate=%d' % RATE)
        deadline = time.monotonic() + WAIT
        while 'game' not in self.pactl('list', 'short', 'sinks', check=False):
            if time.monotonic() > deadline:
                raise Failure('pipewire: the null sink did not appear')
            time.sleep(0.1)

    def pactl(self, *args, check=True):
        run = subprocess.run(['pactl'] + list(args), env=self.env, capture_output=True,
                             timeout=WAIT)
        if check and run.returncode != 0:
            raise Failure('%s: pactl %s failed: %s' % (self.kind, ' '.join(args),
                                                       run.stderr.decode().strip()))
        return run.stdout.decode()

    def _wait_ready(self):
        deadline = time.monotonic() + WAIT
        while True:
            for p in self.processes:
                if p.poll() is not None:
                    raise Failure('%s: %s ended with status %d' % (self.kind, p.args[0],
                                                                   p.returncode))
            if subprocess.run(['pactl', 'info'], env=self.env, capture_output=True,
                              timeout=WAIT).returncode == 0:
                return
            if time.monotonic() > deadline:
                raise Failure('%s did not answer within %d s' % (self.kind, WAIT))
            time.sleep(0.1)

    def set_default_sink(self):
        self.pactl('set-default-sink', 'game')

    def stop(self):
        for p in reversed(self.processes):
            stop(p)
        self.log.close()


class Recorder:
    """parec on the null sink's monitor, into a raw file. It asks for the
    server's cycles no shorter than the game's own: PipeWire runs its whole
    graph in the shortest cycles any client asks for, and a recorder asking
    for short ones would judge a graph that no player without it has."""

    def __init__(self, server, path):
        self.path = path
        self.out = open(path, 'wb')
        self.process = subprocess.Popen(
            ['parec', '-d', 'game.monitor', '--format=s16le', '--rate=%d' % RATE,
             '--channels=2', '--latency-msec=100'],
            env=server.env, stdout=self.out, stderr=server.log, preexec_fn=die_with_parent)
        # The null sink plays silence while nothing else plays: the first
        # bytes tell where the recording's time stands against this clock.
        deadline = time.monotonic() + WAIT
        while os.path.getsize(path) == 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise Failure('parec did not record')
            time.sleep(0.01)
        self.began = time.monotonic() - os.path.getsize(path) / (4.0 * RATE)

    def now(self):
        """Seconds into the recording."""
        return time.monotonic() - self.began

    def stop(self):
        # A moment for the last music to reach the file.
        time.sleep(0.3)
        stop(self.process)
        self.out.close()


class SoundGame(gamewindow.Game):
    """The game in a window, with the sound server's environment and no
    audio settings of its own, as a player starts it: through classic SDL
    1.2, the handheld's own library, or through sdl12-compat (SDL 2's
    audio), as where that is installed."""

    def __init__(self, binary, directory, display, shots, server_env, sdl):
        self.display, self.shots, self.last = display, shots, None
        self.env = gamewindow.game_environment(server_env, display, directory, sdl)
        if sdl == 'compat' and 'ASAN_OPTIONS' in self.env:
            # sdl12-compat unloads SDL 2 as the game shuts down, so what SDL 2,
            # its D-Bus and its PulseAudio library keep for themselves stands
            # in frames of no module, which no suppression can name; the
            # game's own memory is checked for leaks by the classic runs.
            self.env['ASAN_OPTIONS'] += ':detect_leaks=0'
        self.scale = 3 if sdl == 'compat' else 1
        self._start([binary], directory, self.env, preexec_fn=ahead_of_the_machine)

    def leave(self):
        self.process.send_signal(signal.SIGTERM)
        status = self.wait_exit()
        if status != 0:
            raise Failure('the game left with status %d:\n%s'
                          % (status, self.err.decode(errors='replace')[-3000:]))
        err = self.err.decode(errors='replace')
        if 'Could not initialize sound' in err or 'colourtilt:' in err:
            raise Failure('the game reported a failure:\n' + err)


def into_play(game, screens, clock):
    gamewindow.step(game, 'the level intro', screens.is_intro(), 'x')
    gamewindow.step(game, 'play, after READY and GO!', screens.is_playing, 'Down')
    return clock()


def hold(seconds):
    time.sleep(seconds)


def check_cycle(server):
    """PipeWire runs its whole graph in the shortest cycle any stream asks
    for, and a desktop busy elsewhere now and then holds a cycle up for
    longer than a short one: the game's stream asks for one that rides
    that out."""
    asked = re.findall(r'node\.latency = "(\d+)/(\d+)"', server.pactl('list', 'sink-inputs'))
    if not asked:
        raise Failure('pipewire: the game has no stream on the server')
    cycle = min(int(frames) / int(rate) for frames, rate in asked)
    print('  the game asks PipeWire for cycles of %.1f ms' % (1000 * cycle))
    if cycle < SHORTEST_CYCLE:
        raise Failure('pipewire: the game asks for cycles of %.1f ms, not %.0f ms or more'
                      % (1000 * cycle, 1000 * SHORTEST_CYCLE))


def record_game(binary, sdl, run_dir, display, shots, server, recording, course):
    """Records while the game runs `course`; returns the stretches to judge."""
    recorder, game = None, None
    # sdl12-compat shows some colours one step off, as the window test knows.
    gamewindow.tolerance = 1 if sdl == 'compat' else 0
    try:
        recorder = Recorder(server, recording)
        game = SoundGame(binary, run_dir, display, shots, server.env, sdl)
        game.check_library()
        stretches = course(game, recorder.now)
        if server.kind == 'pipewire':
            check_cycle(server)
        game.leave()
        return stretches
    finally:
        if game is not None:
            game.kill()
        if recorder is not None:
            recorder.stop()


def title_and_play(screens):
    def course(game, clock):
        game.wait_for('the title menu', screens.is_title(0, False))
        title_from = clock()
        hold(TITLE_SECONDS + 2 * MARGIN)
        title_to = clock()
        play_from = into_play(game, screens, clock)
        hold(PLAY_SECONDS + 2 * MARGIN)
        play_to = clock()
        return [('title menu', 'normal', title_from + MARGIN, title_to - MARGIN),
                ('play', 'normal', play_from + MARGIN, play_to - MARGIN)]
    return course


def last_seconds(screens):
    def course(game, clock):
        game.wait_for('the title menu', screens.is_title(0, False))
        seen = into_play(game, screens, clock)
        # The clock starts at 16 s as play begins, which the screenshots see
        # up to LATE seconds afterwards; the fast tempo begins with 10,999 ms
        # left, and the level ends at 0.
        fast_from = seen + 16.0 - FAST_SECONDS
        game.wait_for('the game over', screens.is_name_entry(), timeout=16.0 + WAIT)
        if clock() - seen < FAST_SECONDS:
            raise Failure('the level ended %.1f s after play began' % (clock() - seen))
        return [('play before the last eleven seconds', 'normal', seen + MARGIN,
                 fast_from - LATE - MARGIN),
                ('the last eleven seconds', 'fast', fast_from + MARGIN,
                 seen + 16.0 - LATE - MARGIN)]
    return course


def judge(soundcheck, data, recording, stretches):
    command = [soundcheck, '--module', os.path.join(data, 'myold64.mod'), '--recording', recording]
    for what, tempo, start, end in stretches:
        command += ['--judge', what, tempo, '%.3f' % start, '%.3f' % end]
    print('  ' + ' '.join(command))
    run = subprocess.run(command, capture_output=True, timeout=300)
    print(run.stdout.decode(), end='')
    if run.returncode != 0:
        raise Failure('soundcheck: status %d %s' % (run.returncode, run.stderr.decode().strip()))


def servers_here():
    kinds = ['pulseaudio']
    if all(shutil.which(p) for p in ('pipewire', 'pipewire-pulse', 'wireplumber', 'dbus-daemon')):
        kinds.append('pipewire')
    else:
        print('PipeWire with pipewire-pulse and WirePlumber is not installed: left out')
    return kinds


def run_on(kind, args, screens, work):
    print('== %s' % kind)
    server, xvfb = None, None
    root = tempfile.mkdtemp(prefix=kind + '-', dir=work)
    try:
        server = SoundServer(kind, root)
        server.set_default_sink()
        # Room for sdl12-compat's window at three times.
        xvfb = gamewindow.Xvfb('1280x800')
        for name, binary, sdl, course in (
                ('title and play', args.game, 'classic', title_and_play(screens)),
                ('last seconds', args.last_seconds, 'classic', last_seconds(screens)),
                ('title and play through sdl12-compat', args.game, 'compat',
                 title_and_play(screens))):
            print('- %s' % name)
            run_dir = gamewindow.make_run_dir(args.data, args.scores)
            recording = os.path.join(root, name.replace(' ', '-') + '.raw')
            try:
                stretches = record_game(binary, sdl, run_dir, xvfb.display, args.shots, server,
                                        recording, course)
            finally:
                shutil.rmtree(run_dir, ignore_errors=True)
            if args.keep:
                shutil.copy(recording, os.path.join(args.keep, kind + '-' + os.path.basename(recording)))
            judge(args.soundcheck, args.data, recording, stretches)
    except Failure as failure:
        if server is not None:
            server.log.flush()
            print('%s log:\n%s' % (kind, open(server.log.name, errors='replace').read()[-3000:]))
        raise failure
    finally:
        if xvfb is not None:
            xvfb.stop()
        if server is not None:
            server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ('game', 'last-seconds', 'soundcheck', 'data', 'scores', 'shots'):
        parser.add_argument('--' + name, required=True)
    parser.add_argument('--keep', help='a folder to keep the recordings in')
    parser.add_argument('--server', help='only this server: pulseaudio or pipewire')
    args = parser.parse_args()
    for name in ('game', 'last_seconds', 'soundcheck', 'data', 'scores', 'shots'):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    for tool in ('pulseaudio', 'pactl', 'parec', 'Xvfb', 'xdotool', 'xwininfo', 'import'):
        if shutil.which(tool) is None:
            print('FAIL: %s is not installed' % tool)
            return 1

    # A stop asked of this test still runs every clean-up below.
    def asked_to_stop(number, _):
        raise SystemExit('stopped by signal %d' % number)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, asked_to_stop)

    began = time.monotonic()
    screens = gamewindow.Screens(os.path.join(args.data, 'graphics'))
    work = tempfile.mkdtemp(prefix='colourtilt-sound-')
    try:
        for kind in servers_here():
            if args.server and kind != args.server:
                continue
            run_on(kind, args, screens, work)
    except (Failure, gamewindow.Failure) as failure:
        print('FAIL: %s' % failure)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print('passed in %.1f s' % (time.monotonic() - began))
    return 0


if __name__ == '__main__':
    sys.exit(main())

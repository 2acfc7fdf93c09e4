#!/usr/bin/env python3
"""The game's screens in a real window on a virtual display without a GPU.

Starts the real game under xvfb-run on a 1280 x 1024 display (openbox as
window manager, keys typed with xdotool), once with the renderer the game
picks by itself (where SDL's would be OpenGL on Mesa's software rasteriser,
as here, the game takes SDL's software renderer) and once with
SDL_RENDER_DRIVER=software, walks through the screens with scripted keys and
prints for each screen the frames presented per second, the spread and worst
gap of the present times, the process's share of one core (utime + stime over
the screen's seconds), and its threads and resident memory at the end.

    bench/screens/screens.py [game binary] [tavrinek-headless binary]

Both default to the normal build (build/test). SCREENS_SECONDS sets the
seconds of most screens (4), and SCREENS_SHOTS names a folder for a picture
of each screen at the end of its seconds. Frames are counted from the
present log the game writes when TAVRINEK_PRESENT_LOG names a file.

The menus, the replay list, the game-over roll and the name entry run on the
shipped data (the roll follows the death of a Formula player who holds no
key). The run of each mode is measured where it is busy: on a copy of the data
in which nothing can hurt the player (scripts/make-harmless-data.sh), at the
third level, for its seconds from 20 s (RUN_AFTER_FRAMES) into the run, while
the script keeps the player moving and attacking (and, in AirFlow, flying
against the drift that would carry it out of the flight area).

Then the same in full screen (Yes to the start's question, clicked): the
press screen, the menus, the game over and one busy run (FULL_SCREEN_RUN),
the picture enlarged two times and letterboxed.

Replays for the replay list and, on the harmless copy, the hero of the Fate
run are made first with tavrinek-headless. Debian's xvfb, openbox, xdotool
and Mesa's drivers are installed when missing.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# Ticks from a new run's first frame to the death of a player who holds no
# key in the Formula mode (the same for every seed), and the frames of the
# game-over roll after it.
FORMULA_DEATH = 377
ROLL_FRAMES = 298
MODES = {"Original": 0, "DeathLabel": 1, "Formula": 2, "Fate": 3, "AirFlow": 4}
# The level menu's third level, where every run of the harmless copy starts,
# and how many frames after the level is chosen its seconds begin: the run's
# own clock starts up to some 40 frames later and has passed 20 s, when the
# field has filled.
RUN_LEVEL = 2
RUN_AFTER_FRAMES = 1260
# The Fate run's hero lives a minute, through the whole measurement.
HERO_TICKS = 3600
# The run measured in full screen as well.
FULL_SCREEN_RUN = "Formula"
# The virtual display: full screen on it enlarges the picture two times.
DISPLAY = "1280x1024x24"


def ensure_tools():
    needed = {"Xvfb": "xvfb", "xvfb-run": "xvfb", "openbox": "openbox", "xdotool": "xdotool"}
    missing = sorted({pkg for tool, pkg in needed.items() if shutil.which(tool) is None})
    if not os.path.exists("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"):
        missing.append("libgl1-mesa-dri")
    if missing:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run([*sudo, "apt-get", "update"], check=True)
        subprocess.run([*sudo, "apt-get", "install", "-y", *missing], check=True)


def make_replays(headless, folder, harmless):
    """Eight Original replays at the first level (more than a page) on the
    shipped data, and on the harmless copy a DeathLabel one at the level of
    the measured runs to stand beside the Fate run as its hero."""
    keys = os.path.join(folder, "keys")
    for mode, level, seeds, work, frames in ((0, 0, (2, 6, 38, 40, 4, 1, 3, 5), folder, 2000),
                                             (1, RUN_LEVEL, (1,), harmless, HERO_TICKS)):
        ending = ["--die-at", str(HERO_TICKS)] if work == harmless else []
        with open(keys, "w") as out:
            subprocess.run([headless, "exercise", str(mode), str(frames)], stdout=out, check=True)
        for seed in seeds:
            subprocess.run([headless, "play", "--mode", str(mode), "--level", str(level),
                            "--seed", str(seed), "--input", keys, "--name", "bench", "--dir", work,
                            *ending], check=True, stdout=subprocess.DEVNULL)
            # Replays are named by the second they were saved in.
            for name in os.listdir(os.path.join(work, "replay")):
                if not name.startswith("m"):
                    os.rename(os.path.join(work, "replay", name),
                              os.path.join(work, "replay", f"m{mode}s{seed}.rep"))
    os.remove(keys)


class Game:
    """One game process on the display, driven by keys."""

    def __init__(self, binary, folder, software, full_screen=False):
        self.log = os.path.join(folder, "presents.bin")
        env = dict(os.environ, TAVRINEK_PRESENT_LOG=self.log)
        env.pop("SDL_RENDER_DRIVER", None)
        if software:
            env["SDL_RENDER_DRIVER"] = "software"
        self.proc = subprocess.Popen([binary], cwd=folder, env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.times = []
        self.offset = 0
        # The full-screen question comes first; Enter answers it (a window).
        # The window manager gives the box the focus.
        for _ in range(300):
            active = subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                                    capture_output=True, text=True).stdout.strip()
            if active == "Tavrinek":
                break
            time.sleep(0.1)
        time.sleep(0.3)
        if full_screen:
            self.click_yes()
        else:
            self.press("Return")
        self.wait_frames(1, timeout=30)
        self.window = self.find_window()
        self.xdo("windowactivate", "--sync", self.window)

    def find_window(self):
        for _ in range(200):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[-1]
            if self.proc.poll() is not None:
                raise RuntimeError("the game ended")
            time.sleep(0.1)
        raise RuntimeError("no window")

    def click_yes(self):
        """Yes, the first of the question's buttons, takes no key: it is
        clicked where SDL's box lays it out, in its lower left."""
        shape = subprocess.run(["xdotool", "getactivewindow", "getwindowgeometry", "--shell"],
                               capture_output=True, text=True).stdout
        box = dict(line.split("=", 1) for line in shape.split())
        x = int(box["X"]) + int(box["WIDTH"]) * 19 // 100
        y = int(box["Y"]) + int(box["HEIGHT"]) - 45
        self.xdo("mousemove", str(x), str(y), "click", "1")

    def memory(self):
        """The process's threads and resident memory in MB."""
        fields = {}
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                name, _, value = line.partition(":")
                fields[name] = value.split()
        return int(fields["Threads"][0]), int(fields["VmRSS"][0]) / 1024

    @staticmethod
    def xdo(*args):
        subprocess.run(["xdotool", *args], check=False, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def press(self, key, times=1):
        # Held across a frame or more, so that the game sees it go down.
        for _ in range(times):
            self.xdo("keydown", key)
            time.sleep(0.07)
            self.xdo("keyup", key)
            time.sleep(0.07)

    def type(self, text):
        self.xdo("type", "--delay", "120", text)

    def frames(self):
        try:
            with open(self.log, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return 0
        whole = len(data) // 8 * 8
        self.times += [t / 1e9 for t in struct.unpack(f"<{whole // 8}q", data[:whole])]
        self.offset += whole
        return len(self.times)

    def wait_frames(self, count, timeout=60):
        end = time.monotonic() + timeout
        while self.frames() < count:
            if time.monotonic() > end or self.proc.poll() is not None:
                raise RuntimeError(f"only {len(self.times)} frames of {count}")
            time.sleep(0.02)

    def cpu(self):
        with open(f"/proc/{self.proc.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS

    def measure(self, seconds, pilot=None):
        cpu0, t0 = self.cpu(), time.monotonic()
        if pilot:
            pilot.fly(t0 + seconds)
        else:
            time.sleep(seconds)
        cpu1, t1 = self.cpu(), time.monotonic()
        self.frames()
        shown = [t for t in self.times if t0 <= t <= t1]
        gaps = [b - a for a, b in zip(shown, shown[1:])] or [0.0]
        mean = sum(gaps) / len(gaps)
        spread = (sum((g - mean) ** 2 for g in gaps) / len(gaps)) ** 0.5
        threads, resident = self.memory()
        return {"fps": len(shown) / (t1 - t0), "sd_ms": spread * 1e3, "worst_ms": max(gaps) * 1e3,
                "cpu": 100 * (cpu1 - cpu0) / (t1 - t0), "threads": threads, "rss_mb": resident}

    def close(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Pilot:
    """Keeps a run's player alive and busy: held arrow keys and Z now and then.

    Running modes go right, attack, go left, attack and rest, as the headless
    driver's exercise keys do. The AirFlow player drifts left and down (the
    downward drift growing every 600 frames) and dies outside the flight area,
    so it is flown: the sums of the speeds its keys ask for, over the frames
    counted from the present log, say where it is headed from where it
    started; right and up are held while they say left or down by more than a
    margin and let go once they say right or up by it, so that few changes of
    key make up a lag of the key events. It never presses left or down, which
    every AirFlow command pattern needs."""

    RUNNING = ((("Right",), 0.40), (("Right", "z"), 0.08), ((), 0.17), (("Left",), 0.27),
               (("z",), 0.07), ((), 0.80))
    AIR_SPEED = 3.0  # the AirFlow flight as the player's code and the shipped "AirSpeed" have it
    DRIFT_X = -1.5
    DRIFT_Y = 0.5
    DRIFT_GROWTH = 0.1
    DRIFT_PERIOD = 600
    MARGIN = 60.0
    STEP = 0.25
    ATTACK_EVERY = 8  # steps

    def __init__(self, game, mode, first):
        self.game = game
        self.air = mode == "AirFlow"
        self.first = first
        self.held = set()
        self.step = 0
        self.counted = game.frames()
        self.headed = [0.0, 0.0]

    def hold(self, keys):
        keys = set(keys)
        for key in sorted(self.held - keys):
            self.game.xdo("keyup", key)
        for key in sorted(keys - self.held):
            self.game.xdo("keydown", key)
        self.held = keys

    def release(self):
        self.hold(())

    def fly(self, until):
        while time.monotonic() < until:
            if self.air:
                self.steer(until)
            else:
                keys, seconds = self.RUNNING[self.step % len(self.RUNNING)]
                self.hold(keys)
                self.step += 1
                time.sleep(max(0.0, min(seconds, until - time.monotonic())))

    def steer(self, until):
        # Where the keys held since the last step have headed the player.
        count = self.game.frames()
        for frame in range(self.counted, count):
            drift = self.DRIFT_Y + (max(0, frame - self.first) // self.DRIFT_PERIOD) * self.DRIFT_GROWTH
            self.headed[0] += self.DRIFT_X + (self.AIR_SPEED if "Right" in self.held else 0.0)
            self.headed[1] += drift - (self.AIR_SPEED if "Up" in self.held else 0.0)
        self.counted = count
        keys = {key for key in self.held if key in ("Right", "Up")}
        if self.headed[0] < -self.MARGIN:
            keys.add("Right")
        elif self.headed[0] > self.MARGIN:
            keys.discard("Right")
        if self.headed[1] > self.MARGIN:
            keys.add("Up")
        elif self.headed[1] < -self.MARGIN:
            keys.discard("Up")
        attack = self.step % self.ATTACK_EVERY == 0
        self.step += 1
        end = min(until, time.monotonic() + self.STEP)
        if attack:
            self.hold(keys | {"z"})
            time.sleep(0.07)
        self.hold(keys)
        time.sleep(max(0.0, end - time.monotonic()))


def start(binary, template, software, full_screen=False):
    folder = tempfile.mkdtemp(prefix="screens-")
    shutil.copytree(template, folder, dirs_exist_ok=True, symlinks=True)
    game = Game(binary, folder, software, full_screen)
    # The start-up's loading, then the press screen.
    game.wait_frames(90)
    return game, folder


def into_mode_menu(game):
    game.press("z")  # the main menu
    time.sleep(0.4)
    game.press("z")  # start: the mode menu
    time.sleep(0.3)


def start_run(game, mode, level_keys=("z",)):
    game.press("Down", MODES[mode])
    game.press("z")
    time.sleep(0.2)
    game.frames()
    for key in level_keys:
        game.press(key)
    return len(game.times)


def walk(binary, template, harmless, software, seconds):
    results = []

    shots = os.environ.get("SCREENS_SHOTS")

    def record(name, figures):
        results.append((name, figures))
        if shots:
            # What the screen showed at the end of its measurement.
            file = f"{'sw' if software else 'gl'}-{name.replace(':', '').replace(' ', '-')}.png"
            subprocess.run(["import", "-window", "root", os.path.join(shots, file)])
        print(f"  {name:<22} {figures['fps']:6.1f} fps  sd {figures['sd_ms']:5.2f} ms  "
              f"worst {figures['worst_ms']:6.1f} ms  cpu {figures['cpu']:5.1f} %  "
              f"threads {figures['threads']:3d}  rss {figures['rss_mb']:5.0f} MB", flush=True)

    game, folder = start(binary, template, software)
    try:
        record("press screen", game.measure(seconds))
        game.press("z")
        time.sleep(1.0)
        record("main menu", game.measure(seconds))
        game.press("Down", 2)
        game.press("z")
        time.sleep(1.0)
        record("play history", game.measure(seconds))
    finally:
        game.close()
        shutil.rmtree(folder, ignore_errors=True)

    game, folder = start(binary, template, software)
    try:
        game.press("z")
        time.sleep(0.4)
        game.press("Down")
        game.press("z")  # the replay list, its mode and level chosen
        time.sleep(0.5)
        game.press("z")  # the list itself
        time.sleep(0.5)
        record("replay list", game.measure(seconds))
        game.press("z")  # watch the top replay
        time.sleep(0.3)
        game.press("z", 3)  # four times the speed
        time.sleep(0.2)
        record("replay x4", game.measure(min(seconds, 1.5)))
    finally:
        game.close()
        shutil.rmtree(folder, ignore_errors=True)

    game, folder = start(binary, template, software)
    try:
        into_mode_menu(game)
        record("mode menu", game.measure(seconds))
        first = start_run(game, "Formula")
        game.wait_frames(first + FORMULA_DEATH + 40)
        record("game over", game.measure(3.0))
        game.wait_frames(first + FORMULA_DEATH + ROLL_FRAMES + 60)
        record("name entry", game.measure(seconds))
    finally:
        game.close()
        shutil.rmtree(folder, ignore_errors=True)

    for mode in ("Original", "DeathLabel", "Formula", "AirFlow", "Fate"):
        busy_run(binary, harmless, software, False, mode, seconds, record)

    # Full screen (Yes to the question): the picture enlarged to the
    # display's height, letterboxed.
    game, folder = start(binary, template, software, full_screen=True)
    try:
        record("full: press screen", game.measure(seconds))
        game.press("z")
        time.sleep(0.4)
        record("full: main menu", game.measure(seconds))
        game.press("z")
        time.sleep(0.3)
        record("full: mode menu", game.measure(seconds))
        first = start_run(game, "Formula")
        game.wait_frames(first + FORMULA_DEATH + 40)
        record("full: game over", game.measure(3.0))
    finally:
        game.close()
        shutil.rmtree(folder, ignore_errors=True)
    busy_run(binary, harmless, software, True, FULL_SCREEN_RUN, seconds, record)
    return results


def busy_run(binary, harmless, software, full_screen, mode, seconds, record):
    """A run of the mode at the third level on the harmless copy, measured
    from 20 s in while the pilot keeps the player busy."""
    game, folder = start(binary, harmless, software, full_screen)
    try:
        into_mode_menu(game)
        # The third level; Fate: then its hero from the list.
        level = ("Down",) * RUN_LEVEL + ("z",)
        first = start_run(game, mode, level + ("z",) if mode == "Fate" else level)
        pilot = Pilot(game, mode, first)
        try:
            while game.frames() < first + RUN_AFTER_FRAMES:
                if game.proc.poll() is not None:
                    raise RuntimeError("the game ended")
                pilot.fly(time.monotonic() + 0.5)
            record(f"{'full: ' if full_screen else ''}run {mode}", game.measure(seconds, pilot))
        finally:
            pilot.release()
    finally:
        game.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--inside":
        binary, template, harmless, seconds = sys.argv[2], sys.argv[3], sys.argv[4], float(sys.argv[5])
        wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        try:
            for software in (False, True):
                print("== " + ("software renderer" if software else "default renderer") + " ==",
                      flush=True)
                walk(binary, template, harmless, software, seconds)
        finally:
            wm.terminate()
            wm.wait()
        return
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else f"{ROOT}/build/test/tavrinek")
    headless = os.path.abspath(sys.argv[2] if len(sys.argv) > 2
                               else f"{ROOT}/build/test/tools/headless/tavrinek-headless")
    seconds = float(os.environ.get("SCREENS_SECONDS", "4"))
    ensure_tools()
    template = tempfile.mkdtemp(prefix="screens-data-")
    harmless = tempfile.mkdtemp(prefix="screens-harmless-")
    try:
        os.symlink(os.path.join(ROOT, "data"), os.path.join(template, "data"))
        subprocess.run([os.path.join(ROOT, "scripts", "make-harmless-data.sh"),
                        os.path.join(ROOT, "data"), os.path.join(harmless, "data")], check=True)
        make_replays(headless, template, harmless)
        subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {DISPLAY}", sys.executable,
                        os.path.abspath(__file__), "--inside", binary, template, harmless,
                        str(seconds)], check=True)
    finally:
        shutil.rmtree(template, ignore_errors=True)
        shutil.rmtree(harmless, ignore_errors=True)


if __name__ == "__main__":
    main()

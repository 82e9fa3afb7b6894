#!/usr/bin/env python3
"""Plays the sample for a long time with seeded random input, and records what the player holds at every step.

    scripts/soak.py BUILD [--seconds N] [--seed N] [--record FILE] [--check] [--goals] [--warm-up N]
                          [--warm-up-updates N]

The player runs headless at 1280x720 beside kq-services, as sample/play.sh starts them, on a copy of the sample.
Its input comes through KQ_INPUT_SCRIPT, and after every step it logs its holdings: the resident set, the
textures, render targets and meshes that the device holds, the engine's objects, the running routines and
tweens, and the managed heap. The input goes through every screen and the account views, clicks, drags and
casts, drops the game connection now and then, and publishes an update that the player takes in the same process.

--record writes one row a step (tab-separated, with a header). The same --seed gives the same input.
--check fails when the live textures and render targets differ, after a screen has closed or a cast has ended,
from what they were at the same point at the first time after the warm-up.
--goals prints the memory goals as rows for scripts/bench.sh, measured over the time after the warm-up, which
then lasts --seconds less --warm-up however long the warm-up took. --warm-up-updates N has the warm-up take N
updates, each version going everywhere first: over the first versions the software GL driver keeps more of what
it allocated as it took in their pictures, and that levels off after a few.
"""

import argparse
import os
import queue
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

WIDTH, HEIGHT = 1280, 720

# Places on the screens of the sample, in pixels of the window from its top left.
MENU = {"Announce": (640, 250), "Account": (640, 340), "Widgets": (640, 430), "Battle": (640, 520)}
FLOAT_ICON = (52, 360)
DIALOG_OK = (640, 487)
BATTLE_BACK = (94, 52)
BOARD = (160, 140, 1180, 600)
WIDGETS_CLOSE = (1220, 56)
WIDGET_BUTTONS = [(310, 600), (530, 600), (750, 600), (208, 488), (328, 488), (934, 370), (956, 430),
                  (956, 490), (640, 190), (420, 190), (860, 190)]
WIDGET_HOLD = (970, 600)
CAROUSEL_Y, PAGER = 190, (640, 430)
USER_CENTRE_CLOSE = (961, 121)
# Each view that the user centre opens, with its close button.
ACCOUNT_VIEWS = [((421, 397), (961, 144)), ((639, 397), (961, 144)), ((857, 397), (961, 176)),
                 ((421, 511), (961, 122))]

# What must come back after a screen closes or a cast ends: the textures and render textures that live, and the
# targets on the device. A texture that stays loaded may be sent to the device only when it is first drawn.
RETURNING = ("textures", "renderTextures", "gpuTargets")
# What must not grow over a long run.
COUNTS = ("gpuTextures", "gpuTargets", "gpuMeshes", "gpuPrograms", "objects", "sceneObjects", "components",
          "textures", "renderTextures", "meshes", "materials", "routines", "tweens")


class Failure(Exception):
    pass


class Player:
    """The sample's services and player, with the player's output line by line and its input script."""

    def __init__(self, build, folder, log, headless=True):
        self.folder = folder
        self.lines = queue.Queue()
        self.log = log
        script = os.path.join(folder, "input")
        os.mkfifo(script)
        environment = dict(os.environ, KQ_HTTP_PORT="0", KQ_GAME_PORT="0", KQ_INPUT_SCRIPT=script)
        environment.pop("SAMPLE_SCREEN", None)
        self.play = subprocess.Popen(
            [os.path.join(folder, "sample", "play.sh"), build, os.path.join(folder, "work"), "--size",
             f"{WIDTH}x{HEIGHT}"] + (["--headless"] if headless else []),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=environment,
            start_new_session=True)
        threading.Thread(target=self._read, daemon=True).start()
        self.input = self._open(script)

    def _read(self):
        for raw in self.play.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            self.log.write(line + "\n")
            self.lines.put(line)
        self.lines.put(None)

    def _open(self, path):
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            if self.play.poll() is not None:
                raise Failure("the player ended before it read its input")
            try:
                return os.open(path, os.O_WRONLY | os.O_NONBLOCK)
            except OSError:
                time.sleep(0.1)
        raise Failure("the player never opened its input")

    def send(self, *commands):
        os.write(self.input, ("\n".join(commands) + "\n").encode())

    def expect(self, pattern, seconds=30, fail=True):
        """The first line from now on that matches, or None after so many seconds."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                line = self.lines.get(timeout=max(deadline - time.monotonic(), 0.01))
            except queue.Empty:
                if fail:
                    raise Failure(f"no line matched {pattern!r} within {seconds} s")
                return None
            if line is None:
                raise Failure(f"the player ended while waiting for {pattern!r}")
            if re.search(pattern, line):
                return line

    def drain(self):
        """Forgets what has been said so far, and whether a cast ended in it."""
        ended = False
        while True:
            try:
                line = self.lines.get_nowait()
            except queue.Empty:
                return ended
            if line is None:
                raise Failure("the player ended")
            ended |= "sample: cast from" in line

    def holdings(self):
        self.send("holdings")
        line = self.expect(r"holdings: ", 30)
        return {key: int(value) for key, value in re.findall(r"(\w+)=(-?\d+)", line.split("holdings: ", 1)[1])}

    def child(self, name):
        """The process id of a child of play.sh."""
        with open(f"/proc/{self.play.pid}/task/{self.play.pid}/children") as children:
            for pid in children.read().split():
                with open(f"/proc/{pid}/comm") as comm:
                    if comm.read().strip() == name:
                        return int(pid)
        raise Failure(f"play.sh has no {name}")

    def stop(self):
        if self.play.poll() is None:
            try:
                os.kill(self.child("kq-player"), signal.SIGTERM)
            except (Failure, OSError):
                os.killpg(self.play.pid, signal.SIGTERM)
            try:
                self.play.wait(30)
            except subprocess.TimeoutExpired:
                os.killpg(self.play.pid, signal.SIGKILL)
                self.play.wait()
        os.close(self.input)


class Soak:
    def __init__(self, player, args):
        self.player = player
        self.args = args
        self.random = random.Random(args.seed)
        self.rows = []
        self.step = 0
        self.start = time.monotonic()
        self.warm_until = self.start + args.warm_up
        # The warm-up goes everywhere once first, since what is loaded on the first visit stays cached. An update
        # starts the game afresh, with empty caches, so it comes first; with --warm-up-updates, each version goes
        # everywhere before the next is published.
        self.first_visits = self.everywhere() + (["Update"] if args.updates else [])
        self.warm_since = None
        self.baselines = {}
        self.checked = 0
        self.updates = 0
        self.record = open(args.record, "w") if args.record else None

    # Input, as a person gives it.

    def click(self, point, frames=2):
        x, y = point
        self.player.send(f"move {x} {y}", "wait 1", f"down {x} {y}", f"wait {frames}", f"up {x} {y}")

    def drag(self, start, end, steps=6):
        (x0, y0), (x1, y1) = start, end
        commands = [f"move {x0} {y0}", "wait 1", f"down {x0} {y0}", "wait 1"]
        for i in range(1, steps + 1):
            x, y = x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps
            commands += [f"move {x} {y}", "wait 1"]
        self.player.send(*commands, f"up {x1} {y1}")

    def pause(self, seconds):
        time.sleep(seconds)

    def board_point(self):
        left, top, right, bottom = BOARD
        return self.random.randint(left, right), self.random.randint(top, bottom)

    # Records.

    def sample(self, screen, moment):
        holdings = self.player.holdings()
        self.step += 1
        row = {"step": self.step, "seconds": round(time.monotonic() - self.start, 1), "screen": screen,
               "moment": moment, "warm": int(self.warm()), **holdings}
        if self.record:
            if self.step == 1:
                self.record.write("\t".join(row) + "\n")
            self.record.write("\t".join(str(value) for value in row.values()) + "\n")
            self.record.flush()
        self.rows.append(row)
        return holdings

    def settle(self, screen, moment):
        """After an end: the pool of temporary targets lets go of what was idle for a second or so."""
        self.pause(1.6)
        holdings = self.sample(screen, moment)
        if not self.args.check or not self.warm():
            return
        key = (screen, moment)
        if key not in self.baselines:
            self.baselines[key] = holdings
            return
        # A busy machine draws fewer frames a second; give the pool a few more.
        for _ in range(5):
            expected = self.baselines[key]
            differing = {name: (expected[name], holdings[name]) for name in RETURNING
                         if holdings[name] != expected[name]}
            if not differing:
                self.checked += 1
                return
            self.pause(1)
            holdings = self.sample(screen, moment)
        raise Failure(f"step {self.step}, {screen} after {moment}: (before, now) {differing}")

    # The screens. Each begins and ends on the menu.

    def everywhere(self):
        """The first visits, in the order of popping."""
        places = ["Battle", "Widgets", "Account", "Drop"]
        self.random.shuffle(places)
        return places

    def warm(self):
        if self.first_visits or time.monotonic() < self.warm_until:
            return False
        if self.warm_since is None:
            self.warm_since = time.monotonic()
        return True

    def menu(self):
        first = bool(self.first_visits)
        if first:
            choice = self.first_visits.pop()
        else:
            choice = self.random.choices(["Battle", "Widgets", "Account", "Icon", "Announce", "Drop", "Update"],
                                         [5, 4, 2, 1, 1, 1, 1 if self.args.updates else 0])[0]
        if choice in ("Battle", "Widgets"):
            self.player.drain()
            self.click(MENU[choice])
            self.player.expect(f"sample: opened {choice}")
            getattr(self, choice.lower())(first)
            self.settle("menu", "screen")
        elif choice in ("Account", "Icon"):
            self.click(MENU["Account"] if choice == "Account" else FLOAT_ICON)
            self.pause(0.8)
            self.account(first)
            self.settle("menu", "account")
        elif choice == "Announce":
            self.player.drain()
            self.click(MENU["Announce"])
            self.player.expect("AlertBox.Show: The server says")
            self.pause(0.5)
            self.click(DIALOG_OK)
            self.pause(0.5)
        elif choice == "Drop":
            self.drop()
        else:
            self.update()

    def battle(self, first):
        # The screen casts once as it opens.
        self.player.expect("sample: cast from", 20)
        self.settle("battle", "cast")
        for _ in range(self.random.randint(1, 8)):
            action = self.random.choices(["cast", "drag", "back during a cast"], [8, 2, 1])[0]
            self.player.drain()
            point = self.board_point()
            if action == "drag":
                self.drag(point, self.board_point())
            else:
                self.click(point)
            if action == "back during a cast":
                self.pause(self.random.uniform(0.1, 2.2))
                break
            if self.player.expect("sample: cast from", 8, fail=False):
                self.settle("battle", "cast")
        self.player.drain()
        self.click(BATTLE_BACK)
        self.player.expect("sample: closed Battle")

    def widgets(self, first):
        self.pause(0.5)
        if first:
            # Each button once, and then the hold button, which also takes down the guide if a button put it up
            # (it would swallow the next clicks), so that every picture of the screen is drawn at least once.
            for point in WIDGET_BUTTONS:
                self.click(point)
                self.pause(0.3)
                self.click(WIDGET_HOLD)
                self.pause(0.3)
            for start, end in [((400, CAROUSEL_Y), (900, CAROUSEL_Y)), ((900, CAROUSEL_Y), (300, CAROUSEL_Y)),
                               (PAGER, (500, PAGER[1])), (PAGER, (800, PAGER[1]))]:
                self.drag(start, end)
                self.pause(0.6)
        for _ in range(self.random.randint(2, 12)):
            action = self.random.choices(["button", "carousel", "pager", "hold"], [5, 2, 2, 1])[0]
            if action == "button":
                self.click(self.random.choice(WIDGET_BUTTONS))
            elif action == "carousel":
                x = self.random.randint(300, 980)
                self.drag((x, CAROUSEL_Y), (x + self.random.choice([-1, 1]) * self.random.randint(60, 400),
                                            CAROUSEL_Y))
            elif action == "pager":
                x, y = PAGER
                self.drag((x, y), (x + self.random.choice([-1, 1]) * self.random.randint(40, 200), y))
            else:
                self.click(WIDGET_HOLD, frames=self.random.randint(2, 90))
            self.pause(self.random.uniform(0.1, 0.6))
        # The guide, if it is up, covers the screen until its button is pressed.
        self.click(WIDGET_HOLD)
        self.pause(0.3)
        self.player.drain()
        self.click(WIDGETS_CLOSE)
        self.player.expect("sample: closed Widgets")

    def account(self, first=False):
        views = ACCOUNT_VIEWS if first else self.random.choices(ACCOUNT_VIEWS, k=self.random.randint(0, 2))
        for opener, closer in views:
            self.click(opener)
            self.pause(self.random.uniform(0.4, 1.0))
            self.click(closer)
            self.pause(0.6)
        self.click(USER_CENTRE_CLOSE)
        self.pause(0.6)

    def drop(self):
        self.player.drain()
        os.kill(self.player.child("kq-services"), signal.SIGUSR1)
        self.player.expect("EDTcpClient:连接成功", 30)
        self.pause(1)
        self.sample("menu", "drop")

    def update(self):
        """Publishes an edit of the game, which the running player loads in the same process."""
        self.updates += 1
        folder = self.player.folder
        source = os.path.join(folder, "sample", "Code", "LoadingClient.cs")
        with open(source) as code:
            text = code.read()
        with open(source, "w") as code:
            code.write(re.sub(r'"sample: (edit \d+, )?version "', f'"sample: edit {self.updates}, version "', text))
        self.player.drain()
        subprocess.run([os.path.join(folder, "sample", "pack.sh"), self.args.build, os.path.join(folder, "work")],
                       check=True, stdout=subprocess.DEVNULL)
        self.player.expect("is out; loading it", 30)
        self.enter()
        # What the new version loads on its first visits is cached afresh, so it warms up again.
        self.baselines.clear()
        more = self.updates < self.args.warm_up_updates and self.warm_since is None
        self.first_visits = (["Update"] if more else []) + self.everywhere()
        self.sample("menu", "update")

    def enter(self):
        """From the loading screen to the menu, with the server's greeting acknowledged."""
        self.player.expect("AlertBox.Show: The server says", 120)
        self.pause(0.5)
        self.click(DIALOG_OK)
        self.pause(0.8)

    def run(self):
        self.enter()
        self.sample("menu", "start")
        # A busy machine, or a sanitizer's build, plays fewer steps a second: a check plays on until it has
        # compared what it wants to, within its limit.
        while True:
            elapsed = time.monotonic() - self.start
            enough = not self.args.check or self.checked >= self.args.returns
            # However long the warm-up took, what is measured after it lasts as long as asked.
            if self.args.goals:
                warm_for = time.monotonic() - self.warm_since if self.warm_since is not None else 0
                enough = enough and warm_for >= self.args.seconds - self.args.warm_up
            if elapsed >= self.args.limit or (elapsed >= self.args.seconds and enough):
                break
            self.menu()
        self.sample("menu", "end")

    def goals(self):
        after = [row for row in self.rows if row["warm"] and row["moment"] == "screen"]
        if len(after) < 2:
            raise Failure("too few steps after the warm-up to measure")
        first, last = after[0], after[-1]
        minutes = (last["seconds"] - first["seconds"]) / 60
        growth = (last["rss"] - first["rss"]) / 2**20
        gained = {name: last[name] - first[name] for name in COUNTS if last[name] > first[name]}
        for name, value in gained.items():
            print(f"{name}: {first[name]} to {last[name]}", file=sys.stderr)
        print(f"{len(after)} steps on the menu over {minutes:.1f} minutes after the warm-up", file=sys.stderr)
        rows = [(f"Soak: MB of resident set gained in {self.args.seconds / 60 - self.args.warm_up / 60:.0f} "
                 "minutes after a warm-up", growth, 2),
                ("Soak: live objects of any count gained after the warm-up", sum(gained.values()), 0)]
        for text, figure, limit in rows:
            print(f"| {text} | {figure:.2f} | {limit} | {'met' if figure <= limit else 'MISSED'} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="the build folder, e.g. build/release")
    parser.add_argument("--seconds", type=float, default=60, help="how long to play, the warm-up included")
    parser.add_argument("--warm-up", type=float, default=20, help="seconds before anything is compared")
    parser.add_argument("--warm-up-updates", type=int, default=1,
                        help="updates that the warm-up takes, each version going everywhere before the next")
    parser.add_argument("--seed", type=int, default=None, help="repeats a run")
    parser.add_argument("--record", help="a file for one row of holdings a step")
    parser.add_argument("--check", action="store_true", help="fail when textures or targets do not come back")
    parser.add_argument("--returns", type=int, default=3, help="with --check, play on until so many are checked")
    parser.add_argument("--limit", type=float, default=None, help="with --check, play no longer than this")
    parser.add_argument("--goals", action="store_true", help="print the goals for scripts/bench.sh")
    parser.add_argument("--no-updates", dest="updates", action="store_false", help="publish no update")
    parser.add_argument("--window", action="store_true", help="play in a window on $DISPLAY")
    parser.add_argument("--keep", action="store_true", help="keep the folder of the run")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    if args.limit is None:
        args.limit = args.seconds * (6 if args.check else 2 if args.goals else 1)
    if args.seed is None:
        args.seed = random.randrange(1 << 31)
    print(f"soak: seed {args.seed}, {args.seconds:.0f} s", file=sys.stderr)

    folder = tempfile.mkdtemp(prefix="kq-soak-")
    shutil.copytree(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample"),
                    os.path.join(folder, "sample"))
    with open(os.path.join(folder, "log"), "w") as log:
        player = Player(args.build, folder, log, headless=not args.window)
        soak = Soak(player, args)
        try:
            soak.run()
        except Failure as failure:
            log.flush()
            print(f"soak: seed {args.seed}: FAILED: {failure}", file=sys.stderr)
            print(f"soak: the player's log is {os.path.join(folder, 'log')}", file=sys.stderr)
            args.keep = True
            return 1
        finally:
            player.stop()
    print(f"soak: {soak.step} steps, {soak.checked} returns checked, {soak.updates} updates", file=sys.stderr)
    if args.check and soak.checked < args.returns:
        print(f"soak: FAILED: {soak.checked} returns checked after the warm-up, not {args.returns}, "
              f"in {args.limit:.0f} s", file=sys.stderr)
        return 1
    if args.goals:
        soak.goals()
    if not args.keep:
        shutil.rmtree(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())

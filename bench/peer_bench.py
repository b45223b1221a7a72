#!/usr/bin/env python3
"""Hill Havoc beside X-Moto on this machine, in one run: drawing speed, start-up, simulation speed, memory.

    bench/peer_bench.py                     # build/test/hillhavoc; X-Moto from /usr/games/xmoto if installed
    bench/peer_bench.py --seconds 30 --rounds 3 --cores 4

Window: the busiest section (lvl_2_3: 15 zombies, 6 crate stacks and a boss) driven by the bot with a
fully upgraded car, in a 1280x720 window of an Xvfb server, uncapped (--fps-cap 0), for a fixed time (the
game draws as it chooses: with its own software drawing where the machine has no graphics device, else through
GL; --drawing gl measures its GL drawing, Mesa's llvmpipe on such a machine); then X-Moto's timedemo (no delaying, maximum frame rate) of one of its levels in the same
kind of window. Both games and the X server are pinned with taskset to the same few cores, so that the
figures compare even while other work runs on the machine; the runs alternate, and the median of the
rounds is reported. The frames are clocked by bench/frame_clock.c, preloaded into both games: the moment
each frame has been handed to the display. The first seconds (loading) are left out.

Start-up: from starting the process to its first presented frame, Hill Havoc opening the garage
(--scene menu) and X-Moto opening its main menu; the median of five starts each. The X server resets
itself whenever its last client leaves, as Xvfb does, so each start finds it resetting after the game
before; the starts are measured once more with another client holding the server, as on a desktop,
whose X server never resets (printed beside, not a goal of its own).

Headless: lvl_2_3 driven by the bot for 60 s of game clock (its whole run and a little of the result
screen), the whole process from exec to exit, loading included: game seconds per wall second, and the
microseconds of one physics step (from --frame-stats).

Needs Xvfb and a C compiler; X-Moto is optional (apt-get install xmoto). It installs nothing.
"""
import argparse
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "balance"))
import balance  # noqa: E402  (the save writer)

XMOTO = "/usr/games/xmoto"
XMOTO_LEVEL = "_iL01_"  # "Max Power": sky, hills, a tree, the bike
WARMUP = 3.0            # seconds of each window run left out (loading, the first frames)
HEADLESS_SECONDS = 60.0
GOAL_FPS_RATIO = 2.0
GOAL_HEADLESS = 300.0
GOAL_MEMORY_MIB = 100.0


class Bench:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="hh-peer-")
        self.cores = self.pick_cores(args.cores)
        self.clock = self.build_clock()
        self.display = None
        self.xvfb = None

    # ---- set-up ----

    @staticmethod
    def pick_cores(wanted):
        available = sorted(os.sched_getaffinity(0))
        if "," in wanted or "-" in wanted:
            return wanted
        n = max(1, min(int(wanted), len(available)))
        return ",".join(str(c) for c in available[-n:])

    def build_clock(self):
        out = os.path.join(self.work, "frame_clock.so")
        cc = shutil.which("cc") or shutil.which("gcc")
        if not cc:
            sys.exit("peer_bench.py: needs a C compiler (cc) for bench/frame_clock.c")
        subprocess.run([cc, "-shared", "-fPIC", "-O2", "-o", out, os.path.join(ROOT, "bench", "frame_clock.c"),
                        "-ldl"], check=True)
        return out

    def start_x(self):
        if not shutil.which("Xvfb"):
            sys.exit("peer_bench.py: needs Xvfb")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["taskset", "-c", self.cores, "Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "1280x720x24", "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                sys.exit("peer_bench.py: Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def hold_x(self):
        """A client connection that keeps the X server from resetting while it is open (a desktop's never does)."""
        import socket
        import struct
        holder = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        holder.connect("/tmp/.X11-unix/X" + self.display.lstrip(":").split(".")[0])
        holder.sendall(b"l\0" + struct.pack("<HHHH", 11, 0, 0, 0) + b"\0\0")  # the X setup, no authorisation
        if holder.recv(8)[:1] != b"\1":
            sys.exit("peer_bench.py: the X server refused a connection")
        return holder

    def stop_x(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def env(self, frames_file, **extra):
        env = dict(os.environ, DISPLAY=self.display, LD_PRELOAD=self.clock, FRAME_CLOCK_OUT=frames_file,
                   vblank_mode="0", **extra)
        env.pop("XAUTHORITY", None)
        return env

    # ---- running a game ----

    def run(self, cmd, env, seconds):
        """Runs a pinned game, stopped (SIGINT) after `seconds`; returns its wall seconds and resource use."""
        start = time.monotonic()
        game = subprocess.Popen(["taskset", "-c", self.cores] + cmd, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        usage = None
        stopped = False
        seen = None  # the last figures read from /proc, should the exit status be gone
        while usage is None:
            seen = self.proc_usage(game.pid) or seen
            try:
                pid, status, used = os.wait4(game.pid, os.WNOHANG)
            except ChildProcessError:  # reaped elsewhere: the last look at /proc stands in
                pid, status, used = game.pid, 0, seen
            if pid == game.pid:
                usage = used
                game.returncode = status
            elif time.monotonic() - start > seconds and not stopped:
                game.send_signal(signal.SIGINT)
                stopped = True
            elif time.monotonic() - start > seconds + 10:
                game.kill()
            else:
                time.sleep(0.01)
        return time.monotonic() - start, usage

    @staticmethod
    def proc_usage(pid):
        """CPU seconds and peak resident memory of a running process, shaped like os.wait4's answer."""
        try:
            fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
            hwm = next(int(l.split()[1]) for l in open("/proc/%d/status" % pid) if l.startswith("VmHWM:"))
        except (OSError, StopIteration, IndexError, ValueError):
            return None
        tick = os.sysconf("SC_CLK_TCK")

        class Usage:
            ru_utime = int(fields[11]) / tick
            ru_stime = int(fields[12]) / tick
            ru_maxrss = hwm
        return Usage()

    @staticmethod
    def frame_figures(frames_file, wall, usage):
        stamps = [float(line) for line in open(frames_file)] if os.path.exists(frames_file) else []
        stamps = [t for t in stamps if stamps and t >= stamps[0] + WARMUP]
        if len(stamps) < 10:
            return None
        gaps = sorted(b - a for a, b in zip(stamps, stamps[1:]))
        n = len(gaps)
        cpu = (usage.ru_utime + usage.ru_stime) / wall if usage else float("nan")
        fps = n / (stamps[-1] - stamps[0])
        # The work a frame costs, which a busy machine moves less than the frame rate.
        return {"fps": fps, "p50": gaps[n // 2] * 1e3, "p95": gaps[int(n * 0.95)] * 1e3,
                "p99": gaps[int(n * 0.99)] * 1e3, "cpu": cpu, "cpu_ms": cpu / fps * 1e3,
                "mib": usage.ru_maxrss / 1024.0 if usage else 0}

    def hillhavoc_window(self, round_):
        save = os.path.join(self.work, "hh-window-%d" % round_)
        balance.write_save(save, 2, 3, balance.levels_at(100))
        frames = os.path.join(self.work, "hh-frames-%d.txt" % round_)
        cmd = [self.args.bin, "--windowed", "1280x720", "--data-dir", save, "--scene", "lvl_2_3", "--autopilot",
               "--seed", "3", "--mute", "--quit-after", str(self.args.seconds)]
        extra = {}
        if self.args.legacy:
            extra["FRAME_CLOCK_NO_SLEEP"] = "1"  # a build without --fps-cap: its hard-wired sleep is skipped
        else:
            cmd += ["--fps-cap", "0"] + self.drawing()
        wall, usage = self.run(cmd, self.env(frames, **extra), self.args.seconds + 30)
        return self.frame_figures(frames, wall, usage)

    def drawing(self):
        return ["--drawing", self.args.drawing] if self.args.drawing else []

    def xmoto_home(self):
        home = os.path.join(self.work, "xmoto-home")
        if not os.path.isdir(home):
            os.makedirs(home)
            # Its first start fills its level database; not measured.
            subprocess.run([XMOTO, "-ll", "--noLog"], env=dict(os.environ, HOME=home), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        return home

    def xmoto_window(self, round_):
        frames = os.path.join(self.work, "xm-frames-%d.txt" % round_)
        cmd = [XMOTO, "--timedemo", "--level", XMOTO_LEVEL, "--nosound", "--nowww", "-res", "1280x720", "-win",
               "--noLog"]
        wall, usage = self.run(cmd, self.env(frames, HOME=self.xmoto_home()), self.args.seconds)
        return self.frame_figures(frames, wall, usage)

    def first_frame(self, cmd, env_extra, prepare=None):
        times = []
        for i in range(5):
            frames = os.path.join(self.work, "start-%d.txt" % i)
            if os.path.exists(frames):
                os.remove(frames)
            if prepare:
                prepare(i)
            start = time.monotonic()
            game = subprocess.Popen(["taskset", "-c", self.cores] + cmd(i), env=self.env(frames, **env_extra),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            first = None
            while first is None and time.monotonic() - start < 20:
                if os.path.exists(frames) and os.path.getsize(frames) > 0:
                    with open(frames) as f:
                        line = f.readline()
                    if line.endswith("\n"):
                        first = float(line)
                        break
                time.sleep(0.001)
            game.kill()
            game.wait()
            if first is not None:
                times.append(first - start)
        return statistics.median(times) if times else float("nan")

    def hillhavoc_start(self):
        def save(i):
            folder = os.path.join(self.work, "hh-start-%d" % i)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            subprocess.run(["sqlite3", os.path.join(folder, "settings.db"),
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
                            "INSERT INTO prefs VALUES('showTutorial', 'int', 0);"], check=True)
        return self.first_frame(lambda i: [self.args.bin, "--windowed", "1280x720", "--scene", "menu", "--mute",
                                           "--data-dir", os.path.join(self.work, "hh-start-%d" % i)]
                                + self.drawing(), {}, save)

    def xmoto_start(self):
        return self.first_frame(lambda i: [XMOTO, "--nosound", "--nowww", "-res", "1280x720", "-win", "--noLog"],
                                {"HOME": self.xmoto_home()})

    def headless(self):
        results = []
        for i in range(3):
            save = os.path.join(self.work, "hh-headless-%d" % i)
            balance.write_save(save, 2, 3, balance.levels_at(100))
            stats = os.path.join(self.work, "headless-%d.txt" % i)
            cmd = [self.args.bin, "--headless", "--data-dir", save, "--scene", "lvl_2_3", "--autopilot", "--seed", "3",
                   "--mute", "--quit-after", str(HEADLESS_SECONDS)]
            if not self.args.legacy:
                cmd += ["--frame-stats", stats]
            start = time.monotonic()
            subprocess.run(["taskset", "-c", self.cores] + cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           check=True)
            wall = time.monotonic() - start
            physics_ms, steps = 0.0, 0
            if os.path.exists(stats):
                for line in open(stats):
                    if not line.startswith("#"):
                        parts = line.split()
                        physics_ms += float(parts[2])
                        steps += int(parts[3])
            results.append((wall, physics_ms * 1000.0 / steps if steps else float("nan")))
        wall, step_us = min(results)
        return HEADLESS_SECONDS / wall, wall, step_us


def median_figures(runs):
    runs = [r for r in runs if r]
    if not runs:
        return None
    return {k: statistics.median(r[k] for r in runs) for k in runs[0]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "test", "hillhavoc"))
    parser.add_argument("--seconds", type=float, default=20.0, help="length of each window run")
    parser.add_argument("--rounds", type=int, default=2, help="window runs of each game, alternating")
    parser.add_argument("--cores", default="4", help="how many cores to pin to (the last ones), or a list")
    parser.add_argument("--legacy", action="store_true", help="a build without --fps-cap and --frame-stats")
    parser.add_argument("--no-peer", action="store_true", help="leave X-Moto out")
    parser.add_argument("--drawing", choices=["auto", "gl", "software"],
                        help="how Hill Havoc's window draws (default: as the game chooses)")
    args = parser.parse_args()
    args.bin = os.path.abspath(args.bin)
    peer = not args.no_peer and os.path.exists(XMOTO)

    bench = Bench(args)
    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
    print("machine: %s, %d cores, %s; pinned with taskset to cores %s (both games and the X server; llvmpipe"
          " draws with as many threads)" % (cpu, os.cpu_count(), platform.platform(terse=True), bench.cores))
    print("Hill Havoc's drawing: %s" % (args.drawing or "as the game chooses (auto)"))
    print("load average at start: %.1f %.1f %.1f" % os.getloadavg())
    if not peer:
        print("X-Moto is not installed (apt-get install xmoto): Hill Havoc's figures only")
    bench.start_x()
    try:
        hh_runs, xm_runs = [], []
        for r in range(args.rounds):
            hh_runs.append(bench.hillhavoc_window(r))
            if peer:
                xm_runs.append(bench.xmoto_window(r))
        hh, xm = median_figures(hh_runs), median_figures(xm_runs) if peer else None
        hh_start = bench.hillhavoc_start()
        xm_start = bench.xmoto_start() if peer else None
        holder = bench.hold_x()
        hh_held = bench.hillhavoc_start()
        xm_held = bench.xmoto_start() if peer else None
        holder.close()
    finally:
        bench.stop_x()
    speed, wall, step_us = bench.headless()

    print()
    print("window, %.0f s each, %d rounds (median)       Hill Havoc   X-Moto      ratio" % (args.seconds, args.rounds))
    rows = [("frames per second", "fps", "%.1f"), ("frame time p50, ms", "p50", "%.2f"), ("frame time p95, ms", "p95", "%.2f"),
            ("frame time p99, ms", "p99", "%.2f"), ("CPU, cores busy", "cpu", "%.2f"), ("CPU per frame, ms", "cpu_ms", "%.1f"),
            ("peak memory, MiB", "mib", "%.0f")]
    for label, key, fmt in rows:
        a = fmt % hh[key] if hh else "-"
        b = fmt % xm[key] if xm else "-"
        ratio = "%.2f" % (hh[key] / xm[key]) if hh and xm and xm[key] else ""
        print("  %-42s %10s %8s %10s" % (label, a, b, ratio))
    for label, hh_s, xm_s in (("start to the first frame of the menu, s", hh_start, xm_start),
                              ("  the same, X server held (not resetting)", hh_held, xm_held)):
        print("  %-42s %10.3f %8s %10s" % (label, hh_s, "%.3f" % xm_s if xm_s else "-",
                                            "%.2f" % (hh_s / xm_s) if xm_s else ""))
    print()
    print("headless lvl_2_3, bot, %.0f s of game clock, whole process: %.2f s wall, %.0fx real time; %.1f us per physics step"
          % (HEADLESS_SECONDS, wall, speed, step_us))
    print()
    print("goals:")

    def goal(ok, text):
        print("  [%s] %s" % ("met" if ok else "NOT met", text))

    if hh and xm:
        goal(hh["fps"] >= GOAL_FPS_RATIO * xm["fps"], "frames per second at least %.0fx X-Moto's: %.2fx"
             % (GOAL_FPS_RATIO, hh["fps"] / xm["fps"]))
        goal(hh["p99"] <= xm["p50"], "p99 frame time (%.2f ms) at most X-Moto's median (%.2f ms)" % (hh["p99"], xm["p50"]))
        goal(hh_start <= xm_start, "start to the first frame at most X-Moto's: %.3f s against %.3f s (X server held:"
             " %.2f)" % (hh_start, xm_start, hh_held / xm_held))
    goal(speed >= GOAL_HEADLESS, "headless bot run of lvl_2_3 at least %.0fx real time: %.0fx" % (GOAL_HEADLESS, speed))
    if hh:
        goal(hh["mib"] <= GOAL_MEMORY_MIB, "peak memory in the busy stage at most %.0f MiB: %.0f MiB" % (GOAL_MEMORY_MIB, hh["mib"]))
    shutil.rmtree(bench.work, ignore_errors=True)


if __name__ == "__main__":
    main()

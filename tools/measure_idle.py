#!/usr/bin/env python3
"""Measures what the windowed game costs while little or nothing moves.

  measure_idle.py [--game BIN] [--present auto|gpu|surface|software|all] [--seconds 10] [--settle 5]

Starts a virtual X display (Xvfb), runs the game in its window there and, after `--settle` seconds
(the board slides in and the goal card shows for about three), measures for `--seconds`:

  rest       `--level 45`: a stage waiting for the first shot
  animation  `--level 45 --pulse Darari_Set`: the same, with one looping scale tween on the character
  map        no options: the splash, then the world map at rest

and prints per run the game's CPU seconds per second of wall time (all its threads), the X server's
(it copies what the game presents), the game's peak resident memory (VmHWM) and, from the window's
present log (BS_PRESENT_LOG), how many frames presented something during the measured time, how many
rectangles and pixels (of the 640 x 960 frame) they carried, and the box around everything that moved.

`--present` sets BS_PRESENT for the game (auto: the game's own choice; all: gpu, surface and software
in turn). Each run gets a fresh data folder, so saved preferences play no part.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CASES = {
    "rest": ["--level", "45"],
    "animation": ["--level", "45", "--pulse", "Darari_Set"],
    "map": [],
}
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system CPU seconds of a process (all its threads) so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # After the command name: state is field 3, utime 14 and stime 15 (1-based, counting pid and name).
    return (int(fields[11]) + int(fields[12])) / TICK


def peak_resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def start_display():
    """Starts Xvfb on a free display; returns (process, display name)."""
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed (bash scripts/setup.sh installs it)")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as r:
        while not number.endswith(b"\n"):
            chunk = r.read(1)
            if not chunk:
                xvfb.kill()
                sys.exit("Xvfb did not start")
            number += chunk
    return xvfb, ":" + number.decode().strip()


def read_present_log(path, start, end):
    """The presents logged between two monotonic times: (frames, whole frames, rectangles, pixels, box)."""
    frames = whole = rects = pixels = 0
    box = None
    try:
        with open(path) as f:
            lines = f.readlines()
    except FileNotFoundError:
        return None
    for line in lines:
        parts = line.split()
        if len(parts) < 3:
            continue
        t = float(parts[0])
        if t < start or t > end:
            continue
        frames += 1
        if parts[1] == "whole":
            whole += 1
        values = list(map(int, parts[3:]))
        for i in range(0, len(values) - 3, 4):
            x, y, w, h = values[i:i + 4]
            rects += 1
            pixels += w * h
            r = (x, y, x + w, y + h)
            box = r if box is None else (min(box[0], r[0]), min(box[1], r[1]), max(box[2], r[2]), max(box[3], r[3]))
    return frames, whole, rects, pixels, box


def run(game, display, case, present, settle, seconds, xvfb_pid):
    data = tempfile.mkdtemp(prefix="bs-measure-")
    log = os.path.join(data, "present.log")
    env = dict(os.environ, DISPLAY=display, BS_PRESENT_LOG=log)
    env.pop("WAYLAND_DISPLAY", None)
    if present == "auto":
        env.pop("BS_PRESENT", None)
    else:
        env["BS_PRESENT"] = present
    errors = open(os.path.join(data, "stderr.txt"), "w+")
    proc = subprocess.Popen([game, "--data-dir", data] + CASES[case], env=env,
                            stdout=subprocess.DEVNULL, stderr=errors)
    try:
        time.sleep(settle)
        if proc.poll() is not None:
            errors.seek(0)
            sys.exit(f"the game stopped early ({proc.returncode}):\n{errors.read()}")
        t0, c0, x0 = time.monotonic(), cpu_seconds(proc.pid), cpu_seconds(xvfb_pid)
        time.sleep(seconds)
        t1, c1, x1 = time.monotonic(), cpu_seconds(proc.pid), cpu_seconds(xvfb_pid)
        peak = peak_resident_mb(proc.pid)
    finally:
        proc.send_signal(signal.SIGTERM)  # SDL turns it into a quit request
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    errors.seek(0)
    chosen = ""
    for line in errors:
        if "presenting through" in line:
            chosen = line.split("presenting through", 1)[1].strip()
    errors.close()
    presents = read_present_log(log, t0, t1)
    shutil.rmtree(data, ignore_errors=True)
    return {
        "case": case, "present": present, "chosen": chosen,
        "cpu": (c1 - c0) / (t1 - t0), "xcpu": (x1 - x0) / (t1 - t0), "peak": peak,
        "presents": presents, "wall": t1 - t0,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build/default/app/bubble-shooter"))
    parser.add_argument("--present", default="auto", choices=["auto", "gpu", "surface", "software", "all"])
    parser.add_argument("--case", default="all", choices=["all"] + list(CASES))
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=5.0)
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no game binary at {args.game} (cmake --build --preset default)")
    presents = ["gpu", "surface", "software"] if args.present == "all" else [args.present]
    cases = list(CASES) if args.case == "all" else [args.case]

    xvfb, display = start_display()
    try:
        print(f"{'case':<10} {'present':<9} {'game CPU/s':>10} {'X CPU/s':>8} {'peak RSS':>9}  "
              f"{'frames presented':>16}  {'rects':>6} {'Mpx':>7}  moved (x0,y0)-(x1,y1) / path")
        for present in presents:
            for case in cases:
                r = run(args.game, display, case, present, args.settle, args.seconds, xvfb.pid)
                p = r["presents"]
                if p is None:
                    shown = f"{'(no log)':>16}  {'':>6} {'':>7}"
                    moved = ""
                else:
                    frames, whole, rects, pixels, box = p
                    shown = f"{f'{frames} ({whole} whole)':>16}  {rects:>6} {pixels / 1e6:>7.1f}"
                    moved = "nothing" if box is None else f"({box[0]},{box[1]})-({box[2]},{box[3]})"
                print(f"{r['case']:<10} {r['present']:<9} {r['cpu']:>10.3f} {r['xcpu']:>8.3f} "
                      f"{r['peak']:>6.1f} MB  {shown}  {moved} / {r['chosen'] or '?'}", flush=True)
        print(f"(CPU seconds per wall second over {args.seconds:g} s after {args.settle:g} s of settling; "
              f"1.000 is one core)")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()

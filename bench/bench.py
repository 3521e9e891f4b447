#!/usr/bin/env python3
"""QKT Calc benchmarks: program speed, key cost, start-up, idle cost, memory.

Runs everything once on this machine and prints one table; every figure is
the median of --runs runs (at least 5 by default) with min and max. Nothing
here asserts: it measures and reports, and says which targets are met.
bench/run.sh installs what it needs and builds the helpers; `make bench`
calls that. See bench/README.md for what each figure means.
"""

import argparse
import pwd
import json
import os
import platform
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
CLK_TCK = os.sysconf("SC_CLK_TCK")

# The qkt key names and their control ids (README, "The qkt tool").
KEY_IDS = {str(d): 3000 + d for d in range(10)}
KEY_IDS.update({
    "sqrt": 3010, "exp": 3011, "ln": 3012, "pow": 3013, "inv": 3014, "sum": 3015, "+": 3016,
    "bksp": 3017, "blue": 3018, "c": 3019, "cos": 3020, ")": 3021, "/": 3022, "=": 3023,
    "input": 3024, "-": 3025, "*": 3026, "(": 3027, ".": 3028, "chs": 3029, "rcl": 3030,
    "rs": 3031, "sin": 3032, "sto": 3033, "tan": 3034, "xeq": 3035, "yellow": 3036,
})
# Where the face's client area starts on the virtual screen with the main
# window at POSX=0, POSY=0: its border and caption. Checked before use by
# clicking the same places in the headless calculator (check_clicks).
FACE_ORIGIN = (1, 20)
IDLE_KINDS = ("qktcalc off", "qktcalc on", "qktcalc --desktop off", "qktcalc --desktop on", "xcalc", "galculator",
              "SDL2 floor")
# A point inside the start-up notice box (357 x 216, centred over the main
# window at 0,0 and kept on the screen: at 0,77); a click there closes it,
# and lands on the empty desktop once it is gone.
NOTICE_POINT = (260, 200)

# The loop limit of program (b): never reached, so the test runs every pass.
LIMIT = "9 " * 12 + "sto 2"


class Program:
    def __init__(self, tag, title, keys, lines_per_pass, program_lines, before=""):
        self.tag, self.title, self.keys = tag, title, keys
        self.lines_per_pass = lines_per_pass  # lines executed per pass (GOTO skips the LABL line)
        self.program_lines = program_lines    # last_line after keying: lines in memory
        self.before = before                  # calculation-mode keys before the program


PROGRAMS = [
    Program("a", "counting loop: LABL 1, 1, STO+ 0, GOTO 1",
            "yellow xeq 1 1 sto + 0 blue xeq 1", 3, 4),
    Program("b", "sum 1..N with x<=y?: i+1, sum+i, i vs N",
            "yellow xeq 1 1 sto + 0 rcl 0 sto + 1 input rcl 2 yellow 7 blue xeq 1 rs", 8, 10, before=LIMIT),
    Program("c", "scientific: SIN COS LN e^x sqrt ATAN, count",
            "yellow xeq 1 rcl 0 sin cos ln exp sqrt blue tan 1 sto + 0 blue xeq 1", 10, 11),
]

# The mixed keys of the key cost: digits, operators, functions, base changes.
KEY_BLOCK = ("1 2 + 3 * 4 = sqrt blue sqrt 5 / 7 = sin cos ln exp blue 4 blue 5 "
             "( 2 - 9 ) = inv chs c")


def log(*args):
    print(*args, file=sys.stderr, flush=True)


class Figure:
    def __init__(self, values):
        self.values = sorted(values)

    @property
    def ok(self):
        return bool(self.values)

    @property
    def median(self):
        return statistics.median(self.values) if self.values else float("nan")

    @property
    def min(self):
        return self.values[0] if self.values else float("nan")

    @property
    def max(self):
        return self.values[-1] if self.values else float("nan")


def fmt(v, digits=3):
    if v != v:  # NaN: not measured
        return "-"
    a = abs(v)
    if a >= 1e6:
        return f"{v / 1e6:.{digits - 1}f} M"
    if a >= 1e4:
        return f"{v / 1e3:.{digits - 2}f} k"
    if a >= 100:
        return f"{v:.0f}"
    if a >= 10:
        return f"{v:.1f}"
    return f"{v:.2f}"


# ---------------------------------------------------------------- headless

class Tools:
    def __init__(self, build):
        self.build = build
        self.qkt = os.path.join(build, "qkt")
        self.qktcalc = os.path.join(build, "qktcalc")
        self.key_cost = os.path.join(build, "qkt_bench_keys")
        self.x11_close = os.path.join(build, "qkt_x11_close")
        self.map_wait = os.path.join(build, "bench", "bench_map_wait")
        self.exit_memory = os.path.join(build, "bench", "bench_exit_memory")
        self.sdl_floor = os.path.join(build, "bench", "bench_sdl_floor")
        self.direct_interpreter = os.path.join(build, "bench", "bench_direct_interpreter")


def run_qkt(tools, args, check=True):
    start = time.perf_counter()
    p = subprocess.run([tools.qkt, "keys"] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    if p.returncode != 0:
        if check:
            raise RuntimeError(f"qkt keys failed ({p.returncode}): {p.stderr.strip()}")
        return seconds, None
    return seconds, json.loads(p.stdout)


def number(text):
    return float(text)


def program_tokens(program):
    return f"sys:2001 c {program.before} c blue rs {program.keys} blue rs yellow rs rs".split()


def check_program_state(program, state, lines):
    """Why a finished run does not look like the program ran, or None."""
    if state["program"]["last_line"] != program.program_lines:
        return f"{state['program']['last_line']} lines in memory, wanted {program.program_lines}"
    if state["display"].startswith(" Error") or state["display"].startswith(" OFLO"):
        return f"the run ended with {state['display'].strip()}"
    passes = number(state["registers"][0])
    if lines is not None and not (passes * program.lines_per_pass <= lines <= (passes + 1) * program.lines_per_pass + 1):
        return f"{passes:.0f} passes do not make {lines} lines"
    if program.tag == "b" and not sum_ok(passes, number(state["registers"][1])):
        return f"sum {number(state['registers'][1]):.0f} is not 1..{passes:.0f}"
    return None


def sum_ok(passes, total):
    # A run stopped between the count and the sum lines has summed one pass less.
    return any(abs(total - n * (n + 1) / 2) <= 1e-9 * max(1.0, n * n) for n in (passes, passes - 1))


def bench_program_headless(tools, program, runs, seconds):
    tokens = program_tokens(program)
    # A first guess of the speed gives the budget for about `seconds`.
    t0, s0 = run_qkt(tools, ["--max-lines", "0"] + tokens)
    t1, _ = run_qkt(tools, ["--max-lines", "50000"] + tokens)
    rate = 50000 / max(t1 - t0, 1e-3)
    # A little more than the guess, so that each run lasts `seconds` or more.
    budget = max(10000, int(rate * seconds * 1.25) // 1000 * 1000)
    values, problem = [], None
    for _ in range(runs):
        t0, s0 = run_qkt(tools, ["--max-lines", "0"] + tokens)
        t1, s1 = run_qkt(tools, ["--max-lines", str(budget)] + tokens)
        lines = s1["time_ms"] - s0["time_ms"]
        problem = problem or check_program_state(program, s1, s1["time_ms"] - s0["time_ms"] + 1)
        values.append(lines / (t1 - t0))
    return Figure(values), budget, problem


def bench_floor(tools, runs):
    """The direct interpreter of the counting loop: lines/s with the display
    formatted each line, and without."""
    formatted, plain = [], []
    for _ in range(runs):
        out = subprocess.run([tools.direct_interpreter], stdout=subprocess.PIPE, text=True).stdout
        m = re.search(r"format ([\d.]+) plain ([\d.]+)", out)
        if m:
            formatted.append(float(m.group(1)))
            plain.append(float(m.group(2)))
    return Figure(formatted), Figure(plain)


def bench_key_cost(tools, runs, workdir):
    repeats = 2000
    full = os.path.join(workdir, "keys.qkt")
    empty = os.path.join(workdir, "empty.qkt")
    with open(full, "w") as f:
        f.write("# mixed keys, cover open so that each key draws the display\nsys:2001 c\n")
        for _ in range(repeats):
            f.write(KEY_BLOCK + "\n")
    with open(empty, "w") as f:
        f.write("sys:2001 c\n")
    keys = repeats * len(KEY_BLOCK.split())
    values, problem = [], None
    for _ in range(runs):
        t0, _ = run_qkt(tools, ["-f", empty])
        t1, s = run_qkt(tools, ["-f", full])
        if s["display"] != "+0.0000" or s["boxes"]:
            problem = f"the script ended on {s['display']!r} with {len(s['boxes'])} boxes"
        values.append(keys / (t1 - t0))
    in_process = None
    if os.access(tools.key_cost, os.X_OK):
        out = subprocess.run([tools.key_cost], stdout=subprocess.PIPE, text=True).stdout
        m = re.search(r"median ([\d.]+) us/key \(min ([\d.]+), max ([\d.]+)\)", out)
        if m:
            # us/key to keys/s: the fastest run is the smallest time.
            in_process = Figure([1e6 / float(m.group(i)) for i in (1, 2, 3)])
    return Figure(values), keys, in_process, problem


def bench_qkt_memory(tools, runs):
    hwm, rss, pss = [], [], []
    for _ in range(runs):
        p = subprocess.run([tools.exit_memory, tools.qkt, "keys", "sys:2001", "c", "2", "+", "3", "=", "sin"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        m = re.search(r"hwm (\d+) rss (\d+) pss (\d+)", p.stderr)
        if m:
            hwm.append(int(m.group(1)))
            rss.append(int(m.group(2)))
            pss.append(int(m.group(3)))
    return Figure(hwm), Figure(rss), Figure(pss)


# ----------------------------------------------------------------- desktop

class XServer:
    """A private Xvfb; its display in .display. -noreset, as a desktop's
    server that its session's clients keep: without it Xvfb starts again
    when the last client leaves, and each start's first frame pays for the
    server faulting its screen's pages in anew."""

    def __init__(self, workdir, screen="1280x1024x24"):
        r, w = os.pipe()
        fd, _ = tempfile.mkstemp(prefix="xvfb-", suffix=".log", dir=workdir)
        self.log = os.fdopen(fd, "w")
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", screen, "-nolisten", "tcp",
                                      "-noreset"],
                                     pass_fds=[w], stdout=self.log, stderr=self.log)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(r)
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.close()


class Home:
    """A home of its own for one program: settings, lock and runtime dir."""

    def __init__(self, workdir, display):
        self.dir = tempfile.mkdtemp(prefix="home-", dir=workdir)
        self.config = os.path.join(self.dir, "config")
        self.runtime = os.path.join(self.dir, "run")
        os.makedirs(os.path.join(self.config, "qktcalc"), exist_ok=True)
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        self.ini = os.path.join(self.config, "qktcalc", "QKTCALC.ini")
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER")}
        self.env.update(DISPLAY=display, HOME=self.dir, XDG_CONFIG_HOME=self.config, XDG_RUNTIME_DIR=self.runtime,
                        SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", NO_AT_BRIDGE="1")

    def settings(self, tools, keys):
        """Writes the settings file as the calculator itself does after KEYS."""
        if os.path.exists(self.ini):
            os.remove(self.ini)
        run_qkt(tools, ["--ini", self.ini] + keys.split())

    def registers(self):
        values = {}
        with open(self.ini) as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                if key.isdigit():
                    values[int(key)] = float(value)
        return values


def xdotool(env, *args, timeout=10):
    return subprocess.run(["xdotool"] + [str(a) for a in args], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True, timeout=timeout).stdout.strip()


def window_of(pid, env, timeout=10.0, classname=None):
    """The visible window of a process; by its class name for programs
    that do not tell their pid (Xt programs such as xcalc)."""
    end = time.monotonic() + timeout
    search = ["--classname", classname] if classname else ["--pid", pid]
    while time.monotonic() < end:
        w = xdotool(env, "search", "--onlyvisible", *search).split()
        if w:
            return w[0]
        time.sleep(0.02)
    return None


def started_qktcalc(pid, env, timeout=10.0):
    """The main window of a qktcalc in its default layout once the calculator
    has started: its notice box shows above it. (The main window is mapped
    before the calculator starts, so that it alone says nothing.)"""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        shown = xdotool(env, "search", "--onlyvisible", "--pid", pid).split()
        main = xdotool(env, "search", "--all", "--onlyvisible", "--pid", pid, "--name", "^QKT Calc").split()
        if len(shown) >= 2 and main:
            return main[0]
        time.sleep(0.02)
    return None


def key_places():
    """Centre of each face key on the virtual screen, by control id."""
    with open(os.path.join(SOURCE, "protocol", "messages.h")) as f:
        ids = {m.group(1): int(m.group(2)) for m in re.finditer(r"constexpr int (kKey\w+) = (\d+);", f.read())}
    with open(os.path.join(SOURCE, "protocol", "key_table.h")) as f:
        text = f.read()
    places = {}
    for m in re.finditer(r'\{(kKey\w+)(?: \+ (\d+))?, "\w+", (\d+), (\d+), (\d+), (\d+),', text):
        x, y, w, h = (int(g) for g in m.groups()[2:])
        places[ids[m.group(1)] + int(m.group(2) or 0)] = (FACE_ORIGIN[0] + x + w // 2, FACE_ORIGIN[1] + y + h // 2)
    return places


def clicks_of(keys, places):
    return [places[KEY_IDS[k]] for k in keys.split()]


def check_clicks(tools, program, places):
    """Keys the program by clicking in the headless calculator: the same
    places must give the same program as the key tokens."""
    tokens = ["sys:2001", "c"] + [f"click:{x},{y}" for x, y in [NOTICE_POINT] +
                                  clicks_of(f"{program.before} c blue rs {program.keys} blue rs yellow rs rs", places)]
    _, state = run_qkt(tools, ["--max-lines", "3000"] + tokens)
    return check_program_state(program, state, None)


def click_args(window, points):
    args = []
    for x, y in points:
        args += ["mousemove", "--window", window, x, y, "click", "1"]
    return args


def close_qktcalc(tools, proc, window, env):
    """Closes the window as a window manager would and answers No to the
    save question of the unsaved program; the settings are then written."""
    subprocess.run([tools.x11_close, window], env=env, stderr=subprocess.DEVNULL)
    end = time.monotonic() + 5
    while time.monotonic() < end:
        try:
            proc.wait(0.3)
            return True
        except subprocess.TimeoutExpired:
            xdotool(env, "key", "--window", window, "n")
    proc.kill()
    proc.wait()
    return False


def bench_program_desktop(tools, program, runs, seconds, workdir, xserver, places):
    problem = check_clicks(tools, program, places)
    if problem:
        return Figure([]), f"the clicks do not key the program: {problem}"
    values = []
    for _ in range(runs):
        home = Home(workdir, xserver.display)
        home.settings(tools, f"c {program.before} c sys:2001")
        proc = subprocess.Popen([tools.qktcalc, "--scale", "1"], env=home.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = started_qktcalc(proc.pid, home.env)
        if not window:
            proc.kill()
            proc.wait()
            problem = "no window of qktcalc"
            continue
        keying = clicks_of(f"blue rs {program.keys} blue rs yellow rs", places)
        # The pointer comes into the window first: a click that arrives
        # together with its entry is lost.
        xdotool(home.env, "mousemove", "--window", window, NOTICE_POINT[0] - 10, NOTICE_POINT[1] - 10)
        time.sleep(0.1)
        xdotool(home.env, *click_args(window, [NOTICE_POINT]))
        time.sleep(0.1)
        xdotool(home.env, *click_args(window, keying))
        time.sleep(0.5)  # lets the calculator take the clicks
        rs = click_args(window, clicks_of("rs", places))
        t0 = time.perf_counter()
        xdotool(home.env, *rs)
        time.sleep(seconds)
        t1 = time.perf_counter()
        xdotool(home.env, *rs)
        if not close_qktcalc(tools, proc, window, home.env):
            problem = "qktcalc did not close"
            continue
        regs = home.registers()
        passes = regs.get(0, 0)
        if passes <= 0:
            problem = "the program did not run (register 0 is 0)"
            continue
        if program.tag == "b" and not sum_ok(passes, regs.get(1, 0)):
            problem = "the sum in register 1 is wrong"
        values.append(passes * program.lines_per_pass / (t1 - t0))
        shutil.rmtree(home.dir, ignore_errors=True)
    return Figure(values), problem


LARGE_SCREEN = "3840x2160x24"


def bench_startup(tools, runs, workdir, xserver):
    """Exec to mapped window (and to the first frame for qktcalc), in ms.
    The scaled first frames on a screen large enough that --scale 4 is not
    cut down, beside scale 1 on the same screen."""
    home = Home(workdir, xserver.display)
    home.settings(tools, "c sys:2001")
    large = XServer(workdir, LARGE_SCREEN)
    large_home = Home(workdir, large.display)
    large_home.settings(tools, "c sys:2001")
    qktcalc = [tools.map_wait, "--frame", tools.qktcalc, "--scale", "1"]
    scaled = [tools.map_wait, "--frame", tools.qktcalc, "--scale", "4"]
    on_large = f", {LARGE_SCREEN.rsplit('x', 1)[0].replace('x', ' x ')}"
    peers = [
        ("qktcalc", qktcalc),
        ("qktcalc --desktop", qktcalc + ["--desktop"]),
        # With a cache directory of its own, as on the first start: Xlib parses the compose table.
        ("qktcalc, first start", qktcalc),
        ("xcalc", [tools.map_wait, "xcalc"]),
        ("galculator", [tools.map_wait, "galculator"]),
        ("SDL2 floor", [tools.map_wait, tools.sdl_floor]),
        ("qktcalc" + on_large, qktcalc),
        ("qktcalc --scale 4" + on_large, scaled),
        ("qktcalc --desktop" + on_large, qktcalc + ["--desktop"]),
        ("qktcalc --desktop --scale 4" + on_large, scaled + ["--desktop"]),
    ]
    mapped = {name: [] for name, _ in peers}
    frame = {name: [] for name, _ in peers if name.startswith("qktcalc")}
    try:
        for run in range(runs + 1):  # the first round warms the caches and is not counted
            for name, cmd in peers:
                env = large_home.env if name.endswith(on_large) else home.env
                if name == "qktcalc, first start":
                    env = dict(home.env, XDG_CACHE_HOME=tempfile.mkdtemp(prefix="cache-", dir=workdir))
                p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                m = re.search(r"map ([\d.]+) frame (-?[\d.]+)", p.stdout)
                if not m or run == 0:
                    continue
                mapped[name].append(float(m.group(1)))
                if name in frame and float(m.group(2)) >= 0:
                    frame[name].append(float(m.group(2)))
    finally:
        large.stop()
    return ({name: Figure(v) for name, v in mapped.items()}, {name: Figure(v) for name, v in frame.items()},
            on_large)


def bench_exit(tools, runs, workdir, xserver):
    """Alt+F4, typed through XTEST at the main window with the focus, to the
    end of the process, in ms."""
    values, problem = [], None
    for _ in range(runs):
        home = Home(workdir, xserver.display)
        home.settings(tools, "c sys:2001")
        proc = subprocess.Popen([tools.qktcalc, "--scale", "1"], env=home.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = started_qktcalc(proc.pid, home.env)
        if window:
            xdotool(home.env, *click_args(window, [NOTICE_POINT]))
            end = time.monotonic() + 10
            while time.monotonic() < end and xdotool(home.env, "getwindowfocus") != window:
                time.sleep(0.02)
        if not window or xdotool(home.env, "getwindowfocus") != window:
            proc.kill()
            proc.wait()
            problem = "the main window of qktcalc did not get the keyboard"
            continue
        t0 = time.perf_counter()
        xdotool(home.env, "key", "alt+F4")
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            problem = "qktcalc did not end at Alt+F4"
            continue
        values.append((time.perf_counter() - t0) * 1000)
        shutil.rmtree(home.dir, ignore_errors=True)
    return Figure(values), problem


# ------------------------------------------------------------- idle, memory

def proc_sample(pid):
    """CPU seconds, context switches by thread, threads, VmHWM, VmRSS, Pss (kB)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / CLK_TCK
    switches = {}  # by thread, so that a thread that ends takes only its own counts away
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches[task] = switches.get(task, 0) + int(line.split()[1])
        except FileNotFoundError:
            pass
    threads = len(switches)
    mem = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(("VmHWM", "VmRSS")):
                mem[line.split(":")[0]] = int(line.split()[1])
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                mem["Pss"] = int(line.split()[1])
    return cpu, switches, threads, mem


class IdleBench(threading.Thread):
    """Starts every program RUNS times at once on an X server of its own,
    lets the start-up settle (qktcalc's notice box goes after 10 s), then
    measures 10 idle seconds; memory is read at the end."""

    SETTLE = 12.0
    WINDOW = 10.0

    def __init__(self, tools, runs, workdir):
        super().__init__(daemon=True)
        self.tools, self.runs, self.workdir = tools, runs, workdir
        self.results, self.problem = {}, None
        # Set once every program shows its window: from then on they only idle.
        self.started = threading.Event()

    def run(self):
        xserver = XServer(self.workdir)
        procs = []
        try:
            kinds = [("qktcalc off", [self.tools.qktcalc, "--scale", "1"], "sys:2001", None),
                     ("qktcalc on", [self.tools.qktcalc, "--scale", "1"], "c sys:2001", None),
                     ("qktcalc --desktop off", [self.tools.qktcalc, "--desktop", "--scale", "1"], "sys:2001", None),
                     ("qktcalc --desktop on", [self.tools.qktcalc, "--desktop", "--scale", "1"], "c sys:2001", None),
                     ("xcalc", ["xcalc"], None, "xcalc"),
                     ("galculator", ["galculator"], None, None),
                     ("SDL2 floor", [self.tools.sdl_floor], None, None)]
            for name, cmd, keys, classname in kinds:
                for _ in range(self.runs):
                    home = Home(self.workdir, xserver.display)
                    if keys is not None:
                        home.settings(self.tools, keys)
                    p = subprocess.Popen(cmd, env=home.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    procs.append((name, p, home, classname))
            started = time.monotonic()
            for name, p, home, classname in procs:
                if not window_of(p.pid, home.env, 20, classname):
                    self.problem = f"no window of {name}"
            procs = [(name, p, home) for name, p, home, _ in procs]
            self.started.set()
            time.sleep(max(0.0, started + self.SETTLE - time.monotonic()))
            first = {p.pid: proc_sample(p.pid) for _, p, _ in procs if p.poll() is None}
            t0 = time.monotonic()
            time.sleep(self.WINDOW)
            last = {p.pid: proc_sample(p.pid) for _, p, _ in procs if p.poll() is None}
            scale = self.WINDOW / (time.monotonic() - t0)
            for name, p, _ in procs:
                if p.pid not in first or p.pid not in last:
                    self.problem = f"{name} ended during the idle time"
                    continue
                a, b = first[p.pid], last[p.pid]
                r = self.results.setdefault(name, {k: [] for k in ("cpu", "switches", "threads", "VmHWM", "VmRSS", "Pss")})
                r["cpu"].append((b[0] - a[0]) * scale)
                r["switches"].append(sum(n - a[1].get(tid, 0) for tid, n in b[1].items()) * scale)
                r["threads"].append(b[2])
                for k in ("VmHWM", "VmRSS", "Pss"):
                    r[k].append(b[3].get(k, 0))
        except Exception as e:  # reported in the table, never hides the rest
            self.problem = f"idle bench failed: {e}"
        finally:
            self.started.set()
            procs = [entry[:3] for entry in procs]
            for _, p, _ in procs:
                if p.poll() is None:
                    p.terminate()
            for _, p, _ in procs:
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
            xserver.stop()


# ------------------------------------------------------------------ report

def machine():
    cpu = "?"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    sdl = subprocess.run(["pkg-config", "--modversion", "sdl2"], stdout=subprocess.PIPE, text=True).stdout.strip()
    # The locale matters to start-up: Xlib reads the compose table of a UTF-8 locale.
    locale = os.environ.get("LC_ALL") or os.environ.get("LC_CTYPE") or os.environ.get("LANG") or "C"
    user = pwd.getpwuid(os.getuid()).pw_name
    return f"{os.cpu_count()} x {cpu}, Linux {platform.release()}, SDL {sdl or '?'}, locale {locale}, user {user}"


class Table:
    def __init__(self):
        self.lines = []

    def title(self, text):
        self.lines.append("")
        self.lines.append(text)

    def row(self, label, fig, unit, scale=1.0, note=""):
        if fig is None or not fig.ok:
            self.lines.append(f"  {label:<44} {'-':>10} {'':>10} {'':>10}  {unit} {note}".rstrip())
            return
        self.lines.append(f"  {label:<44} {fmt(fig.median * scale):>10} {fmt(fig.min * scale):>10} "
                          f"{fmt(fig.max * scale):>10}  {unit} {note}".rstrip())

    def text(self, text):
        self.lines.append(f"  {text}")

    def print(self):
        print("\n".join(self.lines))


def ratio(a, b):
    if a is None or b is None or not a.ok or not b.ok or b.median == 0:
        return float("nan")
    return a.median / b.median


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=1.5, help="length of each timed program run")
    args = ap.parse_args()
    tools = Tools(args.build)
    runs = max(1, args.runs)
    workdir = tempfile.mkdtemp(prefix="qkt-bench-")
    started = time.monotonic()
    load_before = os.getloadavg()[0]
    problems = []
    try:
        idle = IdleBench(tools, runs, workdir)
        idle.start()
        # The other figures run while those programs idle, not while they start.
        idle.started.wait(60)

        log("program speed, headless ...")
        headless = {}
        for prog in PROGRAMS:
            fig, budget, problem = bench_program_headless(tools, prog, runs, args.seconds)
            headless[prog.tag] = (fig, budget)
            if problem:
                problems.append(f"program ({prog.tag}) headless: {problem}")
        log("floors ...")
        floor_format, floor_plain = bench_floor(tools, runs)
        log("key cost ...")
        keys_fig, key_count, keys_in_process, problem = bench_key_cost(tools, runs, workdir)
        if problem:
            problems.append(f"key cost: {problem}")
        log("memory of qkt keys ...")
        qkt_mem = bench_qkt_memory(tools, runs)

        log("waiting for the idle measurement ...")
        idle.join()
        if idle.problem:
            problems.append(idle.problem)

        xserver = XServer(workdir)
        try:
            log("start-up ...")
            startup, first_frame, on_large = bench_startup(tools, runs, workdir, xserver)
            log("end at Alt+F4 ...")
            ending, problem = bench_exit(tools, runs, workdir, xserver)
            if problem:
                problems.append(f"end at Alt+F4: {problem}")
            log("program speed, desktop ...")
            places = key_places()
            desktop = {}
            for prog in PROGRAMS:
                fig, problem = bench_program_desktop(tools, prog, runs, args.seconds, workdir, xserver, places)
                desktop[prog.tag] = fig
                if problem:
                    problems.append(f"program ({prog.tag}) desktop: {problem}")
        finally:
            xserver.stop()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    t = Table()
    print(f"QKT Calc benchmarks, {time.strftime('%Y-%m-%d %H:%M')}, {machine()}")
    print(f"every figure: the median of {runs} runs, then min and max; total {time.monotonic() - started:.0f} s; "
          f"load average {load_before:.1f} before, {os.getloadavg()[0]:.1f} after (other work on the machine "
          f"widens the wall-time figures)")
    header = f"  {'':<44} {'median':>10} {'min':>10} {'max':>10}"

    t.title("1. Program speed, lines per second")
    t.lines.append(header)
    for prog in PROGRAMS:
        fig, budget = headless[prog.tag]
        t.text(f"({prog.tag}) {prog.title}")
        t.row(f"    headless, qkt keys ({fmt(budget)} lines)", fig, "lines/s")
        t.row(f"    desktop, qktcalc on Xvfb ({args.seconds:g} s)", desktop[prog.tag], "lines/s")
        t.text(f"    desktop / headless: {fmt(ratio(desktop[prog.tag], fig))}")

    t.title("2. Key cost, keys per second (start-up excluded)")
    t.lines.append(header)
    t.row(f"qkt keys -f, {key_count} mixed keys, cover open", keys_fig, "keys/s")
    t.row("in process (qkt_bench_keys, key_cost.cpp)", keys_in_process, "keys/s")
    if keys_fig.ok:
        t.text(f"one key: {1e6 / keys_fig.median:.1f} us")

    t.title("3. Start-up on Xvfb, ms from exec")
    t.lines.append(header)
    for name, fig in startup.items():
        t.row(f"{name}: window mapped", fig, "ms")
    for name, fig in first_frame.items():
        t.row(f"{name}: first frame presented", fig, "ms")
    t.row("qktcalc: Alt+F4 to the end of the process", ending, "ms")
    peers = {k: v for k, v in startup.items() if k in ("xcalc", "galculator") and v.ok}
    best_peer = min(peers, key=lambda k: peers[k].median) if peers else None
    if best_peer:
        t.text(f"qktcalc / {best_peer} (best peer): {fmt(ratio(startup['qktcalc'], peers[best_peer]))}; "
               f"qktcalc / SDL2 floor: {fmt(ratio(startup['qktcalc'], startup['SDL2 floor']))}")

    t.title(f"4. Idle cost over {IdleBench.WINDOW:g} s, after {IdleBench.SETTLE:g} s of start-up")
    t.lines.append(header)
    r = idle.results
    for name in IDLE_KINDS:
        if name in r:
            t.row(f"{name}: CPU (utime+stime)", Figure(r[name]["cpu"]), "s")
            t.row(f"{name}: context switches, all threads", Figure(r[name]["switches"]), "",
                  note=f"({statistics.median(r[name]['threads']):.0f} threads)")

    t.title("5. Memory, MB (peak, resident, proportional)")
    t.lines.append(header)
    mb = 1 / 1024
    for name in IDLE_KINDS:
        if name in r:
            for k, label in (("VmHWM", "peak VmHWM"), ("VmRSS", "VmRSS"), ("Pss", "PSS")):
                t.row(f"{name}: {label}", Figure(r[name][k]), "MB", mb)
    for fig, label in zip(qkt_mem, ("peak VmHWM", "VmRSS at exit", "PSS at exit")):
        t.row(f"qkt keys (short script): {label}", fig, "MB", mb)

    t.title("Floors, in the same run, and each figure against them")
    t.lines.append(header)
    t.row("direct interpreter, counting loop, snprintf each line", floor_format, "lines/s")
    t.row("direct interpreter, counting loop, no formatting", floor_plain, "lines/s")
    for name in ("SDL2 floor",):
        t.row(f"{name}: window mapped", startup.get(name), "ms")
        if name in r:
            t.row(f"{name}: VmRSS", Figure(r[name]["VmRSS"]), "MB", 1 / 1024)
    count = headless.get("a", (None, 0))[0]
    t.text(f"counting loop headless / formatting floor: {fmt(ratio(count, floor_format))}; "
           f"/ plain floor: {ratio(count, floor_plain):.3f}")
    t.text(f"counting loop qktcalc / headless: {fmt(ratio(desktop.get('a'), count))}")
    t.text(f"start-up to the mapped window, qktcalc / SDL2 floor: {fmt(ratio(startup.get('qktcalc'), startup.get('SDL2 floor')))}")
    rss_over = {}
    for prefix in ("qktcalc", "qktcalc --desktop"):
        if f"{prefix} on" in r and "SDL2 floor" in r:
            rss_over[prefix] = (statistics.median(r[f"{prefix} on"]["VmRSS"]) - statistics.median(r["SDL2 floor"]["VmRSS"])) / 1024
            t.text(f"{prefix} (on): VmRSS over the SDL2 floor: {rss_over[prefix]:+.1f} MB, "
                   f"ratio {fmt(ratio(Figure(r[f'{prefix} on']['VmRSS']), Figure(r['SDL2 floor']['VmRSS'])))}")
    scale_ratio = {}
    for prefix in ("qktcalc", "qktcalc --desktop"):
        scale_ratio[prefix] = ratio(first_frame.get(f"{prefix} --scale 4{on_large}"), first_frame.get(prefix + on_large))
        t.text(f"{prefix}: first frame at --scale 4 / at --scale 1 (screen{on_large}): {fmt(scale_ratio[prefix])}")

    t.title("Targets (ours against the best peer of this run)")
    if count is not None and count.ok and floor_format.ok:
        share = ratio(count, floor_format)
        t.text(f"counting loop headless at least 0.5 x the formatting floor: {'met' if share >= 0.5 else 'NOT met'} "
               f"({fmt(share)})")
        share = ratio(desktop.get("a"), count)
        t.text(f"counting loop in qktcalc at least 0.8 x headless: {'met' if share >= 0.8 else 'NOT met'} ({fmt(share)})")
    if "qktcalc" in rss_over:
        t.text(f"OS windows: VmRSS at most 1 MB over the SDL2 floor: {'met' if rss_over['qktcalc'] <= 1.0 else 'NOT met'} "
               f"({rss_over['qktcalc']:+.1f} MB)")
    if scale_ratio["qktcalc"] == scale_ratio["qktcalc"]:  # not NaN
        t.text(f"OS windows: first frame at --scale 4 at most 1.3 x scale 1 (screen{on_large}): "
               f"{'met' if scale_ratio['qktcalc'] <= 1.3 else 'NOT met'} ({fmt(scale_ratio['qktcalc'])})")
    if count is not None and count.ok:
        t.text(f"counting loop headless at least 1,000,000 lines/s: {'met' if count.median >= 1e6 else 'NOT met'} "
               f"({fmt(count.median)} lines/s)")
        share = ratio(desktop.get("a"), count)
        t.text(f"desktop at least half of headless: {'met' if share >= 0.5 else 'NOT met'} ({fmt(share)})")
    for mode, prefix in (("OS windows", "qktcalc"), ("--desktop", "qktcalc --desktop")):
        q = startup.get(prefix)
        if best_peer and q and q.ok:
            met = q.median <= startup["xcalc"].median if startup["xcalc"].ok else False
            t.text(f"{mode}: start-up to the mapped window no slower than xcalc: {'met' if met else 'NOT met'} "
                   f"({fmt(q.median)} ms against {fmt(startup['xcalc'].median)} ms)")
        if f"{prefix} off" in r:
            cpu = statistics.median(r[f"{prefix} off"]["cpu"])
            t.text(f"{mode}: idle CPU 0.00 s over 10 s while off: {'met' if cpu < 0.005 else 'NOT met'} ({cpu:.2f} s, "
                   f"{statistics.median(r[f'{prefix} off']['switches']):.0f} wake-ups)")
        if f"{prefix} on" in r:
            sw = statistics.median(r[f"{prefix} on"]["switches"])
            cpu = statistics.median(r[f"{prefix} on"]["cpu"])
            t.text(f"{mode}: while on only the 15 s power tick (at most 5 wake-ups in 10 s): "
                   f"{'met' if sw <= 5 else 'NOT met'} ({sw:.0f} wake-ups, {cpu:.2f} s CPU)")
        if all(k in r for k in (f"{prefix} on", "xcalc", "SDL2 floor")):
            ours = statistics.median(r[f"{prefix} on"]["VmRSS"])
            limit = statistics.median(r["xcalc"]["VmRSS"]) + statistics.median(r["SDL2 floor"]["VmRSS"])
            t.text(f"{mode}: resident memory no more than xcalc + SDL2 floor: {'met' if ours <= limit else 'NOT met'} "
                   f"({ours / 1024:.1f} MB against {limit / 1024:.1f} MB)")
    if ending.ok:
        t.text(f"the process ends within 200 ms of Alt+F4: {'met' if ending.median <= 200 else 'NOT met'} "
               f"({fmt(ending.median)} ms, at most {fmt(ending.max)} ms)")
    if problems:
        t.title("Problems (figures concerned may be missing)")
        for p in problems:
            t.text(p)
    t.print()
    return 0


if __name__ == "__main__":
    sys.exit(main())

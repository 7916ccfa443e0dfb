"""Runs each benchmark of aminoquiz beside its baseline and prints a table of ratios.
Usage: compare.py BUILD_DIR
       compare.py BUILD_DIR --against OTHER_BUILD_DIR...   (start-up only, all builds in one run)"""

import ctypes
import json
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 21


def environment(ratio=None):
    env = dict(os.environ)
    env.update(QT_QPA_PLATFORM="offscreen")
    env.pop("QT_SCALE_FACTOR", None)
    if ratio:
        env["QT_SCALE_FACTOR"] = ratio
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="aminoquiz-bench-"))
    return env


def run_once(program, env):
    """Wall seconds and peak resident memory (KiB) of one whole run."""
    start = time.perf_counter()
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} failed")
    return wall, usage.ru_maxrss


def instructions(program, env):
    out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program],
                         env=env, capture_output=True, text=True)
    match = re.search(r"Collected\s*:\s*(\d+)", out.stderr)
    if not match:
        sys.exit(f"no instruction count for {program}:\n{out.stderr[-2000:]}")
    return int(match.group(1))


def startup(build, env):
    ours = os.path.join(build, "bench", "bench_startup_aminoquiz")
    base = os.path.join(build, "bench", "bench_startup_baseline")
    run_once(ours, env), run_once(base, env)  # warm the caches
    walls = {ours: [], base: []}
    rss = {ours: [], base: []}
    for _ in range(RUNS):
        for program in (ours, base):  # interleaved, so drift hits both
            w, r = run_once(program, env)
            walls[program].append(w)
            rss[program].append(r)
    return {
        "wall": (statistics.median(walls[ours]), statistics.median(walls[base])),
        "instructions": (instructions(ours, env), instructions(base, env)),
        "rss": (statistics.median(rss[ours]) / 1024, statistics.median(rss[base]) / 1024),
    }


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class FirstDrawing:
    """Watches an X server for a new top-level window and reports when it is first drawn: the first
    damage after which the window holds something other than the black the server clears a newly
    mapped window to (that clearing is reported as damage too, and is no drawing)."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xd = ctypes.CDLL("libXdamage.so.1")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.xd.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                  ctypes.POINTER(ctypes.c_int)]
        self.xd.XDamageCreate.restype = ctypes.c_ulong
        self.xd.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            sys.exit(f"cannot open display {display}")
        # A window that is gone before it is read back is no error of ours.
        self._ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(ctypes.cast(self._ignore, ctypes.c_void_p))
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.xd.XDamageQueryExtension(self.dpy, ctypes.byref(event_base),
                                             ctypes.byref(error_base)):
            sys.exit("the X server has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is 0
        root = self.x.XDefaultRootWindow(self.dpy)
        self.x.XSelectInput(self.dpy, root, 1 << 19)  # SubstructureNotifyMask
        self.x.XSync(self.dpy, 0)

    def drawn(self, window, width, height):
        image = self.x.XGetImage(self.dpy, window, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return False
        # XImage: width, height, xoffset, format, data (a pointer), ..., bytes_per_line at 44.
        data = ctypes.c_void_p.from_address(image + 16).value
        stride = ctypes.c_int.from_address(image + 44).value
        pixels = ctypes.string_at(data, stride * height)
        ctypes.CDLL("libc.so.6").free(ctypes.c_void_p(data))
        ctypes.CDLL("libc.so.6").free(ctypes.c_void_p(image))
        return pixels.count(0) != len(pixels)

    def run(self, program, env, timeout=20):
        """Seconds from starting program to its window's first drawing."""
        start = time.perf_counter()
        proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        fd = self.x.XConnectionNumber(self.dpy)
        windows = {}
        first = None
        event = XEvent()
        import select
        while first is None and time.perf_counter() - start < timeout:
            if not self.x.XPending(self.dpy):
                if proc.poll() is not None and not windows:
                    break
                select.select([fd], [], [], 0.05)
                continue
            self.x.XNextEvent(self.dpy, ctypes.byref(event))
            words = ctypes.cast(ctypes.byref(event), ctypes.POINTER(ctypes.c_long))
            if event.type == 16:  # CreateNotify: window at 40, width and height at 56 and 60
                window = words[5]
                raw = ctypes.string_at(ctypes.addressof(event) + 56, 8)
                width, height = int.from_bytes(raw[:4], "little"), int.from_bytes(raw[4:], "little")
                windows[window] = (width, height)
                self.xd.XDamageCreate(self.dpy, window, 0)  # XDamageReportRawRectangles
            elif event.type == self.damage_notify:
                window = words[4]  # drawable
                if window in windows and self.drawn(window, *windows[window]):
                    first = time.perf_counter() - start
        proc.wait()
        if first is None:
            sys.exit(f"{program}: no drawing seen on the X server")
        if proc.returncode != 0:
            sys.exit(f"{program} failed")
        return first


class Busy:
    """Two CPU-bound processes, one for each core of a 2-core machine, beside everything measured
    meanwhile: a machine busy with other work."""

    def __init__(self, busy):
        self.busy = busy
        self.procs = []

    def __enter__(self):
        if self.busy:
            self.procs = [subprocess.Popen(["yes"], stdout=subprocess.DEVNULL) for _ in range(2)]
        return self

    def __exit__(self, *exc):
        for proc in self.procs:
            proc.kill()
            proc.wait()


class XServer:
    """An Xvfb server with a session bus of its own, as a desktop session has: without one, each
    program's accessibility bridge would start a bus of its own through dbus-launch while the
    window is built."""

    def __enter__(self):
        # The server picks a free display number and writes it to the pipe once it is ready.
        ready, writer = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0",
                                        "1280x1024x24", "-nolisten", "tcp"], pass_fds=(writer,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writer)
        with os.fdopen(ready) as pipe:
            self.display = ":" + pipe.readline().strip()
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], capture_output=True, text=True, check=True)
        self.bus_address, self.bus_pid = bus.stdout.split()[:2]
        for _ in range(50):
            if subprocess.run(["xdpyinfo", "-display", self.display],
                              capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        return self

    def environment(self, ratio=None):
        env = environment(ratio)
        env["QT_QPA_PLATFORM"] = "xcb"
        env["DISPLAY"] = self.display
        env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        return env

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()
        os.kill(int(self.bus_pid), 15)


def xvfb_startup_programs(programs, ratio=None, busy=False):
    """Median seconds to the first drawing on a real X server for each program, the programs' runs
    taking turns so that drift hits all alike."""
    with XServer() as x:
        env = x.environment(ratio)
        env["AMINOQUIZ_BENCH_LINGER_MS"] = "300"
        watcher = FirstDrawing(x.display)
        with Busy(busy):
            for program in programs:  # warm the caches
                watcher.run(program, env)
            times = {program: [] for program in programs}
            for _ in range(RUNS):
                for program in programs:
                    times[program].append(watcher.run(program, env))
        return [statistics.median(times[program]) for program in programs]


def xvfb_instructions(programs, ratio=None):
    """Instructions of all threads to the first drawing on a real X server, for each program."""
    with XServer() as x:
        env = x.environment(ratio)
        return [instructions(program, env) for program in programs]


def xvfb_startup(build, ratio=None):
    """First drawing on a real X server, each program's run alternating with the other's."""
    ours = os.path.join(build, "bench", "bench_startup_aminoquiz")
    base = os.path.join(build, "bench", "bench_startup_baseline")
    return tuple(xvfb_startup_programs([ours, base], ratio))


def peak_rss(programs, env):
    """Median peak resident memory (MiB) of each program, runs taking turns."""
    rss = {program: [] for program in programs}
    for _ in range(RUNS):
        for program in programs:
            rss[program].append(run_once(program, env)[1])
    return [statistics.median(rss[program]) / 1024 for program in programs]


def first_drawing_waits_for_no_bus(program):
    """Runs the program once on Xvfb with its session bus's thread held until the window has been
    drawn: the run fails where the first drawing waited for the bus."""
    with XServer() as x:
        env = x.environment()
        env["AMINOQUIZ_BENCH_HOLD_BUS"] = "1"
        env["AMINOQUIZ_BENCH_LINGER_MS"] = "300"
        FirstDrawing(x.display).run(program, env)


def against(build, others, series=3):
    """Start-up of this build beside other builds of aminoquiz, each against the same bare
    window, on a quiet machine and on a busy one."""
    ours = os.path.join(build, "bench", "bench_startup_aminoquiz")
    theirs = [os.path.join(other, "bench", "bench_startup_aminoquiz") for other in others]
    base = os.path.join(build, "bench", "bench_startup_baseline")
    programs = [ours, *theirs, base]
    first_drawing_waits_for_no_bus(ours)
    rows = []

    def ratios(label, values):
        rows.append((label, *(f"{v / values[-1]:.2f}x" for v in values[:-1]),
                     f"{values[-1] * 1000:.1f} ms"))

    for i in range(series):
        ratios(f"First drawing on Xvfb, quiet, series {i + 1}", xvfb_startup_programs(programs))
    for i in range(series):
        ratios(f"First drawing on Xvfb, two CPU-bound processes beside, series {i + 1}",
               xvfb_startup_programs(programs, busy=True))
    for label, counts in (("Instructions to the first drawing on Xvfb", xvfb_instructions(programs)),
                          ("Instructions to the first drawing, offscreen",
                           [instructions(program, environment()) for program in programs])):
        rows.append((label, *(f"{c / 1e6:.1f} M ({c / counts[-1]:.2f}x)" for c in counts[:-1]),
                     f"{counts[-1] / 1e6:.1f} M"))
    for ratio in (None, "2"):
        rss = peak_rss(programs, environment(ratio))
        rows.append((f"Peak memory at ratio {ratio or 1}",
                     *(f"+{r - rss[-1]:.1f} MiB" for r in rss[:-1]), f"{rss[-1]:.1f} MiB"))
    print(f"machine: {platform.machine()}, {os.cpu_count()} cores, {len(os.sched_getaffinity(0))} "
          f"to run on; load average {os.getloadavg()[0]:.1f}; medians of {RUNS} runs taking turns")
    print(f"| measure | {build} | " + " | ".join(others) + " | bare window |")
    print("|---|" + "---|" * (len(programs) + 1))
    for row in rows:
        print("| " + " | ".join(row) + " |")


def work(build, env, only=None):
    program = os.path.join(build, "bench", "bench_work")
    args = [program, "--benchmark_repetitions=10", "--benchmark_format=json",
            "--benchmark_report_aggregates_only=true"]
    if only:
        args.append(f"--benchmark_filter={only}")
    out = subprocess.run(args, env=env, capture_output=True, text=True, check=True).stdout
    medians = {}
    counters = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = (b["real_time"], b.get("label", ""))
            for counter in ("decodes", "drawn_bytes", "kept_bytes"):
                if counter in b:
                    counters[(b["run_name"], counter)] = b[counter]
    return medians, counters


def carry_rows(medians, counters, prefix=""):
    """The carry against its baseline, and how many pictures it decoded."""
    ours, _ = medians["BM_CarryAminoquiz"]
    base, _ = medians["BM_CarryBaseline"]
    r = ours / base
    decodes = int(counters.get(("BM_CarryAminoquiz", "decodes"), -1))
    return [(f"{prefix}Carry a name, 1,000 moves", f"{ours:.1f} ms", f"{base:.1f} ms", f"{r:.2f}x",
             "<= 1.50x " + ("met" if r <= 1.5 else "MISSED")),
            (f"{prefix}Decodes during the carry", str(decodes), "-", "-",
             "0 " + ("met" if decodes == 0 else "MISSED"))]


def main():
    build = sys.argv[1]
    if len(sys.argv) >= 4 and sys.argv[2] == "--against":
        against(build, sys.argv[3:])
        return
    env = environment()
    first_drawing_waits_for_no_bus(os.path.join(build, "bench", "bench_startup_aminoquiz"))
    s = startup(build, env)
    x1 = xvfb_startup(build)
    medians, counters = work(build, env)
    env2 = environment("2")
    s2 = startup(build, env2)
    medians2, counters2 = work(build, env2, only="Carry")
    rows = []
    wall = s["wall"][0] / s["wall"][1]
    rows.append(("Start-up to first drawing, offscreen, wall (median of %d)" % RUNS,
                 f"{s['wall'][0] * 1000:.1f} ms", f"{s['wall'][1] * 1000:.1f} ms", f"{wall:.2f}x", "-"))
    xr = x1[0] / x1[1]
    rows.append(("Start-up to first drawing on Xvfb, wall (median of %d)" % RUNS,
                 f"{x1[0] * 1000:.1f} ms", f"{x1[1] * 1000:.1f} ms", f"{xr:.2f}x",
                 "<= 1.15x " + ("met" if xr <= 1.15 else "MISSED")))
    ins = s["instructions"][0] / s["instructions"][1]
    rows.append(("Start-up to first drawing, instructions", f"{s['instructions'][0] / 1e6:.1f} M",
                 f"{s['instructions'][1] / 1e6:.1f} M", f"{ins:.2f}x",
                 "<= 1.85x " + ("met" if ins <= 1.85 else "MISSED")))
    xi = xvfb_instructions([os.path.join(build, "bench", "bench_startup_aminoquiz"),
                            os.path.join(build, "bench", "bench_startup_baseline")])
    xir = xi[0] / xi[1]
    rows.append(("Start-up to first drawing on Xvfb, instructions", f"{xi[0] / 1e6:.1f} M",
                 f"{xi[1] / 1e6:.1f} M", f"{xir:.2f}x",
                 "<= 1.55x " + ("met" if xir <= 1.55 else "MISSED")))
    extra = s["rss"][0] - s["rss"][1]
    rows.append(("Start-up peak RSS (median of %d)" % RUNS, f"{s['rss'][0]:.1f} MiB", f"{s['rss'][1]:.1f} MiB",
                 f"+{extra:.1f} MiB", "<= +5 MiB " + ("met" if extra <= 5 else "MISSED")))
    for k in range(6):
        ours, label = medians[f"BM_DecodeAminoquiz/{k}"]
        base, _ = medians[f"BM_DecodeLibjpeg/{k}"]
        r = ours / base
        rows.append((f"Decode {label}", f"{ours:.3f} ms", f"{base:.3f} ms", f"{r:.2f}x",
                     "<= 1.10x " + ("met" if r <= 1.10 else "MISSED")))
    rows += carry_rows(medians, counters)

    # At device pixel ratio 2 (QT_SCALE_FACTOR=2), against the same baselines at ratio 2.
    extra2 = s2["rss"][0] - s2["rss"][1]
    rows.append(("Ratio 2: start-up peak RSS (median of %d)" % RUNS, f"{s2['rss'][0]:.1f} MiB",
                 f"{s2['rss'][1]:.1f} MiB", f"+{extra2:.1f} MiB",
                 "<= +10 MiB " + ("met" if extra2 <= 10 else "MISSED")))
    # All the pixels the six pictures keep, decoded and drawn; older builds report only the
    # drawings kept beside the decoded pictures.
    key = "kept_bytes" if ("BM_CarryAminoquiz", "kept_bytes") in counters2 else "drawn_bytes"
    kept1 = counters.get(("BM_CarryAminoquiz", key), 0) / 2**20
    kept2 = counters2.get(("BM_CarryAminoquiz", key), 0) / 2**20
    what = "pictures' pixels kept, decoded and drawn" if key == "kept_bytes" else \
        "pictures drawn for the screen, kept beside the decoded ones"
    rows.append((f"Ratio 2: {what}", f"{kept2:.1f} MiB", f"{kept1:.1f} MiB at ratio 1",
                 f"+{kept2 - kept1:.1f} MiB", "-"))
    rows += carry_rows(medians2, counters2, "Ratio 2: ")

    print(f"machine: {platform.machine()}, {os.cpu_count()} cores, {platform.platform()}")
    print("| measure | aminoquiz | baseline | ratio | goal |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()

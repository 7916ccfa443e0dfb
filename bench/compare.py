"""Runs each benchmark of aminoquiz beside its baseline and prints a table of ratios.
Usage: compare.py BUILD_DIR"""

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
            for counter in ("decodes", "drawn_bytes"):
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
    env = environment()
    s = startup(build, env)
    medians, counters = work(build, env)
    env2 = environment("2")
    s2 = startup(build, env2)
    medians2, counters2 = work(build, env2, only="Carry")
    rows = []
    wall = s["wall"][0] / s["wall"][1]
    rows.append(("Start-up to first paint, wall (median of %d)" % RUNS,
                 f"{s['wall'][0] * 1000:.1f} ms", f"{s['wall'][1] * 1000:.1f} ms", f"{wall:.2f}x", "-"))
    ins = s["instructions"][0] / s["instructions"][1]
    rows.append(("Start-up to first paint, instructions", f"{s['instructions'][0] / 1e6:.1f} M",
                 f"{s['instructions'][1] / 1e6:.1f} M", f"{ins:.2f}x",
                 "<= 1.25x " + ("met" if ins <= 1.25 else "MISSED")))
    extra = s["rss"][0] - s["rss"][1]
    rows.append(("Start-up peak RSS (median of %d)" % RUNS, f"{s['rss'][0]:.1f} MiB", f"{s['rss'][1]:.1f} MiB",
                 f"+{extra:.1f} MiB", "<= +8 MiB " + ("met" if extra <= 8 else "MISSED")))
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
                 f"{s2['rss'][1]:.1f} MiB", f"+{extra2:.1f} MiB", "-"))
    drawn1 = counters.get(("BM_CarryAminoquiz", "drawn_bytes"), 0) / 2**20
    drawn2 = counters2.get(("BM_CarryAminoquiz", "drawn_bytes"), 0) / 2**20
    rows.append(("Ratio 2: pictures drawn for the screen, kept beside the decoded ones",
                 f"{drawn2:.1f} MiB", f"{drawn1:.1f} MiB at ratio 1", f"+{drawn2 - drawn1:.1f} MiB", "-"))
    rows += carry_rows(medians2, counters2, "Ratio 2: ")

    print(f"machine: {platform.machine()}, {os.cpu_count()} cores, {platform.platform()}")
    print("| measure | aminoquiz | baseline | ratio | goal |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()

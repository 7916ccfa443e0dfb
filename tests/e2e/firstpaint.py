"""aminoquiz's first paint where the system makes it hard, and what it keeps. With no thread to be
had (every thread the program starts fails with EAGAIN, through an LD_PRELOADed pthread_create),
the window still shows within seconds, pixel for pixel as it does with threads. Once it has
painted, the memory that the work done ahead freed is back with the system: handing back all
the freed memory the allocator then holds (malloc_trim, asked through an LD_PRELOADed probe)
frees next to nothing. At 100 % and 200 %.
Usage: firstpaint.py path/to/aminoquiz path/to/libnothreads.so path/to/libmemoryprobe.so"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xsession import Checks, Failure, XSession, error_output, wait_for, check  # noqa: E402

SCALES = [("100 %", 96), ("200 %", 192)]
# A loaded machine starts the window in well under this.
SHOWN_WITHIN = 10.0
# What a trim may still free after the first paint: a few pages the paint itself let go. Freed
# memory of the work ahead kept back is hundreds of KiB (measured: 200 to 560).
TRIMMABLE_KIB = 64


def first_paint(s, program, env, path):
    """Starts the program and takes its window once painted and settled; the seconds that
    took."""
    started = time.monotonic()
    proc = s.start(program, env, wait=False)
    try:
        def window():
            check(proc.poll() is None, f"the program ended with {proc.returncode}: "
                                       f"{error_output(proc)}")
            try:
                ids = s.xdo("search", "--onlyvisible", "--name", "^Form1$").split()
            except subprocess.CalledProcessError:
                return None
            return ids[0] if ids else None

        wid = wait_for("the window", window, timeout=SHOWN_WITHIN)
        values = dict(line.split("=") for line in
                      s.xdo("getwindowgeometry", "--shell", wid).splitlines())
        rect = tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        last = None
        while True:
            check(time.monotonic() - started < SHOWN_WITHIN,
                  f"the window not painted within {SHOWN_WITHIN} s: {error_output(proc)}")
            s.screenshot(path, rect)
            pixels = subprocess.run(["convert", path, "rgb:-"], capture_output=True,
                                    check=True).stdout
            # Painted: more than the black the server clears a new window to, and settled.
            if pixels == last and len(set(pixels[::997])) > 20:
                return time.monotonic() - started, proc
            last = pixels
            time.sleep(0.05)
    except BaseException:
        proc.terminate()
        proc.wait(timeout=10)
        raise


def preloaded(library, **env):
    """The environment that loads a library into the program first; a sanitizer's runtime would
    otherwise refuse to come second."""
    return {"LD_PRELOAD": library, "ASAN_OPTIONS": "verify_asan_link_order=0", **env}


def differing_pixels(a, b):
    out = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                         text=True)
    return float(out.stderr.split()[0])


def no_thread_to_be_had(s, program, nothreads, work):
    with_threads = os.path.join(work, "threads.png")
    without = os.path.join(work, "nothreads.png")
    _, proc = first_paint(s, program, {}, with_threads)
    proc.terminate()
    proc.wait(timeout=10)
    seconds, proc = first_paint(s, program, preloaded(nothreads), without)
    try:
        refused = error_output(proc).count("Thread creation error")
        check(refused > 0, "no thread was refused: the check tests nothing")
        print(f"       {refused} threads refused, painted after {seconds:.1f} s")
        differ = differing_pixels(with_threads, without)
        check(differ == 0, f"{differ:.0f} pixels differ from the window drawn with threads")
    finally:
        proc.terminate()
        proc.wait(timeout=10)


def freed_memory_handed_back(s, program, probe, work):
    question = os.path.join(work, "question")
    answer = os.path.join(work, "answer")
    if not os.path.exists(question):
        os.mkfifo(question)
    if os.path.exists(answer):
        os.remove(answer)
    _, proc = first_paint(s, program, preloaded(probe, AMINOQUIZ_MEMORY_PROBE=question,
                                                AMINOQUIZ_MEMORY_ANSWER=answer),
                          os.path.join(work, "probed.png"))
    try:
        # A moment for the program to finish what follows its first paint on a loaded machine:
        # without the trim, nothing else hands the memory back, however long it waits.
        time.sleep(1.0)
        with open(question, "w") as f:
            f.write("?")
        before, after = wait_for("the probe's answer", lambda: os.path.exists(answer) and [
            int(v) for v in open(answer).read().split()], timeout=10)
        print(f"       {before} KiB anonymous after the first paint, {after} KiB trimmed")
        check(before - after <= TRIMMABLE_KIB,
              f"{before - after} KiB of freed memory still held after the first paint")
    finally:
        proc.terminate()
        proc.wait(timeout=10)


def main():
    program = os.path.abspath(sys.argv[1])
    nothreads = os.path.abspath(sys.argv[2])
    probe = os.path.abspath(sys.argv[3])
    work = tempfile.mkdtemp(prefix="aminoquiz-firstpaint-")
    checks = Checks()
    with XSession(2400, 1600) as s:
        for name, dpi in SCALES:
            s.set_dpi(dpi)
            checks.run(f"{name}: no thread to be had, the same window within seconds",
                       no_thread_to_be_had, s, program, nothreads, work)
            checks.run(f"{name}: what the work ahead freed handed back by the first paint",
                       freed_memory_handed_back, s, program, probe, work)
        s.set_dpi(96)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())

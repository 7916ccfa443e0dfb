"""aminoquiz at the display scales people use: on X11 at Xft.dpi 96, 120, 144 and 192 and with
QT_SCALE_FACTOR, and natively on Wayland (weston, headless) at scale 1 and 2. Each screen at ratio
s must be the 100 % screen magnified by s, and a name dropped on a formula must land beside it.
Usage: scales.py path/to/aminoquiz [folder for the screenshots]"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyatspi  # noqa: E402

from xsession import Checks, XSession, Failure, wait_for, extents, is_showing, show_next_screen, check  # noqa: E402
from designcolours import check_shot, check_edges  # noqa: E402

from windowtexts import NAMES  # noqa: E402
SCREENS = ("start", "matching", "result")
# (name, ratio, Xft.dpi, QT_SCALE_FACTOR)
X11_SCALES = [("x11-100", 1.0, 96, None), ("x11-125", 1.25, 120, None),
              ("x11-150", 1.5, 144, None), ("x11-200", 2.0, 192, None),
              ("x11-qt125", 1.25, 96, "1.25"), ("x11-qt150", 1.5, 96, "1.5"),
              ("x11-qt200", 2.0, 96, "2")]
# Share of pixels allowed to differ visibly (see difference()).
LIMIT = 0.03


def image_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                         check=True).stdout.split()
    return int(out[0]), int(out[1])


def difference(actual, reference, ratio, work):
    """How far a screenshot at ratio s is from the 100 % one magnified by s: the share of pixels
    whose colour differs by more than 20 % once both are blurred by s pixels. The blur forgives
    what a magnified picture cannot show (text and picture edges drawn at the device's own
    resolution land a pixel or so apart); a control out of place, grey where the background should
    be, or a screen drawn at the wrong size each change thousands of pixels. A picture of another
    size than round(w·s) × round(h·s) is cut or padded with black to that size first."""
    w, h = image_size(reference)
    want = (round(w * ratio), round(h * ratio))
    magnified = os.path.join(work, "magnified.png")
    subprocess.run(["convert", reference, "-filter", "Triangle", "-resize",
                    f"{want[0]}x{want[1]}!", "-blur", f"0x{ratio}", magnified], check=True)
    blurred = os.path.join(work, "blurred.png")
    subprocess.run(["convert", actual, "-background", "black", "-extent", f"{want[0]}x{want[1]}",
                    "-blur", f"0x{ratio}", blurred], check=True)
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "20%", blurred, magnified,
                          "null:"], capture_output=True, text=True)
    return float(out.stderr.split()[0]) / (want[0] * want[1])


def stable_shot(take, path):
    """Takes pictures until two in a row are the same: the window has finished painting."""
    last = None
    for _ in range(40):
        take(path)
        pixels = subprocess.run(["convert", path, "rgb:-"], capture_output=True,
                                check=True).stdout
        if pixels == last and len(set(pixels[::997])) > 20:
            return
        last = pixels
    raise Failure(f"{path}: the window never settled")


def to_device(point, ratio):
    return round(point[0] * ratio), round(point[1] * ratio)


def near(a, b):
    """Two places in the screen's own pixels, within a pixel of each other."""
    return all(abs(p - q) <= 1 for p, q in zip(a, b))


def centre(node):
    x, y, w, h = extents(node)  # the screen's own pixels
    return round(x + w / 2), round(y + h / 2)


def x11_screens(s, program, name, ratio, qt_scale, folder):
    """The three screens as the accessible actions reach them, from a fresh start."""
    app = s.start(program, {"QT_SCALE_FACTOR": qt_scale} if qt_scale else {})
    try:
        wx, wy, ww, wh = app.geometry()
        check((ww, wh) == (round(620 * ratio), round(348 * ratio)),
              f"{name}: client area {ww} x {wh} device pixels")
        check((wx, wy) == (int(81 * ratio + 0.5), int(158 * ratio + 0.5)),
              f"{name}: window placed at {(wx, wy)} device pixels")
        title = app.find(name="Проверь себя!")
        # Accessible places are in the screen's pixels on X11: the opening scroll is (181, 136).
        fx, fy, _, _ = extents(app.find(pyatspi.ROLE_FRAME, "Form1"))
        lx, ly, _, _ = extents(title)
        check(near((lx - fx, ly - fy), to_device((292 - 181, 137 - 136), ratio)),
              f"{name}: task title at view {(lx - fx, ly - fy)}")
        shots = {}

        def take(path):
            s.screenshot(path, (wx, wy, ww, wh))

        for screen in SCREENS:
            show_next_screen(app, screen)
            shots[screen] = os.path.join(folder, f"{name}-{screen}.png")
            stable_shot(take, shots[screen])
        return shots
    finally:
        app.close()


def x11_drops(s, program, name, ratio, qt_scale):
    """With real pointer input: every name carried onto its formula lands beside it."""
    app = s.start(program, {"QT_SCALE_FACTOR": qt_scale} if qt_scale else {})
    try:
        click = lambda p: s.xdo("mousemove", "--sync", *p, "click", 1)  # noqa
        click(centre(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")))
        wait_for("the matching screen", lambda: is_showing(app.find(name="Формула 5: пусто")))
        app.resize(round(840 * ratio), round(560 * ratio))
        fx, fy, _, _ = extents(app.find(pyatspi.ROLE_FRAME, "Form1"))
        wait_for("scrolled to the origin",
                 lambda: near(extents(app.find(name="Формула 1: пусто"))[:2],
                              (fx + round(24 * ratio), fy)))
        for k in range(1, 6):
            label = app.find(pyatspi.ROLE_LABEL, NAMES[k - 1])
            picture = app.find(pyatspi.ROLE_IMAGE, f"Формула {k}: пусто")
            click(centre(label))
            px, py, pw, ph = extents(picture)
            # A place whose device pixel is whole at every ratio here, so no rounding intervenes.
            beside = to_device((round((px + pw) / ratio + 40) // 4 * 4,
                                round(py / ratio + 20) // 4 * 4), ratio)
            s.xdo("mousemove", "--sync", *beside)
            wait_for(f"{name}: name {k} following the pointer",
                     lambda: near(extents(label)[:2], beside))
            click((px + round(10 * ratio), py + ph // 2))
            wait_for(f"{name}: name {k} dropped", lambda: not near(extents(label)[:2], beside))
            lx, ly, _, _ = extents(label)
            check(0 <= lx - (px + pw) <= 30 * ratio and py <= ly <= py + ph // 2 + 10 * ratio,
                  f"{name}: name {k} at {(lx, ly)}, formula {k} at {(px, py, pw, ph)}")
        click(centre(app.find(pyatspi.ROLE_PUSH_BUTTON, "Я готов!")))
        wait_for(f"{name}: the success text",
                 lambda: is_showing(app.find(pyatspi.ROLE_LABEL, "Вы все правильно угадали!Молодец!")))
    finally:
        app.close()


def colours(shots, ratio, name):
    """Each screen at the opening scroll shows the pictures' design colours where they are in
    view."""
    wrong = []
    for screen in SCREENS:
        wrong += [f"{screen}: {w}" for w in check_shot(
            shots[screen], ratio, (181, 136), (604, 332), screen == "matching",
            least=12 if screen == "matching" else 3)]
    check(not wrong, f"{name}: " + "; ".join(wrong))


def x11_colours_at_origin(s, program, name, ratio, qt_scale, folder):
    """Enlarged so that nothing scrolls: every sample of the background on the start screen and of
    every formula on the matching screen has its design colour; at ratio 1, the leaves' rims have
    smoothly upsampled colours."""
    app = s.start(program, {"QT_SCALE_FACTOR": qt_scale} if qt_scale else {})
    try:
        wx, wy, _, _ = app.geometry()
        app.resize(round(840 * ratio), round(560 * ratio))
        fx, fy, _, _ = extents(app.find(pyatspi.ROLE_FRAME, "Form1"))
        wait_for("scrolled to the origin",
                 lambda: near(extents(app.find(name="Проверь себя!"))[:2],
                              (fx + round(292 * ratio), fy + round(137 * ratio))))
        wrong = []
        for screen in ("start", "matching"):
            if screen == "matching":
                app.press(pyatspi.ROLE_PUSH_BUTTON, "Начать")
                wait_for("the matching screen", lambda: is_showing(app.find(name="Формула 5: пусто")))
            path = os.path.join(folder, f"{name}-{screen}-origin.png")
            stable_shot(lambda p: s.screenshot(p, (wx, wy, round(840 * ratio),
                                                   round(560 * ratio))), path)
            wrong += [f"{screen}: {w}" for w in check_shot(
                path, ratio, (0, 0), (840, 560), screen == "matching",
                least=29 if screen == "matching" else 7)]
            if screen == "start" and ratio == 1.0:
                wrong += [f"{screen}: {w}" for w in check_edges(path, (0, 0))]
        check(not wrong, f"{name}: " + "; ".join(wrong))
    finally:
        app.close()


def window_class(s, program):
    """X11 knows the window by a class that the desktop entry names."""
    app = s.start(program)
    try:
        out = subprocess.run(["xprop", "-id", app.window, "WM_CLASS"], env=s.env,
                             capture_output=True, text=True, check=True).stdout
        entry = os.path.join(os.path.dirname(__file__), "..", "..", "packaging",
                             "org.aminoquiz.AminoQuiz.desktop")
        with open(entry, encoding="utf-8") as f:
            wm_class = [line.split("=", 1)[1].strip() for line in f
                        if line.startswith("StartupWMClass=")]
        check(wm_class and f'"{wm_class[0]}"' in out.split("=", 1)[1].split(",")[-1],
              f"WM_CLASS {out.strip()} does not match the desktop entry's {wm_class}")
    finally:
        app.close()


def wayland_places(app, scale):
    """On Wayland places stay in Qt's own pixels at any scale: the client area is 620 × 348 and
    «Начать» (content place (624, 328), 161 × 65, the window opened scrolled to (181, 136)) lies
    at (443, 192) in it."""
    fx, fy, fw, fh = extents(app.find(pyatspi.ROLE_FRAME, "Form1"))
    bx, by, bw, bh = extents(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать"))
    check((fw, fh) == (620, 348), f"wayland-{scale}: the window on the bus is {fw} x {fh}")
    check((bx - fx, by - fy, bw, bh) == (443, 192, 161, 65),
          f"wayland-{scale}: «Начать» on the bus at {(bx - fx, by - fy, bw, bh)} in the window")


def wayland_screens(program, scale, folder):
    from wayland import WestonSession
    shots = {}
    with WestonSession(scale=scale) as w:
        # Without the frame Qt draws on Wayland, the window's pixels are its client area.
        app = w.start(program, {"QT_WAYLAND_DISABLE_WINDOWDECORATION": "1"})
        try:
            log = wait_for("the app id", lambda: "set_app_id" in app.protocol_log()
                           and app.protocol_log())
            check('set_app_id("org.aminoquiz.AminoQuiz")' in log,
                  "the Wayland app id is not the desktop entry's name")
            wayland_places(app, scale)
            for screen in SCREENS:
                if screen == "matching":
                    app.press(pyatspi.ROLE_PUSH_BUTTON, "Начать")
                    wait_for("the matching screen",
                             lambda: is_showing(app.find(name="Формула 5: пусто")))
                elif screen == "result":
                    app.press(pyatspi.ROLE_PUSH_BUTTON, "Я готов!")
                    wait_for("the result screen",
                             lambda: is_showing(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать заново?")))
                path = os.path.join(folder, f"wayland-{scale}-{screen}.png")

                def take(p):
                    full = p + ".full.png"
                    w.screenshot(full)
                    subprocess.run(["convert", full, "-bordercolor", "#00ff00", "-border", "1",
                                    "-trim", "+repage", p], check=True,
                                   stderr=subprocess.DEVNULL)
                    os.remove(full)

                stable_shot(take, path)
                shots[screen] = path
        finally:
            app.close()
    return shots


def wayland_in_child(program, scale, folder):
    subprocess.run([sys.executable, __file__, "--wayland", str(scale), program, folder],
                   check=True, timeout=300)
    return {screen: os.path.join(folder, f"wayland-{scale}-{screen}.png") for screen in SCREENS}


def main():
    if sys.argv[1] == "--wayland":
        # Its own process: pyatspi keeps the first accessibility bus it met.
        wayland_screens(os.path.abspath(sys.argv[3]), int(sys.argv[2]), sys.argv[4])
        return 0
    program = os.path.abspath(sys.argv[1])
    folder = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
    os.makedirs(folder, exist_ok=True)
    work = tempfile.mkdtemp(prefix="aminoquiz-compare-")
    checks_run = Checks()
    run = checks_run.run

    shots = {}
    with XSession(2400, 1600) as s:
        run("window class matches the desktop entry", lambda: window_class(s, program))
        for name, ratio, dpi, qt_scale in X11_SCALES:
            s.set_dpi(dpi)
            shots[name] = run(f"{name}: screens", lambda: x11_screens(
                s, program, name, ratio, qt_scale, folder))
            if shots[name]:
                run(f"{name}: design colours on every screen",
                    lambda: colours(shots[name], ratio, name))
            run(f"{name}: design colours scrolled to the origin",
                lambda: x11_colours_at_origin(s, program, name, ratio, qt_scale, folder))
            if ratio != 1.0 or qt_scale:
                run(f"{name}: names land beside their formulas",
                    lambda: x11_drops(s, program, name, ratio, qt_scale))
        s.set_dpi(96)
    reference = shots.get("x11-100")

    def compare(name, ratio, against, limit=LIMIT):
        for screen in SCREENS:
            d = difference(shots[name][screen], against[screen], ratio, work)
            print(f"       {name} {screen}: {d:.2%} of pixels differ from "
                  f"{os.path.basename(against[screen])} magnified by {ratio}")
            check(d <= limit, f"{name} {screen}: {d:.2%} differ (limit {limit:.0%})")

    if reference:
        for name, ratio, _, _ in X11_SCALES[1:]:
            if shots.get(name):
                run(f"{name}: the 100 % screens magnified",
                    lambda: compare(name, ratio, reference))
    for scale, x11 in ((1, "x11-100"), (2, "x11-200")):
        name = f"wayland-{scale}"
        shots[name] = run(f"{name}: screens", lambda: wayland_in_child(program, scale, folder))
        if shots[name]:
            run(f"{name}: design colours on every screen",
                lambda: colours(shots[name], scale, name))
        if shots[name] and shots.get(x11):
            run(f"{name}: the X11 screens at the same ratio",
                lambda: compare(name, 1.0, shots[x11]))
    shutil.rmtree(work, ignore_errors=True)
    return checks_run.summary()


if __name__ == "__main__":
    sys.exit(main())

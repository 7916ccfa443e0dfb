"""Where assistive technology finds aminoquiz's controls on a scaled X11 desktop: at Xft.dpi 120,
144 and 192 every shown control's extents on the accessibility bus are its place on the screen in
the screen's own pixels (the X server's geometry of the window, and the 100 % places magnified),
and asking the bus what lies at a control's centre finds that control. The message box and its
button too. Usage: screenplaces.py path/to/aminoquiz"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyatspi  # noqa: E402

from xsession import Checks, Failure, XSession, extents, is_showing, show_next_screen, wait_for, check, shown_controls  # noqa: E402

# (name, ratio, Xft.dpi)
SCALES = [("125 %", 1.25, 120), ("150 %", 1.5, 144), ("200 %", 2.0, 192)]
SCREENS = ("start", "matching", "result")


def client_origin(s, app):
    """The window's client area on the screen, from the X server."""
    x, y, w, h = app.geometry()
    return x, y, w, h


def places(s, program, screen):
    """Each shown control's extents relative to the window's client area, and the client area."""
    app = s.start(program)
    try:
        app.resize(*[round(v * s.ratio) for v in (840, 560)])
        wait_for("the window resized", lambda: app.geometry()[2] == round(840 * s.ratio))
        for step in ("matching", "result")[:("start", "matching", "result").index(screen)]:
            show_next_screen(app, step)
        window = client_origin(s, app)
        frame = app.find(pyatspi.ROLE_FRAME, "Form1")
        fx, fy, fw, fh = extents(frame)
        check(abs(fx - window[0]) <= 1 and abs(fy - window[1]) <= 1
              and abs(fw - window[2]) <= 1 and abs(fh - window[3]) <= 1,
              f"{screen}: the window on the bus at {(fx, fy, fw, fh)}, on the screen at {window}")
        controls = shown_controls(app.find(pyatspi.ROLE_FRAME, "Form1"))
        result = {key: tuple(extents(node)) for key, node in controls.items()}
        misses = []
        for key, node in controls.items():
            x, y, w, h = result[key]
            if w <= 2 or h <= 2:
                continue
            at = frame.queryComponent().getAccessibleAtPoint(x + w // 2, y + h // 2,
                                                            pyatspi.DESKTOP_COORDS)
            # The deepest object there: the control itself, or one inside it.
            while at is not None and (at.getRole(), at.name) != key:
                at = at.parent if at.parent is not None and at.parent != frame else None
            if at is None:
                misses.append(key[1])
        check(not misses, f"{screen}: nothing found at the centres of {misses}")
        return window, result
    finally:
        app.close()


def message_box(s, program):
    """The message box and its button: their extents within the screen, the button's centre
    finding the button."""
    app = s.start(program)
    try:
        edit = app.find(pyatspi.ROLE_TEXT)
        edit.queryComponent().grabFocus()
        wait_for("the field focused", lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))
        s.xdo("type", "A")
        box = wait_for("the message box", lambda: next(
            (w for w in (app.root.getChildAtIndex(i) for i in range(app.root.childCount))
             if w is not None and w.getRole() != pyatspi.ROLE_FRAME and is_showing(w)), None))
        ok = wait_for("its button", lambda: next(
            (n for n in app.all(pyatspi.ROLE_PUSH_BUTTON) if is_showing(n)
             and n.name not in ("Начать",)), None))
        bx, by, bw, bh = extents(box)
        ox, oy, ow, oh = extents(ok)
        ids = s.xdo("search", "--onlyvisible", "--name", "aminoquiz").split()
        geometries = []
        for wid in ids:
            values = dict(line.split("=") for line in s.xdo("getwindowgeometry", "--shell", wid)
                          .splitlines())
            geometries.append((int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                               int(values["HEIGHT"])))
        check(any(abs(bx - g[0]) <= 1 and abs(by - g[1]) <= 1 and abs(bw - g[2]) <= 1
                  and abs(bh - g[3]) <= 1 for g in geometries),
              f"the box on the bus at {(bx, by, bw, bh)}, on the screen at {geometries}")
        check(bx <= ox and by <= oy and ox + ow <= bx + bw and oy + oh <= by + bh,
              f"the button at {(ox, oy, ow, oh)} outside the box at {(bx, by, bw, bh)}")
        at = box.queryComponent().getAccessibleAtPoint(ox + ow // 2, oy + oh // 2,
                                                       pyatspi.DESKTOP_COORDS)
        check(at is not None and at.name == ok.name, f"at the button's centre: {at}")
        s.xdo("key", "Return")
    finally:
        app.close()


def main():
    program = os.path.abspath(sys.argv[1])
    checks = Checks()
    with XSession() as s:
        s.ratio = 1.0
        reference = {}
        for screen in SCREENS:
            reference[screen] = checks.run(f"100 %: {screen}", places, s, program, screen)
        for name, ratio, dpi in SCALES:
            s.set_dpi(dpi)
            s.ratio = ratio
            for screen in SCREENS:
                def compare(screen=screen, ratio=ratio):
                    window, found = places(s, program, screen)
                    base_window, base = reference[screen]
                    wrong = []
                    for key, (x, y, w, h) in base.items():
                        if key not in found:
                            wrong.append(f"{key[1]!r} not shown")
                            continue
                        want = (window[0] + (x - base_window[0]) * ratio,
                                window[1] + (y - base_window[1]) * ratio, w * ratio, h * ratio)
                        got = found[key]
                        if any(abs(g - v) > 1 for g, v in zip(got, want)):
                            wrong.append(f"{key[1]!r} at {got}, on the screen at "
                                         f"{tuple(round(v) for v in want)}")
                    check(not wrong, f"{name} {screen}: " + "; ".join(wrong))
                checks.run(f"{name}: {screen}", compare)
            checks.run(f"{name}: the message box", message_box, s, program)
        s.set_dpi(96)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())

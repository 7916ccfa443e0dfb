"""aminoquiz on the second of two screens side by side, a teacher's laptop with a projector
beside it: one Xvfb screen 2048 x 768 that Qt sees as two 1024 x 768 monitors through RandR, at
Xft.dpi 144 (150 %). With the window on the right-hand screen, assistive technology finds every
control where the screen shows it (the same places in the window as on the left-hand screen, the
window where the X server has it), what lies at a control's centre is that control, the name
field's characters lie in the field and lead back to themselves, and a real click at the centre
the bus gives for «Начать» presses it, as a screen reader's click does.
Usage: twoscreens.py path/to/aminoquiz"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyatspi  # noqa: E402

from xsession import Checks, Failure, XSession, extents, is_showing, text_of, wait_for, check, shown_controls  # noqa: E402

SCREEN = (1024, 768)
RATIO = 1.5


def two_monitors(s):
    """The left-hand monitor takes the screen's output, the right-hand one none (Xvfb has one)."""
    w, h = SCREEN
    mm = f"{w}/271x{h}/203"
    subprocess.run(["xrandr", "--setmonitor", "LEFT", f"{mm}+0+0", "screen"], env=s.env,
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["xrandr", "--setmonitor", "RIGHT", f"{mm}+{w}+0", "none"], env=s.env,
                   check=True, stdout=subprocess.DEVNULL)
    listed = subprocess.run(["xrandr", "--listmonitors"], env=s.env, capture_output=True,
                            text=True, check=True).stdout
    check("Monitors: 2" in listed, f"the monitors: {listed}")


def move_window(s, app, x, y):
    s.xdo("windowmove", "--sync", app.window, x, y)
    wait_for(f"the window at {(x, y)}", lambda: app.geometry()[:2] == (x, y))
    frame = app.find(pyatspi.ROLE_FRAME, "Form1")
    # Qt has taken the move in once the bus reports it.
    wait_for(f"the window at {(x, y)} on the bus",
             lambda: all(abs(a - b) <= 1 for a, b in zip(extents(frame)[:2], (x, y))))
    return frame


def places_in_window(s, app, x, y):
    """Each shown control's extents from the window's corner, with the window where the X server
    has it; and what the bus finds at each control's centre."""
    frame = move_window(s, app, x, y)
    wx, wy, ww, wh = app.geometry()
    fx, fy, fw, fh = extents(frame)
    check(all(abs(a - b) <= 1 for a, b in zip((fx, fy, fw, fh), (wx, wy, ww, wh))),
          f"the window on the bus at {(fx, fy, fw, fh)}, on the screen at {(wx, wy, ww, wh)}")
    places = {}
    misses = []
    for key, node in shown_controls(frame).items():
        cx, cy, cw, ch = extents(node)
        places[key] = (cx - wx, cy - wy, cw, ch)
        # Only what the window shows: at its opening scroll it cuts some controls off.
        if cw <= 2 or ch <= 2 or not (fx <= cx + cw // 2 < fx + fw and fy <= cy + ch // 2 < fy + fh):
            continue
        at = frame.queryComponent().getAccessibleAtPoint(cx + cw // 2, cy + ch // 2,
                                                        pyatspi.DESKTOP_COORDS)
        while at is not None and (at.getRole(), at.name) != key:
            at = at.parent if at.parent is not None and at.parent != frame else None
        if at is None:
            misses.append(key[1])
    check(not misses, f"at {(x, y)}: nothing found at the centres of {misses}")
    return places


def same_places_on_both_screens(s, program):
    app = s.start(program)
    try:
        left = places_in_window(s, app, 60, 100)
        right = places_in_window(s, app, SCREEN[0] + 60, 100)
        # Within a pixel: a place half-way between two of the screen's pixels may round
        # either way.
        wrong = [f"{key[1]!r} at {right.get(key)} on the right, {place} on the left"
                 for key, place in left.items()
                 if key not in right or any(abs(a - b) > 1 for a, b in zip(right[key], place))]
        check(not wrong, "; ".join(wrong))
    finally:
        app.close()


def name_field_characters(s, program):
    """The characters of a typed name lie inside the field, left to right, each found again at
    its own centre."""
    app = s.start(program)
    try:
        move_window(s, app, SCREEN[0] + 60, 100)
        app.focus()
        s.xdo("key", "--window", app.window, "Tab")
        edit = app.find(pyatspi.ROLE_TEXT)
        wait_for("focus in the name field",
                 lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))
        name = "иван"
        s.xdo("type", name)
        wait_for("the name typed", lambda: text_of(edit) == name)
        ex, ey, ew, eh = extents(edit)
        text = edit.queryText()
        last_right = ex
        for i in range(len(name)):
            x, y, w, h = text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)
            check(w > 0 and ex <= x and x + w <= ex + ew and ey <= y and y + h <= ey + eh,
                  f"character {i} at {(x, y, w, h)}, the field at {(ex, ey, ew, eh)}")
            check(x >= last_right - 1, f"character {i} at {x} left of the one before")
            last_right = x + w
            at = text.getOffsetAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS)
            check(at == i, f"character {i}'s centre gives offset {at}")
    finally:
        app.close()


def click_where_the_bus_says(s, program):
    """A real click at the centre of «Начать» as the bus gives it shows the matching screen."""
    app = s.start(program)
    try:
        move_window(s, app, SCREEN[0] + 60, 100)
        bx, by, bw, bh = extents(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать"))
        s.xdo("mousemove", "--sync", bx + bw // 2, by + bh // 2)
        s.xdo("click", "1")
        wait_for("the matching screen", lambda: is_showing(app.find(name="Формула 5: пусто")),
                 timeout=10)
    finally:
        app.close()


def main():
    program = os.path.abspath(sys.argv[1])
    checks = Checks()
    with XSession(2 * SCREEN[0], SCREEN[1]) as s:
        two_monitors(s)
        s.set_dpi(round(96 * RATIO))
        for fn in (same_places_on_both_screens, name_field_characters, click_where_the_bus_says):
            checks.run(f"150 %, the right-hand screen: {fn.__name__.replace('_', ' ')}", fn, s,
                       program)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())

"""A student who cannot use a mouse takes the whole test from the keyboard, on a real X server with
openbox, at 100 % and at 150 % (Xft.dpi 144): F1's help, Tab to the name field, the name typed,
«Начать», F6 to the names (Shift+F6 and Escape on the way), arrows, Enter on a name and on a
formula (the keypad's Enter and arrows once), keys with Ctrl, Shift or Alt doing nothing, five of
five, Tab to «Я готов!». Real key events only (xdotool key and type, the pointer never moved); at
every key the focus is read back through the accessibility bus: exactly one control focused, the
one expected, in view, and a focus change sent for it. The focus frame is looked for on the
screen, and looked for again once the focus has left.
Usage: keyboard.py PROGRAM [FOLDER for the screenshots]"""

import os
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import start_openbox  # noqa: E402
from xsession import Checks, XSession, Failure, wait_for, extents, is_showing, text_of, check, pump  # noqa: E402

NAMES = ["2-аминобутановая кислота", "3-аминобутановая кислота", "2-аминопентановая кислота",
         "2-амино-3-метилбутановая кислота", "2-амино-2-метилбутановая кислота"]
FORMULAS = [f"Формула {p}" for p in range(1, 6)]
SUCCESS = "Вы все правильно угадали!Молодец!"
# The names' start places, top to bottom: 3 (y 71), 4 (131), 1 (187), 2 (250), 5 (312).
NAMES_ON_SCREEN = [3, 4, 1, 2, 5]
# The window's navy, the focus frame's colour.
NAVY = (0, 0, 128)


class FocusChanges:
    """The focused states the program sends on the bus, in order."""

    def __init__(self):
        self.gained = []
        pyatspi.Registry.registerEventListener(self._on_event, "object:state-changed:focused")

    def _on_event(self, event):
        if event.detail1:
            self.gained.append((event.source.getRole(), event.source.name))

    def clear(self):
        pump()
        self.gained.clear()

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_event, "object:state-changed:focused")


def focused_controls(app):
    return [n for n in app.all() if n.getRole() != pyatspi.ROLE_FRAME and
            n.getState().contains(pyatspi.STATE_FOCUSED) and is_showing(n)]


def formula_node(app, p):
    title = f"{FORMULAS[p - 1]}:"
    return wait_for(title, lambda: next(
        (n for n in app.all(pyatspi.ROLE_IMAGE) if n.name.startswith(title)), None))


def client_rect(app):
    """The visible client area on the screen: the window less its shown scroll bars."""
    x, y, w, h = extents(app.find(pyatspi.ROLE_FRAME, "Form1"))
    for bar in app.all(pyatspi.ROLE_SCROLL_BAR):
        if not is_showing(bar):
            continue
        bx, by, bw, bh = extents(bar)
        if bw > bh:
            h = min(h, by - y)
        else:
            w = min(w, bx - x)
    return x, y, w, h


def inside(rect, outer):
    x, y, w, h = rect
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def press(s, app, changes, key, role, name, what):
    """A real key press, then the focus read back: on the one control expected, in view, and
    heard of on the bus."""
    changes.clear()
    s.press(key)

    def landed():
        nodes = focused_controls(app)
        if len(nodes) == 1 and nodes[0].getRole() == role and nodes[0].name.startswith(name):
            return nodes[0]
        return None
    try:
        node = wait_for(what, landed, timeout=10)
    except Failure:
        raise Failure(f"after {key}, {what}: focused "
                      f"{[(n.getRoleName(), n.name) for n in focused_controls(app)]}") from None
    check(inside(extents(node), client_rect(app)),
          f"{node.name!r} at {extents(node)} not in view of {client_rect(app)}")
    wait_for(f"the focus change for {node.name!r} on the bus",
             lambda: pump() or any(r == role and n.startswith(name) for r, n in changes.gained),
             timeout=5)
    return node


def none_focused(app, what):
    wait_for(what, lambda: not focused_controls(app), timeout=10)


def shot(s, path, rect):
    s.screenshot(path, rect)


def navy_in_ring(s, app, node, ratio, folder, label):
    """Screenshot of the node and a little around it; of its box's 2-pixel edge where it is in
    view, the pixels that are navy and all of them, and the navy pixels just outside the box."""
    x, y, w, h = extents(node)
    cx, cy, cw, ch = client_rect(app)
    path = os.path.join(folder, f"{label}.png")
    shot(s, path, (x - 4, y - 4, w + 8, h + 8))
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    W = w + 8
    ring = round(2 * ratio)
    on_edge = outside = edge_count = 0
    for j in range(h + 8):
        for i in range(W):
            px = tuple(raw[(j * W + i) * 3:(j * W + i) * 3 + 3])
            bx, by = i - 4, j - 4
            if not (cx <= x + bx < cx + cw and cy <= y + by < cy + ch):
                continue
            in_box = 0 <= bx < w and 0 <= by < h
            in_edge = in_box and (bx < ring or by < ring or bx >= w - ring or by >= h - ring)
            # The top and bottom edges, away from the corners' rounding and the neighbours.
            if in_edge and ring <= bx < w - ring:
                edge_count += 1
                on_edge += px == NAVY
            elif not in_box and px == NAVY:
                outside += 1
    return on_edge, edge_count, outside


def whole_test_by_keys(s, program, ratio, folder):
    app = s.start(program)
    changes = FocusChanges()
    try:
        wait_for("«Начать» focused at the start",
                 lambda: [n.name for n in focused_controls(app)] == ["Начать"])
        # F1: the help, in the message box; Escape closes it and the focus is back.
        s.press("F1")
        alert = wait_for("the help", lambda: next(
            (n for n in app.all(pyatspi.ROLE_ALERT) if is_showing(n)), None))
        labels = [n.name for n in app.all(pyatspi.ROLE_LABEL) if is_showing(n)]
        check(any(name.startswith("Клавиши:") and "Эф шесть" in name for name in labels),
              f"the help reads {labels!r}")
        x, y, w, h = extents(alert)
        shot(s, os.path.join(folder, "help.png"), (x, y, w, h))
        s.press("Escape")
        wait_for("the help closed", lambda: not any(is_showing(n)
                                                     for n in app.all(pyatspi.ROLE_ALERT)))
        wait_for("«Начать» focused again",
                 lambda: [n.name for n in focused_controls(app)] == ["Начать"])
        # The name, typed into the field.
        edit = press(s, app, changes, "Tab", pyatspi.ROLE_TEXT, "", "the name field")
        for i, letter in enumerate("иван"):
            s.xdo("type", letter)
            wait_for("the name typed", lambda: text_of(edit) == "иван"[:i + 1], timeout=10)
        press(s, app, changes, "shift+Tab", pyatspi.ROLE_PUSH_BUTTON, "Начать", "«Начать»")
        s.press("Return")
        wait_for("the matching screen", lambda: is_showing(formula_node(app, 5)))
        # «Начать» hid itself: the window holds the focus.
        none_focused(app, "no control focused after «Начать»")
        # F6: the first name on the screen.
        k = NAMES_ON_SCREEN[0]
        node = press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k}")
        # Shift+F6 back to the buttons, «Выход» the first in the tab order; F6 to the names again.
        press(s, app, changes, "shift+F6", pyatspi.ROLE_PUSH_BUTTON, "Выход", "«Выход» by Shift+F6")
        press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k} again")
        # Escape: the window itself holds the focus; F6 comes back to the first name.
        s.press("Escape")
        none_focused(app, "no control focused after Escape")
        node = press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k} after Escape")
        on_edge, edge, outside = navy_in_ring(s, app, node, ratio, folder, "name-focused")
        check(on_edge > edge * 0.8 and outside == 0,
              f"focus frame: {on_edge} of {edge} edge pixels navy, {outside} outside")
        print(f"       focus frame on name {k}: {on_edge} of {edge} edge pixels navy")
        # With Ctrl, Shift or Alt the keys are not the bare keys: nothing is picked up and the
        # focus stays, so that Down then reaches the next name; the frame leaves name k's box.
        for chord in ("ctrl+space", "shift+Return", "alt+Down", "ctrl+Escape"):
            s.press(chord)
        k2 = NAMES_ON_SCREEN[1]
        press(s, app, changes, "Down", pyatspi.ROLE_LABEL, NAMES[k2 - 1],
              f"name {k2} by Down after the keys with modifiers")
        wait_for(f"the frame gone from name {k}", lambda: navy_in_ring(
            s, app, node, ratio, folder, "name-left")[0] == 0, timeout=10)
        node = press(s, app, changes, "Up", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k} by Up")
        # Enter and Space take turns, and the keypad's keys: each picks up and puts down.
        keys = [("Return", "space"), ("space", "Return"), ("Return", "space"),
                ("space", "KP_Enter"), ("KP_Enter", "space")]
        for placed in range(5):
            pick, drop = keys[placed]
            down = "KP_Down" if "KP_Enter" in (pick, drop) else "Down"
            check(node.name == NAMES[k - 1], f"focus on {node.name!r}, expected name {k}")
            press(s, app, changes, pick, pyatspi.ROLE_IMAGE, FORMULAS[0] + ":",
                  f"formula 1 after name {k} picked up by {pick}")
            if placed == 0:
                label = app.find(pyatspi.ROLE_LABEL, NAMES[k - 1])
                on_edge, edge, _ = navy_in_ring(s, app, label, ratio, folder, "name-carried")
                check(0.2 * edge < on_edge < 0.8 * edge,
                      f"carried mark: {on_edge} of {edge} edge pixels navy")
                print(f"       carried name {k} marked: {on_edge} of {edge} edge pixels navy")
            for p in range(2, k + 1):
                press(s, app, changes, down, pyatspi.ROLE_IMAGE, FORMULAS[p - 1] + ":",
                      f"formula {p} by {down}")
            if placed == 0:
                shot(s, os.path.join(folder, "formula-focused.png"), app.geometry())
            # Enter puts it down; the focus goes to the first name still free, on the screen.
            free = [j for j in NAMES_ON_SCREEN if j != k and
                    all(f"{NAMES[j - 1]}" not in n.name for n in app.all(pyatspi.ROLE_IMAGE))]
            nxt = free[0] if free else 1
            node = press(s, app, changes, drop, pyatspi.ROLE_LABEL, NAMES[nxt - 1],
                         f"name {nxt} after name {k} put down")
            # In its slot: the formula is named with it (the slot's pixels are the widget
            # tests'; here formula 1 may be out of view, with no place on the bus).
            wait_for(f"name {k} beside formula {k}",
                     lambda: NAMES[k - 1] in formula_node(app, k).name)
            k = nxt
        # From the first name, Tab goes where it goes from the window: «Выход», then «Я готов!».
        press(s, app, changes, "Tab", pyatspi.ROLE_PUSH_BUTTON, "Выход", "«Выход»")
        press(s, app, changes, "Tab", pyatspi.ROLE_PUSH_BUTTON, "Я готов!", "«Я готов!»")
        s.press("Return")
        verdict = app.find(pyatspi.ROLE_LABEL, SUCCESS)
        wait_for("the verdict", lambda: is_showing(verdict))
        check(is_showing(app.find(pyatspi.ROLE_LABEL, "иван")), "the name is not on the verdict")
        x, y, w, h = app.geometry()
        shot(s, os.path.join(folder, "verdict.png"), (x, y, w, h))
    finally:
        changes.close()
        app.close()


# (name, ratio, Xft.dpi), one after the other in one session.
DESKTOPS = [("100 %", 1.0, 96), ("150 %", 1.5, 144)]


def main():
    program = os.path.abspath(sys.argv[1])
    folder = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="aminoquiz-keys-")
    checks = Checks()
    with XSession(1600, 1000) as s:
        start_openbox(s)
        for name, ratio, dpi in DESKTOPS:
            s.set_dpi(dpi)
            out = os.path.join(folder, f"{round(ratio * 100)}")
            os.makedirs(out, exist_ok=True)
            checks.run(f"whole_test_by_keys at {name}", whole_test_by_keys, s, program, ratio, out)
    print("screenshots in", folder)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())

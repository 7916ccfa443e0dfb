"""A student who cannot use a mouse takes the whole test from the keyboard, on a real X server with
openbox, at 100 %, 150 % and 200 % (Xft.dpi 96, 144, 192): F1's help, Tab to the name field, the
name typed, «Начать», F6 to the names (Shift+F6 and Escape on the way), arrows, Enter on a name and
on a formula (the keypad's Enter and arrows once), keys with Ctrl, Shift or Alt doing nothing, five
of five, F6 and Tab to «Я готов!»; and a failed test, F6 to «Начать заново?». Real key events only
(XTEST key codes and xdotool type, the pointer never moved); at every key the focus is read back
through the accessibility bus: exactly one control focused, the one expected, in view, and a focus
change sent for it. The page keys' scrolling is read back from the scroll bars; the focus frames
of the names, the buttons and the field are looked for on the screen, and looked for again once
the focus has left.
Usage: keyboard.py PROGRAM [FOLDER for the screenshots]"""

import os
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import start_openbox  # noqa: E402
from xsession import Checks, XSession, Failure, wait_for, extents, is_showing, text_of, check, pump  # noqa: E402
from windowtexts import CARRIED_NAME  # noqa: E402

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
    view, the pixels that are navy and all of them, and the navy pixels just outside the box. At
    200 % the bus gives the box to the design pixel, a device pixel either way of the screen's:
    the pixel row and column next to the box are left out there."""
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
                slack = 1 if ratio >= 2 else 0
                outside += not (-slack <= bx < w + slack and -slack <= by < h + slack)
    return on_edge, edge_count, outside


def scroll_bars(app):
    """The scroll position and its largest value, read back from the scroll bars: (x, y), (max x,
    max y); 0 on an axis whose bar is hidden."""
    at = [0, 0]
    top = [0, 0]
    for bar in app.all(pyatspi.ROLE_SCROLL_BAR):
        if not is_showing(bar):
            continue
        _, _, w, h = extents(bar)
        axis = 0 if w > h else 1
        value = bar.queryValue()
        at[axis] = round(value.currentValue)
        top[axis] = round(value.maximumValue)
    return tuple(at), tuple(top)


def view_size(app, ratio):
    """The visible client area in design pixels."""
    _, _, w, h = client_rect(app)
    return round(w / ratio), round(h / ratio)


def focused_anywhere(app):
    """The focused controls, in view or scrolled away."""
    return [n.name for n in app.all() if n.getRole() != pyatspi.ROLE_FRAME and
            n.getState().contains(pyatspi.STATE_FOCUSED)]


def page_keys(s, app, ratio, keys, what):
    """Each key scrolls by the view's size or to a corner, clamped to the scroll bars' range, and
    the focus stays where it was."""
    focus = focused_anywhere(app)
    for key in keys:
        (x, y), (mx, my) = scroll_bars(app)
        vw, vh = view_size(app, ratio)
        expected = {"Next": (x, y + vh), "Prior": (x, y - vh), "shift+Next": (x + vw, y),
                    "shift+Prior": (x - vw, y), "ctrl+End": (mx, my), "ctrl+Home": (0, 0)}[key]
        expected = (min(max(expected[0], 0), mx), min(max(expected[1], 0), my))
        s.press(key)
        try:
            wait_for(f"{key} to scroll to {expected}", lambda: scroll_bars(app)[0] == expected,
                     timeout=10)
        except Failure:
            raise Failure(f"{what}: {key} from {(x, y)} (largest {(mx, my)}, view {(vw, vh)}) "
                          f"went to {scroll_bars(app)[0]}, not {expected}") from None
        check(focused_anywhere(app) == focus,
              f"{what}: {key} moved the focus from {focus} to {focused_anywhere(app)}")
    print(f"       {what}: {' '.join(keys)} scrolled as the view's size says, "
          f"now at {scroll_bars(app)[0]}")


def luminance(rgb):
    channels = []
    for c in rgb:
        c /= 255
        channels.append(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2]


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def rgb_pixels(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout


MARGIN = 3


def ring_change(before, after, rect, ratio):
    """Of the ring 2 design pixels deep (2 device pixels at 100 %, 4 at 200 %) on the inside of a
    control's box, the pixels whose colour changed by 3:1 or more between two screenshots of the
    box and a margin round it, and all of them. The bus gives the box rounded to design pixels on
    a scaled desktop: the ring is looked for a pixel or two either way, at the place and size it
    fits best."""
    _, _, w, h = rect
    W, H = w + 2 * MARGIN, h + 2 * MARGIN
    a, b = rgb_pixels(before), rgb_pixels(after)
    changed = [[contrast(tuple(a[(j * W + i) * 3:(j * W + i) * 3 + 3]),
                         tuple(b[(j * W + i) * 3:(j * W + i) * 3 + 3])) >= 3
                for i in range(W)] for j in range(H)]
    depth = int(2 * ratio)
    best = (0, 1)
    for dx in range(-2, 3):
        for dy in range(-2, 3):
            for sw in range(0, 3):
                for sh in range(0, 3):
                    x0, y0, bw, bh = MARGIN + dx, MARGIN + dy, w - sw, h - sh
                    total = hit = 0
                    for j in range(y0, y0 + bh):
                        row = changed[j]
                        if j < y0 + depth or j >= y0 + bh - depth:
                            hit += sum(row[x0:x0 + bw])
                            total += bw
                        else:
                            hit += sum(row[x0:x0 + depth]) + sum(row[x0 + bw - depth:x0 + bw])
                            total += 2 * depth
                    if hit * best[1] > best[0] * total:
                        best = (hit, total)
    return best


def focus_ring(s, app, node, ratio, folder, label, focus):
    """Screenshots of a control unfocused and then focused by focus(), in one place on the
    screen: its ring changes by 3:1 or more all round."""
    rect = extents(node)
    check(inside(rect, client_rect(app)), f"{label} at {rect} is not wholly in view")
    before = os.path.join(folder, f"{label}-unfocused.png")
    after = os.path.join(folder, f"{label}-focused.png")
    x, y, w, h = rect
    around = (x - MARGIN, y - MARGIN, w + 2 * MARGIN, h + 2 * MARGIN)
    shot(s, before, around)
    focus()
    check(extents(node) == rect, f"{label} moved from {rect} to {extents(node)} with the focus")
    shot(s, after, around)
    changed, total = ring_change(before, after, rect, ratio)
    check(changed == total, f"{label}: {changed} of {total} ring pixels changed by 3:1")
    print(f"       focus frame on {label}: {changed} of {total} pixels of the "
          f"{int(2 * ratio)}-pixel ring changed by 3:1 or more")


def name_frame_sides(s, app, node, ratio, folder, label):
    """A focused name's frame on the screen: along each side, the middle of its line navy at 90 %
    of the places in view and under no other name."""
    x, y, w, h = extents(node)
    path = os.path.join(folder, f"{label}.png")
    shot(s, path, (x, y, w, h))
    raw = rgb_pixels(path)
    cx, cy, cw, ch = client_rect(app)
    others = [extents(n) for n in app.all(pyatspi.ROLE_LABEL)
              if n.name in NAMES and n.name != node.name and is_showing(n)]
    mid = int(ratio)
    corner = int(2 * ratio) + 1
    sides = {"top": [(i, mid) for i in range(corner, w - corner)],
             "bottom": [(i, h - 1 - mid) for i in range(corner, w - corner)],
             "left": [(mid, j) for j in range(corner, h - corner)],
             "right": [(w - 1 - mid, j) for j in range(corner, h - corner)]}
    shares = {}
    for side, points in sides.items():
        navy = seen = 0
        for i, j in points:
            px, py = x + i, y + j
            if not (cx <= px < cx + cw and cy <= py < cy + ch):
                continue
            if any(ox <= px < ox + ow and oy <= py < oy + oh for ox, oy, ow, oh in others):
                continue
            seen += 1
            navy += tuple(raw[(j * w + i) * 3:(j * w + i) * 3 + 3]) == NAVY
        check(seen > 0, f"{label}: no part of its {side} side in view")
        shares[side] = navy / seen
    check(all(v >= 0.9 for v in shares.values()),
          f"{label}: navy on {', '.join(f'{k} {v:.0%}' for k, v in shares.items())}")
    return shares


def type_name(s, app, changes):
    """Tab from «Начать» to the name field and «иван» typed there: the field."""
    edit = press(s, app, changes, "Tab", pyatspi.ROLE_TEXT, "", "the name field")
    for i, letter in enumerate("иван"):
        s.xdo("type", letter)
        wait_for("the name typed", lambda: text_of(edit) == "иван"[:i + 1], timeout=10)
    return edit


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
        edit = type_name(s, app, changes)
        # The field in view with its label, whole; the page keys scroll from the field too.
        label = app.find(pyatspi.ROLE_LABEL, "Введите ваше имя:")
        check(inside(extents(label), client_rect(app)),
              f"the field's label at {extents(label)} is cut off by {client_rect(app)}")
        page_keys(s, app, ratio, ["Next", "Prior", "shift+Next", "shift+Prior"], "in the field")
        press(s, app, changes, "shift+Tab", pyatspi.ROLE_PUSH_BUTTON, "Начать", "«Начать»")
        # Scrolled from «Начать» to where the field and its label show; the field's frame.
        page_keys(s, app, ratio, ["ctrl+Home", "Next"], "on «Начать»")
        focus_ring(s, app, edit, ratio, folder, "field", lambda: press(
            s, app, changes, "Tab", pyatspi.ROLE_TEXT, "", "the name field by Tab"))
        press(s, app, changes, "shift+Tab", pyatspi.ROLE_PUSH_BUTTON, "Начать", "«Начать»")
        s.press("Return")
        wait_for("the matching screen", lambda: is_showing(formula_node(app, 5)))
        # «Начать» hid itself: the window holds the focus.
        none_focused(app, "no control focused after «Начать»")
        # F6: the first name on the screen.
        k = NAMES_ON_SCREEN[0]
        node = press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k}")
        # Shift+F6 back to the buttons at «Я готов!», never first at «Выход»; F6 round to them
        # again from the names and from the formulas.
        press(s, app, changes, "shift+F6", pyatspi.ROLE_PUSH_BUTTON, "Я готов!",
              "«Я готов!» by Shift+F6 from a name")
        press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k} again")
        press(s, app, changes, "F6", pyatspi.ROLE_IMAGE, FORMULAS[0] + ":", "formula 1 by F6")
        press(s, app, changes, "F6", pyatspi.ROLE_PUSH_BUTTON, "Я готов!",
              "«Я готов!» by F6 from a formula")
        # The page keys on a button, a formula and a name.
        page_keys(s, app, ratio, ["Prior", "ctrl+End", "shift+Prior"], "on «Я готов!»")
        press(s, app, changes, "shift+F6", pyatspi.ROLE_IMAGE, FORMULAS[0] + ":", "formula 1")
        page_keys(s, app, ratio, ["Next", "shift+Next", "ctrl+Home"], "on formula 1")
        press(s, app, changes, "F6", pyatspi.ROLE_PUSH_BUTTON, "Я готов!", "«Я готов!»")
        press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k} again")
        page_keys(s, app, ratio, ["ctrl+End", "Prior", "shift+Prior", "ctrl+Home"], f"on name {k}")
        # Escape: the window itself holds the focus; the page keys scroll, the arrows do nothing.
        s.press("Escape")
        none_focused(app, "no control focused after Escape")
        page_keys(s, app, ratio, ["ctrl+End", "Prior", "shift+Prior", "Next"], "on the window")
        at = scroll_bars(app)[0]
        for arrow in ("Down", "Right", "Up", "Left"):
            s.press(arrow)
        none_focused(app, "no control focused after the arrows")
        check(scroll_bars(app)[0] == at, f"the arrows scrolled from {at} to {scroll_bars(app)[0]}")
        # F6 comes back to the first name; each name's frame shows whole, round the five.
        node = press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k} after Escape")
        on_edge, edge, outside = navy_in_ring(s, app, node, ratio, folder, "name-focused")
        check(on_edge > edge * 0.8 and outside == 0,
              f"focus frame: {on_edge} of {edge} edge pixels navy, {outside} outside")
        print(f"       focus frame on name {k}: {on_edge} of {edge} edge pixels navy")
        for i, j in enumerate(NAMES_ON_SCREEN[1:] + NAMES_ON_SCREEN[:1]):
            shares = name_frame_sides(s, app, node, ratio, folder, f"name-frame-{i + 1}")
            print(f"       name {node.name!r} frame navy: "
                  + ", ".join(f"{side} {v:.0%}" for side, v in shares.items()))
            node = press(s, app, changes, "Down", pyatspi.ROLE_LABEL, NAMES[j - 1], f"name {j}")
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
                # Carried, it is named so: «… — взято».
                label = app.find(pyatspi.ROLE_LABEL, CARRIED_NAME.format(NAMES[k - 1]))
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
        # The buttons' frames: the window holding the focus, scrolled to where both show, then
        # F6 round to «Я готов!» first and Tab on to «Выход», scrolled back there.
        press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[0], "name 1")
        s.press("Escape")
        none_focused(app, "no control focused after Escape")
        page_keys(s, app, ratio, ["ctrl+End"], "on the window")
        ready = app.find(pyatspi.ROLE_PUSH_BUTTON, "Я готов!")
        leave = app.find(pyatspi.ROLE_PUSH_BUTTON, "Выход")
        leave_unfocused = os.path.join(folder, "exit-unfocused.png")
        x, y, w, h = extents(leave)
        around = (x - MARGIN, y - MARGIN, w + 2 * MARGIN, h + 2 * MARGIN)
        shot(s, leave_unfocused, around)

        def ready_by_f6():
            press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[0], "name 1")
            press(s, app, changes, "F6", pyatspi.ROLE_IMAGE, FORMULAS[0] + ":", "formula 1")
            press(s, app, changes, "F6", pyatspi.ROLE_PUSH_BUTTON, "Я готов!",
                  "«Я готов!» the first button by F6")
            page_keys(s, app, ratio, ["ctrl+End"], "on «Я готов!»")
        focus_ring(s, app, ready, ratio, folder, "ready", ready_by_f6)
        rect = extents(leave)
        press(s, app, changes, "Tab", pyatspi.ROLE_PUSH_BUTTON, "Выход", "«Выход» by Tab")
        check(extents(leave) == rect, f"«Выход» moved from {rect} to {extents(leave)}")
        leave_focused = os.path.join(folder, "exit-focused.png")
        shot(s, leave_focused, around)
        changed, total = ring_change(leave_unfocused, leave_focused, rect, ratio)
        check(changed == total, f"«Выход»: {changed} of {total} ring pixels changed by 3:1")
        print(f"       focus frame on «Выход»: {changed} of {total} pixels of the "
              f"{int(2 * ratio)}-pixel ring changed by 3:1 or more")
        press(s, app, changes, "shift+Tab", pyatspi.ROLE_PUSH_BUTTON, "Я готов!", "«Я готов!»")
        s.press("Return")
        verdict = app.find(pyatspi.ROLE_LABEL, SUCCESS)
        wait_for("the verdict", lambda: is_showing(verdict))
        # Scrolled to the buttons at the bottom: Page Up brings the name and the verdict.
        page_keys(s, app, ratio, ["Prior"], "on the verdict")
        name = app.find(pyatspi.ROLE_LABEL, "иван")
        check(is_showing(name) and inside(extents(name), client_rect(app)),
              f"the name at {extents(name)} is not wholly in view of {client_rect(app)}")
        x, y, w, h = app.geometry()
        shot(s, os.path.join(folder, "verdict.png"), (x, y, w, h))
    finally:
        changes.close()
        app.close()


def failure_by_keys(s, program, ratio, folder):
    """A failed test by keys: F6 enters the buttons at «Я готов!», then at «Начать заново?»; the
    page keys bring the student's name on the verdict wholly into view."""
    app = s.start(program)
    changes = FocusChanges()
    try:
        wait_for("«Начать» focused at the start",
                 lambda: [n.name for n in focused_controls(app)] == ["Начать"])
        type_name(s, app, changes)
        press(s, app, changes, "shift+Tab", pyatspi.ROLE_PUSH_BUTTON, "Начать", "«Начать»")
        s.press("Return")
        wait_for("the matching screen", lambda: is_showing(formula_node(app, 5)))
        none_focused(app, "no control focused after «Начать»")
        k = NAMES_ON_SCREEN[0]
        press(s, app, changes, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k}")
        press(s, app, changes, "F6", pyatspi.ROLE_IMAGE, FORMULAS[0] + ":", "formula 1")
        press(s, app, changes, "F6", pyatspi.ROLE_PUSH_BUTTON, "Я готов!",
              "«Я готов!» the first button by F6")
        s.press("Return")
        retry = app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать заново?")
        wait_for("the failure verdict", lambda: is_showing(retry))
        none_focused(app, "no control focused after «Я готов!»")
        # «Начать заново?»'s frame, scrolled to where it shows; F6 enters the buttons there.
        page_keys(s, app, ratio, ["ctrl+End"], "on the verdict")
        focus_ring(s, app, retry, ratio, folder, "retry", lambda: press(
            s, app, changes, "F6", pyatspi.ROLE_PUSH_BUTTON, "Начать заново?",
            "«Начать заново?» by F6 from the window"))
        # The student's name: wholly in view by Page Up and by Ctrl+Home.
        name = app.find(pyatspi.ROLE_LABEL, "иван")
        for keys in (["Prior"], ["ctrl+End", "ctrl+Home"]):
            page_keys(s, app, ratio, ["ctrl+End"] + keys, "on «Начать заново?»")
            check(inside(extents(name), client_rect(app)),
                  f"after {keys}: the name at {extents(name)} is cut off by {client_rect(app)}")
        shot(s, os.path.join(folder, "failure.png"), app.geometry())
        print(f"       the student's name at {extents(name)} wholly in view "
              f"of {client_rect(app)}")
    finally:
        changes.close()
        app.close()


# (name, ratio, Xft.dpi), one after the other in one session.
DESKTOPS = [("100 %", 1.0, 96), ("150 %", 1.5, 144), ("200 %", 2.0, 192)]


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
            checks.run(f"failure_by_keys at {name}", failure_by_keys, s, program, ratio, out)
    print("screenshots in", folder)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())

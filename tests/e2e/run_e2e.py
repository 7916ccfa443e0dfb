"""End-to-end checks of aminoquiz on a real X server, driven by real input events (xdotool) and
read back through the accessibility bus (AT-SPI). Usage: run_e2e.py path/to/aminoquiz"""

import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import message_box_on_openbox, start_openbox  # noqa: E402
from xsession import Checks, XSession, error_output, Failure, wait_for, extents, centre, is_showing, is_focused, text_of, check  # noqa: E402

from windowtexts import FAILURE, NAMES, SUCCESS  # noqa: E402


def click_at(s, x, y, button=1):
    s.xdo("mousemove", "--sync", x, y, "click", button)


def view_origin(app, label):
    """The content origin on screen, found from a control whose content place is known."""
    x, y, _, _ = extents(label)
    return x, y


def opening_window(s, program):
    app = s.start(program)
    try:
        check(app.title() == "Form1", f"title is {app.title()!r}")
        wx, wy, ww, wh = app.geometry()
        check((ww, wh) == (620, 348), f"client area is {ww} x {wh}")
        check((wx, wy) == (81, 158), f"window placed at {(wx, wy)}")
        frame = app.find(pyatspi.ROLE_FRAME, "Form1")
        check(extents(frame)[2:] == (620, 348), f"window extents {extents(frame)}")
        # Content places on screen show the opening scroll (181, 136).
        for name, place in (("Проверь себя!", (292, 137)), ("Начать", (624, 328))):
            node = app.find(name=name)
            x, y, _, _ = extents(node)
            check((x - wx, y - wy) == (place[0] - 181, place[1] - 136),
                  f"{name} at view {(x - wx, y - wy)}, expected scroll (181, 136)")
        start = app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")
        wait_for("focus on Начать", lambda: is_focused(start))
        for name in ("Выход", "Я готов!", "Начать заново?", NAMES[0], "Формула 1"):
            check(not is_showing(app.find(name=name)), f"{name} is showing on the start screen")
        # Tab moves the focus to the name field and scrolls it into view.
        s.xdo("key", "--window", app.window, "Tab")
        edit = app.find(pyatspi.ROLE_TEXT)
        wait_for("focus in the name field", lambda: is_focused(edit))
        ex, ey, ew, eh = extents(edit)
        check(wx <= ex and ex + ew <= wx + 604 and wy <= ey and ey + eh <= wy + 332,
              f"name field {extents(edit)} not in view of window at {(wx, wy)}")
        # With its label «Введите ваше имя:» (content x 24, the field's 40) whole: the label's
        # left edge comes to the view's.
        label = app.find(pyatspi.ROLE_LABEL, "Введите ваше имя:")
        lx, ly, lw, lh = extents(label)
        check(lx - wx == 0 and ex - wx == 16,
              f"the label's and the field's left edges at view {lx - wx} and {ex - wx}, "
              f"expected 0 and 16")
        check(wy <= ly and ly + lh <= wy + 332, f"the label {extents(label)} cut off")
        # An arrow of the horizontal bar moves the content 8 pixels.
        label = app.find(name="Проверь себя!")
        before = extents(label)[0]
        bars = [b for b in app.all(pyatspi.ROLE_SCROLL_BAR) if is_showing(b)]
        horizontal = max(bars, key=lambda b: extents(b)[2])
        bx, by, bw, bh = extents(horizontal)
        click_at(s, bx + bw - bh // 2, by + bh // 2)
        wait_for("content moved 8 px left", lambda: extents(label)[0] == before - 8)
        click_at(s, bx + bh // 2, by + bh // 2)
        wait_for("content moved 8 px back", lambda: extents(label)[0] == before)
    finally:
        app.close()


def type_text(s, app, edit, text):
    """Types one key at a time, waiting for each letter to land; a key lost under load is typed
    again (the field's own filter never drops a lowercase Cyrillic letter)."""
    for i, letter in enumerate(text):
        for attempt in range(3):
            s.xdo("type", letter)
            try:
                wait_for(f"{text[:i + 1]!r} in the field", lambda: text_of(edit) == text[:i + 1],
                         timeout=5)
                break
            except Failure:
                if text_of(edit) != text[:i] or attempt == 2:
                    raise Failure(f"typing {text!r}: the field holds {text_of(edit)!r}") from None


def type_name(s, app, name, size=(840, 560)):
    """Enlarges the window so the content shows from its origin, and types the name."""
    app.resize(*size)
    label = app.find(name="Проверь себя!")
    wx, wy, _, _ = app.geometry()
    wait_for("scrolled to the origin", lambda: extents(label)[:2] == (wx + 292, wy + 137))
    edit = app.find(pyatspi.ROLE_TEXT)
    click_at(s, *centre(edit))
    wait_for("focus in the name field", lambda: is_focused(edit))
    type_text(s, app, edit, name)


def start_matching(s, app):
    """Clicks «Начать» and waits for the matching screen."""
    click_at(s, *centre(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")))
    wait_for("the matching screen", lambda: is_showing(app.find(name="Формула 5: пусто")))


def type_name_and_start(s, app, name):
    type_name(s, app, name)
    start_matching(s, app)


def formula(app, p):
    """Formula p, named with what lies beside it: «Формула p: пусто» or the names there."""
    title = f"Формула {p}"
    return wait_for(title, lambda: next(
        (n for n in app.all(pyatspi.ROLE_IMAGE) if n.name.startswith(title + ":")), None))


def carry(s, app, k, p):
    label = app.find(pyatspi.ROLE_LABEL, NAMES[k - 1])
    picture = formula(app, p)
    click_at(s, *centre(label))
    px, py, pw, ph = extents(picture)
    beside = (px + pw + 6, py + 12)
    s.xdo("mousemove", "--sync", *beside)
    wait_for(f"name {k} following the pointer", lambda: extents(label)[:2] == beside)
    click_at(s, px + 10, py + ph // 2)
    wait_for(f"name {k} beside formula {p}",
             lambda: extents(label)[0] != beside[0] and extents(label)[1] != beside[1])


def whole_test_passed(s, program):
    app = s.start(program)
    try:
        type_name_and_start(s, app, "иван")
        for k in range(1, 6):
            carry(s, app, k, k)
        click_at(s, *centre(app.find(pyatspi.ROLE_PUSH_BUTTON, "Я готов!")))
        wait_for("the name on the result screen", lambda: is_showing(app.find(pyatspi.ROLE_LABEL, "иван")))
        wait_for("the success text", lambda: is_showing(app.find(pyatspi.ROLE_LABEL, SUCCESS)))
        check(not is_showing(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать заново?")), "restart offered after success")
        click_at(s, *centre(app.find(pyatspi.ROLE_PUSH_BUTTON, "Выход")))
        wait_for("the program to end", lambda: app.proc.poll() is not None)
        check(app.proc.returncode == 0, f"exit code {app.proc.returncode}")
    finally:
        app.close()


def failed_test_and_restart(s, program):
    app = s.start(program)
    try:
        type_name_and_start(s, app, "иван")
        carry(s, app, 1, 2)
        carry(s, app, 2, 1)
        carry(s, app, 3, 3)
        click_at(s, *centre(app.find(pyatspi.ROLE_PUSH_BUTTON, "Я готов!")))
        wait_for("the failure text", lambda: is_showing(app.find(pyatspi.ROLE_LABEL, FAILURE)))
        restart = app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать заново?")
        check(is_showing(restart), "no restart offered")
        click_at(s, *centre(restart))
        wait_for("the start screen again", lambda: is_showing(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")))
        check(text_of(app.find(pyatspi.ROLE_TEXT)) == "иван", "the name was not kept")
        check(not is_showing(app.find(name="Формула 1")), "formulas still showing")
        check(is_showing(app.find(name="Проверь себя!")), "task not showing")
    finally:
        app.close()


def message_box(s, app):
    return wait_for("the message box", lambda: [n for n in app.all(pyatspi.ROLE_ALERT) if is_showing(n)])[0]


def no_message_box(app):
    return not [n for n in app.all(pyatspi.ROLE_ALERT) if is_showing(n)]


def close_message(s, app):
    s.xdo("key", "Return")
    wait_for("the message closed", lambda: no_message_box(app))
    app.focus()


def clipboard(s):
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env,
                         capture_output=True, text=True)
    return out.stdout if out.returncode == 0 else None


def tab_to_field(s, app):
    """Tab from «Начать» to the name field; returns the field."""
    s.xdo("key", "--window", app.window, "Tab")
    edit = app.find(pyatspi.ROLE_TEXT)
    wait_for("focus in the name field", lambda: is_focused(edit))
    return edit


def tab_to_field_and_type(s, app, text):
    """Tab from «Начать» to the name field and type there; returns the field."""
    edit = tab_to_field(s, app)
    type_text(s, app, edit, text)
    return edit


def release_buttons(s):
    """Lets go of the right and middle buttons, whatever a failed check left held."""
    for button in (3, 2):
        subprocess.run(["xdotool", "mouseup", str(button)], env=s.env, capture_output=True)


def name_field_keys(s, program):
    """Real keys in the name field: Alt combinations type nothing, Ctrl+Backspace is refused like
    any Ctrl character, Ctrl+C in the message copies it, and a dead key's letter meets the filter
    too."""
    # A key for the dead acute, as a European layout has one.
    subprocess.run(["xmodmap", "-e", "keycode 250 = dead_acute"], env=s.env, check=True)
    app = s.start(program)
    try:
        edit = tab_to_field_and_type(s, app, "ив")
        s.xdo("key", "alt+a", "alt+1", "alt+b")
        s.xdo("key", "Left", "Right")  # a key the field does handle, after them
        wait_for("the keys handled", lambda: text_of(edit) == "ив" and no_message_box(app))
        check(no_message_box(app), "a message for an Alt combination")
        s.xdo("key", "ctrl+BackSpace")
        box = message_box(s, app)
        check(box.name == "aminoquiz", f"message captioned {box.name!r}")
        check(text_of(edit) == "ив", f"Ctrl+Backspace edited the field: {text_of(edit)!r}")
        s.xdo("key", "ctrl+c")
        wait_for("the message on the clipboard", lambda: clipboard(s) == "Введите имя!")
        close_message(s, app)
        s.xdo("key", "dead_acute", "e")
        message_box(s, app)
        check(text_of(edit) == "ив", f"a dead key's letter went in: {text_of(edit)!r}")
        close_message(s, app)
        s.xdo("key", "BackSpace")
        wait_for("backspace erasing", lambda: text_of(edit) == "и")
    finally:
        app.close()


def keys_with_each_modifier(s, program):
    """Real keys with each modifier: in the name field Super (Meta) and Alt combinations type
    nothing and bring no message, Shift types a capital and Ctrl a control character, both refused
    with the message; in the message only Ctrl+C copies, never C alone or with Shift, Alt or
    Super."""
    app = s.start(program)
    try:
        edit = tab_to_field_and_type(s, app, "ив")
        s.xdo("key", "super+a", "super+c", "super+v", "alt+c", "super+shift+a")
        s.xdo("key", "Left", "Right")  # a key the field does handle, after them
        wait_for("the keys handled", lambda: text_of(edit) == "ив" and no_message_box(app))
        for combination in ("shift+a", "ctrl+a"):
            s.xdo("key", combination)
            message_box(s, app)
            check(text_of(edit) == "ив", f"{combination} went in: {text_of(edit)!r}")
            close_message(s, app)
        subprocess.run(["xclip", "-selection", "clipboard"], input="XYZ", text=True, env=s.env,
                       check=True)
        wait_for("the clipboard set", lambda: clipboard(s) == "XYZ")
        s.xdo("key", "Z")
        message_box(s, app)
        # Enter, after them, closes the box: once it has, the keys before it were handled.
        s.xdo("key", "c", "shift+c", "alt+c", "super+c", "Return")
        wait_for("the message closed", lambda: no_message_box(app))
        check(clipboard(s) == "XYZ", f"C without Ctrl copied: {clipboard(s)!r}")
        app.focus()
        s.xdo("key", "Z")
        box = message_box(s, app)
        s.xdo("key", "ctrl+c")
        wait_for("the message on the clipboard", lambda: clipboard(s) == "Введите имя!")
        check(is_showing(box), "Ctrl+C closed the message")
        close_message(s, app)
    finally:
        app.close()


def other_buttons_do_not_capture(s, program):
    """Held down, the right or middle button leaves the moves to whatever is under the pointer."""
    app = s.start(program)
    try:
        type_name_and_start(s, app, "")
        first = app.find(pyatspi.ROLE_LABEL, NAMES[0])
        second = app.find(pyatspi.ROLE_LABEL, NAMES[1])
        click_at(s, *centre(first))
        wx, wy, _, _ = app.geometry()
        for button in (3, 2):
            spot = (wx + 450, wy + 380 + 10 * button)
            s.xdo("mousemove", "--sync", *spot)
            wait_for("the name following", lambda: extents(first)[:2] == spot)
            s.xdo("mousemove", "--sync", *centre(second), "mousedown", button)
            away = (wx + 440, wy + 420 + 10 * button)
            s.xdo("mousemove", "--sync", *away)
            wait_for(f"the name following with button {button} held on another name",
                     lambda: extents(first)[:2] == away)
            s.xdo("mouseup", button)
    finally:
        release_buttons(s)
        app.close()


def held_buttons_over_the_bare_window(s, program):
    """With the right or middle button held down on the background, a move over the bare client
    area of the enlarged window (right of the content) writes the caption and moves the carried
    name there, as far as it fits."""
    app = s.start(program)
    try:
        type_name_and_start(s, app, "")
        first = app.find(pyatspi.ROLE_LABEL, NAMES[0])
        click_at(s, *centre(first))
        wx, wy, _, _ = app.geometry()
        for button in (3, 2):
            spot = (wx + 300, wy + 200 + button)
            s.xdo("mousemove", "--sync", *spot)
            wait_for("the name following", lambda: extents(first)[:2] == spot)
            s.xdo("mousemove", "--sync", wx + 600, wy + 440, "mousedown", button)
            bare = (820, 300 + 10 * button)
            s.xdo("mousemove", "--sync", wx + bare[0], wy + bare[1])
            wait_for(f"the caption with button {button} held",
                     lambda: app.title() == f"({bare[0]};{bare[1]})")
            # 820 is too far right for the name to fit: only its top follows.
            wait_for(f"the name's top following with button {button} held",
                     lambda: extents(first)[:2] == (spot[0], wy + bare[1]))
            s.xdo("mouseup", button)
    finally:
        release_buttons(s)
        app.close()


def button_click_follows_its_new_place(s, program):
    """«Я готов!» shows its top rows only: pressed there, it scrolls into view; released inside its
    new place it clicks, released where its hidden part used to be it does not."""
    for release, clicks in (((375, 340), False), ((380, 290), True)):
        app = s.start(program)
        try:
            start_matching(s, app)
            ready = app.find(pyatspi.ROLE_PUSH_BUTTON, "Я готов!")
            wx, wy, _, _ = app.geometry()
            check(extents(ready)[1] - wy == 464 - 136, f"Я готов! at {extents(ready)}")
            s.xdo("mousemove", "--sync", wx + 375, wy + 330, "mousedown", 1)
            wait_for("the button scrolled into view", lambda: extents(ready)[1] - wy == 283)
            s.xdo("mousemove", "--sync", wx + release[0], wy + release[1], "mouseup", 1)
            verdict = app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать заново?")
            if clicks:
                wait_for("the result screen", lambda: is_showing(verdict))
            else:
                wait_for("the button up again", lambda: not is_showing(verdict)
                         and not ready.getState().contains(pyatspi.STATE_PRESSED))
                check(is_showing(ready), "released off the button, it clicked")
        finally:
            app.close()


def started_under_another_name(s, program):
    """The application title comes from the name the program was started under: QUIZ.EXE gives
    Quiz, the caption of the message box."""
    folder = tempfile.mkdtemp(prefix="aminoquiz-name-")
    try:
        alias = os.path.join(folder, "QUIZ.EXE")
        os.symlink(program, alias)
        app = s.start(alias)
        try:
            check(app.title() == "Form1", f"window title {app.title()!r}")
            tab_to_field(s, app)
            s.xdo("key", "Z")
            box = message_box(s, app)
            check(box.name == "Quiz", f"message captioned {box.name!r}")
            check(s.xdo("search", "--name", "^Quiz$"), "no window titled Quiz")
            s.xdo("key", "Return")
        finally:
            app.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def palette_display(program):
    """Qt cannot draw on an 8-bit visual: the program says so in one line and ends with 1."""
    with XSession(depth=8, accessibility=False) as s:
        proc = s.start(program, wait=False)
        try:
            proc.wait(timeout=30)
        except Exception:
            proc.kill()
            raise Failure("the program kept running on an 8-bit display")
        err = error_output(proc)
        check(proc.returncode == 1, f"exit code {proc.returncode}")
        check(err == "aminoquiz.startup: the display has 8-bit colour; aminoquiz needs at least 16-bit "
                     "colour\n", f"stderr: {err!r}")


def main():
    program = os.path.abspath(sys.argv[1])
    checks = [opening_window, whole_test_passed, failed_test_and_restart, name_field_keys,
              keys_with_each_modifier, other_buttons_do_not_capture,
              held_buttons_over_the_bare_window, button_click_follows_its_new_place,
              started_under_another_name]
    checks_run = Checks()
    with XSession() as s:
        for fn in checks:
            checks_run.run(fn.__name__, fn, s, program)
    # pyatspi keeps the first accessibility bus it met: this session is read through X alone.
    with XSession(accessibility=False) as s:
        start_openbox(s)
        checks_run.run("message_box_on_openbox", message_box_on_openbox, s, program)
    checks_run.run("palette_display", palette_display, program)
    return checks_run.summary()


if __name__ == "__main__":
    sys.exit(main())

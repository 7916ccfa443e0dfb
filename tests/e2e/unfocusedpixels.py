"""aminoquiz against an earlier build of it, where no control has the focus: the matching screen,
the failure verdict and the start screen again, on X with openbox at Xft.dpi 96, 120, 144 and 192,
each reached by accessible presses (which move neither the focus nor the view), must be the same
pixel for pixel. What the focus shows may have changed; nothing else may.
Usage: unfocusedpixels.py PROGRAM EARLIER_PROGRAM [FOLDER for the screenshots]"""

import os
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import start_openbox  # noqa: E402
from xsession import Checks, XSession, check, is_showing, show_next_screen, wait_for  # noqa: E402

DPIS = (96, 120, 144, 192)


def focused(app):
    return [n.name for n in app.all() if n.getRole() != pyatspi.ROLE_FRAME and
            n.getState().contains(pyatspi.STATE_FOCUSED)]


def screens(s, program, folder, tag):
    """Screenshots of the window on the three screens with no control focused."""
    app = s.start(program)
    shots = []
    try:
        for screen in ("matching", "failure", "start again"):
            if screen == "matching":
                show_next_screen(app, "matching")
            elif screen == "failure":
                show_next_screen(app, "result")
            else:
                app.press(pyatspi.ROLE_PUSH_BUTTON, "Начать заново?")
                wait_for("the start screen", lambda: is_showing(
                    app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")))
            wait_for(f"no control focused on the {screen} screen", lambda: not focused(app))
            path = os.path.join(folder, f"{screen.replace(' ', '-')}-{tag}.png")
            settled(s, path, window_rect(s, app))
            shots.append(path)
    finally:
        app.close()
    return shots


def window_rect(s, app):
    """The window's client area on the screen, as the X server has it (xdotool's geometry is the
    frame's place under a reparenting window manager)."""
    info = subprocess.run(["xwininfo", "-id", str(app.window)], env=s.env, capture_output=True,
                          text=True, check=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def settled(s, path, rect):
    """A screenshot once the window has finished drawing: two in a row alike."""
    previous = path + ".previous.png"
    s.screenshot(previous, rect)

    def same_again():
        s.screenshot(path, rect)
        if differing(previous, path) == 0:
            return True
        os.replace(path, previous)
        return False
    wait_for("the window drawn", same_again, timeout=20)
    os.remove(previous)


def differing(a, b):
    out = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                         text=True)
    return int(float(out.stderr.split()[0]))


def same_as_earlier(s, program, earlier, dpi, folder):
    s.set_dpi(dpi)
    now = screens(s, program, folder, "now")
    before = screens(s, earlier, folder, "earlier")
    for a, b in zip(now, before):
        n = differing(a, b)
        check(n == 0, f"{os.path.basename(a)}: {n} pixels differ from {os.path.basename(b)}")
        print(f"       {os.path.basename(a)}: the same as the earlier build's, pixel for pixel")


def main():
    program = os.path.abspath(sys.argv[1])
    earlier = os.path.abspath(sys.argv[2])
    folder = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="aminoquiz-same-")
    checks = Checks()
    with XSession(1600, 1000) as s:
        start_openbox(s)
        for dpi in DPIS:
            out = os.path.join(folder, str(dpi))
            os.makedirs(out, exist_ok=True)
            checks.run(f"same_as_earlier at Xft.dpi {dpi}", same_as_earlier, s, program, earlier,
                       dpi, out)
    print("screenshots in", folder)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())

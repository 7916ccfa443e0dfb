"""Makes the README's screenshots from the real program on Xvfb: the start, matching and result
screens, with the window enlarged so the content shows from its origin, and the opening matching
screen at 200 % (Xft.dpi 192).
Usage: /usr/bin/python3 scripts/screenshots.py build/aminoquiz docs"""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
import pyatspi  # noqa: E402
from xsession import XSession, wait_for, centre, is_showing  # noqa: E402
from run_e2e import SUCCESS, click_at, carry, type_name  # noqa: E402
from scales import stable_shot  # noqa: E402


def main():
    program = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "docs")
    os.makedirs(out, exist_ok=True)
    with XSession(2400, 1600) as s:
        app = s.start(program)
        try:
            type_name(s, app, "иван", size=(800, 545))
            wx, wy, ww, wh = app.geometry()
            s.xdo("mousemove", "--sync", wx + ww - 2, wy + wh - 2)
            s.screenshot(os.path.join(out, "start.png"), (wx, wy, ww, wh))

            click_at(s, *centre(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")))
            wait_for("the matching screen", lambda: is_showing(app.find(name="Формула 5: пусто")))
            carry(s, app, 2, 2)
            wx, wy, ww, wh = app.geometry()
            s.xdo("mousemove", "--sync", wx + ww - 2, wy + wh - 2)
            s.screenshot(os.path.join(out, "matching.png"), (wx, wy, ww, wh))

            for k in (1, 3, 4, 5):
                carry(s, app, k, k)
            click_at(s, *centre(app.find(pyatspi.ROLE_PUSH_BUTTON, "Я готов!")))
            wait_for("the verdict", lambda: is_showing(app.find(pyatspi.ROLE_LABEL, SUCCESS)))
            s.xdo("mousemove", "--sync", wx + ww - 2, wy + wh - 2)
            s.screenshot(os.path.join(out, "result.png"), (wx, wy, ww, wh))
        finally:
            app.close()
        s.set_dpi(192)
        app = s.start(program)
        try:
            app.press(pyatspi.ROLE_PUSH_BUTTON, "Начать")
            wait_for("the matching screen", lambda: is_showing(app.find(name="Формула 5: пусто")))
            geometry = app.geometry()
            stable_shot(lambda path: s.screenshot(path, geometry),
                        os.path.join(out, "matching-200.png"))
        finally:
            app.close()
    for name in ("start", "matching", "result", "matching-200"):
        print(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()

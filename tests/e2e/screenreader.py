"""A blind student takes the test with Orca: keys only, speech read from Orca's own log. Tab to
the name field, «Начать», a whole correct pass through flat review and its left-click command, and
«Я готов!». Usage: orca.py PROGRAM"""

import os
import sys
import time
import traceback

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orcasession import OrcaSession  # noqa: E402
from xsession import Failure, extents, is_showing, text_of, wait_for  # noqa: E402

NAMES = ["2-аминобутановая кислота", "3-аминобутановая кислота", "2-аминопентановая кислота",
         "2-амино-3-метилбутановая кислота", "2-амино-2-метилбутановая кислота"]
FORMULAS = [f"Формула {p}" for p in range(1, 6)]
SUCCESS = "Вы все правильно угадали!Молодец!"
# Where each formula puts a name down, on the content plane; formula 1's box starts at (24, 0).
SLOTS = [(240, 58), (307, 155), (240, 260), (307, 361), (240, 467)]


def check(condition, message):
    if not condition:
        raise Failure(message)


def said(log, since, text):
    return any(text in line for line in log.speech(since))


def entered_review(lines):
    return any("Войти в режим общего осмотра" in line for line in lines)


def left_review(lines):
    return any("Выйти из режима общего осмотра" in line for line in lines)


def press_and_hear(s, key, what, predicate, timeout=30):
    """Presses a key and waits until Orca has said what the predicate looks for."""
    mark = s.log.mark()
    s.key(key)
    return s.log.wait_spoken(what, predicate, mark, timeout)


def click_and_hear(s, what, predicate):
    """Flat review's left click (KP_Divide) on the item it stands on, and what Orca says then."""
    for attempt in (1, 2):
        mark = s.log.mark()
        try:
            return press_and_hear(s, "KP_Divide", what, predicate, timeout=10)
        except Failure:
            # Now and then the button press Orca makes is the last thing its log shows, with no
            # release after it, and the window gets no click: the student presses again. Any
            # other silence fails.
            lines = s.log.lines[mark:]
            lost = (any("mouse:button:1p" in line for line in lines)
                    and not any("mouse:button:1r" in line for line in lines))
            if attempt == 2 or not lost:
                raise
            print(f"NOTE   : {what}: Orca's click was pressed but never released; pressed again")


def review_to(s, name, limit=60, attempts=3):
    """Flat review, entered afresh (so that it sees the window as it is now), from the top left
    item by item until it stands on the object of that name."""
    for _ in range(attempts):
        if s.in_review:
            press_and_hear(s, "KP_Subtract", "flat review left", left_review)
        press_and_hear(s, "KP_Subtract", "flat review entered", entered_review)
        s.in_review = True
        mark = s.log.mark()
        s.key("KP_Insert+KP_Home")  # Orca+7: the top left
        wait_for("the top of the window", lambda: s.log.zones(mark))
        if s.log.zones(mark)[-1] == name:
            return
        for _ in range(limit):
            mark = s.log.mark()
            s.key("KP_Right")
            # Each step reads an item; past the last one, Orca says nothing.
            try:
                wait_for("the next item", lambda: s.log.zones(mark), timeout=5)
            except Failure:
                break
            zones = s.log.zones(mark)
            if zones[-1] == name:
                return
    raise Failure(f"flat review never reached {name!r}")


def whole_test_with_orca(s, program):
    app = s.start(program)
    s.in_review = False
    try:
        frame = app.find(pyatspi.ROLE_FRAME, "Form1")
        s.log.wait_spoken("the window", lambda lines: any("Form1" in line for line in lines), 0)
        # The start screen read by flat review first: a screen reader keeps what it read of the
        # controls hidden there, until the program tells it they changed.
        app.resize(840, 560)
        wait_for("the content from its origin",
                 lambda: extents(app.find(name="Начать"))[:2]
                 == (extents(frame)[0] + 624, extents(frame)[1] + 328))
        review_to(s, "Начать")
        press_and_hear(s, "KP_Subtract", "flat review left", left_review)
        s.in_review = False
        # Tab from «Начать» to the field: its label is spoken.
        press_and_hear(s, "Tab", "the field's label",
                       lambda lines: any("Введите ваше имя" in line for line in lines))
        edit = app.find(pyatspi.ROLE_TEXT)
        for i, letter in enumerate("иван"):
            s.xdo("type", letter)
            wait_for("the name typed", lambda: text_of(edit) == "иван"[:i + 1], timeout=10)
        # A capital letter brings up the message, which is read; Enter closes it.
        press_and_hear(s, "shift+Cyrillic_a", "the message",
                       lambda lines: any("Введите имя!" in line for line in lines))
        s.key("Return")
        wait_for("the field focused again",
                 lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))
        check(text_of(edit) == "иван", f"the field holds {text_of(edit)!r}")
        s.key("shift+Tab")
        wait_for("«Начать» focused", lambda: app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")
                 .getState().contains(pyatspi.STATE_FOCUSED))
        # Enter on «Начать»: the matching screen is spoken, not only the window's title.
        press_and_hear(s, "Return", "the matching screen",
                       lambda lines: any(FORMULAS[0] in line and NAMES[0] in line
                                         for line in lines))
        first = app.find(pyatspi.ROLE_IMAGE, FORMULAS[0])
        wait_for("the content from its origin",
                 lambda: extents(first)[:2] == (extents(frame)[0] + 24, extents(frame)[1]))
        for k in range(1, 6):
            label = app.find(pyatspi.ROLE_LABEL, NAMES[k - 1])
            review_to(s, NAMES[k - 1])
            click_and_hear(s, f"name {k} picked up",
                           lambda lines: any(NAMES[k - 1] in line for line in lines))
            review_to(s, FORMULAS[k - 1])
            fx, fy, _, _ = extents(first)
            slot = (fx - 24 + SLOTS[k - 1][0], fy + SLOTS[k - 1][1])
            click_and_hear(s, f"name {k} put down on formula {k}",
                           lambda lines: any(f"{NAMES[k - 1]}, {FORMULAS[k - 1]}" in line
                                             for line in lines))
            wait_for(f"name {k} beside formula {k}", lambda: extents(label)[:2] == slot)
        # Leave flat review, Tab to «Я готов!» and press Enter: the verdict is spoken.
        press_and_hear(s, "KP_Subtract", "flat review left", left_review)
        # From the window itself (a click on a name or formula moves no focus): «Выход», then
        # «Я готов!».
        for name in ("Выход", "Я готов!"):
            button = app.find(pyatspi.ROLE_PUSH_BUTTON, name)
            s.key("Tab")
            wait_for(f"«{name}» focused",
                     lambda: button.getState().contains(pyatspi.STATE_FOCUSED))
        press_and_hear(s, "Return", "the verdict",
                       lambda lines: any(f"иван, {SUCCESS}" in line for line in lines))
        check(is_showing(app.find(pyatspi.ROLE_LABEL, SUCCESS)), "no success on the screen")
    finally:
        app.close()


def main():
    program = os.path.abspath(sys.argv[1])
    began = time.monotonic()
    failed = False
    with OrcaSession() as s:
        try:
            whole_test_with_orca(s, program)
            print("PASS   : whole_test_with_orca")
            print("Orca said:", *(f"  {line}" for line in s.log.speech()), sep="\n")
        except Exception:
            failed = True
            print("FAIL!  : whole_test_with_orca")
            traceback.print_exc()
            s.diagnose()
    print(f"{time.monotonic() - began:.0f} s with Orca")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

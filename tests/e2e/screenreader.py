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
# A shown formula with no name beside it says so.
EMPTY = [f"{f}: пусто" for f in FORMULAS]
SUCCESS = "Вы все правильно угадали!Молодец!"
TASK = ["Проверь себя!", "Ваша задача:",
        "соотнести названия аминокислот с их структурными формулами.", "Введите ваше имя:"]
# The screens as they stand on the screen, top to bottom, then left to right.
START_SPOKEN = ", ".join(TASK[:3] + ["Начать", TASK[3]])
MATCHING_SPOKEN = ", ".join([EMPTY[0], NAMES[2], EMPTY[1], NAMES[3], NAMES[0], EMPTY[2],
                             NAMES[1], EMPTY[3], NAMES[4], EMPTY[4], "Я готов!", "Выход"])
# The task, said once at the end of the matching screen.
TASK_SPOKEN = "Возьмите название и нажмите на его формулу"
# Formula 1's structure as a chemist reads it: its chain from the left, CH3 first.
FORMULA1_CHAIN = "цэ аш три, цэ аш два, цэ аш, цэ о о аш"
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
    """Flat review's left click (KP_Divide) on the item it stands on, once, and what Orca says
    then."""
    return press_and_hear(s, "KP_Divide", what, predicate, timeout=10)


def spoken_once(s, since, text, settle=3):
    """Orca said text exactly once since a mark, however long it goes on speaking."""
    time.sleep(settle)
    times = sum(line.count(text) for line in s.log.speech(since))
    check(times == 1, f"{text!r} said {times} times: {s.log.speech(since)!r}")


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
            zones = s.log.zones(mark)
            if not zones:
                break
            if zones[-1] == name:
                return
    raise Failure(f"flat review never reached {name!r}")


def whole_test_with_orca(s, program):
    app = s.start(program)
    s.in_review = False
    try:
        frame = app.find(pyatspi.ROLE_FRAME, "Form1")
        s.log.wait_spoken("the window", lambda lines: any("Form1" in line for line in lines), 0)
        # With no key pressed, the start screen is said: the title, the task and the field's
        # label, and no role word before it.
        said = s.log.wait_spoken("the start screen",
                                 lambda lines: any(START_SPOKEN in line for line in lines), 0)
        check(not any("уведомление" in line for line in said), f"a role word: {said!r}")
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
        edit = app.find(pyatspi.ROLE_TEXT)
        mark = s.log.mark()
        s.key("Tab")
        wait_for("the field focused", lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))
        s.log.wait_spoken("the field's label",
                          lambda lines: any("Введите ваше имя" in line for line in lines), mark)
        for i, letter in enumerate("иван"):
            s.xdo("type", letter)
            wait_for("the name typed", lambda: text_of(edit) == "иван"[:i + 1], timeout=10)
        # A capital letter brings up the message, which is read once; Enter closes it.
        mark = s.log.mark()
        press_and_hear(s, "shift+Cyrillic_a", "the message",
                       lambda lines: any("Введите имя!" in line for line in lines))
        spoken_once(s, mark, "Введите имя!")
        s.key("Return")
        wait_for("the field focused again",
                 lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))
        check(text_of(edit) == "иван", f"the field holds {text_of(edit)!r}")
        s.key("shift+Tab")
        wait_for("«Начать» focused", lambda: app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")
                 .getState().contains(pyatspi.STATE_FOCUSED))
        # Enter on «Начать»: the matching screen is spoken in the order it stands on the screen,
        # not in the order of the answer.
        said = press_and_hear(s, "Return", "the matching screen and the task",
                              lambda lines: any(MATCHING_SPOKEN in line for line in lines)
                              and any(TASK_SPOKEN in line for line in lines))
        check(not any("уведомление" in line for line in said), f"a role word: {said!r}")
        first = app.find(pyatspi.ROLE_IMAGE, EMPTY[0])
        wait_for("the content from its origin",
                 lambda: extents(first)[:2] == (extents(frame)[0] + 24, extents(frame)[1]))
        # Orca+KP_5 on a formula reads its structure.
        review_to(s, EMPTY[0])
        press_and_hear(s, "KP_Insert+KP_Begin", "formula 1's structure",
                       lambda lines: any(FORMULA1_CHAIN in line for line in lines))
        for k in range(1, 6):
            label = app.find(pyatspi.ROLE_LABEL, NAMES[k - 1])
            review_to(s, NAMES[k - 1])
            mark = s.log.mark()
            click_and_hear(s, f"name {k} picked up",
                           lambda lines: any(f"Взято: {NAMES[k - 1]}" in line for line in lines))
            review_to(s, EMPTY[k - 1])
            fx, fy, _, _ = extents(first)
            slot = (fx - 24 + SLOTS[k - 1][0], fy + SLOTS[k - 1][1])
            click_and_hear(s, f"name {k} put down on formula {k}",
                           lambda lines: any(f"{NAMES[k - 1]} — у формулы {k}" in line
                                             for line in lines))
            wait_for(f"name {k} beside formula {k}", lambda: extents(label)[:2] == slot)
            # Each happening said once, whatever further clicks Orca tries for its key.
            spoken_once(s, mark, f"Взято: {NAMES[k - 1]}", settle=2)
            spoken_once(s, mark, f"{NAMES[k - 1]} — у формулы {k}", settle=0)
        # Flat review entered afresh reads each formula with the name beside it.
        review_to(s, f"{FORMULAS[0]}: {NAMES[0]}")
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

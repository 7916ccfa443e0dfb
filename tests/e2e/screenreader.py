"""A blind student takes the test with Orca: keys only, speech read from Orca's own log. Each check
starts the program afresh: a whole correct pass by flat review and its left-click command (the
start screen read, Tab to the name field, «Начать», every name onto its formula, «Я готов!»); the
message box read once; a formula's structure; a second name taken while one is carried; the
hint said again after a pause; names stacked and carried onto formulas the view's edge cuts; and
the whole test from the keyboard with no flat review (F1's help, F6, arrows and Enter, each name
and formula said as the focus reaches it, the carried name said to be carried, all names placed
said once, F6 to «Я готов!»); and Space twice on one formula, answered twice. At 100 % and, where
Orca's clicks must land on what it reads, at 150 % (Xft.dpi 144).
Usage: screenreader.py PROGRAM [CHECK@SCALE ...], e.g. flat_review@150; with none, every check."""

import os
import sys
import time
import traceback

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orcasession import OrcaSession  # noqa: E402
from xsession import Failure, extents, is_focused, is_showing, text_of, wait_for  # noqa: E402
from windowtexts import (ALL_PLACED, CARRIED_NAME, EMPTY, FORMULAS, MATCHING_SPOKEN, NAMES, SLOTS,  # noqa: E402
                         START_SPOKEN, SUCCESS)

# The task, said once at the end of the matching screen.
TASK_SPOKEN = "Возьмите название и нажмите на его формулу"
# A press on a formula with nothing carried.
HINT = "Сначала возьмите название"
# How long the program takes a screen reader's further clicks for retries of its own press.
RETRY_WINDOW = 5.0
# Formula 1's structure as a chemist reads it: its chain from the left, CH3 first.
FORMULA1_CHAIN = "цэ аш три, цэ аш два, цэ аш, цэ о о аш"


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
    """Orca said text exactly once since a mark, however long it goes on speaking: counted once it
    is done with every event and key and has had nothing at all to do for the settle time (a
    second announcement of the window's, or a further click Orca tries for its key, would come
    with events of its own), not merely once the settle time has gone by."""
    s.log.wait_idle(since, quiet=settle, timeout=settle + 10)
    times = sum(line.count(text) for line in s.log.speech(since))
    check(times == 1, f"{text!r} said {times} times: {s.log.speech(since)!r}")


def heard(s, key):
    """A flat review key and what Orca says for it: the item it moves to or stands on, its last
    utterance (after any key echo), or None when it says nothing (past the last item)."""
    mark = s.log.mark()
    s.key(key)
    said = s.log.speech(mark)
    return said[-1] if said else None


def review_to(s, name, limit=80, attempts=3):
    """Flat review, entered afresh (so that it sees the window as it is now), from the top left
    item by item until it stands on the object of that name, followed by ear: each item (a word,
    Orca 43 to 51 alike) is said with the blank that follows it, so an item said without one
    ends an object's text, and the items since the last such end spell the object's name."""
    for _ in range(attempts):
        if s.in_review:
            press_and_hear(s, "KP_Subtract", "flat review left", left_review)
        press_and_hear(s, "KP_Subtract", "flat review entered", entered_review)
        s.in_review = True
        s.key("KP_Insert+KP_Home")  # Orca+7: the top left, its line said
        item = heard(s, "KP_Begin")  # the item there
        spelt = ""
        for _ in range(limit):
            if item is None:
                break  # past the last item Orca says nothing
            spelt += item
            if not item[-1:].isspace():
                if spelt == name:
                    return
                spelt = ""
            item = heard(s, "KP_Right")
    raise Failure(f"flat review never reached {name!r}")


def close(s, app):
    """Closes the program, out of flat review first while its window is there (Orca left in flat
    review would not read the next window as it opens, and with the window gone it hears no
    keypad minus), and then a last key for the window: Orca takes a window that opens right
    after a key of its own for a side effect of that key and would not say it."""
    if s.in_review and app.proc.poll() is None:
        try:
            press_and_hear(s, "KP_Subtract", "flat review left", left_review, timeout=10)
            s.key("Tab")
        except Failure:
            pass
    s.in_review = False
    app.close()


def near(a, b):
    """Two places in the screen's own pixels, within a pixel of each other."""
    return all(abs(p - q) <= 1 for p, q in zip(a, b))


def scaled(point, origin, ratio):
    """A place given in design pixels from an origin, on the screen in its own pixels."""
    return origin[0] + point[0] * ratio, origin[1] + point[1] * ratio


def pick_up(s, k):
    review_to(s, NAMES[k - 1])
    click_and_hear(s, f"name {k} picked up",
                   lambda lines: any(f"Взято: {NAMES[k - 1]}" in line for line in lines))


def switch_names(s, first, second):
    """Name first carried, name second taken instead: the first is said to lie at no formula
    (Orca's pointer meets the second name, which lets no move reach the first)."""
    mark = s.log.mark()
    pick_up(s, first)
    review_to(s, NAMES[second - 1])
    let_go = f"{NAMES[first - 1]} — ни у одной формулы"
    click_and_hear(s, f"name {second} taken while name {first} was carried",
                   lambda lines: any(f"Взято: {NAMES[second - 1]}" in line and let_go in line
                                     for line in lines))
    spoken_once(s, mark, f"Взято: {NAMES[second - 1]}", settle=2)
    spoken_once(s, mark, let_go, settle=0)


def hint_again_after_a_pause(s, p, retry_window=5.0):
    """KP_Divide on formula p with nothing carried says what to do first; pressed again after a
    pause longer than a screen reader's retry window, it says so again, each press once."""
    review_to(s, EMPTY[p - 1])
    hint = "Сначала возьмите название"
    mark = s.log.mark()
    click_and_hear(s, f"the hint on formula {p}", lambda lines: any(hint in line for line in lines))
    heard = time.monotonic()
    spoken_once(s, mark, hint, settle=2)
    time.sleep(max(0.0, heard + retry_window + 1.0 - time.monotonic()))
    mark = s.log.mark()
    click_and_hear(s, f"the hint on formula {p} again after {retry_window + 1:.0f} s",
                   lambda lines: any(hint in line for line in lines))
    print(f"       the hint said again {time.monotonic() - heard:.1f} s after the first")
    spoken_once(s, mark, hint, settle=2)


def start_screen_said(s, app, began):
    """The program just started: the window and, with no key pressed, the start screen said (the
    title, the task and the field's label, and no role word before it)."""
    s.log.wait_spoken("the window", lambda lines: any("Form1" in line for line in lines), began)
    said = s.log.wait_spoken("the start screen",
                             lambda lines: any(START_SPOKEN in line for line in lines), began)
    check(not any("уведомление" in line for line in said), f"a role word: {said!r}")


def to_matching_screen(s, app, began, ratio=None):
    """The start screen said since the program started (the mark), Enter on «Начать»: the
    matching screen and the task; with the desktop's scale ratio, in the window enlarged to show
    it whole (as it opens, the view follows the focus to the buttons at its bottom)."""
    s.log.wait_spoken("the start screen",
                      lambda lines: any(START_SPOKEN in line for line in lines), began)
    if ratio is not None:
        whole_window(app, ratio)
    start = app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")
    wait_for("«Начать» focused", lambda: is_focused(start))
    press_and_hear(s, "Return", "the matching screen",
                   lambda lines: any(TASK_SPOKEN in line for line in lines))


def whole_window(app, ratio):
    """The window enlarged to show the whole content, laid out from its origin."""
    frame = app.find(pyatspi.ROLE_FRAME, "Form1")
    app.resize(round(840 * ratio), round(560 * ratio))
    wait_for("the content from its origin",
             lambda: near(extents(app.find(name="Начать"))[:2],
                          scaled((624, 328), extents(frame), ratio)))


def whole_test_with_orca(s, program, ratio):
    """At the desktop's scale ratio: the start screen, the name, «Начать», every name carried onto
    its formula by flat review's left click, and the verdict."""
    began = s.log.mark()
    app = s.start(program)
    s.in_review = False
    try:
        frame = app.find(pyatspi.ROLE_FRAME, "Form1")
        start_screen_said(s, app, began)
        # The start screen read by flat review first: a screen reader keeps what it read of the
        # controls hidden there, until the program tells it they changed.
        whole_window(app, ratio)
        review_to(s, "Начать")
        press_and_hear(s, "KP_Subtract", "flat review left", left_review)
        s.in_review = False
        # On a loaded machine at-spi's registry may give up waiting for Orca and hand a review
        # key to the window, moving the focus on: start again from «Начать», as a student who
        # hears where the focus went would.
        edit = app.find(pyatspi.ROLE_TEXT)
        start = app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")
        for _ in range(4):
            if is_focused(start):
                break
            # A stray key typed into the field brings up «Введите имя!»: Enter closes it.
            s.key("Return" if any(is_showing(n) for n in app.all(pyatspi.ROLE_ALERT))
                  else "shift+Tab")
            try:
                wait_for("«Начать» focused again", lambda: is_focused(start), timeout=3)
            except Failure:
                pass
        check(is_focused(start), "the focus is not on «Начать» after flat review")
        type_name(s, edit)
        s.key("shift+Tab")
        wait_for("«Начать» focused", lambda: is_focused(start))
        # Enter on «Начать»: the matching screen is spoken in the order it stands on the screen,
        # not in the order of the answer, and the task last.
        said = press_and_hear(s, "Return", "the matching screen and the task",
                              lambda lines: any(MATCHING_SPOKEN in line for line in lines)
                              and any(TASK_SPOKEN in line for line in lines))
        check(not any("уведомление" in line for line in said), f"a role word: {said!r}")
        first = app.find(pyatspi.ROLE_IMAGE, EMPTY[0])
        wait_for("the content from its origin",
                 lambda: near(extents(first)[:2], scaled((24, 0), extents(frame), ratio)))
        for k in range(1, 6):
            mark = s.log.mark()
            pick_up(s, k)
            put_down(s, app, ratio, k, mark)
        # Flat review entered afresh reads each formula with the name beside it.
        review_to(s, f"{FORMULAS[0]}: {NAMES[0]}")
        # Leave flat review, Tab to «Я готов!» and press Enter: the verdict is spoken.
        press_and_hear(s, "KP_Subtract", "flat review left", left_review)
        s.in_review = False
        # From the window itself (a click on a name or formula moves no focus): «Выход», then
        # «Я готов!».
        for name in ("Выход", "Я готов!"):
            button = app.find(pyatspi.ROLE_PUSH_BUTTON, name)
            s.key("Tab")
            wait_for(f"«{name}» focused", lambda: is_focused(button))
        press_and_hear(s, "Return", "the verdict",
                       lambda lines: any(f"иван, {SUCCESS}" in line for line in lines))
        check(is_showing(app.find(pyatspi.ROLE_LABEL, SUCCESS)), "no success on the screen")
    finally:
        close(s, app)


def type_name(s, edit):
    """Tab from «Начать» to the field, its label spoken, and the name typed into it."""
    mark = s.log.mark()
    s.key("Tab")
    wait_for("the field focused", lambda: is_focused(edit))
    s.log.wait_spoken("the field's label",
                      lambda lines: any("Введите ваше имя" in line for line in lines), mark)
    for i, letter in enumerate("иван"):
        s.xdo("type", letter)
        wait_for("the name typed", lambda: text_of(edit) == "иван"[:i + 1], timeout=10)


def put_down(s, app, ratio, k, mark=None):
    """Name k, picked up since the mark (or carried already), put down on formula k by flat
    review's left click: said, and beside the formula where the window puts it; the pick-up and
    the drop each said once, whatever further clicks Orca tries for its key."""
    picked = mark is not None
    mark = s.log.mark() if mark is None else mark
    label = app.find(pyatspi.ROLE_LABEL, CARRIED_NAME.format(NAMES[k - 1]))
    review_to(s, EMPTY[k - 1])
    fx, fy, _, _ = extents(formula_node(app, 1))
    slot = scaled((SLOTS[k - 1][0] - 24, SLOTS[k - 1][1]), (fx, fy), ratio)
    click_and_hear(s, f"name {k} put down on formula {k}",
                   lambda lines: any(f"{NAMES[k - 1]} — у формулы {k}" in line
                                     for line in lines))
    wait_for(f"name {k} beside formula {k}", lambda: near(extents(label)[:2], slot))
    if picked:
        spoken_once(s, mark, f"Взято: {NAMES[k - 1]}", settle=2)
    spoken_once(s, mark, f"{NAMES[k - 1]} — у формулы {k}", settle=0 if picked else 2)


def formula_node(app, p):
    """Formula p, whatever lies beside it (its name says)."""
    return wait_for(f"formula {p}", lambda: next(
        (n for n in app.all(pyatspi.ROLE_IMAGE) if n.name.startswith(f"{FORMULAS[p - 1]}:")),
        None))


def message_box_once(s, program, ratio):
    """A capital letter typed into the name field brings up the message, which is read once;
    Enter closes it and the focus is back in the field with the name as it was."""
    began = s.log.mark()
    app = s.start(program)
    s.in_review = False
    try:
        start_screen_said(s, app, began)
        start = app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")
        wait_for("«Начать» focused", lambda: is_focused(start))
        edit = app.find(pyatspi.ROLE_TEXT)
        type_name(s, edit)
        mark = s.log.mark()
        press_and_hear(s, "shift+Cyrillic_a", "the message",
                       lambda lines: any("Введите имя!" in line for line in lines))
        spoken_once(s, mark, "Введите имя!")
        s.key("Return")
        wait_for("the field focused again", lambda: is_focused(edit))
        check(text_of(edit) == "иван", f"the field holds {text_of(edit)!r}")
    finally:
        close(s, app)


def formula_structure(s, program, ratio):
    """Orca+KP_5 on a formula in flat review reads its structure."""
    began = s.log.mark()
    app = s.start(program)
    s.in_review = False
    try:
        to_matching_screen(s, app, began, ratio)
        review_to(s, EMPTY[0])
        press_and_hear(s, "KP_Insert+KP_Begin", "formula 1's structure",
                       lambda lines: any(FORMULA1_CHAIN in line for line in lines))
    finally:
        close(s, app)


def second_name_taken(s, program, ratio):
    """Name 2 carried and name 1 taken instead: name 2 is said to lie at no formula and name 1
    is the one carried, put down on formula 1, each said once."""
    began = s.log.mark()
    app = s.start(program)
    s.in_review = False
    try:
        to_matching_screen(s, app, began, ratio)
        switch_names(s, 2, 1)
        put_down(s, app, ratio, 1)
    finally:
        close(s, app)


def hint_said_again(s, program, ratio):
    """Flat review's left click on a formula with nothing carried says what to do first, and so
    again after a pause."""
    began = s.log.mark()
    app = s.start(program)
    s.in_review = False
    try:
        to_matching_screen(s, app, began, ratio)
        hint_again_after_a_pause(s, 2)
    finally:
        close(s, app)


def stacks_and_cut_formulas(s, program, ratio):
    """In the window as it opens (not maximised), where formulas 3 and 5 are cut by the view's
    left edge: names carried onto them by flat review's left click are put down, said, and the
    window keeps the keyboard focus (the next Tab is spoken). Two names stacked on one formula
    are heard in the order they lie, the top one first, whatever the order they were dropped in
    (name 5 lies above name 1: never the answer's order 1, 5); the left click on either name of
    a stack where both show (name 2 on the longer name 4) takes that name."""
    began = s.log.mark()
    app = s.start(program)
    s.in_review = False
    try:
        to_matching_screen(s, app, began)
        client = app.find(pyatspi.ROLE_IMAGE, EMPTY[2]).parent
        cx, cy, cw, ch = extents(client)
        check(near((cw, ch), (604 * ratio, 332 * ratio)), f"the window is not as it opens: {cw}x{ch}")

        def formula(p):
            return formula_node(app, p)

        def drop(k, p, tab_to):
            """Name k carried onto formula p, which the view's left edge cuts; then Tab."""
            pick_up(s, k)
            node = formula(p)
            x, y, w, h = extents(node)
            check(x >= cx and x + w <= cx + cw and y >= cy and y + h <= cy + ch,
                  f"{node.name!r} at {(x, y, w, h)} reaches outside the client area "
                  f"{(cx, cy, cw, ch)}")
            review_to(s, node.name)
            mark = s.log.mark()
            click_and_hear(s, f"name {k} put down on formula {p}",
                           lambda lines: any(f"{NAMES[k - 1]} — у формулы {p}" in line
                                             for line in lines))
            spoken_once(s, mark, f"{NAMES[k - 1]} — у формулы {p}", settle=2)
            press_and_hear(s, "KP_Subtract", "flat review left", left_review)
            s.in_review = False
            button = app.find(pyatspi.ROLE_PUSH_BUTTON, tab_to)
            press_and_hear(s, "Tab", f"«{tab_to}» after Tab",
                           lambda lines: any(tab_to in line for line in lines))
            check(is_focused(button), f"«{tab_to}» not focused after Tab")

        # Name 2 on name 4 beside formula 4, while the view stays where it opened (name 4 shows
        # there): the left click on each takes that one, heard once. Name 4 is the longer and
        # shows to the right of name 2, where Orca's click meets it.
        for k in (4, 2):
            pick_up(s, k)
            review_to(s, formula(4).name)
            click_and_hear(s, f"name {k} put down on formula 4",
                           lambda lines: any(f"{NAMES[k - 1]} — у формулы 4" in line
                                             for line in lines))
        stack = f"{FORMULAS[3]}: {NAMES[1]}, {NAMES[3]}"
        review_to(s, stack)
        for k in (4, 2):
            mark = s.log.mark()
            pick_up(s, k)
            spoken_once(s, mark, "Взято:", settle=2)
            review_to(s, formula(4).name)
            click_and_hear(s, f"name {k} put back on formula 4",
                           lambda lines: any(f"{NAMES[k - 1]} — у формулы 4" in line
                                             for line in lines))
        review_to(s, stack)
        # Name 1, then name 5 on formula 5; then name 5, then name 1 on formula 3: name 5 lies
        # above name 1 both times. Each Tab scrolls the focused button into view.
        drop(1, 5, "Выход")
        drop(5, 5, "Я готов!")
        top_first = f"{NAMES[4]}, {NAMES[0]}"
        review_to(s, f"{FORMULAS[4]}: {top_first}")
        drop(5, 3, "Выход")
        drop(1, 3, "Я готов!")
        review_to(s, f"{FORMULAS[2]}: {top_first}")
        # Out of flat review while the window is there, and a last key for the window: Orca takes
        # a window that opens right after a key of its own for a side effect of that key and
        # would not say it.
        press_and_hear(s, "KP_Subtract", "flat review left", left_review)
        s.in_review = False
        press_and_hear(s, "Tab", "the next button", lambda lines: any(
            "Выход" in line or "Я готов!" in line for line in lines))
    finally:
        close(s, app)


def focused_controls(app):
    return [n for n in app.all() if n.getRole() != pyatspi.ROLE_FRAME and is_focused(n)
            and is_showing(n)]


def key_to(s, app, key, role, name, what, spoken=None):
    """A key, the focus on the control expected, and Orca saying it (or what is given) as the
    focus reaches it."""
    mark = s.log.mark()
    s.key(key)

    def landed():
        nodes = focused_controls(app)
        return (len(nodes) == 1 and nodes[0].getRole() == role
                and nodes[0].name.startswith(name) and nodes[0])
    try:
        node = wait_for(what, landed, timeout=15)
    except Failure:
        raise Failure(f"after {key}, {what}: focused "
                      f"{[(n.getRoleName(), n.name) for n in focused_controls(app)]}") from None
    heard = spoken or node.name
    s.log.wait_spoken(f"{what} said", lambda lines: any(heard in line for line in lines), mark)
    return mark, node


def started(s, program):
    """The program started, its start screen said and «Начать» focused: the program and
    «Начать»."""
    began = s.log.mark()
    app = s.start(program)
    s.in_review = False
    s.log.wait_spoken("the start screen",
                      lambda lines: any(START_SPOKEN in line for line in lines), began)
    start = app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать")
    wait_for("«Начать» focused", lambda: is_focused(start))
    return app, start


def whole_test_by_keys_with_orca(s, program, ratio):
    """The whole test from the keyboard with Orca running, no flat review: F1's help, the name,
    «Начать», F6, arrows and Enter; every name and formula said as the focus reaches it, every
    pick-up and drop said once, the verdict."""
    app, start = started(s, program)
    try:
        # F1: the help, read with the keys' names in Russian; Escape closes it.
        mark = s.log.mark()
        press_and_hear(s, "F1", "the help",
                       lambda lines: any("Клавиши:" in line and "Эф шесть" in line
                                         for line in lines))
        spoken_once(s, mark, "Клавиши:", settle=1)
        s.key("Escape")
        wait_for("«Начать» focused after the help", lambda: is_focused(start))
        edit = app.find(pyatspi.ROLE_TEXT)
        key_to(s, app, "Tab", pyatspi.ROLE_TEXT, "", "the name field", "Введите ваше имя")
        for i, letter in enumerate("иван"):
            s.xdo("type", letter)
            wait_for("the name typed", lambda: text_of(edit) == "иван"[:i + 1], timeout=10)
        key_to(s, app, "shift+Tab", pyatspi.ROLE_PUSH_BUTTON, "Начать", "«Начать»")
        press_and_hear(s, "Return", "the matching screen and the task with its keys",
                       lambda lines: any(TASK_SPOKEN in line and "эф шесть" in line
                                         for line in lines))
        frame = app.find(pyatspi.ROLE_FRAME, "Form1")
        k = 3
        mark, node = key_to(s, app, "F6", pyatspi.ROLE_LABEL, NAMES[k - 1], f"name {k}")
        for placed in range(5):
            # Enter and Space take turns: either picks up and puts down.
            pick, put = ("Return", "space") if placed % 2 == 0 else ("space", "Return")
            picked, _ = key_to(s, app, pick, pyatspi.ROLE_IMAGE, FORMULAS[0] + ":",
                               f"formula 1 after name {k} picked up")
            s.log.wait_spoken(f"name {k} picked up",
                              lambda lines: any(f"Взято: {NAMES[k - 1]}" in line
                                                for line in lines), picked)
            if placed == 0:
                # Back on the carried name (Shift+F6 from the formulas): it says it is carried.
                carried = CARRIED_NAME.format(NAMES[k - 1])
                key_to(s, app, "shift+F6", pyatspi.ROLE_LABEL, carried,
                       f"name {k} carried, by Shift+F6", carried)
                key_to(s, app, "F6", pyatspi.ROLE_IMAGE, FORMULAS[0] + ":", "formula 1 again")
            for p in range(2, k + 1):
                key_to(s, app, "Down", pyatspi.ROLE_IMAGE, FORMULAS[p - 1] + ":",
                       f"formula {p} by Down")
            free = [j for j in (3, 4, 1, 2, 5) if j != k and
                    all(NAMES[j - 1] not in n.name for n in app.all(pyatspi.ROLE_IMAGE))]
            nxt = free[0] if free else 1
            drop = f"{NAMES[k - 1]} — у формулы {k}"
            mark, node = key_to(s, app, put, pyatspi.ROLE_LABEL, NAMES[nxt - 1],
                                f"name {nxt} after name {k} put down")
            s.log.wait_spoken(f"name {k} put down",
                              lambda lines: any(drop in line for line in lines), mark)
            if placed == 4:
                # The fifth: all placed, said once, with the way to «Я готов!».
                s.log.wait_spoken("all names placed",
                                  lambda lines: any(ALL_PLACED in line for line in lines), mark)
                spoken_once(s, mark, ALL_PLACED, settle=1)
            wait_for(f"name {k} beside formula {k}", lambda: any(
                n.name == f"{FORMULAS[k - 1]}: {NAMES[k - 1]}"
                for n in app.all(pyatspi.ROLE_IMAGE)))
            # Each said once, however the focus moved on.
            spoken_once(s, picked, f"Взято: {NAMES[k - 1]}", settle=1)
            spoken_once(s, mark, drop, settle=0)
            k = nxt
        check(extents(frame)[2] > 0, "the window is gone")
        # As the sentence says: F6 from the names, past the formulas, to «Я готов!» first.
        key_to(s, app, "F6", pyatspi.ROLE_IMAGE, FORMULAS[0] + ":", "formula 1 by F6")
        key_to(s, app, "F6", pyatspi.ROLE_PUSH_BUTTON, "Я готов!", "«Я готов!» by F6")
        # Tab keeps its order: «Выход», then round to «Я готов!».
        key_to(s, app, "Tab", pyatspi.ROLE_PUSH_BUTTON, "Выход", "«Выход»")
        key_to(s, app, "Tab", pyatspi.ROLE_PUSH_BUTTON, "Я готов!", "«Я готов!»")
        press_and_hear(s, "Return", "the verdict",
                       lambda lines: any(f"иван, {SUCCESS}" in line for line in lines))
    finally:
        close(s, app)


def key_presses_answered(s, program, ratio):
    """Space twice on one formula with nothing carried, well within a screen reader's retry
    window: each press is the student's own and answered; F6 enters the buttons at «Я готов!»."""
    app, _ = started(s, program)
    try:
        press_and_hear(s, "Return", "the matching screen",
                       lambda lines: any(TASK_SPOKEN in line for line in lines))
        key_to(s, app, "F6", pyatspi.ROLE_LABEL, NAMES[2], "name 3")
        answered = []
        for press in range(2):
            # From the names back to the buttons, at «Я готов!», and back to the formulas.
            key_to(s, app, "shift+F6", pyatspi.ROLE_PUSH_BUTTON, "Я готов!", "«Я готов!»")
            key_to(s, app, "shift+F6", pyatspi.ROLE_IMAGE, FORMULAS[0] + ":", "formula 1")
            mark = s.log.mark()
            key_to(s, app, "space", pyatspi.ROLE_LABEL, NAMES[2], "name 3 after the hint", HINT)
            answered.append(time.monotonic())
            spoken_once(s, mark, HINT, settle=0.5)
        gap = answered[1] - answered[0]
        print(f"       Space on formula 1 answered twice, {gap:.1f} s apart")
        check(gap < RETRY_WINDOW, f"the presses {gap:.1f} s apart, not within the retry window")
    finally:
        close(s, app)


# Each check by name, with the desktop scales it runs at (percent, Xft.dpi); the details of the
# flat review run at 100 % alone.
SCALES = {100: 96, 150: 144}
CHECKS = {
    "flat_review": (whole_test_with_orca, (100, 150)),
    "message_box": (message_box_once, (100,)),
    "structure": (formula_structure, (100,)),
    "second_name": (second_name_taken, (100,)),
    "hint_again": (hint_said_again, (100,)),
    "stacks": (stacks_and_cut_formulas, (100, 150)),
    "keys": (whole_test_by_keys_with_orca, (100, 150)),
    "key_presses": (key_presses_answered, (100, 150)),
}


def main():
    """screenreader.py PROGRAM [CHECK@SCALE ...]: the checks given (flat_review@150, say), or
    every check at each of its scales, one after the other in one session (the accessibility bus
    pyatspi has met stays its bus); screenreader.py --list: every check at each of its scales."""
    every = [f"{name}@{scale}" for name, (_, scales) in CHECKS.items() for scale in scales]
    if sys.argv[1:] == ["--list"]:
        print("\n".join(every))
        return 0
    program = os.path.abspath(sys.argv[1])
    wanted = sys.argv[2:] or every
    runs = []
    for arg in wanted:
        name, _, scale = arg.partition("@")
        if name not in CHECKS or not scale.isdigit() or int(scale) not in CHECKS[name][1]:
            print(f"no check {arg!r}; there are {', '.join(every)}")
            return 2
        runs.append((name, int(scale)))
    failed = False
    # Wide enough for the window enlarged at 150 %.
    with OrcaSession(1600, 1000) as s:
        for name, scale in runs:
            began = time.monotonic()
            check_fn = CHECKS[name][0]
            what = f"{check_fn.__name__} at {scale} %"
            s.set_dpi(SCALES[scale])
            mark = s.log.mark()
            try:
                check_fn(s, program, scale / 100)
                print(f"PASS   : {what}, {time.monotonic() - began:.0f} s")
                print("Orca said:", *(f"  {line}" for line in s.log.speech(mark)), sep="\n")
            except Exception:
                failed = True
                print(f"FAIL!  : {what}, {time.monotonic() - began:.0f} s")
                traceback.print_exc()
                s.diagnose()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

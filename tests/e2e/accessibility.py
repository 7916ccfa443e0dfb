"""aminoquiz through the accessibility bus alone, as assistive technology meets it: a whole test
taken with the actions of names and formulas, what lies at each control's centre, the name field's
label and text, and the states and events of every screen change. Usage: accessibility.py PROGRAM"""

import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Checks, XSession, Failure, wait_for, extents, centre, is_showing, text_of, check, pump  # noqa: E402

from windowtexts import (ALL_PLACED, CARRIED, CARRIED_NAME, CUT_OFF, EMPTY, FAILURE, FORMULA1_PLACE, FORMULAS, MATCHING_ORDER,  # noqa: E402
                         MATCHING_SPOKEN, NAMES, PUT, SLOTS, START_SPOKEN, SUCCESS, TASK, TASK_ENDING,
                         TOOK)
# A Russian chemistry teacher reads C «цэ», H «аш», O «о», N «эн».
LETTERS = {"C": "цэ", "H": "аш", "O": "о", "N": "эн", "2": "два", "3": "три"}


EVENTS = ("object:state-changed:visible", "object:state-changed:showing",
          "object:state-changed:selected", "object:announcement")


class Listener:
    """Records state changes and what the program has a screen reader say."""

    def __init__(self):
        self.states = []  # (state, accessible, detail1)
        self.spoken = []
        pyatspi.Registry.registerEventListener(self._on_event, *EVENTS)

    def _on_event(self, event):
        if event.type.startswith("object:state-changed:"):
            state = event.type.split(":")[2]
            self.states.append((state, event.source, event.detail1))
            # Where Qt has no announcement event, a notification shown is what is said.
            if state == "showing" and event.detail1 and \
                    event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.spoken.append(event.source.name)
        elif event.type.startswith("object:announcement"):
            self.spoken.append(str(event.any_data))

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_event, *EVENTS)

    def clear(self):
        pump()
        self.states.clear()
        self.spoken.clear()

    def wait_spoken(self, expected, timeout=10):
        def heard():
            pump()
            return self.spoken == expected
        try:
            wait_for(f"{expected!r} said", heard, timeout)
        except Failure:
            raise Failure(f"said {self.spoken!r}, expected {expected!r}") from None

    def changed(self, node, state, value):
        pump()
        return any(s == state and n == node and d == value for s, n, d in self.states)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{node.name!r} offers no Press action: {names}")
    action.doAction(names.index("Press"))


def focused(app):
    return [n for n in app.all() if n.getState().contains(pyatspi.STATE_FOCUSED)]


def with_cut_off(app, spoken):
    """What a screen change says, with the word that the window cuts something off when a name,
    a formula or a text (what only flat review reaches) lies partly outside the client area."""
    client = app.find(pyatspi.ROLE_IMAGE).parent
    cx, cy, cw, ch = extents(client)
    for i in range(client.childCount):
        node = client.getChildAtIndex(i)
        if node.getRole() not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_IMAGE) or \
                not is_showing(node) or not node.name:
            continue
        x, y, w, h = extents(node)
        if x < cx or y < cy or x + w > cx + cw or y + h > cy + ch:
            return f"{spoken}, {CUT_OFF}"
    return spoken


def type_name(s, app, name):
    s.xdo("key", "--window", app.window, "Tab")
    edit = app.find(pyatspi.ROLE_TEXT)
    wait_for("focus in the name field", lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))
    for i, letter in enumerate(name):
        s.xdo("type", letter)
        wait_for(f"{name[:i + 1]!r} typed", lambda: text_of(edit) == name[:i + 1], timeout=10)
    return edit


def whole_window(app):
    """Enlarges the window until its whole content is in view: a control scrolled out of view
    is not showing and has no place on the bus."""
    app.resize(840, 600)
    client = app.find(pyatspi.ROLE_IMAGE).parent
    wait_for("the whole content in view", lambda: extents(client)[2:] == (840, 600))


def whole_pass_by_actions(s, program):
    """Names and formulas pressed through their actions alone pass the test; the keyboard focus
    and the scroll position stay as they were, and each step is spoken."""
    app = s.start(program)
    listener = Listener()
    try:
        whole_window(app)
        type_name(s, app, "иван")
        listener.clear()
        press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать"))
        first = app.find(pyatspi.ROLE_IMAGE, EMPTY[0])
        wait_for("the matching screen", lambda: is_showing(first))
        listener.wait_spoken([with_cut_off(app, MATCHING_SPOKEN) + TASK_ENDING])
        focus = focused(app)
        fixed = [app.find(name=name) for name in EMPTY + ["Выход"]]
        places = [extents(node)[:2] for node in fixed]
        expected_spoken = [with_cut_off(app, MATCHING_SPOKEN) + TASK_ENDING]
        for k in range(1, 6):
            label = app.find(pyatspi.ROLE_LABEL, NAMES[k - 1])
            formula = app.find(pyatspi.ROLE_IMAGE, EMPTY[k - 1])
            press(label)
            wait_for(f"name {k} selected", lambda: label.getState().contains(
                pyatspi.STATE_SELECTED))
            # Told, not only answered when asked: a screen reader says the change as it comes.
            wait_for(f"told that name {k} is selected",
                     lambda: listener.changed(label, "selected", 1), timeout=5)
            wait_for(f"name {k} described and named as carried",
                     lambda: label.description == CARRIED
                     and label.name == CARRIED_NAME.format(NAMES[k - 1]))
            press(formula)
            # The formula is named with the name put beside it; the name is no longer selected.
            wait_for(f"formula {k} named with name {k}",
                     lambda: formula.name == f"{FORMULAS[k - 1]}: {NAMES[k - 1]}")
            check(not label.getState().contains(pyatspi.STATE_SELECTED),
                  f"name {k} still selected")
            wait_for(f"told that name {k} is let go",
                     lambda: listener.changed(label, "selected", 0), timeout=5)
            fx, fy, _, _ = extents(first)
            slot = (fx - FORMULA1_PLACE[0] + SLOTS[k - 1][0],
                    fy - FORMULA1_PLACE[1] + SLOTS[k - 1][1])
            wait_for(f"name {k} in the slot of formula {k}", lambda: extents(label)[:2] == slot)
            expected_spoken += [TOOK.format(NAMES[k - 1]),
                                PUT.format(NAMES[k - 1], k) + (ALL_PLACED if k == 5 else "")]
            listener.wait_spoken(expected_spoken)
            check(label.description == "" and label.name == NAMES[k - 1],
                  f"name {k} put down, named {label.name!r}, described {label.description!r}")
            check(focused(app) == focus, f"the focus moved to {[n.name for n in focused(app)]}")
            now = [extents(node)[:2] for node in fixed]
            check(now == places, f"the window scrolled: {places} -> {now}")
        press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Я готов!"))
        wait_for("the success text", lambda: is_showing(app.find(pyatspi.ROLE_LABEL, SUCCESS)))
        listener.wait_spoken(expected_spoken + [with_cut_off(app, f"иван, {SUCCESS}")])
        check(not is_showing(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать заново?")),
              "a restart offered after success")
    finally:
        listener.close()
        app.close()


# Stacking: buttons and the field over labels, labels over pictures, later over earlier.
STACKING = FORMULAS + EMPTY + NAMES + TASK + ["", "Начать", "Выход", "Я готов!", "Начать заново?"]


def rank(node):
    role = node.getRole()
    layer = 2 if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT) else \
        1 if role == pyatspi.ROLE_LABEL else 0
    # Label10 and Label11 (the student's name and the verdict) come after the task's labels.
    order = STACKING.index(node.name) if role != pyatspi.ROLE_TEXT and node.name in STACKING \
        else STACKING.index("")
    return layer, order


def inside(point, node):
    x, y, w, h = extents(node)
    return x <= point[0] < x + w and y <= point[1] < y + h


def describe(node):
    return None if node is None else (node.getRoleName(), node.name, extents(node))


def check_hits(app, screen, carried=None):
    """At the centre of every visible control, the window and the client area both find the
    control the stacking puts on top there (a carried name lets the point through)."""
    frame = app.find(pyatspi.ROLE_FRAME, "Form1")
    client = app.find(pyatspi.ROLE_IMAGE).parent
    controls = [client.getChildAtIndex(i) for i in range(client.childCount)]
    visible = [c for c in controls if is_showing(c) and extents(c)[2] > 0]
    check(len(visible) >= 3, f"{screen}: only {len(visible)} controls showing")
    for node in visible:
        point = centre(node)
        candidates = [c for c in visible if inside(point, c) and c != carried]
        top = max(candidates, key=rank) if candidates else None
        # The window answers with the client area where no control lies; the client area, none.
        for asked, expected in ((frame, top or client), (client, top)):
            hit = asked.queryComponent().getAccessibleAtPoint(point[0], point[1],
                                                              pyatspi.DESKTOP_COORDS)
            check(hit == expected, f"{screen}: at the centre of {describe(node)} the "
                                   f"{asked.getRoleName()} found {describe(hit)}, expected "
                                   f"{describe(expected)}")


def child_at_every_control(s, program):
    app = s.start(program)
    try:
        app.resize(840, 560)
        task = app.find(name=TASK[0])
        wx, wy, _, _ = app.geometry()
        wait_for("scrolled to the origin", lambda: extents(task)[:2] == (wx + 292, wy + 137))
        check_hits(app, "start")
        press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать"))
        wait_for("the matching screen", lambda: is_showing(app.find(name=EMPTY[4])))
        check_hits(app, "matching")
        # A name put down over a formula lies over it; picked up again, it lets the point through.
        label = app.find(pyatspi.ROLE_LABEL, NAMES[3])
        press(label)
        press(app.find(pyatspi.ROLE_IMAGE, EMPTY[0]))
        wait_for("name 4 put down", lambda: extents(label)[0] < extents(app.find(name=NAMES[0]))[0])
        check_hits(app, "names put down")
        press(label)
        check_hits(app, "a name carried", carried=label)
        press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Я готов!"))
        wait_for("the result screen", lambda: is_showing(app.find(name=FAILURE)))
        check_hits(app, "result")
    finally:
        app.close()


def field_label_and_background(s, program):
    """The name field is labelled by «Введите ваше имя:» both ways and named by it; the background
    is not there for assistive technology."""
    app = s.start(program)
    try:
        edit = app.find(pyatspi.ROLE_TEXT)
        check(edit.name == "Введите ваше имя:", f"the field is named {edit.name!r}")
        rels = [(r.getRelationType(), r.getTarget(0)) for r in edit.getRelationSet()]
        check([(t, n.getRole(), n.name) for t, n in rels]
              == [(pyatspi.RELATION_LABELLED_BY, pyatspi.ROLE_LABEL, "Введите ваше имя:")],
              f"the field's relations: {rels}")
        label = rels[0][1]
        back = [(r.getRelationType(), r.getTarget(0)) for r in label.getRelationSet()]
        check(back == [(pyatspi.RELATION_LABEL_FOR, edit)], f"the label's relations: {back}")
        images = [n.name for n in app.all(pyatspi.ROLE_IMAGE)]
        check(images == FORMULAS, f"pictures seen: {images}")
        described = [n.name for n in app.all()
                     if n.description and n.getRole() != pyatspi.ROLE_IMAGE]
        check(not described, f"described besides the formulas: {described}")
    finally:
        app.close()


BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
              pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
              pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
              pyatspi.TEXT_BOUNDARY_LINE_END]


def text_queries_answer(s, program):
    """Every text query on the name field, at every offset and boundary, answers at once; the
    program answers afterwards."""
    app = s.start(program)
    try:
        edit = type_name(s, app, "иван")
        # Pasted text passes no filter: words and sentences for the queries.
        pasted = " Петров. Да"
        subprocess.run(["xclip", "-selection", "clipboard"], input=pasted, text=True, env=s.env,
                       check=True)
        s.xdo("key", "shift+Insert")
        full = "иван" + pasted
        wait_for("the pasted text", lambda: text_of(edit) == full)
        text = edit.queryText()
        slowest = 0.0
        for boundary in BOUNDARIES:
            for offset in range(-1, len(full) + 2):
                for query in (text.getTextAtOffset, text.getTextBeforeOffset,
                              text.getTextAfterOffset):
                    began = time.monotonic()
                    try:
                        got = query(offset, boundary)
                    except Exception as error:
                        raise Failure(f"{query.__name__}({offset}, {boundary}) gave no answer: "
                                      f"{error}") from None
                    took = time.monotonic() - began
                    slowest = max(slowest, took)
                    check(took < 2, f"{query.__name__}({offset}, {boundary}) took {took:.1f} s")
                    inside = 0 <= offset <= len(full)
                    content, start, end = got
                    if inside:
                        check(0 <= start <= end <= len(full) and content == full[start:end],
                              f"{query.__name__}({offset}, {boundary}): {content!r} "
                              f"{start}..{end}")
                    else:
                        check((start, end) == (-1, -1),
                              f"{query.__name__}({offset}, {boundary}) beyond the text: "
                              f"{start}..{end}")
        check(text.getText(0, -1) == full, "the field's text changed")
        check(app.find(pyatspi.ROLE_FRAME, "Form1").name == "Form1",
              "the program stopped answering")
        s.xdo("key", "BackSpace")
        wait_for("the program still typing", lambda: text_of(edit) == full[:-1])
        print(f"       slowest text query: {slowest * 1000:.0f} ms")
    finally:
        app.close()


def shown_and_hidden(listener, screen, shown, hidden):
    """After a screen change, the controls that came have the showing and visible states and
    their events were sent; those that went have neither. Controls are given as they were found
    (a formula's name changes as it shows and hides)."""
    for node in shown:
        name = node.name
        wait_for(f"{screen}: {name!r} showing and visible", lambda: node.getState().contains(
            pyatspi.STATE_SHOWING) and node.getState().contains(pyatspi.STATE_VISIBLE))
        for state in ("showing", "visible"):
            wait_for(f"{screen}: {state} event of {name!r}",
                     lambda: listener.changed(node, state, 1), timeout=5)
    for node in hidden:
        name = node.name
        states = node.getState()
        check(not states.contains(pyatspi.STATE_SHOWING) and not states.contains(
            pyatspi.STATE_VISIBLE), f"{screen}: {name!r} still showing or visible")
        for state in ("showing", "visible"):
            wait_for(f"{screen}: {state} event of {name!r} going",
                     lambda: listener.changed(node, state, 0), timeout=5)


def screen_changes(s, program):
    """Every screen change sends the showing and visible changes of the controls that come and go,
    and says what came, in the words on the screen. A formula is named as empty only while it
    shows with no name beside it."""
    app = s.start(program)
    listener = Listener()
    try:
        whole_window(app)
        label = pyatspi.ROLE_LABEL
        button = pyatspi.ROLE_PUSH_BUTTON
        type_name(s, app, "иван")
        # Read before they show, as a screen reader reads the start screen: hidden formulas bear
        # their plain names.
        names = [app.find(label, n) for n in NAMES]
        formulas = [app.find(pyatspi.ROLE_IMAGE, f) for f in FORMULAS]
        for node in names + formulas:
            check(not node.getState().contains(pyatspi.STATE_VISIBLE),
                  f"{node.name!r} visible on the start screen")
        task = [app.find(label, n) for n in TASK] + [app.find(pyatspi.ROLE_TEXT,
                                                              "Введите ваше имя:")]
        start, leave, ready, again = (app.find(button, n) for n in
                                      ("Начать", "Выход", "Я готов!", "Начать заново?"))
        listener.clear()
        press(start)
        shown_and_hidden(listener, "matching", names + formulas + [leave, ready],
                         task + [start])
        wait_for("the formulas named as empty", lambda: [f.name for f in formulas] == EMPTY)
        listener.wait_spoken([with_cut_off(app, MATCHING_SPOKEN) + TASK_ENDING])
        listener.clear()
        press(ready)
        shown_and_hidden(listener, "result", [again], names + formulas + [ready])
        wait_for("the hidden formulas named plainly",
                 lambda: [f.name for f in formulas] == FORMULAS)
        # The name and the verdict were there all along, empty; now they say something.
        for text in ("иван", FAILURE):
            states = app.find(label, text).getState()
            check(states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE),
                  f"result: {text!r} not showing")
        listener.wait_spoken([with_cut_off(app, f"иван, {FAILURE}, Начать заново?")])
        listener.clear()
        press(again)
        shown_and_hidden(listener, "start again", task + [start], [leave, again])
        listener.wait_spoken([with_cut_off(app, START_SPOKEN)])
    finally:
        listener.close()
        app.close()


def pairing_by_real_clicks(s, program):
    """The pairing read back from the formulas' names after real clicks: a wrong pair, a name
    taken away again, a name moved to another formula; the carried name is selected, and the
    client area lists its controls as they stand on the screen."""
    app = s.start(program)
    try:
        app.resize(840, 560)
        press(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать"))
        formulas = [app.find(pyatspi.ROLE_IMAGE, f) for f in EMPTY]
        labels = [app.find(pyatspi.ROLE_LABEL, n) for n in NAMES]
        wait_for("the matching screen", lambda: is_showing(formulas[4]))
        client = formulas[0].parent
        order = [client.getChildAtIndex(i) for i in range(client.childCount)]
        shown = [n.name for n in order if is_showing(n) and n.name]
        check(shown == MATCHING_ORDER, f"the client area lists {shown}")

        def click(node):
            x, y = centre(node)
            s.xdo("mousemove", "--sync", x, y)
            s.xdo("click", "1")

        def names():
            return [f.name for f in formulas]

        click(labels[2])
        wait_for("name 3 selected", lambda: labels[2].getState().contains(pyatspi.STATE_SELECTED))
        check(not any(labels[i].getState().contains(pyatspi.STATE_SELECTED) for i in (0, 1, 3, 4)),
              "another name selected")
        click(formulas[4])
        wait_for("formula 5 named with name 3",
                 lambda: names() == EMPTY[:4] + [f"{FORMULAS[4]}: {NAMES[2]}"])
        check(not labels[2].getState().contains(pyatspi.STATE_SELECTED), "name 3 still selected")
        click(labels[2])
        wait_for("formula 5 without a name", lambda: names() == EMPTY)
        click(formulas[0])
        wait_for("formula 1 named with name 3",
                 lambda: names() == [f"{FORMULAS[0]}: {NAMES[2]}"] + EMPTY[1:])
        click(labels[0])
        click(formulas[0])
        wait_for("formula 1 named with names 3 and 1",
                 lambda: names() == [f"{FORMULAS[0]}: {NAMES[0]}, {NAMES[2]}"] + EMPTY[1:])
    finally:
        app.close()


def phonemes(text):
    return subprocess.run(["espeak-ng", "-v", "ru", "-q", "-x", text], capture_output=True,
                          text=True, check=True).stdout


def descriptions_spoken_in_russian(s, program):
    """Each formula's description, read over the bus, is spoken by espeak-ng's Russian voice
    without switching to English, its groups as a chemist reads them, and names no acid."""
    app = s.start(program)
    try:
        for p, name in enumerate(FORMULAS, 1):
            description = app.find(pyatspi.ROLE_IMAGE, name).description
            spoken = phonemes(description)
            check("(en)" not in spoken, f"formula {p}: espeak-ng reads English in {spoken!r}")
            check(not re.search("[A-Za-z]", description),
                  f"formula {p}: Latin letters in {description!r}")
            # The groups every formula has (CH3 at the start of the chain, COOH at its end, NH2)
            # are heard as their letters' Russian names.
            for group in ("CH3", "COOH", "NH2"):
                reading = phonemes(" ".join(LETTERS[c] for c in group)).strip()
                check(reading in spoken, f"formula {p}: {group} ({reading}) not in {spoken!r}")
            for word in ("кислот", "амино", "бутан", "пентан", "метил"):
                check(word not in description.lower(), f"formula {p} names {word!r}")
    finally:
        app.close()


def told_in_view(listener, what, came, went):
    """The controls that came into view as it scrolled are showing and visible and said so on
    the bus; those that left it are neither and said so."""
    for nodes, value in ((came, 1), (went, 0)):
        for node in nodes:
            name = node.name
            for state in ("showing", "visible"):
                wait_for(f"{what}: {state} event {value} of {name!r}",
                         lambda: listener.changed(node, state, value), timeout=5)
            states = node.getState()
            check(all(states.contains(s) == bool(value)
                      for s in (pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE)),
                  f"{what}: {name!r} showing {states.contains(pyatspi.STATE_SHOWING)}, visible "
                  f"{states.contains(pyatspi.STATE_VISIBLE)}")


def out_of_view_not_showing(s, program):
    """At the window's opening size, a control scrolled wholly out of view is neither showing nor
    visible and has no place; one cut by the view's edge has the place of the part that shows,
    inside the window, so that a click at its middle lands on it. Scrolled into view, a control
    says it shows."""
    app = s.start(program)
    listener = Listener()
    try:
        app.press(pyatspi.ROLE_PUSH_BUTTON, "Начать")
        client = app.find(pyatspi.ROLE_IMAGE, EMPTY[2]).parent
        cx, cy, cw, ch = extents(client)
        check((cw, ch) == (604, 332), f"client area {(cw, ch)}")
        # At (181, 136): formula 1 (content y 0..113) lies above the view, name 3 (71..98) too;
        # formula 3 (content x 24..217) shows its last 36 columns, formula 5 (24..217 across,
        # 416..529 down) its top right corner, 36 x 52.
        for name in (EMPTY[0], NAMES[2]):
            node = app.find(name=name)
            wait_for(f"{name!r} not showing", lambda: not is_showing(node))
            check(not node.getState().contains(pyatspi.STATE_VISIBLE), f"{name!r} visible")
            check(extents(node)[2:] == (0, 0), f"{name!r} has a place: {extents(node)}")
        for name, box in ((EMPTY[2], (0, 72, 36, 113)), (EMPTY[4], (0, 280, 36, 52))):
            x, y, w, h = extents(app.find(name=name))
            check((x - cx, y - cy, w, h) == box, f"{name!r} at {(x - cx, y - cy, w, h)}")
            middle = client.queryComponent().getAccessibleAtPoint(x + w // 2, y + h // 2,
                                                                  pyatspi.DESKTOP_COORDS)
            check(middle is not None and middle.name == name,
                  f"at the middle of {name!r}: {describe(middle)}")
        # Scrolled to the top: formula 1 comes into view and says so, showing and visible (a
        # screen reader keeps the visible state it read last); formula 5 (content y 416..529)
        # leaves it and says so.
        listener.clear()
        bars = [n for n in app.all(pyatspi.ROLE_SCROLL_BAR) if is_showing(n)]
        vertical = max(bars, key=lambda b: extents(b)[3])
        vertical.queryValue().currentValue = 0
        formula1 = app.find(name=EMPTY[0])
        formula5 = app.find(name=EMPTY[4])
        wait_for("formula 1 showing", lambda: is_showing(formula1))
        told_in_view(listener, "scrolled to the top", [formula1], [formula5])
        # Its 201 x 113 box from content x 24: 44 columns from 181.
        check(extents(formula1)[2:] == (44, 113), f"formula 1 at {extents(formula1)}")
        # And back: formula 5 shows again, formula 1 goes.
        listener.clear()
        vertical.queryValue().currentValue = 136
        wait_for("formula 5 showing again", lambda: is_showing(formula5))
        told_in_view(listener, "scrolled back", [formula5], [formula1])
    finally:
        listener.close()
        app.close()


def main():
    program = os.path.abspath(sys.argv[1])
    checks = [whole_pass_by_actions, pairing_by_real_clicks, descriptions_spoken_in_russian,
              child_at_every_control, field_label_and_background, text_queries_answer,
              screen_changes, out_of_view_not_showing]
    checks_run = Checks()
    with XSession() as s:
        for fn in checks:
            checks_run.run(fn.__name__, fn, s, program)
    return checks_run.summary()


if __name__ == "__main__":
    sys.exit(main())

"""aminoquiz's message box on a real window manager (openbox, with the settings it is installed
with): a dialog of the main window, centred on the screen, with a close button and no maximise,
its caption whole in the title bar and the program's icon."""

import subprocess

from xsession import Failure, wait_for, check


def start_openbox(s):
    s.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=s.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    wait_for("openbox managing the screen", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
             xprop(s, "-root", "_NET_SUPPORTING_WM_CHECK"))


def named(s, name):
    try:
        return s.xdo("search", "--onlyvisible", "--name", f"^{name}$").split()
    except subprocess.CalledProcessError:
        return []


def xprop(s, *args):
    return subprocess.run(["xprop", *args], env=s.env, capture_output=True, text=True).stdout


def prop(s, window, name):
    out = xprop(s, "-id", str(window), name)
    if "not found" in out or "no such atom" in out:
        return ""
    return out.split("=" if "=" in out else ":", 1)[1].strip()


def cardinals(s, window, name):
    return [int(v) for v in prop(s, window, name).split(",") if v.strip()]


def frame_rect(s, window):
    info = subprocess.run(["xwininfo", "-id", str(window)], env=s.env, capture_output=True,
                          text=True, check=True).stdout
    values = {k.strip(): v.strip() for k, v in
              (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    left, right, top, bottom = cardinals(s, window, "_NET_FRAME_EXTENTS")
    return (x - left, y - top, int(values["Width"]) + left + right,
            int(values["Height"]) + top + bottom), top


def title_ink(s, window):
    """The columns of a window's title bar where openbox drew its caption: pixels far from their
    row's usual colour (the bar's gradient runs down it), between the icon at the left and the
    buttons at the right, each a group of inked columns of its own."""
    (x, y, w, _), top = frame_rect(s, window)
    raw = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{top}+{x}+{y}", "+repage",
                          "-depth", "8", "rgb:-"], env=s.env, capture_output=True, check=True).stdout
    rows = [[raw[(r * w + c) * 3:(r * w + c) * 3 + 3] for c in range(w)] for r in range(top)]
    inked = set()
    for row in rows[2:-2]:
        usual = sorted(row, key=sum)[len(row) // 2]
        for c, px in enumerate(row):
            if sum(abs(a - b) for a, b in zip(px, usual)) > 120:
                inked.add(c)
    groups = []
    for c in sorted(inked):
        if groups and c - groups[-1][1] <= 4:
            groups[-1][1] = c
        else:
            groups.append([c, c])
    # Past the frame's border, the icon is the first group; the buttons are the groups within the
    # bar's last stretch.
    groups = [g for g in groups if g[0] > 1 and g[1] < w - 2]
    buttons_from = w - 4 * top
    text = [g for g in groups[1:] if g[1] < buttons_from]
    buttons = [g for g in groups[1:] if g[0] >= buttons_from]
    if not text:
        raise Failure(f"no caption in the title bar of {window}: {groups}")
    return text[-1][1] - text[0][0] + 1, text[0][0], len(buttons), groups


def reference_caption_width(s, title):
    """The same caption, drawn by the same window manager on a window wide enough for it."""
    proc = subprocess.Popen(["xmessage", "-title", title, "-geometry", "600x80+10+10", "x"],
                            env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = wait_for("the reference window", lambda: named(s, title))[0]
        wait_for("the reference framed and focused", lambda: cardinals(
            s, window, "_NET_FRAME_EXTENTS") and s.xdo("getactivewindow") == window)
        return title_ink(s, window)[0]
    finally:
        proc.terminate()
        proc.wait()
        wait_for("the reference window gone", lambda: not named(s, title))


def message_box_on_openbox(s, program):
    """A real key opens the message box under openbox."""
    caption_width = reference_caption_width(s, "aminoquiz")
    proc = s.start(program, wait=False)
    try:
        def focused_main_window():
            ids = named(s, "Form1")
            return ids[0] if ids and s.xdo("getactivewindow") == ids[0] else None

        window = wait_for("the main window focused", focused_main_window)
        s.xdo("key", "Tab")
        s.xdo("key", "z")
        box = wait_for("the message box", lambda: named(s, "aminoquiz"))[0]
        wait_for("the box framed", lambda: cardinals(s, box, "_NET_FRAME_EXTENTS"))
        wait_for("the box focused", lambda: s.xdo("getactivewindow") == box)

        transient = prop(s, box, "WM_TRANSIENT_FOR")
        check(transient.endswith(hex(int(window))), f"transient for {transient!r}, "
              f"not the main window {hex(int(window))}")
        types = prop(s, box, "_NET_WM_WINDOW_TYPE")
        check(types.startswith("_NET_WM_WINDOW_TYPE_DIALOG"), f"window type {types}")
        # Openbox offers minimising to every dialog by its own rule, whatever the window asks;
        # the window asks for none (the Motif hints that other window managers follow).
        actions = prop(s, box, "_NET_WM_ALLOWED_ACTIONS")
        check("MAXIMIZE" not in actions, f"maximising offered: {actions}")
        check("_NET_WM_ACTION_CLOSE" in actions, f"no close: {actions}")
        motif = [int(v, 16) for v in prop(s, box, "_MOTIF_WM_HINTS").split(",")]
        check(motif[0] & 1 and not motif[1] & (1 | 8 | 16),
              f"the window asks for minimise or maximise functions: {motif}")
        check(motif[0] & 2 and not motif[2] & (1 | 32 | 64),
              f"the window asks for minimise or maximise buttons: {motif}")

        (fx, fy, fw, fh), _ = frame_rect(s, box)
        sw, sh = s.size
        cx, cy = fx + fw / 2, fy + fh / 2
        check(abs(cx - sw / 2) <= 4 and abs(cy - sh / 2) <= 4,
              f"the framed box {fw}x{fh}+{fx}+{fy} is centred at ({cx}, {cy}), not on the screen")

        width, _, _, groups = title_ink(s, box)
        check(abs(width - caption_width) <= 1,
              f"the caption takes {width} px in the title bar, {caption_width} px in full "
              f"(inked columns {groups})")

        icon, main_icon = prop(s, box, "_NET_WM_ICON"), prop(s, window, "_NET_WM_ICON")
        check(icon and icon == main_icon, "the box does not carry the program's icon")
        s.xdo("key", "Return")
        wait_for("the box closed", lambda: not named(s, "aminoquiz"))
    except subprocess.CalledProcessError as error:
        raise Failure(f"{error.cmd}: {error.stderr}") from None
    finally:
        proc.terminate()
        proc.wait(timeout=10)

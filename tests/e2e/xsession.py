"""A real X session for aminoquiz: Xvfb, a D-Bus session with the accessibility bus, xdotool for
input, and AT-SPI (pyatspi) to read the window back. Every wait is on state, with a deadline."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import traceback

import pyatspi
import Xlib.display
import Xlib.X
import Xlib.ext.xtest
from gi.repository import GLib

# The modifiers a chord names, as xdotool names them.
MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump():
    """Delivers the bus events that have arrived to this process's listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, predicate, timeout=30.0):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = predicate()
            if last:
                return last
        except Failure:
            raise
        except Exception as error:  # the tree may be changing under us
            last = error
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what} (last: {last!r})")


class Checks:
    """Runs checks one after another, each reported PASS or FAIL! with its traceback, and the
    count of both at the end."""

    def __init__(self):
        self.passed = self.failed = 0

    def run(self, what, fn, *args):
        try:
            result = fn(*args)
            self.passed += 1
            print(f"PASS   : {what}")
            return result
        except Exception:
            self.failed += 1
            print(f"FAIL!  : {what}")
            traceback.print_exc()
            return None

    def summary(self):
        print(f"{self.passed} passed, {self.failed} failed")
        return 1 if self.failed else 0


def _a11y_bus_ready(env):
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env,
                           capture_output=True, text=True)
    return reply.returncode == 0 and "unix:" in reply.stdout


def start_session_bus(session):
    """A session bus of the session's own, so that no program meets the address of a bus that is
    already gone (an earlier session's, inherited through the environment)."""
    for key in ("DBUS_SESSION_BUS_ADDRESS", "DBUS_SESSION_BUS_PID", "DBUS_SESSION_BUS_WINDOWID"):
        session.env.pop(key, None)
    out = subprocess.run(["dbus-launch", "--sh-syntax"], env=session.env, capture_output=True,
                         text=True, check=True).stdout
    for line in out.splitlines():
        if "=" in line and line.startswith("DBUS_SESSION_BUS"):
            key, value = line.split("=", 1)
            session.env[key] = value.rstrip(";").strip("'")
    session.dbus_pid = int(session.env["DBUS_SESSION_BUS_PID"])


def start_accessibility_bus(session):
    """A session bus with the accessibility bus on it, for the session's programs and pyatspi."""
    start_session_bus(session)
    launcher = "/usr/libexec/at-spi-bus-launcher"
    session.procs.append(subprocess.Popen([launcher, "--launch-immediately"], env=session.env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    wait_for("the accessibility bus", lambda: _a11y_bus_ready(session.env), timeout=30)
    # pyatspi reads these from the process environment.
    for key in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
        if key in session.env:
            os.environ[key] = session.env[key]
        else:
            os.environ.pop(key, None)


def stop_session(session):
    for proc in reversed(session.procs):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
    if session.dbus_pid:
        try:
            os.kill(session.dbus_pid, signal.SIGTERM)
        except OSError:
            pass
    shutil.rmtree(session.tmp, ignore_errors=True)


class XSession:
    """Starts Xvfb on a free display and a session bus with the accessibility bus on it."""

    def __init__(self, width=1024, height=768, depth=24, accessibility=True):
        self.size = (width, height)
        self.depth = depth
        self.accessibility = accessibility
        self.procs = []
        self.env = dict(os.environ)
        self.dbus_pid = None
        self._xtest = None

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="aminoquiz-x-")
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{self.size[0]}x{self.size[1]}x{self.depth}", "-nolisten", "tcp", "-noreset",
             "-dpi", "96"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.procs.append(xvfb)
        with os.fdopen(read_fd) as f:
            display = f.readline().strip()
        if not display:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = f":{display}"
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env["XDG_RUNTIME_DIR"] = self.tmp
        if self.depth >= 16:
            self._map_cyrillic()
        if self.accessibility:
            start_accessibility_bus(self)
        else:
            start_session_bus(self)
        return self

    def set_dpi(self, dpi):
        """The desktop's scale as X11 desktops set it: Xft.dpi, read by programs as they start."""
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=self.env,
                       check=True)

    def _map_cyrillic(self):
        # xdotool would otherwise remap a spare key for each Cyrillic letter while typing, and a
        # busy program can read the key before the new mapping: give the letters keys up front.
        table = subprocess.run(["xmodmap", "-pke"], env=self.env, capture_output=True, text=True,
                               check=True).stdout
        free = [int(line.split()[1]) for line in table.splitlines()
                if line.startswith("keycode") and line.split("=", 1)[1].strip() == ""]
        # Then the multimedia keys, which no check here presses.
        free += [code for code in range(255, 190, -1) if code not in free]
        letters = ("a be ve ghe de ie zhe ze i shorti ka el em en o pe er es te u ef ha tse che "
                   "sha shcha hardsign yeru softsign e yu ya io").split()
        if len(free) < len(letters):
            raise Failure("not enough free key codes for the Cyrillic letters")
        expressions = []
        for code, name in zip(free, letters):
            expressions += ["-e", f"keycode {code} = Cyrillic_{name} Cyrillic_{name.upper()}"]
        subprocess.run(["xmodmap", *expressions], env=self.env, check=True)

    def __exit__(self, *exc):
        if self._xtest is not None:
            self._xtest.close()
            self._xtest = None
        stop_session(self)

    def keycodes(self):
        """Each key's code by the first key symbol the keyboard map gives it."""
        if not hasattr(self, "_keycodes"):
            table = subprocess.run(["xmodmap", "-pke"], env=self.env, capture_output=True,
                                   text=True, check=True).stdout
            self._keycodes = {}
            for line in table.splitlines():
                symbols = line.split("=", 1)[1].split() if "=" in line else []
                if symbols:
                    self._keycodes.setdefault(symbols[0], int(line.split()[1]))
        return self._keycodes

    def press(self, key):
        """One key, or a chord like KP_Insert+KP_Home, pressed by key code through XTEST and held
        a moment, modifiers first. xdotool's key command picks a key's modifiers from the key
        type: with xkb-data 2.48's CTRL+ALT type (keypad minus and slash, the F keys) it holds
        Alt_L as well, and Orca then hears Alt+KP_Subtract, the window Alt+F1. (xdotool's keydown
        takes a number for a key code only when no key symbol has that name: 9, Escape's code,
        would be the key 9.)"""
        if self._xtest is None:
            self._xtest = Xlib.display.Display(self.env["DISPLAY"])
        names = [MODIFIERS.get(name.lower(), name) for name in key.split("+")]
        codes = [self.keycodes()[name] for name in names]
        for kind, order in ((Xlib.X.KeyPress, codes), (Xlib.X.KeyRelease, codes[::-1])):
            for code in order:
                Xlib.ext.xtest.fake_input(self._xtest, kind, code)
                self._xtest.sync()
                time.sleep(0.03)
            time.sleep(0.05)

    def xdo(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                              text=True, check=True).stdout.strip()

    def screenshot(self, path, rect=None):
        args = ["import", "-window", "root"]
        if rect:
            x, y, w, h = rect
            args += ["-crop", f"{w}x{h}+{x}+{y}"]
        subprocess.run(args + [path], env=self.env, check=True)

    def start(self, program, extra_env=None, wait=True):
        env = dict(self.env)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env.update(extra_env or {})
        # The program's warnings go to a file: a pipe nobody reads fills up and then blocks the
        # program in its next write (Qt 6.8 warns of every query about a closed window).
        fd, log = tempfile.mkstemp(prefix="stderr-", dir=self.tmp)
        with os.fdopen(fd, "wb") as err:
            proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=err)
        proc.stderr_path = log
        self.procs.append(proc)
        return App(self, proc) if wait else proc


def error_output(proc):
    """What a program started by a session wrote to its standard error."""
    with open(proc.stderr_path, "rb") as f:
        return f.read().decode(errors="replace")


class AccessibleApp:
    """A running program and its accessibility tree."""

    def _find_accessible(self):
        if self.proc.poll() is not None:
            raise Failure(f"the program ended with {self.proc.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.proc.pid:
                return app
        return None

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)

    def all(self, role=None, name=None):
        found = []

        def walk(node):
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is None:
                    continue
                if (role is None or child.getRole() == role) and (name is None or child.name == name):
                    found.append(child)
                walk(child)

        walk(self.root)
        return found

    def find(self, role=None, name=None, showing=None):
        def look():
            for node in self.all(role, name):
                if showing is None or is_showing(node) == showing:
                    return node
            return None
        return wait_for(f"{role} {name!r}", look)

    def press(self, role, name):
        """Presses a button through its accessible action, as assistive technology does."""
        action = self.find(role, name).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise Failure(f"{name!r} offers no Press action: {names}")
        action.doAction(names.index("Press"))


class App(AccessibleApp):
    """The running program, its X window and its accessibility tree."""

    def __init__(self, session, proc):
        self.session = session
        self.proc = proc
        self.window = wait_for("the window", self._find_window, timeout=30)
        self.root = wait_for("the program on the accessibility bus", self._find_accessible)
        self.focus()

    def _find_window(self):
        if self.proc.poll() is not None:
            raise Failure(f"the program ended with {self.proc.returncode}: "
                          f"{error_output(self.proc)}")
        try:
            out = self.session.xdo("search", "--onlyvisible", "--pid", self.proc.pid)
        except subprocess.CalledProcessError:
            return None
        for wid in out.split():
            geo = self.session.xdo("getwindowgeometry", "--shell", wid)
            values = dict(line.split("=") for line in geo.splitlines())
            if int(values["WIDTH"]) > 100:
                return wid
        return None

    def focus(self):
        self.session.xdo("windowfocus", "--sync", self.window)

    def geometry(self):
        values = dict(line.split("=") for line in
                      self.session.xdo("getwindowgeometry", "--shell", self.window).splitlines())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def title(self):
        return self.session.xdo("getwindowname", self.window)

    def resize(self, width, height):
        self.session.xdo("windowsize", "--sync", self.window, width, height)


def is_showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def shown_controls(node):
    """Every showing object under the node but the node itself, by role and name."""
    found = {}

    def walk(parent):
        for i in range(parent.childCount):
            child = parent.getChildAtIndex(i)
            if child is None or not is_showing(child):
                continue
            found[(child.getRole(), child.name)] = child
            walk(child)

    walk(node)
    return found


def show_next_screen(app, screen):
    """The matching screen from the start one, or the result screen from the matching one, by
    accessible presses."""
    if screen == "matching":
        app.press(pyatspi.ROLE_PUSH_BUTTON, "Начать")
        wait_for("the matching screen", lambda: is_showing(app.find(name="Формула 5: пусто")))
    elif screen == "result":
        app.press(pyatspi.ROLE_PUSH_BUTTON, "Я готов!")
        wait_for("the result screen",
                 lambda: is_showing(app.find(pyatspi.ROLE_PUSH_BUTTON, "Начать заново?")))


def is_focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def centre(node):
    x, y, w, h = extents(node)
    return x + w // 2, y + h // 2


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)

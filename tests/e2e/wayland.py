"""A headless Wayland desktop for aminoquiz: weston's headless backend with the pixman renderer,
a session bus with the accessibility bus on it, and weston-screenshooter for pictures. The
headless backend has no input devices: programs there are driven through their accessible
actions, and read back through AT-SPI."""

import glob
import os
import subprocess
import tempfile

from xsession import AccessibleApp, Failure, start_accessibility_bus, stop_session, wait_for

# A plain green desktop with no panel, so the window's own pixels are easy to find.
WESTON_INI = """[core]
idle-time=0
[shell]
background-color=0xff00ff00
panel-position=none
locking=false
animation=none
startup-animation=none
"""
GREEN = (0, 255, 0)


class WestonSession:
    def __init__(self, scale=1, width=1280, height=960):
        self.scale = scale
        self.size = (width, height)
        self.procs = []
        self.env = dict(os.environ)
        self.dbus_pid = None

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="aminoquiz-wl-")
        os.chmod(self.tmp, 0o700)
        with open(os.path.join(self.tmp, "weston.ini"), "w") as f:
            f.write(WESTON_INI)
        self.env["XDG_RUNTIME_DIR"] = self.tmp
        self.env.pop("DISPLAY", None)
        socket = "wayland-aminoquiz"
        # --debug lets weston-screenshooter take pictures.
        self.procs.append(subprocess.Popen(
            ["weston", f"--config={self.tmp}/weston.ini", "--backend=headless-backend.so",
             "--use-pixman", f"--width={self.size[0]}", f"--height={self.size[1]}",
             f"--scale={self.scale}", "--debug", f"--socket={socket}", "--idle-time=0"],
            env=self.env, cwd=self.tmp, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(self.tmp, socket)))
        self.env["WAYLAND_DISPLAY"] = socket
        start_accessibility_bus(self)
        return self

    def __exit__(self, *exc):
        stop_session(self)

    def start(self, program, extra_env=None):
        env = dict(self.env)
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="wayland",
                   WAYLAND_DEBUG="1")
        env.update(extra_env or {})
        log = open(os.path.join(self.tmp, f"client-{len(self.procs)}.log"), "w+")
        proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=log)
        self.procs.append(proc)
        return WaylandApp(self, proc, log)

    def screenshot(self, path):
        """The whole output, in device pixels."""
        shots = os.path.join(self.tmp, "shots")
        os.makedirs(shots, exist_ok=True)
        for old in glob.glob(os.path.join(shots, "*.png")):
            os.remove(old)
        subprocess.run(["weston-screenshooter"], env=self.env, cwd=shots, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        taken = glob.glob(os.path.join(shots, "*.png"))
        if len(taken) != 1:
            raise Failure(f"weston-screenshooter left {taken}")
        os.replace(taken[0], path)


class WaylandApp(AccessibleApp):
    """The running program and its accessibility tree (Wayland tells a client nothing of where
    its window lies on the screen)."""

    def __init__(self, session, proc, log):
        self.session = session
        self.proc = proc
        self.log = log
        self.root = wait_for("the program on the accessibility bus", self._find_accessible)

    def protocol_log(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

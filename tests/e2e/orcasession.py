"""Orca, Debian's screen reader, in an X session of its own: openbox gives the window the keyboard
focus, speech goes through speech-dispatcher and espeak-ng to libao's null driver, the locale is
Russian, and what Orca speaks is read from its debug log as it is written."""

import os
import pty
import re
import subprocess
import threading
import time
import tty

from desktop import start_openbox
from xsession import Failure, XSession, wait_for

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=[\[{ ]|$)")
# One digit (Orca counts to 3 at most): the next line of the log may follow on the same line,
# its time stamp's digits («clickCount=1» then «11:59:15…» reads 111 as a number).
CLICK_COUNT = re.compile(r"^ +clickCount=([0-9])")
# The launcher shortens Orca's double press from its 0.5 s to this where it can, and says so: a
# key pressed again a little later is then a key pressed again, not a double press.
DOUBLE_PRESS = 0.1
ORCA_DOUBLE_PRESS = 0.5


def make_locale(folder):
    """ru_RU.UTF-8 in a folder of its own (LOCPATH), when the system has not generated it."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "ru_RU.utf8" in listed:
        return None
    path = os.path.join(folder, "locales")
    os.makedirs(path, exist_ok=True)
    subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(path, "ru_RU.UTF-8")],
                   check=True, capture_output=True)
    return path


def fast_speech(folder):
    """espeak-ng's module at its fastest rate: speech-dispatcher works on every sample it makes
    (at Orca's rate about 5 s of a processor in a 45 s check, half of that at 449 words a
    minute), and nothing here waits for speech to end, only for Orca's words in its log."""
    system = "/etc/speech-dispatcher/modules/espeak-ng.conf"
    if not os.path.exists(system):
        return
    with open(system) as f:
        module = f.read()
    fastest = re.search(r"^EspeakMaxRate +(\d+)", module, re.M)
    rate = f"EspeakNormalRate {fastest.group(1) if fastest else 449}"
    module, found = re.subn(r"^EspeakNormalRate .*$", rate, module, flags=re.M)
    os.makedirs(os.path.join(folder, "modules"), exist_ok=True)
    with open(os.path.join(folder, "modules", "espeak-ng.conf"), "w") as f:
        f.write(module if found else f"{module}\n{rate}\n")


class OrcaLog:
    """Orca's debug log, written to a terminal so that every line arrives as it is written."""

    def __init__(self):
        self.master, slave = pty.openpty()
        tty.setraw(slave)  # no line discipline: lines arrive as written
        self.slave_path = os.ttyname(slave)
        self._slave = slave
        self.lines = []
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self._lock:
                self.lines += [line.decode(errors="replace").rstrip("\r") for line in complete]

    def mark(self):
        with self._lock:
            return len(self.lines)

    def speech(self, since=0):
        """What Orca has spoken since a mark, utterance by utterance."""
        with self._lock:
            lines = self.lines[since:]
        return [m.group(1) for m in map(SPEECH.search, lines) if m]

    def wait_handled(self, since, releases, timeout=10):
        """Waits until Orca has handled the keys pressed since a mark: their releases processed,
        and every key it took for itself done with."""
        def handled():
            with self._lock:
                lines = self.lines[since:]
            done = sum(line.startswith("^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT") for line in lines)
            began = sum(line.startswith("vvvvv CONSUME ATSPI_KEY_PRESSED_EVENT") for line in lines)
            ended = sum(line.startswith("^^^^^ CONSUME ATSPI_KEY_PRESSED_EVENT") for line in lines)
            return done >= releases and began == ended
        try:
            wait_for("Orca done with the key", handled, timeout)
        except Failure:
            pass  # what the key should have brought about is checked by the caller

    def wait_idle(self, since, quiet=0.1, timeout=5):
        """Waits until Orca is between handlers (every event and key it began to handle since a
        mark handled) and has written nothing for a moment (no event of the window's still on its
        way). at-spi's registry waits 3 s for Orca's answer to a key and then hands the key to
        the window as well, and to every later key until Orca answers a ping: a key that meets
        Orca inside a handler on a loaded machine may reach the window (a Right arrow moving the
        focus, a minus typed into the name field) as well as Orca."""
        deadline = time.monotonic() + timeout
        count, changed = -1, time.monotonic()
        while time.monotonic() < deadline:
            with self._lock:
                now = len(self.lines)
                if now != count:
                    lines = self.lines[since:]
                    began = sum(line.startswith("vvvvv ") for line in lines)
                    ended = sum(line.startswith("^^^^^ ") for line in lines)
            if now != count:
                count, changed = now, time.monotonic()
            elif began <= ended and time.monotonic() - changed >= quiet:
                return
            time.sleep(0.02)

    def clicks(self, since):
        """The click counts Orca gave the key presses since a mark: 2 for a key it took for the
        second press of a double press."""
        with self._lock:
            lines = self.lines[since:]
        return [int(m.group(1)) for m in map(CLICK_COUNT.search, lines) if m]

    def wait_spoken(self, what, predicate, since, timeout=30):
        """Waits until the utterances since a mark satisfy the predicate; returns them."""
        try:
            return wait_for(what, lambda: predicate(self.speech(since)) and self.speech(since),
                            timeout)
        except Failure:
            raise Failure(f"Orca did not speak {what}; it spoke {self.speech(since)!r}") from None

    def close(self):
        for fd in (self._slave, self.master):
            try:
                os.close(fd)
            except OSError:
                pass


class OrcaSession(XSession):
    """An X session with a window manager, a Russian locale and Orca speaking into a log."""

    def __enter__(self):
        super().__enter__()
        try:
            self._start_desktop()
        except BaseException:
            self.diagnose()
            super().__exit__(None, None, None)
            raise
        return self

    def _start_desktop(self):
        home = os.path.join(self.tmp, "home")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            # No sound card here: libao's null driver takes the audio.
            f.write('AudioOutputMethod "libao"\nDefaultModule espeak-ng\nDefaultLanguage "ru"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
        fast_speech(os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        self.env.update(HOME=home, XDG_CONFIG_HOME=config,
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        LANG="ru_RU.UTF-8", LANGUAGE="ru", LC_ALL="ru_RU.UTF-8")
        locales = make_locale(self.tmp)
        if locales:
            self.env["LOCPATH"] = locales
        start_openbox(self)
        self.log = OrcaLog()
        launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launcher.py")
        self.orca_output = open(os.path.join(self.tmp, "orca.out"), "w")
        self.orca = subprocess.Popen(["/usr/bin/python3", launcher, self.log.slave_path,
                                      str(DOUBLE_PRESS)],
                                     env=self.env, stdout=self.orca_output,
                                     stderr=subprocess.STDOUT)
        self.procs.append(self.orca)
        self.log.wait_spoken("its greeting", lambda said: said, 0, timeout=60)
        self.orca_output.flush()
        with open(self.orca_output.name) as f:
            told = f"double press {DOUBLE_PRESS} s" in f.read()
        self.double_press = DOUBLE_PRESS if told else ORCA_DOUBLE_PRESS
        self._last_key, self._last_mark, self._last_done = None, 0, 0.0

    def diagnose(self):
        """Orca's own output and the end of its log, for a check that failed."""
        out = os.path.join(self.tmp, "orca.out")
        if os.path.exists(out):
            with open(out) as f:
                print("Orca's output:", f.read()[-4000:])
        try:
            print("X focus:", self.xdo("getwindowfocus"), self.xdo("getwindowname",
                                                                   self.xdo("getwindowfocus")))
        except Exception as e:  # the display may be gone
            print("X focus unknown:", e)
        if hasattr(self, "log"):
            print("Orca's log, last lines:", *self.log.lines[-400:], sep="\n")
            kept = os.environ.get("AMINOQUIZ_ORCA_LOG")
            if kept:
                with open(kept, "w") as f:
                    f.write("\n".join(self.log.lines))

    def __exit__(self, *exc):
        try:
            super().__exit__(*exc)
        finally:
            if hasattr(self, "log"):
                self.log.close()

    def key(self, *keys):
        """Real key presses, as the student makes them, one after the other as Orca finishes
        with each: a key sent while Orca still works on the one before waits in its queue, and
        on a busy machine at-spi may hand it to the window instead (a Right arrow for KP_Right).
        A key pressed again waits out Orca's double press, which would make it another command
        (KP_Begin twice spells the word). No modifier is held but the chord's own, and nothing
        reads the pointer back, which could press a button of its own while Orca's click is on
        its way."""
        for key in keys:
            self.log.wait_idle(self._last_mark)
            # The chord's own key: Orca+KP_Begin after KP_Begin is KP_Begin pressed again.
            if key.split("+")[-1] == self._last_key:
                time.sleep(max(0.0, self._last_done + self.double_press + 0.05 - time.monotonic()))
            mark = self.log.mark()
            self.press(key, hold=0.02, rest=0.02)
            self.log.wait_handled(mark, len(key.split("+")))
            self._last_key = key.split("+")[-1]
            self._last_mark, self._last_done = mark, time.monotonic()
            repeated = [n for n in self.log.clicks(mark) if n > 1]
            if repeated:
                raise Failure(f"Orca took {key} for press {max(repeated)} of a multiple press")

"""Starts Debian's Orca as /usr/bin/orca does, logging at every level to the file given, but
without its search for other Orcas of the same user: that search would refuse to start (or, with
--replace, kill) a screen reader that another check runs on another display at the same time.
Orca 43 (Debian 12) and Orca 48 (Debian 13) start their settings manager differently; Orca 50 and
later (Debian testing) keep their settings in GSettings and have no settings manager, so there
/usr/bin/orca itself starts Orca, with its search for other Orcas turned off."""

import sys
import types

sys.path.pop(0)  # this folder: Orca's own modules, not the checks beside this file
log = sys.argv[1]
DOUBLE_PRESS = float(sys.argv[2])


def start_orca_50():
    """Orca 50 and later: /usr/bin/orca's own start-up (its preferences folder, customisations
    and extensions), as a module, its other_orcas() answering none."""
    command = types.ModuleType("orca_command")
    command.__file__ = "/usr/bin/orca"
    with open(command.__file__) as f:
        exec(compile(f.read(), command.__file__, "exec"), command.__dict__)
    command.other_orcas = lambda: []
    sys.argv = ["orca", "--debug-file", log]
    shorten_double_press()
    return command.main()


def shorten_double_press():
    """A key pressed again within Orca's double-press time is another command (KP_Begin twice
    spells the word): a shorter one lets the checks walk flat review at more than two items a
    second. Said on the standard output, which the session reads."""
    try:
        from orca import settings
    except ImportError:
        return  # Orca 51 has no settings module to change: its own time stands
    if isinstance(getattr(settings, "doubleClickTimeout", None), float):
        settings.doubleClickTimeout = DOUBLE_PRESS
        print(f"double press {DOUBLE_PRESS} s", flush=True)


try:
    from orca import gsettings_registry  # noqa: E402, F401  (Orca 50 and later only)
except ImportError:
    gsettings_registry = None
if gsettings_registry is not None:
    sys.exit(start_orca_50())

from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_ALL
debug.debugFile = open(log, "w")

try:
    # Orca 48: in the order its own launcher imports them, which avoids a circular import.
    from orca import debugging_tools_manager  # noqa: E402, F401
    from orca import script_manager  # noqa: E402, F401
    from orca import settings_manager  # noqa: E402
    manager = settings_manager.get_manager()
    manager.activate(None, {})
    sys.path.insert(0, manager.get_prefs_dir())
except ImportError:
    # Orca 43.
    from orca import settings_manager  # noqa: E402
    manager = settings_manager.getManager()
    manager.activate(None, {})
    sys.path.insert(0, manager.getPrefsDir())

from orca import orca  # noqa: E402  (after the settings, as /usr/bin/orca does)

shorten_double_press()

sys.exit(orca.main())

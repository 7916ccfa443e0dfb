"""Starts Debian's Orca as /usr/bin/orca does, logging at every level to the file given, but
without its search for other Orcas of the same user: that search would refuse to start (or, with
--replace, kill) a screen reader that another check runs on another display at the same time.
Orca 43 (Debian 12) and Orca 48 (Debian 13) start their settings manager differently."""

import sys

sys.path.pop(0)  # this folder: Orca's own modules, not the checks beside this file
from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_ALL
debug.debugFile = open(sys.argv[1], "w")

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

sys.exit(orca.main())

"""Starts Debian's Orca as /usr/bin/orca does, logging at every level to the file given, but
without its search for other Orcas of the same user: that search would refuse to start (or, with
--replace, kill) a screen reader that another check runs on another display at the same time."""

import sys

sys.path.pop(0)  # this folder: Orca's own modules, not the checks beside this file
from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w")

from orca import orca  # noqa: E402  (after the log is set up, as /usr/bin/orca does)

manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())

#pragma once

#include <QLoggingCategory>

// aminoquiz's own messages by area, as Qt's modules do: "aminoquiz.startup: ..." on stderr, each
// area and kind switched by QT_LOGGING_RULES ("aminoquiz.*.warning=false" silences them all). Debug
// messages are off unless asked for ("aminoquiz.accessibility.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
Q_DECLARE_LOGGING_CATEGORY(lcPictures)
Q_DECLARE_LOGGING_CATEGORY(lcAccessibility)

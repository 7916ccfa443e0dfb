#pragma once

#include <QLoggingCategory>

// aminoquiz's own messages: "aminoquiz: ..." on stderr, each kind switched by QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcAminoquiz)

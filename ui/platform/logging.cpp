/*
 * Defines the logging categories, each passing info messages and above by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcStartup, "aminoquiz.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPictures, "aminoquiz.pictures", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAccessibility, "aminoquiz.accessibility", QtInfoMsg)

#include "logging.h"

Q_LOGGING_CATEGORY(lcAminoquiz, "aminoquiz")

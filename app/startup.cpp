#include "startup.h"

#include "ui/fonts.h"

void prepareStartUp()
{
    // The threads that work ahead keep malloc's default arenas: with one arena for all, the
    // texts' thread and the window's thread took turns at its lock.
    ui::loadFontConfigurationAhead();
}

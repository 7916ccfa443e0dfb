#include "startup.h"

#include "ui/fonts.h"

#include <malloc.h>

void prepareStartUp()
{
    // The threads that read the font configuration and decode the background allocate from the
    // one heap: an arena of their own would keep its pages beside it.
    mallopt(M_ARENA_MAX, 1);
    ui::loadFontConfigurationAhead();
}

#include "startup.h"

#include "ui/fonts.h"
#include "ui/workahead.h"

#include <QDBusConnection>
#include <QGuiApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void readFontConfigurationAhead()
{
    ui::loadFontConfigurationAhead();
}

void returnFreedMemory()
{
#ifdef __GLIBC__
    // Freed memory stays with the allocator's arenas, the finished threads' too, until trimmed.
    malloc_trim(0);
#endif
}

SessionBusAhead::SessionBusAhead()
{
    // Only the desktop platforms have a bridge; elsewhere the bus would only cost memory.
    const QString platform = QGuiApplication::platformName();
    if (!platform.startsWith(QLatin1String("xcb"))
        && !platform.startsWith(QLatin1String("wayland")))
        return;
    // Made on the main thread before exec(), Qt would hold back the bus's incoming messages until
    // the event loop runs; made here, it delivers them at once. Harmless: the program exports
    // nothing on this bus, and its one user, the accessibility bridge, reads the state it needs
    // by direct calls after setting up its watches, so nothing it listens for arrives too early.
    m_opened = ui::runAhead([] { QDBusConnection::sessionBus(); });
}

SessionBusAhead::~SessionBusAhead()
{
    m_opened.waitForFinished();
}

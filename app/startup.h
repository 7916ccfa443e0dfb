#pragma once

#include <QFuture>

// What runs beside the building of the window so that its first drawing comes sooner. Each waits
// only where its result is needed; the window's own work (texts, background) starts in its build.

// Reads the font configuration (fontconfig's files and caches) on another thread while the
// application and the window are set up. Call before QApplication.
void readFontConfigurationAhead();

// Hands back to the system what the work done ahead has freed (the font engines of the thread
// that drew the labels, the background's decoded part once drawn), so that it is not counted
// again beside the buffers the window's first paint makes. Call once the window is shown.
void returnFreedMemory();

// Qt's accessibility bridge (on X11 and Wayland) connects to the session bus as the first control
// is made, and the window's thread would wait for that connection. Made right after the
// application, this opens the bus on another thread meanwhile; it waits for it when it goes.
class SessionBusAhead
{
public:
    SessionBusAhead();
    ~SessionBusAhead();
    SessionBusAhead(const SessionBusAhead &) = delete;
    SessionBusAhead &operator=(const SessionBusAhead &) = delete;

private:
    QFuture<void> m_opened;
};

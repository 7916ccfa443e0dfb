#pragma once

#include <QList>
#include <QObject>

#include <array>
#include <thread>

class QAccessibleInterface;
class QString;
class QWidget;

namespace ui {

// Exposes the windowless controls to assistive technology: labels as static text named by their
// text, pictures as graphics named by their accessible name and description, decorative pictures
// not at all; a control that takes clicks offers the press action, which clicks it; asking what
// lies at a point finds the control the pointer would meet there; the edit field is named by its
// label and answers every text query.
void installAccessibility();

// Qt's accessibility bridge (on X11 and Wayland) connects to the session bus as the first control
// is made, and the window's thread waits for that connection. Made right after the application,
// this opens it on another thread while the window is built; it waits for that thread when it
// goes.
class SessionBusAhead
{
public:
    SessionBusAhead();
    ~SessionBusAhead();
    SessionBusAhead(const SessionBusAhead &) = delete;
    SessionBusAhead &operator=(const SessionBusAhead &) = delete;

private:
    std::thread m_thread;
};

// The controls of a container as a reader meets them on the screen: top to bottom, then left to
// right, by where they stand now; decorative pictures left out. Assistive technology gets the
// controls in this order, never in the order they were made.
QList<QWidget *> readingOrder(const QWidget *container);

// Tells assistive technology that a control was shown or hidden: its showing and visible states.
void notifyVisibility(QWidget *control, bool visible);

// What a window has a screen reader say: an announcement where Qt has them (6.8 on), before that
// a notification shown, a few taking turns so that a screen reader still reading one finds its
// own text there. One per window, made when first needed, gone with the window.
class Announcer : public QObject
{
    Q_OBJECT
public:
    static Announcer *of(QWidget *window);
    void announce(const QString &text);

signals:
    void announced(const QString &text);

private:
    explicit Announcer(QWidget *window);
    QWidget *m_window;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    std::array<QAccessibleInterface *, 4> m_turns {};
    int m_next = 0;
#endif
};

// Has a screen reader say text, for a change a sighted user sees at a glance. The window is the
// one the change happened in; nothing is said for an empty text.
void announce(QWidget *window, const QString &text);

} // namespace ui

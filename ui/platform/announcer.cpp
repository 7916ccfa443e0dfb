#include "announcer.h"

#include "accessiblestate.h"

#include <QAccessibleObject>
#include <QWidget>

namespace ui {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The notifications' parent. A screen reader (Orca 43) says a notification's role before its text
// unless it belongs to a status bar; this one has no place on the screen and no children a screen
// reader walks to: the window does not list it.
class StatusBarAccessible : public QAccessibleObject
{
public:
    StatusBarAccessible(QObject *object, QWidget *window)
        : QAccessibleObject(object)
        , m_window(window)
    { }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_window);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    QRect rect() const override { return {}; }

private:
    QWidget *m_window;
};

// What a screen reader presents when it is shown: before Qt offered an announcement event, a
// notification was the way to have Orca speak. A few take turns, so that a screen reader still
// reading one finds its own text there.
class NotificationAccessible : public QAccessibleObject
{
public:
    NotificationAccessible(QObject *object, QAccessibleInterface *bar)
        : QAccessibleObject(object)
        , m_bar(bar)
    { }
    QAccessibleInterface *parent() const override { return m_bar; }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_shown;
        return s;
    }
    QRect rect() const override { return {}; }

    QString m_text;
    bool m_shown = false;

private:
    QAccessibleInterface *m_bar;
};

void show(NotificationAccessible *notification, const QString &text)
{
    if (notification->m_shown) {
        notification->m_shown = false;
        QAccessibleEvent hide(notification, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hide);
        sendStateChanged(notification, QStringLiteral("visible"), false);
    }
    notification->m_text = text;
    QAccessibleEvent named(notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    notification->m_shown = true;
    sendStateChanged(notification, QStringLiteral("visible"), true);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
#endif

} // namespace

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("aminoquiz-announcer"));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    auto *bar = new StatusBarAccessible(new QObject(this), window);
    QAccessible::registerAccessibleInterface(bar);
    for (auto &turn : m_turns) {
        turn = new NotificationAccessible(new QObject(this), bar);
        QAccessible::registerAccessibleInterface(turn);
    }
#endif
}

Announcer *Announcer::of(QWidget *window)
{
    auto *found = window->findChild<Announcer *>(QStringLiteral("aminoquiz-announcer"),
                                                 Qt::FindDirectChildrenOnly);
    return found ? found : new Announcer(window);
}

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    emit announced(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(m_window, text);
    QAccessible::updateAccessibility(&event);
#else
    // Shown even with no screen reader listening yet: one that comes finds the last words.
    m_next = (m_next + 1) % int(m_turns.size());
    show(static_cast<NotificationAccessible *>(m_turns[std::size_t(m_next)]), text);
#endif
}

void announce(QWidget *window, const QString &text)
{
    Announcer::of(window)->announce(text);
}

} // namespace ui

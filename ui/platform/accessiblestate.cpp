#include "accessiblestate.h"

#include "logging.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace ui {

namespace {

// An object on the accessibility bus as AT-SPI names it: the bus name and the object path.
struct ObjectReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace ui

Q_DECLARE_METATYPE(ui::ObjectReference)

namespace ui {

void registerStateChangeTypes()
{
    qDBusRegisterMetaType<ObjectReference>();
}

// Qt's AT-SPI bridge sends no change of the visible state, and Qt has no public way to send one.
// This sends it as the bridge sends its own events, relying on what Qt does not promise: the
// bridge's connection to the accessibility bus is the QDBusConnection named "a11y", and it
// publishes each interface at /org/a11y/atspi/accessible/<QAccessible::uniqueId()>, the
// application at .../root (checked on the bus with Qt 6.4.2, and in 6.8.2's library);
// tests/e2e/accessibility.py, which waits for these events after every screen change, fails if
// either changes.
void sendStateChanged(QAccessibleInterface *iface, const QString &state, bool on)
{
    // With no assistive technology there is no such connection, and asking for one by name
    // would start Qt's bus thread for nothing.
    if (!QAccessible::isActive())
        return;
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!iface)
        return;
    if (!bus.isConnected()) {
        // Offscreen, in the tests, there is no bus; on a desktop, Qt's bridge has changed.
        qCDebug(lcAccessibility) << "no connection \"a11y\": state" << state << "not sent";
        return;
    }
    const QDBusObjectPath path(QStringLiteral("/org/a11y/atspi/accessible/")
                               + QString::number(QAccessible::uniqueId(iface)));
    const QDBusObjectPath root(QStringLiteral("/org/a11y/atspi/accessible/root"));
    QDBusMessage signal
            = QDBusMessage::createSignal(path.path(), QStringLiteral("org.a11y.atspi.Event.Object"),
                                         QStringLiteral("StateChanged"));
    signal << state << int(on) << 0
           << QVariant::fromValue(QDBusVariant(
                      QVariant::fromValue(ObjectReference { bus.baseService(), path })))
           << QVariant::fromValue(ObjectReference { bus.baseService(), root });
    bus.send(signal);
}

void notifyVisibility(QWidget *control, bool visible)
{
    if (!QAccessible::isActive())
        return;
    sendStateChanged(QAccessible::queryAccessibleInterface(control), QStringLiteral("visible"),
                     visible);
}

void notifyInView(QWidget *control, bool inView)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    sendStateChanged(iface, QStringLiteral("showing"), inView);
    sendStateChanged(iface, QStringLiteral("visible"), inView);
}

} // namespace ui

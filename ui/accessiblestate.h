#pragma once

class QAccessibleInterface;
class QString;
class QWidget;

namespace ui {

// Qt's AT-SPI bridge sends a showing change for every show and hide, but never a visible change,
// and screen readers keep the visible state they read first. These send the change on the
// bridge's own connection, so that it comes from the program's objects.
// Makes the bus arguments of those changes known to QtDBus; once, before any is sent.
void registerStateChangeTypes();
void sendStateChanged(QAccessibleInterface *iface, const QString &state, bool on);

// Tells assistive technology that a control was shown or hidden: its showing and visible states.
void notifyVisibility(QWidget *control, bool visible);

} // namespace ui

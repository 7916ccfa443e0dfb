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

// Tells assistive technology that a shown control came into the view or left it wholly, as the
// content scrolled: Qt's bridge reports it then as showing and visible, or as neither.
void notifyInView(QWidget *control, bool inView);

} // namespace ui

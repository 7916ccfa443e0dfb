#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace ui {

// Interfaces for the Qt widgets the program shows as they are (push buttons, scroll bars, the
// message box with its text and button, plain containers), made here so that their places, like
// every other control's, are in the screen's own pixels; nullptr for any other class.
QAccessibleInterface *qtWidgetAccessible(const QString &className, QObject *object);

} // namespace ui

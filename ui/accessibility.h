#pragma once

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

// Tells assistive technology that a control was shown or hidden: its showing and visible states.
void notifyVisibility(QWidget *control, bool visible);

// Has a screen reader say text, for a change a sighted user sees at a glance. The window is the
// one the change happened in.
void announce(QWidget *window, const QString &text);

} // namespace ui

#pragma once

#include <QList>

class QWidget;

namespace ui {

// The controls of a container as a reader meets them on the screen: top to bottom, then left to
// right, by where they stand now, and of controls on one place the topmost first; decorative
// pictures left out. Assistive technology gets the
// controls in this order, never in the order they were made.
QList<QWidget *> readingOrder(const QWidget *container);

// A decorative picture carries no information: assistive technology does not see it.
bool isDecorative(const QWidget *w);

} // namespace ui

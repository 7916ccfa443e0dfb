#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace ui {

// On X11 assistive technology measures in the screen's own pixels, the ones pointer events and
// every other program's geometry use, and Qt's accessibility bridge passes on the places the
// interfaces give unchanged. A widget's place on the screen in Qt's scaled pixels becomes the
// screen's own there; elsewhere (Wayland, offscreen) both are the same and nothing changes.
QRect toScreenPixels(const QWidget *w, const QRect &global);

// A point on the screen as assistive technology gives it, in w's own coordinates: the middle of
// that screen pixel, so that a pixel belongs to the control that covers most of it.
QPoint fromScreenPixels(const QWidget *w, const QPoint &screen);

// w's whole box on the screen, as assistive technology measures it.
QRect screenRect(const QWidget *w);

} // namespace ui

#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace ui {

// How Qt lays out a scaled X11 screen in its own pixels: the screen's origin stays where the
// screen is, the same in both, and the rest spreads out from there by the ratio.
struct ScreenScaling
{
    QPoint origin;
    qreal ratio = 1.0;
};

// A rectangle in Qt's pixels on a screen so scaled, in the screen's own pixels.
QRect toScreenPixels(const ScreenScaling &scaling, const QRect &global);

// The pixel of Qt's that the middle of a screen pixel falls in, so that a screen pixel belongs
// to the control that covers most of it.
QPoint fromScreenPixels(const ScreenScaling &scaling, const QPoint &screen);

// On X11 assistive technology measures in the screen's own pixels, the ones pointer events and
// every other program's geometry use, and Qt's accessibility bridge passes on the places the
// interfaces give unchanged. A widget's place on the screen in Qt's scaled pixels becomes the
// screen's own there; elsewhere (Wayland, offscreen) both are the same and nothing changes.
QRect toScreenPixels(const QWidget *w, const QRect &global);

// A point on the screen as assistive technology gives it, in w's own coordinates.
QPoint fromScreenPixels(const QWidget *w, const QPoint &screen);

// The part of w's box that its window shows, in w's own coordinates: the box clipped by every
// parent up to the window (a control scrolled partly out of the client area shows the rest).
// Empty when w is hidden or wholly out of view.
QRect shownPart(const QWidget *w);

// Shown, but scrolled wholly out of the client area: assistive technology hears it as not
// showing, as a screen reader's flat review reads only what the screen shows.
bool isOutOfView(const QWidget *w);

// What assistive technology is told of w's place: the part of it that shows, on the screen in
// the screen's own pixels, so that a click at its middle lands on w and not outside the window.
QRect accessibleRect(const QWidget *w);
// The same for a part of w, given in w's own coordinates.
QRect accessibleRect(const QWidget *w, const QRect &part);

} // namespace ui

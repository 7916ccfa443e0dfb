#pragma once

#include <QColor>
#include <Qt>

class QPainter;
class QRect;
class QWidget;

namespace ui {

// The frame of the focused control: navy, as the window's own texts, 8.0:1 against the pictures'
// darker gold and more against the paper and the buttons' greys; 2 pixels wide, on the inside of
// the control's box, over whatever the control draws there.
inline const QColor FocusFrameColor { 0, 0, 128 };
inline constexpr int FocusFrameWidth = 2;
void paintFocusFrame(QPainter &painter, const QRect &box, Qt::PenStyle style = Qt::SolidLine);
// The frame over a control's own drawing while it has the focus, from its paint event.
void paintFocusFrame(QWidget *control);

// Before a focusable control is hidden: the focus goes to the window itself, not to the next
// control as Qt would do.
void releaseFocusBeforeHiding(QWidget *control, bool visible);

} // namespace ui

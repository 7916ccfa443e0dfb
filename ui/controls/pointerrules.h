#pragma once

class QMouseEvent;
class QWidget;

namespace ui {

// Only the left button holds the pointer. Qt sends every move to the control a button was pressed
// on until that button is released; while only the right or middle button is down, the move
// belongs to whatever lies under the pointer among the children of the window's client area
// (viewport). Hands such a move on and returns true; returns false when the receiver is the right
// one.
bool handOnUncapturedMove(QWidget *viewport, QWidget *receiver, QMouseEvent *event);

} // namespace ui

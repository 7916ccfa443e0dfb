#pragma once

class QString;
class QWidget;

namespace ui {

// A modal box with the text, one "OK" button and no icon, captioned with the application title,
// a dialog of the parent's window, centred on the screen. Ctrl+C in it copies the text, with a
// beep. Returns when it is closed.
void showMessage(QWidget *parent, const QString &text);
// The same, where a screen reader is to read spoken instead of the text shown.
void showMessage(QWidget *parent, const QString &text, const QString &spoken);

// The system's beep, counted (for checks that the user was told).
void beep();
int beepCount();

} // namespace ui

#pragma once

class QString;
class QWidget;

namespace ui {

// A modal box with the text, one "OK" button and no icon, captioned with the application title
// and centred on the screen. Returns when it is closed.
void showMessage(const QString &text);

} // namespace ui

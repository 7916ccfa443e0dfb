#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

class ScrollingForm;

// Text height of the default font on a display of the given resolution, against 13 at 96 dpi.
int textHeightAt(int dpi, const QString &family, int pixelHeight);

// Builds the form's controls from a window description (JSON) and binds every event to the form's
// slot of the handler's name. The content is scaled for the display's resolution (dpi 0: the
// primary screen's). Returns an empty string, or what is wrong with the description.
QString buildForm(ScrollingForm *form, const QByteArray &description, int dpi = 0);

} // namespace ui

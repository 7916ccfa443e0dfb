#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

class ScrollingForm;

// Builds the form's controls from a window description (JSON) and binds every event to the form's
// slot of the handler's name. Places, sizes and fonts are in design pixels. Returns an empty
// string, or what is wrong with the description.
QString buildForm(ScrollingForm *form, const QByteArray &description);

} // namespace ui

#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

class ScrollingForm;

// What a form is built for. To be shown at once: what its first drawing needs (the shown labels'
// texts, the visible background's pixels) is made on other threads while it is built. For
// anything else, all of it is made only as the form is shown.
enum class BuildPurpose { ToShow, Other };

// Builds the form's controls from a window description (JSON) and binds every event to the form's
// slot of the handler's name. Places, sizes and fonts are in design pixels. Returns an empty
// string, or what is wrong with the description.
QString buildForm(ScrollingForm *form, const QByteArray &description,
                  BuildPurpose purpose = BuildPurpose::Other);

} // namespace ui

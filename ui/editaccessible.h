#pragma once

class QAccessibleInterface;

namespace ui {

class EditField;

// The edit field for assistive technology, with text handling of its own: Qt's line edit
// interface never returns from some queries at the end of the text. It is named by the label
// whose buddy it is.
QAccessibleInterface *editFieldAccessible(EditField *edit);

} // namespace ui

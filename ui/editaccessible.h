#pragma once

class QAccessibleInterface;

namespace ui {

class EditField;

// The edit field for assistive technology, with text handling of its own. It works around a Qt
// fault: Qt's own line edit interface never returns from textAtOffset() at the end of the text
// with a word or sentence boundary (AT-SPI's GetTextAtOffset, which a screen reader asks when it
// reads the field), so the program would hang (checked on Qt 6.4.2 and 6.8.2; tst_qtreliance fails
// once Qt answers, and this may go). It is named by the label whose buddy it is.
QAccessibleInterface *editFieldAccessible(EditField *edit);

} // namespace ui

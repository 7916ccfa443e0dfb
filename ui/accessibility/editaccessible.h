#pragma once

class QAccessibleInterface;

namespace ui {

class EditField;

// The edit field for assistive technology: named by the label whose buddy it is, its extents and
// character boxes where the screen shows them, and text handling of its own. That works around a
// Qt fault: Qt's own line edit interface never returns from textAtOffset() at the end of the text
// with a word or sentence boundary (AT-SPI's GetTextAtOffset, which a screen reader asks when it
// reads the field), so the program would hang (checked on Qt 6.4.2 and 6.8.2; Qt 6.11.2 answers;
// tst_qtreliance fails if a version behaves otherwise than seen).
QAccessibleInterface *editFieldAccessible(EditField *edit);

} // namespace ui

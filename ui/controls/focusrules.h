#pragma once

class QWidget;

namespace ui {

// Before a focusable control is hidden: the focus goes to the window itself, not to the next
// control as Qt would do.
void releaseFocusBeforeHiding(QWidget *control, bool visible);

} // namespace ui

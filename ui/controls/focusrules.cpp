#include "focusrules.h"

#include <QWidget>

namespace ui {

void releaseFocusBeforeHiding(QWidget *control, bool visible)
{
    if (visible || control->isHidden())
        return;
    QWidget *window = control->window();
    if (window != control && window->focusWidget() == control)
        window->setFocus(Qt::OtherFocusReason);
}

} // namespace ui

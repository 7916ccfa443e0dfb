#include "accessibility.h"

#include "picture.h"
#include "scrollingform.h"
#include "textlabel.h"

#include <QAccessibleWidget>

namespace ui {

namespace {

class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(TextLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<TextLabel *>(widget())->plainText();
        return QAccessibleWidget::text(t);
    }
};

class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(Picture *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    { }
};

// The form is the application's window, named by its caption.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(ScrollingForm *form)
        : QAccessibleWidget(form, QAccessible::Window)
    { }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ui::TextLabel"))
        return new LabelAccessible(static_cast<TextLabel *>(object));
    if (className == QLatin1String("ui::ScrollingForm"))
        return new FormAccessible(static_cast<ScrollingForm *>(object));
    if (className == QLatin1String("ui::Picture"))
        return new PictureAccessible(static_cast<Picture *>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

} // namespace ui

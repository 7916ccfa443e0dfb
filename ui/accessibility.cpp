/*
 * Gives Qt the accessible interfaces of the form's widgets. installAccessibility registers the
 * factory, which Qt then calls with a class name and an object; the factory picks a wrapper by
 * that name and leaves the names it doesn't know to qtWidgetAccessible. The wrappers keep no state
 * of their own: they read the widget anew at each query, so answers follow its current text, place
 * and visibility. Points come in as screen pixels and are converted to widget coordinates before
 * the hit test.
 */
#include "accessibility.h"

#include "accessiblestate.h"
#include "editaccessible.h"
#include "editfield.h"
#include "picture.h"
#include "qtwidgetsaccessible.h"
#include "readingorder.h"
#include "screenpixels.h"
#include "scrollingform.h"
#include "textlabel.h"

#include <QAccessibleWidget>

namespace ui {

namespace {

// The child of parent that w is, or lies in; nullptr for none.
QWidget *childOf(QWidget *w, const QWidget *parent)
{
    // Stops at the widget directly below parent: for a widget two levels down, one step up. Given
    // parent itself or a widget outside it, the climb runs past the top and ends at nullptr.
    while (w && w->parentWidget() != parent)
        w = w->parentWidget();
    return w;
}

// Labels and pictures that take clicks offer the press action, which clicks them as the left
// button does: the same handler, and neither the focus nor the scroll position changes.
template<typename Control> class ClickableAccessible : public QAccessibleWidget
{
public:
    ClickableAccessible(Control *control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    { }
    QRect rect() const override { return accessibleRect(widget()); }
    Control *control() const { return static_cast<Control *>(widget()); }

    bool pressable() const
    {
        // isVisible and isEnabled also take in the ancestors, so a control in a hidden or disabled
        // container is not pressable.
        return control()->clickable() && control()->isVisible() && control()->isEnabled();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Set after the base class has filled in the general widget states, so these two values
        // win.
        s.selected = control()->isSelected();
        s.offscreen = isOutOfView(widget());
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.append(pressAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction()) {
            // Checked again here, since the control may have been hidden or disabled after its
            // action names were read; the press is then dropped.
            if (pressable())
                control()->pressFromAssistiveTool();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// Adds the label's text as its name and the link to its buddy; state and pressing come from
// ClickableAccessible.
class LabelAccessible : public ClickableAccessible<TextLabel>
{
public:
    explicit LabelAccessible(TextLabel *label)
        : ClickableAccessible(label, QAccessible::StaticText)
    { }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return control()->plainText();
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        // match is a set of flags, so the relation is tested as a bit; the buddy is appended to
        // what the base class found.
        if ((match & QAccessible::Labelled) && control()->buddy()) {
            rels.append({ QAccessible::queryAccessibleInterface(control()->buddy()),
                          QAccessible::Labelled });
        }
        return rels;
    }
};

class PictureAccessible : public ClickableAccessible<Picture>
{
public:
    explicit PictureAccessible(Picture *picture)
        : ClickableAccessible(picture, QAccessible::Graphic)
    { }
};

// The form is the application's window, named by its caption. What lies at a point is what the
// pointer meets there.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(ScrollingForm *form)
        : QAccessibleWidget(form, QAccessible::Window)
    { }
    QRect rect() const override { return accessibleRect(widget()); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        auto *form = static_cast<ScrollingForm *>(widget());
        // QWidget::childAt can return a widget nested deeper, so childOf lifts the hit to the
        // form's direct child.
        QWidget *at = childOf(form->childAt(fromScreenPixels(form, QPoint(x, y))), form);
        return at ? QAccessible::queryAccessibleInterface(at) : nullptr;
    }
};

// The client area: its children are the controls, less the decorative pictures; at a point lies
// the control the pointer meets there (hidden controls and a carried name let it through).
class ViewportAccessible : public QAccessibleWidget
{
public:
    explicit ViewportAccessible(QWidget *viewport)
        : QAccessibleWidget(viewport, QAccessible::Client)
    { }
    QRect rect() const override { return accessibleRect(widget()); }
    // Worked out at every call, so an index holds only until controls move, appear or go. child
    // and indexOfChild both count in this order and therefore agree.
    QList<QWidget *> controls() const { return readingOrder(widget()); }
    int childCount() const override { return int(controls().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> list = controls();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An interface may have no object or a non-widget one; this guards the cast below. A
        // widget that isn't in the list gives -1 as well, from indexOf.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(controls().indexOf(static_cast<QWidget *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QWidget *viewport = widget();
        QWidget *at
                = childOf(viewport->childAt(fromScreenPixels(viewport, QPoint(x, y))), viewport);
        // Decorative pictures are missing from controls(), so returning one here would name a
        // child that indexOfChild can't find.
        if (!at || isDecorative(at))
            return nullptr;
        return QAccessible::queryAccessibleInterface(at);
    }
};

// Qt asks with the most derived class name first, then its base classes, so a subclass without a
// branch here can still match by its base. The name match is what justifies each static_cast.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ui::TextLabel"))
        return new LabelAccessible(static_cast<TextLabel *>(object));
    if (className == QLatin1String("ui::ScrollingForm"))
        return new FormAccessible(static_cast<ScrollingForm *>(object));
    if (className == QLatin1String("ui::Viewport"))
        return new ViewportAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("ui::Picture"))
        return new PictureAccessible(static_cast<Picture *>(object));
    if (className == QLatin1String("ui::EditField"))
        return editFieldAccessible(static_cast<EditField *>(object));
    return qtWidgetAccessible(className, object);
}

} // namespace

void installAccessibility()
{
    // Shared by all calls: the first one registers, later ones do nothing.
    static bool installed = false;
    if (!installed) {
        registerStateChangeTypes();
        QAccessible::installFactory(factory);
        installed = true;
    }
}

} // namespace ui

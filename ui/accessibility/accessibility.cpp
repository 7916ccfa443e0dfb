#include "accessibility.h"

#include "accessiblestate.h"
#include "editaccessible.h"
#include "editfield.h"
#include "graphiccontrol.h"
#include "picture.h"
#include "qtwidgetsaccessible.h"
#include "readingorder.h"
#include "screenpixels.h"
#include "scrollingform.h"
#include "textlabel.h"

#include <QAccessibleWidget>
#include <QRegion>

namespace ui {

namespace {

// The child of parent that w is, or lies in; nullptr for none.
QWidget *childOf(QWidget *w, const QWidget *parent)
{
    while (w && w->parentWidget() != parent)
        w = w->parentWidget();
    return w;
}

// Of a control lying in a stack (under controls placed at the same corner, as names put down on
// one formula), the part that those above leave uncovered, in its own coordinates: where a click
// meets it. The whole box when they cover it all, or leave more than one piece.
QRect uncoveredInStack(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    const QRect box = w->geometry();
    if (!parent)
        return w->rect();
    QRegion uncovered(box);
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
        // A carried name lets clicks through: it covers nothing a click could meet.
        if (!above || above->isHidden() || above->pos() != box.topLeft()
            || above->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        uncovered -= above->geometry();
    }
    if (uncovered.isEmpty() || uncovered.rectCount() != 1)
        return w->rect();
    return uncovered.boundingRect().translated(-box.topLeft());
}

// Qt says focusable only by focus policy: a control the form's keys reach takes the focus as well.
void addKeyboardFocus(QAccessible::State &s, const GraphicControl *control)
{
    if (control->isKeyboardReachable() && !control->isHidden()) {
        s.focusable = true;
        s.focused = control->hasFocus();
    }
}

// Labels and pictures that take clicks offer the press action, which clicks them as the left
// button does: the same handler, and neither the focus nor the scroll position changes. A name
// lying under others tells the part of it they leave showing, so that a screen reader's click at
// its middle meets it and not one above it.
template<typename Control> class ClickableAccessible : public QAccessibleWidget
{
public:
    ClickableAccessible(Control *control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    { }
    QRect rect() const override
    {
        const QRect shown = shownPart(widget());
        const QRect uncovered = shown & uncoveredInStack(widget());
        return accessibleRect(widget(), uncovered.isEmpty() ? shown : uncovered);
    }
    Control *control() const { return static_cast<Control *>(widget()); }

    bool pressable() const
    {
        return control()->clickable() && control()->isVisible() && control()->isEnabled();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selected = control()->isSelected();
        s.offscreen = isOutOfView(widget());
        addKeyboardFocus(s, control());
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
            if (pressable())
                control()->pressFromAssistiveTool();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

class LabelAccessible : public ClickableAccessible<TextLabel>
{
public:
    explicit LabelAccessible(TextLabel *label)
        : ClickableAccessible(label, QAccessible::StaticText)
    { }
    QString text(QAccessible::Text t) const override
    {
        // A name given for assistive technology (what the label is now, beside its text)
        // replaces the text.
        if (t == QAccessible::Name) {
            const QString given = control()->accessibleName();
            return given.isEmpty() ? control()->plainText() : given;
        }
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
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
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(controls().indexOf(static_cast<QWidget *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QWidget *viewport = widget();
        QWidget *at
                = childOf(viewport->childAt(fromScreenPixels(viewport, QPoint(x, y))), viewport);
        if (!at || isDecorative(at))
            return nullptr;
        return QAccessible::queryAccessibleInterface(at);
    }
};

// Qt asks the factories installed with QAccessible::installFactory(), the last installed first,
// with each class name of the object, the most derived first, as it documents (tst_qtreliance
// checks it). Names are compared with the classes' own meta-objects, so that a renamed class
// cannot silently lose its interface.
bool is(const QString &className, const QMetaObject &metaObject)
{
    return className == QLatin1String(metaObject.className());
}

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (is(className, TextLabel::staticMetaObject))
        return new LabelAccessible(static_cast<TextLabel *>(object));
    if (is(className, ScrollingForm::staticMetaObject))
        return new FormAccessible(static_cast<ScrollingForm *>(object));
    if (is(className, ScrollingForm::viewportMetaObject()))
        return new ViewportAccessible(static_cast<QWidget *>(object));
    if (is(className, Picture::staticMetaObject))
        return new PictureAccessible(static_cast<Picture *>(object));
    if (is(className, EditField::staticMetaObject))
        return editFieldAccessible(static_cast<EditField *>(object));
    return qtWidgetAccessible(className, object);
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        registerStateChangeTypes();
        QAccessible::installFactory(factory);
        installed = true;
    }
}

} // namespace ui

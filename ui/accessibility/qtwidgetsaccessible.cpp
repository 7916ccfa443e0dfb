/*
 * Builds the accessible interfaces for a fixed set of Qt's own widget classes.
 * qtWidgetAccessible() picks one by class name; each rests on ScreenWidgetAccessible, which
 * replaces the place and the offscreen state with values from the screen pixel helpers and leaves
 * the rest to Qt. The derived ones answer first for what they know, such as a name, the press
 * action or a scroll value, and pass other questions on to that base.
 */
#include "qtwidgetsaccessible.h"

#include "screenpixels.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

namespace ui {

namespace {

// A widget's interface with its place in the screen's own pixels.
class ScreenWidgetAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;
    QRect rect() const override { return accessibleRect(widget()); }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.offscreen = isOutOfView(widget());
        return s;
    }
};

// A push button: named by its text, pressed by the press action as by a click.
class ButtonAccessible : public ScreenWidgetAccessible
{
public:
    explicit ButtonAccessible(QAbstractButton *button)
        : ScreenWidgetAccessible(button, QAccessible::Button)
    { }
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the button wins; otherwise the mnemonic's mark is taken out, so "&Save" is
        // read as "Save".
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return QString(button()->text()).remove(u'&');
        return ScreenWidgetAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ScreenWidgetAccessible::state();
        s.pressed = button()->isDown();
        // The constructor takes any QAbstractButton, but isDefault() belongs to QPushButton.
        if (const auto *push = qobject_cast<const QPushButton *>(button()))
            s.defaultButton = push->isDefault();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList { pressAction() } + ScreenWidgetAccessible::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction()) {
            // A disabled or hidden button ignores the press, and the action still counts as
            // handled. animateClick() shows the button down and clicks it from a timer, so this
            // call returns before the click's handlers run, even if they open a dialog.
            if (button()->isEnabled() && button()->isVisible())
                button()->animateClick();
            return;
        }
        ScreenWidgetAccessible::doAction(name);
    }
};

// The message box: an alert named by its caption, its value the message.
class MessageBoxAccessible : public ScreenWidgetAccessible
{
public:
    explicit MessageBoxAccessible(QMessageBox *box)
        : ScreenWidgetAccessible(box, QAccessible::AlertMessage)
    { }
    QString text(QAccessible::Text t) const override
    {
        const auto *box = static_cast<QMessageBox *>(widget());
        QString s = ScreenWidgetAccessible::text(t);
        // A box without a caption takes its message as the name, so name and value are then the
        // same.
        if (t == QAccessible::Name && s.isEmpty())
            s = box->text();
        else if (t == QAccessible::Value)
            s = box->text();
        return s;
    }
};

// A label of Qt's (the message's text): static text named by what it shows.
class LabelTextAccessible : public ScreenWidgetAccessible
{
public:
    explicit LabelTextAccessible(QLabel *label)
        : ScreenWidgetAccessible(label, QAccessible::StaticText)
    { }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel *>(widget())->text();
        return ScreenWidgetAccessible::text(t);
    }
};

class ScrollBarAccessible : public ScreenWidgetAccessible, public QAccessibleValueInterface
{
public:
    explicit ScrollBarAccessible(QScrollBar *bar)
        : ScreenWidgetAccessible(bar, QAccessible::ScrollBar)
    { }
    QScrollBar *bar() const { return static_cast<QScrollBar *>(widget()); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // As a second base, the value interface has its own address in the object; the cast has to
        // be done before the pointer becomes void *.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return ScreenWidgetAccessible::interface_cast(t);
    }
    QVariant currentValue() const override { return bar()->value(); }
    // QScrollBar keeps the value within its range: with 0 to 100, a request for 250 ends at 100.
    void setCurrentValue(const QVariant &value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }
};

} // namespace

QAccessibleInterface *qtWidgetAccessible(const QString &className, QObject *object)
{
    // Compares with the name passed in, not with the object's own class. The casts below hold only
    // if that name is the object's class or one of its bases.
    const auto is = [&className](const QMetaObject &metaObject) {
        return className == QLatin1String(metaObject.className());
    };
    if (is(QPushButton::staticMetaObject))
        return new ButtonAccessible(static_cast<QPushButton *>(object));
    if (is(QMessageBox::staticMetaObject))
        return new MessageBoxAccessible(static_cast<QMessageBox *>(object));
    if (is(QLabel::staticMetaObject))
        return new LabelTextAccessible(static_cast<QLabel *>(object));
    if (is(QScrollBar::staticMetaObject))
        return new ScrollBarAccessible(static_cast<QScrollBar *>(object));
    if (is(QDialogButtonBox::staticMetaObject))
        return new ScreenWidgetAccessible(static_cast<QWidget *>(object), QAccessible::Grouping);
    if (is(QWidget::staticMetaObject))
        return new ScreenWidgetAccessible(static_cast<QWidget *>(object));
    // A factory's nullptr lets Qt's lookup go on to other factories and to the names of the base
    // classes.
    return nullptr;
}

} // namespace ui

#include "accessibility.h"

#include "editfield.h"
#include "picture.h"
#include "qtwidgetsaccessible.h"
#include "screenpixels.h"
#include "scrollingform.h"
#include "textlabel.h"

#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>

namespace ui {

namespace {

// An object on the accessibility bus as AT-SPI names it: the bus name and the object path.
struct ObjectReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace ui

Q_DECLARE_METATYPE(ui::ObjectReference)

namespace ui {

namespace {

// Qt's AT-SPI bridge sends a showing change for every show and hide, but never a visible change,
// and screen readers keep the visible state they read first. The change goes out on the bridge's
// own connection, so that it comes from the program's objects.
void sendStateChanged(QAccessibleInterface *iface, const QString &state, bool on)
{
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!iface || !bus.isConnected())
        return;
    const QDBusObjectPath path(QStringLiteral("/org/a11y/atspi/accessible/")
                               + QString::number(QAccessible::uniqueId(iface)));
    const QDBusObjectPath root(QStringLiteral("/org/a11y/atspi/accessible/root"));
    QDBusMessage signal
            = QDBusMessage::createSignal(path.path(), QStringLiteral("org.a11y.atspi.Event.Object"),
                                         QStringLiteral("StateChanged"));
    signal << state << int(on) << 0
           << QVariant::fromValue(QDBusVariant(
                      QVariant::fromValue(ObjectReference { bus.baseService(), path })))
           << QVariant::fromValue(ObjectReference { bus.baseService(), root });
    bus.send(signal);
}

// The child of parent that w is, or lies in; nullptr for none.
QWidget *childOf(QWidget *w, const QWidget *parent)
{
    while (w && w->parentWidget() != parent)
        w = w->parentWidget();
    return w;
}

bool isDecorative(const QWidget *w)
{
    const auto *picture = qobject_cast<const Picture *>(w);
    return picture && picture->decorative();
}

// Labels and pictures that take clicks offer the press action, which clicks them as the left
// button does: the same handler, and neither the focus nor the scroll position changes.
template<typename Control> class ClickableAccessible : public QAccessibleWidget
{
public:
    ClickableAccessible(Control *control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    { }
    QRect rect() const override { return toScreenPixels(widget(), QAccessibleWidget::rect()); }
    Control *control() const { return static_cast<Control *>(widget()); }

    bool pressable() const
    {
        return control()->clickable() && control()->isVisible() && control()->isEnabled();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selected = control()->isSelected();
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
                control()->click();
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
        if (t == QAccessible::Name)
            return control()->plainText();
        return QAccessibleWidget::text(t);
    }
    QRect rect() const override
    {
        // An empty label waiting for the window's first drawing, or one measured on another
        // thread; a hidden one stays unmeasured.
        if (control()->waitsForItsWindow() || control()->measuredAhead())
            control()->measureIfStale();
        return ClickableAccessible::rect();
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
    QRect rect() const override { return toScreenPixels(widget(), QAccessibleWidget::rect()); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        auto *form = static_cast<ScrollingForm *>(widget());
        form->measureWaitingLabels();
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
    QRect rect() const override { return toScreenPixels(widget(), QAccessibleWidget::rect()); }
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
        if (auto *form = qobject_cast<ScrollingForm *>(viewport->window()))
            form->measureWaitingLabels();
        QWidget *at
                = childOf(viewport->childAt(fromScreenPixels(viewport, QPoint(x, y))), viewport);
        if (!at || isDecorative(at))
            return nullptr;
        return QAccessible::queryAccessibleInterface(at);
    }
};

// Items of a text as a screen reader asks for them: the offsets where each item starts, and the
// text's length at the end. A single-line field is one line and one paragraph.
QList<int> itemStarts(const QString &text, QAccessible::TextBoundaryType boundary)
{
    QList<int> starts { 0 };
    QTextBoundaryFinder::BoundaryType type;
    switch (boundary) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        if (!text.isEmpty())
            starts.append(int(text.size()));
        return starts;
    }
    QTextBoundaryFinder finder(type, text);
    // Each step moves strictly forward and ends at -1 past the end, so this always finishes.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        starts.append(int(at));
    if (starts.last() != text.size())
        starts.append(int(text.size()));
    return starts;
}

// The edit field, with text handling of its own: Qt's line edit interface never returns from some
// queries at the end of the text. It is named by the label whose buddy it is.
class EditAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit EditAccessible(EditField *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    { }
    QRect rect() const override { return toScreenPixels(widget(), QAccessibleWidget::rect()); }
    EditField *edit() const { return static_cast<EditField *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    TextLabel *label() const
    {
        if (!edit()->parentWidget())
            return nullptr;
        const auto siblings
                = edit()->parentWidget()->findChildren<TextLabel *>(Qt::FindDirectChildrenOnly);
        for (TextLabel *l : siblings) {
            if (l->buddy() == edit())
                return l;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && edit()->accessibleName().isEmpty()) {
            const TextLabel *l = label();
            return l ? l->plainText() : QString();
        }
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label) {
            if (TextLabel *l = label())
                rels.append({ QAccessible::queryAccessibleInterface(l), QAccessible::Label });
        }
        return rels;
    }

    // Selection and caret.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int length = characterCount();
        startOffset = std::clamp(startOffset, 0, length);
        endOffset = std::clamp(endOffset, 0, length);
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    // Text.
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = edit()->text();
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }

    // The item at, before or after an offset: 0 to the length; beyond that, an error.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return item(offset, boundary, 0, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        return item(offset, boundary, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        return item(offset, boundary, 1, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QString all = edit()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QRect box = edit()->characterBox(offset);
        return toScreenPixels(edit(), QRect(edit()->mapToGlobal(box.topLeft()), box.size()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = fromScreenPixels(edit(), point);
        if (!edit()->rect().contains(local))
            return -1;
        return edit()->cursorPositionAt(local);
    }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return {};
    }

private:
    // The item containing offset (step 0), or the one before (-1) or after (1) it. At the end of
    // the text a character is the empty one there, and any longer item is the last one.
    QString item(int offset, QAccessible::TextBoundaryType boundary, int step, int *startOffset,
                 int *endOffset) const
    {
        const QString all = edit()->text();
        const int length = int(all.size());
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QList<int> starts = itemStarts(all, boundary);
        // starts: 0 = s0 < s1 < ... < sn = length; item i runs from s[i] to s[i + 1].
        const int items = int(starts.size()) - 1;
        int at = int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
        if (offset == length && (boundary != QAccessible::CharBoundary || items == 0))
            at = std::max(0, items - 1);
        const int wanted = at + step;
        if (wanted < 0 || wanted >= items) {
            *startOffset = *endOffset = wanted < 0 ? 0 : length;
            return {};
        }
        *startOffset = starts.at(wanted);
        *endOffset = starts.at(wanted + 1);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The notifications' parent. A screen reader (Orca 43) says a notification's role before its text
// unless it belongs to a status bar; this one has no place on the screen and no children a screen
// reader walks to: the window does not list it.
class StatusBarAccessible : public QAccessibleObject
{
public:
    StatusBarAccessible(QObject *object, QWidget *window)
        : QAccessibleObject(object)
        , m_window(window)
    { }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_window);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    QRect rect() const override { return {}; }

private:
    QWidget *m_window;
};

// What a screen reader presents when it is shown: before Qt offered an announcement event, a
// notification was the way to have Orca speak. A few take turns, so that a screen reader still
// reading one finds its own text there.
class NotificationAccessible : public QAccessibleObject
{
public:
    NotificationAccessible(QObject *object, QAccessibleInterface *bar)
        : QAccessibleObject(object)
        , m_bar(bar)
    { }
    QAccessibleInterface *parent() const override { return m_bar; }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_shown;
        return s;
    }
    QRect rect() const override { return {}; }

    QString m_text;
    bool m_shown = false;

private:
    QAccessibleInterface *m_bar;
};

void show(NotificationAccessible *notification, const QString &text)
{
    if (notification->m_shown) {
        notification->m_shown = false;
        QAccessibleEvent hide(notification, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hide);
        sendStateChanged(notification, QStringLiteral("visible"), false);
    }
    notification->m_text = text;
    QAccessibleEvent named(notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    notification->m_shown = true;
    sendStateChanged(notification, QStringLiteral("visible"), true);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
#endif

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
        return new EditAccessible(static_cast<EditField *>(object));
    return qtWidgetAccessible(className, object);
}

} // namespace

QList<QWidget *> readingOrder(const QWidget *container)
{
    QList<QWidget *> list;
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && !isDecorative(w))
            list.append(w);
    }
    std::stable_sort(list.begin(), list.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return list;
}

SessionBusAhead::SessionBusAhead()
{
    // Only the desktop platforms have a bridge.
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("xcb")) || platform.startsWith(QLatin1String("wayland")))
        m_thread = std::thread([] { QDBusConnection::sessionBus(); });
}

SessionBusAhead::~SessionBusAhead()
{
    if (m_thread.joinable())
        m_thread.join();
}

void installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        qDBusRegisterMetaType<ObjectReference>();
        QAccessible::installFactory(factory);
        installed = true;
    }
}

void notifyVisibility(QWidget *control, bool visible)
{
    if (!QAccessible::isActive())
        return;
    sendStateChanged(QAccessible::queryAccessibleInterface(control), QStringLiteral("visible"),
                     visible);
}

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("aminoquiz-announcer"));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    auto *bar = new StatusBarAccessible(new QObject(this), window);
    QAccessible::registerAccessibleInterface(bar);
    for (auto &turn : m_turns) {
        turn = new NotificationAccessible(new QObject(this), bar);
        QAccessible::registerAccessibleInterface(turn);
    }
#endif
}

Announcer *Announcer::of(QWidget *window)
{
    auto *found = window->findChild<Announcer *>(QStringLiteral("aminoquiz-announcer"),
                                                 Qt::FindDirectChildrenOnly);
    return found ? found : new Announcer(window);
}

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    emit announced(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(m_window, text);
    QAccessible::updateAccessibility(&event);
#else
    // Shown even with no screen reader listening yet: one that comes finds the last words.
    m_next = (m_next + 1) % int(m_turns.size());
    show(static_cast<NotificationAccessible *>(m_turns[std::size_t(m_next)]), text);
#endif
}

void announce(QWidget *window, const QString &text)
{
    Announcer::of(window)->announce(text);
}

} // namespace ui

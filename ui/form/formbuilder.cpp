#include "formbuilder.h"

#include "editfield.h"
#include "fonts.h"
#include "picture.h"
#include "pushbutton.h"
#include "scrollingform.h"
#include "textlabel.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QResource>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

QColor parseColor(const QJsonValue &value, const QPalette &palette)
{
    const QString name = value.toString();
    if (name == QLatin1String("windowText"))
        return palette.color(QPalette::WindowText);
    // The inactive caption text colour of the desktop's scheme.
    if (name == QLatin1String("inactiveCaptionText"))
        return palette.color(QPalette::Inactive, QPalette::Mid);
    return QColor::fromString(name);
}

QFont parseFont(const QJsonObject &f)
{
    const QString face = installedFace(f.value(QLatin1String("family")).toString());
    QFont font(face);
    font.setPixelSize(std::max(1, f.value(QLatin1String("height")).toInt(11)));
    font.setWeight(
            weightOf(face, f.value(QLatin1String("bold")).toBool() ? QFont::Bold : QFont::Normal));
    font.setItalic(f.value(QLatin1String("italic")).toBool());
    font.setUnderline(f.value(QLatin1String("underline")).toBool());
    return font;
}

QString bindEvents(ScrollingForm *form, QObject *source, const QString &owner,
                   const QJsonObject &events)
{
    const QMetaObject *src = source->metaObject();
    const QMetaObject *dst = form->metaObject();
    for (auto it = events.begin(); it != events.end(); ++it) {
        const QString event = it.key();
        const QString handler = it.value().toString();
        QMetaMethod signal;
        for (int i = 0; i < src->methodCount(); ++i) {
            const QMetaMethod m = src->method(i);
            if (m.methodType() == QMetaMethod::Signal && m.name() == event.toLatin1()) {
                signal = m;
                break;
            }
        }
        if (!signal.isValid())
            return QStringLiteral("%1 has no event %2").arg(owner, event);
        QByteArray params = signal.methodSignature();
        params = params.mid(params.indexOf('('));
        const QByteArray wanted = QMetaObject::normalizedSignature(handler.toLatin1() + params);
        const int slot = dst->indexOfSlot(wanted.constData());
        if (slot < 0) {
            return QStringLiteral("handler %1 for %2.%3 does not exist in %4")
                    .arg(QString::fromLatin1(wanted), owner, event,
                         QString::fromLatin1(dst->className()));
        }
        QObject::connect(source, signal, form, dst->method(slot), Qt::DirectConnection);
    }
    return {};
}

// Builds one form: the form's own properties, the texts measured ahead, each control, and what
// joins them (buddies, tab order, the sizes waited for).
class Builder
{
public:
    Builder(ScrollingForm *form, const QJsonObject &props, const QJsonArray &controls,
            BuildAhead *ahead)
        : m_form(form)
        , m_props(props)
        , m_controls(controls)
        , m_ahead(ahead)
    { }

    QString build();

private:
    void setUpForm();
    void startTextsAhead();
    QString makeControl(qsizetype index);
    QString makePicture(const QJsonObject &c, const QString &name, QWidget **widget);
    void setText(QWidget *widget, const QJsonObject &c, const QFont &font);
    void setAccessibility(QWidget *widget, const QJsonObject &c);
    QString joinControls();
    void waitForWhatShows();

    ScrollingForm *m_form;
    const QJsonObject m_props;
    const QJsonArray m_controls;
    BuildAhead *m_ahead;
    // Each control's own font, parsed once, when first needed; the form's for a control without.
    const QFont &fontOf(qsizetype index);
    QList<std::optional<QFont>> m_fonts;
    QList<qsizetype> m_textOwners; // the controls whose texts are measured ahead
    QList<TextLabel *> m_measuredAhead;
    QList<QPair<int, QWidget *>> m_tabOrder;
    QList<QPair<TextLabel *, QString>> m_buddies;
};

const QFont &Builder::fontOf(qsizetype index)
{
    std::optional<QFont> &font = m_fonts[index];
    if (!font) {
        const QJsonValue value = m_controls.at(index).toObject().value(QLatin1String("font"));
        font = value.isObject() ? parseFont(value.toObject()) : m_form->font();
    }
    return *font;
}

QString Builder::build()
{
    installFontSubstitutes();
    m_form->setObjectName(m_props.value(QLatin1String("name")).toString());
    m_form->setWindowTitle(m_props.value(QLatin1String("caption")).toString());
    m_form->setFont(parseFont(m_props.value(QLatin1String("font")).toObject()));
    m_fonts.resize(m_controls.size());
    startTextsAhead();
    setUpForm();
    for (qsizetype index = 0; index < m_controls.size(); ++index) {
        if (const QString error = makeControl(index); !error.isEmpty())
            return error;
    }
    if (const QString error = joinControls(); !error.isEmpty())
        return error;
    waitForWhatShows();
    // The stored position is clamped to the controls' extent, which needs the labels' sizes.
    m_form->adoptScrollPosition(QPoint(m_props.value(QLatin1String("horzScroll")).toInt(),
                                       m_props.value(QLatin1String("vertScroll")).toInt()));
    return {};
}

// The labels shown from the start with a text have it measured and drawn elsewhere while the
// rest of the window is built.
void Builder::startTextsAhead()
{
    if (!m_ahead)
        return;
    QList<LabelText> texts;
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        const QJsonObject c = m_controls.at(i).toObject();
        const QJsonValue fontValue = c.value(QLatin1String("font"));
        // An empty label draws nothing: it shows once the window is drawn.
        if (c.value(QLatin1String("kind")).toString() != QLatin1String("label")
            || !c.value(QLatin1String("visible")).toBool(true) || !fontValue.isObject()
            || c.value(QLatin1String("text")).toString().isEmpty())
            continue;
        // The font the label will have once in the form.
        const QFont font = fontOf(i).resolve(m_form->viewport()->font());
        const QColor color
                = parseColor(fontValue.toObject().value(QLatin1String("color")), m_form->palette());
        texts.append({ font, c.value(QLatin1String("text")).toString(), color,
                       m_form->devicePixelRatioF() });
        m_textOwners.append(i);
    }
    m_ahead->startTexts(texts);
}

void Builder::setUpForm()
{
    m_form->resize(m_props.value(QLatin1String("clientWidth")).toInt(),
                   m_props.value(QLatin1String("clientHeight")).toInt());
    m_form->move(m_props.value(QLatin1String("left")).toInt(),
                 m_props.value(QLatin1String("top")).toInt());
    QPalette pal = m_form->viewport()->palette();
    pal.setColor(QPalette::Window, parseColor(m_props.value(QLatin1String("color")), pal));
    m_form->viewport()->setPalette(pal);
}

QString Builder::makePicture(const QJsonObject &c, const QString &name, QWidget **widget)
{
    auto *picture = new Picture;
    picture->setStretch(c.value(QLatin1String("stretch")).toBool());
    picture->setDecorative(c.value(QLatin1String("decorative")).toBool());
    const QString file = c.value(QLatin1String("picture")).toString();
    if (!file.isEmpty()) {
        const QResource res(QStringLiteral(":/assets/") + file);
        if (!res.isValid()) {
            delete picture;
            return QStringLiteral("picture %1 for %2 does not exist").arg(file, name);
        }
        // The bytes stay where the program holds them; no copy is made.
        const QByteArray bytes = res.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(res.data()),
                                          qsizetype(res.size()))
                : res.uncompressedData();
        picture->setJpeg(JpegImage(bytes, file));
    }
    *widget = picture;
    return {};
}

// Qt lays a new line edit's text out in the application's font as it is made, before any other
// can be given (its text layout's default font; checked on Qt 6.4, and tst_startup fails where it
// changes): made while that font is the field's own, it is laid out in its own face only.
// QGuiApplication's setter tells no widget; the font is set back at once (Qt keeps it then, where
// a desktop's change of its font would have replaced it).
EditField *makeEditField(const QFont &font)
{
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(font);
    auto *edit = new EditField;
    QGuiApplication::setFont(applicationFont);
    edit->setFont(font);
    return edit;
}

QString Builder::makeControl(qsizetype index)
{
    const QJsonObject c = m_controls.at(index).toObject();
    const QString name = c.value(QLatin1String("name")).toString();
    const QString kind = c.value(QLatin1String("kind")).toString();
    const QFont font = fontOf(index);
    QWidget *widget = nullptr;
    if (kind == QLatin1String("picture")) {
        if (const QString error = makePicture(c, name, &widget); !error.isEmpty())
            return error;
    } else if (kind == QLatin1String("label")) {
        widget = new TextLabel;
    } else if (kind == QLatin1String("button")) {
        widget = new PushButton;
    } else if (kind == QLatin1String("edit")) {
        widget = makeEditField(font);
    } else {
        return QStringLiteral("control %1 is of unknown kind '%2'").arg(name, kind);
    }
    widget->setObjectName(name);
    m_form->addControl(widget);
    const bool visible = c.value(QLatin1String("visible")).toBool(true);
    // A label is hidden before it is given a font and text: measured only once shown.
    if (!visible || kind == QLatin1String("label"))
        widget->hide();
    // Stored places are view places at the stored scroll position.
    widget->setGeometry(
            c.value(QLatin1String("left")).toInt(), c.value(QLatin1String("top")).toInt(),
            c.value(QLatin1String("width")).toInt(), c.value(QLatin1String("height")).toInt());
    // The part of the picture its box shows is decoded elsewhere from now on, while the rest of
    // the window is built.
    if (auto *picture = qobject_cast<Picture *>(widget); picture && visible && m_ahead)
        m_ahead->startDecode(picture);
    setText(widget, c, font);
    if (c.value(QLatin1String("cursor")).toString() == QLatin1String("handPoint"))
        widget->setCursor(Qt::PointingHandCursor);
    setAccessibility(widget, c);
    if (c.contains(QLatin1String("tabOrder")))
        m_tabOrder.append({ c.value(QLatin1String("tabOrder")).toInt(), widget });
    if (const QString error
        = bindEvents(m_form, widget, name, c.value(QLatin1String("events")).toObject());
        !error.isEmpty())
        return error;
    // A label measured elsewhere is shown once its size is taken; an empty one, which draws
    // nothing, once the window has been drawn.
    if (m_textOwners.contains(index))
        m_measuredAhead.append(static_cast<TextLabel *>(widget));
    else if (m_ahead && visible && kind == QLatin1String("label")
             && c.value(QLatin1String("text")).toString().isEmpty())
        m_form->showAfterFirstDrawing(widget);
    else
        widget->setVisible(visible);
    return {};
}

void Builder::setText(QWidget *widget, const QJsonObject &c, const QFont &font)
{
    const QString text = c.value(QLatin1String("text")).toString();
    if (auto *label = qobject_cast<TextLabel *>(widget)) {
        const QJsonValue fontValue = c.value(QLatin1String("font"));
        label->setTextFont(font);
        label->setTextColor(
                parseColor(fontValue.toObject().value(QLatin1String("color")), m_form->palette()));
        label->setText(text);
        if (c.contains(QLatin1String("buddy")))
            m_buddies.append({ label, c.value(QLatin1String("buddy")).toString() });
    } else if (auto *button = qobject_cast<PushButton *>(widget)) {
        button->setFont(font);
        button->setText(text);
    } else if (auto *edit = qobject_cast<EditField *>(widget)) {
        edit->setFont(font);
        edit->setText(text);
        edit->resize(edit->width(), edit->sizeHint().height());
    }
}

void Builder::setAccessibility(QWidget *widget, const QJsonObject &c)
{
    const QString accessibleName = c.value(QLatin1String("accessibleName")).toString();
    if (!accessibleName.isEmpty())
        widget->setAccessibleName(accessibleName);
    const QString accessibleDescription
            = c.value(QLatin1String("accessibleDescription")).toString();
    if (!accessibleDescription.isEmpty())
        widget->setAccessibleDescription(accessibleDescription);
}

// The form's own events, the labels' buddies and the tab order, once every control is made.
QString Builder::joinControls()
{
    if (const QString error = bindEvents(m_form, m_form, m_form->objectName(),
                                         m_props.value(QLatin1String("events")).toObject());
        !error.isEmpty())
        return error;
    for (const auto &[label, name] : std::as_const(m_buddies)) {
        auto *buddy = m_form->viewport()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        if (!buddy)
            return QStringLiteral("buddy %1 of %2 does not exist").arg(name, label->objectName());
        label->setBuddy(buddy);
    }
    std::stable_sort(m_tabOrder.begin(), m_tabOrder.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QWidget *> order;
    for (const auto &entry : std::as_const(m_tabOrder))
        order.append(entry.second);
    m_form->setTabOrder(order);
    return {};
}

void Builder::waitForWhatShows()
{
    if (!m_ahead)
        return;
    // Qt's style draws a button's text with a font engine the paint would otherwise make: made
    // now, while the texts are measured elsewhere, the first paint finds it ready.
    for (QWidget *control : m_form->controls()) {
        if (auto *button = qobject_cast<PushButton *>(control); button && !button->isHidden())
            button->fontMetrics().height();
    }
    m_ahead->waitForSizes(m_measuredAhead);
    for (TextLabel *label : std::as_const(m_measuredAhead))
        label->show();
}

} // namespace

QString buildForm(ScrollingForm *form, const QByteArray &description, BuildAhead *ahead)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(description, &parseError);
    if (doc.isNull()) {
        return QStringLiteral("window description: %1 at offset %2")
                .arg(parseError.errorString())
                .arg(parseError.offset);
    }
    const QJsonObject root = doc.object();
    const QJsonObject props = root.value(QLatin1String("form")).toObject();
    const QJsonArray controls = root.value(QLatin1String("controls")).toArray();
    if (props.isEmpty() || controls.isEmpty())
        return QStringLiteral("window description: no form or no controls");
    return Builder(form, props, controls, ahead).build();
}

} // namespace ui

/*
 * Builds a window's controls from a JSON description and connects their events to the form's slots
 * by name. One pass can hand label texts to a helper that works ahead, and the main pass then
 * creates, places, fills and binds each control. Links between controls, tab order and scroll
 * position come last, since they need all controls to exist. Problems come back as a message, and
 * an empty string means success.
 */
#include "formbuilder.h"

#include "editfield.h"
#include "fonts.h"
#include "picture.h"
#include "pushbutton.h"
#include "scrollingform.h"
#include "textlabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QResource>

#include <algorithm>

namespace ui {

namespace {

// Two names stand for palette colours, which are read once: a label coloured this way does not
// follow later palette changes. Other names go to QColor's own parser.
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
    // Qt refuses pixel sizes below 1, so 0 or a negative height becomes 1. A missing height
    // becomes 11.
    font.setPixelSize(std::max(1, f.value(QLatin1String("height")).toInt(11)));
    font.setWeight(
            weightOf(face, f.value(QLatin1String("bold")).toBool() ? QFont::Bold : QFont::Normal));
    font.setItalic(f.value(QLatin1String("italic")).toBool());
    font.setUnderline(f.value(QLatin1String("underline")).toBool());
    return font;
}

// Connects each event in the object to the form's slot of the given name and returns a message at
// the first that fails; connections made before it stay in place.
QString bindEvents(ScrollingForm *form, QObject *source, const QString &owner,
                   const QJsonObject &events)
{
    const QMetaObject *src = source->metaObject();
    const QMetaObject *dst = form->metaObject();
    for (auto it = events.begin(); it != events.end(); ++it) {
        const QString event = it.key();
        const QString handler = it.value().toString();
        QMetaMethod signal;
        // Inherited signals are searched too. Only the name is compared, so among overloads the
        // first one found is taken.
        for (int i = 0; i < src->methodCount(); ++i) {
            const QMetaMethod m = src->method(i);
            if (m.methodType() == QMetaMethod::Signal && m.name() == event.toLatin1()) {
                signal = m;
                break;
            }
        }
        if (!signal.isValid())
            return QStringLiteral("%1 has no event %2").arg(owner, event);
        // The handler must take exactly the signal's parameters. For
        // MouseMove(QObject*,Qt::KeyboardModifiers,int,int) and a handler named "moved", the slot
        // looked up is moved(QObject*,Qt::KeyboardModifiers,int,int).
        QByteArray params = signal.methodSignature();
        params = params.mid(params.indexOf('('));
        const QByteArray wanted = QMetaObject::normalizedSignature(handler.toLatin1() + params);
        // The form's metaobject is that of its actual class, so slots declared in a subclass of
        // ScrollingForm are found as well.
        const int slot = dst->indexOfSlot(wanted.constData());
        if (slot < 0) {
            return QStringLiteral("handler %1 for %2.%3 does not exist in %4")
                    .arg(QString::fromLatin1(wanted), owner, event,
                         QString::fromLatin1(dst->className()));
        }
        // Direct, so the handler has finished when the emit returns. EditField::keyPressEvent()
        // depends on this, as it looks at the character again right after emitting.
        QObject::connect(source, signal, form, dst->method(slot), Qt::DirectConnection);
    }
    return {};
}

} // namespace

// Without a helper in ahead, labels measure themselves and no picture is decoded early. On an
// error the form is left partly built, with the controls added so far still in it.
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
    // Valid JSON that is not an object, such as an array, ends here too, because its root object
    // is empty.
    if (props.isEmpty() || controls.isEmpty())
        return QStringLiteral("window description: no form or no controls");

    // Has to come before the first parseFont(), so that the fonts made below find their
    // substitutes.
    installFontSubstitutes();
    const QJsonObject formFont = props.value(QLatin1String("font")).toObject();

    form->setObjectName(props.value(QLatin1String("name")).toString());
    form->setWindowTitle(props.value(QLatin1String("caption")).toString());
    // Set before the label texts are collected: their fonts are resolved against the viewport's,
    // which inherits from the form.
    form->setFont(parseFont(formFont));
    // The labels shown from the start, empty ones too, have their texts measured and drawn
    // elsewhere while the rest of the window is built.
    QList<LabelText> texts;
    QList<qsizetype> textOwners; // indexes into controls
    // Picks only visible labels with a font of their own; the others are measured on this thread
    // in the main pass.
    for (qsizetype i = 0; ahead && i < controls.size(); ++i) {
        const QJsonObject c = controls.at(i).toObject();
        const QJsonValue fontValue = c.value(QLatin1String("font"));
        if (c.value(QLatin1String("kind")).toString() != QLatin1String("label")
            || !c.value(QLatin1String("visible")).toBool(true) || !fontValue.isObject())
            continue;
        // The font the label will have once in the form.
        const QFont font = parseFont(fontValue.toObject()).resolve(form->viewport()->font());
        // Font, text and colour must come out the same as in the main pass, since a label refuses
        // a drawing made for other values.
        const QColor color
                = parseColor(fontValue.toObject().value(QLatin1String("color")), form->palette());
        texts.append({ font, c.value(QLatin1String("text")).toString(), color,
                       form->devicePixelRatioF() });
        textOwners.append(i);
    }
    if (ahead)
        ahead->startTexts(texts);
    // Filled in the order of textOwners, so the nth label here belongs to the nth text. With
    // visible labels at 0 and 3 and an edit at 1, textOwners is 0, 3 and this list holds those two
    // labels.
    QList<TextLabel *> measuredAhead;
    form->resize(props.value(QLatin1String("clientWidth")).toInt(),
                 props.value(QLatin1String("clientHeight")).toInt());
    form->move(props.value(QLatin1String("left")).toInt(),
               props.value(QLatin1String("top")).toInt());
    // Only the viewport's palette takes the background colour. Label colours are read from the
    // form's palette, which stays as it was.
    QPalette pal = form->viewport()->palette();
    pal.setColor(QPalette::Window, parseColor(props.value(QLatin1String("color")), pal));
    form->viewport()->setPalette(pal);

    // Kept until the end, as the controls' places already include it: a control stored at top 50
    // with a vertical scroll of 120 lies at 170 in the content.
    const QPoint storedScroll(props.value(QLatin1String("horzScroll")).toInt(),
                              props.value(QLatin1String("vertScroll")).toInt());

    QList<QPair<int, QWidget *>> tabOrder;
    // Buddies are noted by name, because a label may be listed before the control it names.
    QList<QPair<TextLabel *, QString>> buddies;
    for (qsizetype index = 0; index < controls.size(); ++index) {
        const QJsonObject c = controls.at(index).toObject();
        const QString name = c.value(QLatin1String("name")).toString();
        const QString kind = c.value(QLatin1String("kind")).toString();
        const QJsonValue fontValue = c.value(QLatin1String("font"));
        const QFont font = fontValue.isObject() ? parseFont(fontValue.toObject()) : form->font();
        QWidget *widget = nullptr;
        if (kind == QLatin1String("picture")) {
            auto *picture = new Picture;
            picture->setStretch(c.value(QLatin1String("stretch")).toBool());
            picture->setDecorative(c.value(QLatin1String("decorative")).toBool());
            const QString file = c.value(QLatin1String("picture")).toString();
            if (!file.isEmpty()) {
                const QResource res(QStringLiteral(":/assets/") + file);
                if (!res.isValid()) {
                    // Not yet adopted by the form, so nothing else would delete it.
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
            widget = picture;
        } else if (kind == QLatin1String("label")) {
            widget = new TextLabel;
        } else if (kind == QLatin1String("button")) {
            widget = new PushButton;
        } else if (kind == QLatin1String("edit")) {
            // Qt lays a new line edit out in the application's font before anything else can be
            // given; it gets its own before it joins the form, so it is never laid out in the
            // form's.
            widget = new EditField;
            widget->setFont(font);
        } else {
            return QStringLiteral("control %1 is of unknown kind '%2'").arg(name, kind);
        }
        widget->setObjectName(name);
        form->addControl(widget);
        const bool visible = c.value(QLatin1String("visible")).toBool(true);
        // A label is hidden before it is given a font and text: measured only once shown.
        if (!visible || kind == QLatin1String("label"))
            widget->hide();

        // Stored places are view places at the stored scroll position.
        widget->setGeometry(
                c.value(QLatin1String("left")).toInt(), c.value(QLatin1String("top")).toInt(),
                c.value(QLatin1String("width")).toInt(), c.value(QLatin1String("height")).toInt());

        // The part of the picture its box shows is decoded elsewhere from now on, while the rest
        // of the window is built.
        if (auto *picture = qobject_cast<Picture *>(widget); picture && visible && ahead)
            ahead->startDecode(picture);
        const QColor color
                = parseColor(fontValue.toObject().value(QLatin1String("color")), form->palette());
        const QString text = c.value(QLatin1String("text")).toString();
        if (auto *label = qobject_cast<TextLabel *>(widget)) {
            // The label is still hidden here, so these setters only mark its size as out of date
            // instead of measuring up to twice.
            label->setTextFont(font);
            label->setTextColor(color);
            label->setText(text);
            if (c.contains(QLatin1String("buddy")))
                buddies.append({ label, c.value(QLatin1String("buddy")).toString() });
        } else if (auto *button = qobject_cast<PushButton *>(widget)) {
            button->setFont(font);
            button->setText(text);
        } else if (auto *edit = qobject_cast<EditField *>(widget)) {
            edit->setFont(font);
            edit->setText(text);
            // The stored height gives way to the one the edit's own font needs; the stored width
            // is kept.
            edit->resize(edit->width(), edit->sizeHint().height());
        }
        if (c.value(QLatin1String("cursor")).toString() == QLatin1String("handPoint"))
            widget->setCursor(Qt::PointingHandCursor);
        const QString accessibleName = c.value(QLatin1String("accessibleName")).toString();
        if (!accessibleName.isEmpty())
            widget->setAccessibleName(accessibleName);
        const QString accessibleDescription
                = c.value(QLatin1String("accessibleDescription")).toString();
        if (!accessibleDescription.isEmpty())
            widget->setAccessibleDescription(accessibleDescription);
        // A control without this key stays out of the tab order list.
        if (c.contains(QLatin1String("tabOrder")))
            tabOrder.append({ c.value(QLatin1String("tabOrder")).toInt(), widget });

        // Bound after the text is set, so filling in the stored text runs no handler.
        const QString error
                = bindEvents(form, widget, name, c.value(QLatin1String("events")).toObject());
        if (!error.isEmpty())
            return error;
        // A label measured elsewhere is shown once its size is taken, below.
        if (textOwners.contains(index))
            measuredAhead.append(static_cast<TextLabel *>(widget));
        else
            widget->setVisible(visible);
    }
    const QString error = bindEvents(form, form, form->objectName(),
                                     props.value(QLatin1String("events")).toObject());
    if (!error.isEmpty())
        return error;

    for (const auto &[label, name] : std::as_const(buddies)) {
        // Controls are direct children of the viewport. Searching no deeper keeps a widget inside
        // some control from being taken for one.
        auto *buddy = form->viewport()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        if (!buddy)
            return QStringLiteral("buddy %1 of %2 does not exist").arg(name, label->objectName());
        label->setBuddy(buddy);
    }

    // Stable, so controls with equal numbers keep the order of the description.
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QWidget *> order;
    for (const auto &entry : std::as_const(tabOrder))
        order.append(entry.second);
    form->setTabOrder(order);
    if (ahead) {
        // Must precede the showing: a label whose size is still out of date would measure itself
        // in setVisible() and waste the work done ahead.
        ahead->waitForSizes(measuredAhead);
        for (TextLabel *label : std::as_const(measuredAhead))
            label->show();
    }
    // The stored position is clamped to the controls' extent, which needs the labels' sizes.
    form->adoptScrollPosition(storedScroll);
    return {};
}

} // namespace ui

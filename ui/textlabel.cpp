#include "textlabel.h"

#include "scrollingform.h"

#include <QAccessible>
#include <QPaintEngine>
#include <QPainter>

namespace ui {

static constexpr int LabelTextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

TextLabel::TextLabel(QWidget *parent)
    : GraphicControl(parent)
{
    // Not measured yet: the default font is not what it will draw with.
}

void TextLabel::setVisible(bool visible)
{
    if (visible)
        ensureMeasured();
    GraphicControl::setVisible(visible);
}

bool TextLabel::event(QEvent *event)
{
    // Shown with its parent, never on its own.
    if (event->type() == QEvent::Polish && !isHidden())
        ensureMeasured();
    return GraphicControl::event(event);
}

bool TextLabel::emptyBeforeFirstDrawing() const
{
    // Only a form measures its labels once drawn; anywhere else an empty label is measured at once.
    return m_text.isEmpty() && !window()->testAttribute(Qt::WA_Mapped)
            && qobject_cast<const ScrollingForm *>(window());
}

bool TextLabel::waitsForItsWindow() const
{
    return m_sizeStale && emptyBeforeFirstDrawing();
}

void TextLabel::ensureMeasured()
{
    if (!waitsForItsWindow())
        measureIfStale();
}

void TextLabel::measureIfStale()
{
    if (!m_sizeStale)
        return;
    m_sizeStale = false;
    // Resized since, it keeps that size, as it would have after being measured at once.
    if (!testAttribute(Qt::WA_Resized))
        measure();
}

void TextLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_rendered = QPixmap();
    autoSize();
    update();
    QAccessibleEvent ev(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ev);
}

void TextLabel::setTextFont(const QFont &font)
{
    setFont(font);
    m_rendered = QPixmap();
    autoSize();
}

void TextLabel::setTextColor(const QColor &color)
{
    m_color = color;
    m_rendered = QPixmap();
    update();
}

QString TextLabel::plainText() const
{
    QString out;
    out.reserve(m_text.size());
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == u'&' && i + 1 < m_text.size())
            ++i;
        else if (m_text[i] == u'&')
            continue;
        out.append(m_text[i]);
    }
    return out;
}

void TextLabel::autoSize()
{
    // A hidden label builds no font engine for a face nothing shown uses; neither does an empty
    // one before its window is first drawn.
    if (isHidden() || emptyBeforeFirstDrawing()) {
        m_sizeStale = true;
        setAttribute(Qt::WA_Resized, false); // set again by any resize until it is measured
    } else {
        measure();
    }
}

void TextLabel::measure()
{
    m_sizeStale = false;
    // An empty label keeps the size of one space, so it still takes pointer events.
    const QSize s
            = fontMetrics().size(LabelTextFlags, m_text.isEmpty() ? QStringLiteral(" ") : m_text);
    resize(s.width(), fontMetrics().height());
}

const QPixmap &TextLabel::rendered(qreal ratio)
{
    if (size().isEmpty()) {
        m_rendered = QPixmap(); // nothing to draw on
        return m_rendered;
    }
    if (m_rendered.isNull() || m_rendered.devicePixelRatio() != ratio
        || m_rendered.size() != size() * ratio) {
        m_rendered = QPixmap(size() * ratio);
        m_rendered.setDevicePixelRatio(ratio);
        m_rendered.fill(Qt::transparent);
        QPainter p(&m_rendered);
        p.setPen(m_color);
        p.setFont(font());
        p.drawText(rect(), LabelTextFlags | Qt::AlignLeft | Qt::AlignTop, m_text);
    }
    return m_rendered;
}

void TextLabel::prepareDrawing()
{
    if (!waitsForItsWindow())
        rendered(devicePixelRatioF());
}

void TextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Glyphs are drawn at the resolution of the device painted on, not enlarged.
    painter.drawPixmap(0, 0, rendered(painter.paintEngine()->paintDevice()->devicePixelRatioF()));
}

} // namespace ui

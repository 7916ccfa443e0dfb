#include "textlabel.h"

#include <QAccessible>
#include <QPaintEngine>
#include <QPainter>

#include <atomic>

namespace ui {

namespace {
std::atomic<int> g_measured { 0 };
std::atomic<int> g_drawn { 0 };
} // namespace

int TextLabel::measuredHere()
{
    return g_measured;
}

int TextLabel::drawnHere()
{
    return g_drawn;
}

TextLabel::TextLabel(QWidget *parent)
    : GraphicControl(parent)
{
    // Not measured yet: the default font is not what it will draw with.
}

void TextLabel::setVisible(bool visible)
{
    // Measured before the base class shows it, so that the label appears at its right size.
    if (visible && m_sizeStale)
        measure();
    GraphicControl::setVisible(visible);
}

void TextLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    textChanged();
    QAccessibleEvent ev(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ev);
}

void TextLabel::setTextFont(const QFont &font)
{
    setFont(font);
    textChanged();
}

void TextLabel::setTextColor(const QColor &color)
{
    m_color = color;
    m_rendered = QImage();
    update();
}

void TextLabel::textChanged()
{
    m_rendered = QImage();
    // A hidden label opens no font engine for a face nothing shown uses.
    if (isHidden())
        m_sizeStale = true;
    else
        measure();
    // A new text may measure the same as the old, and a resize to the same size repaints nothing.
    update();
}

QString TextLabel::plainText() const
{
    QString out;
    out.reserve(m_text.size());
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        // Skips the mark and keeps what follows: "&Save && exit" gives "Save & exit". A lone mark
        // at the end is dropped.
        if (m_text[i] == u'&' && i + 1 < m_text.size())
            ++i;
        else if (m_text[i] == u'&')
            continue;
        out.append(m_text[i]);
    }
    return out;
}

void TextLabel::measure()
{
    ++g_measured;
    m_sizeStale = false;
    resize(measureLabelText(font(), m_text));
}

void TextLabel::takeMeasured(const TextAhead &ahead)
{
    if (ahead.text().text != m_text || ahead.text().font != font()) {
        measure();
        return;
    }
    m_sizeStale = false;
    resize(ahead.size());
    m_drawingAhead = ahead;
}

const QImage &TextLabel::rendered(qreal ratio)
{
    if (size().isEmpty()) {
        m_rendered = QImage(); // nothing to draw on
        return m_rendered;
    }
    if (m_rendered.isNull() || m_rendered.devicePixelRatio() != ratio
        || m_rendered.size() != size() * ratio) {
        const TextAhead::Text &asked = m_drawingAhead.text();
        if (m_drawingAhead.isValid() && asked.text == m_text && asked.font == font()
            && asked.color == m_color && asked.ratio == ratio && m_drawingAhead.size() == size()) {
            m_rendered = m_drawingAhead.image();
        } else {
            ++g_drawn;
            m_rendered = drawLabelText(font(), m_text, m_color, size(), ratio);
        }
        m_drawingAhead = {}; // drawn: what the other thread made is done with
    }
    return m_rendered;
}

void TextLabel::prepareDrawing()
{
    rendered(devicePixelRatioF());
}

void TextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The frame first: the text lies over it, whole.
    paintFrame(painter);
    // Glyphs are drawn at the resolution of the device painted on, not enlarged.
    painter.drawImage(0, 0, rendered(painter.paintEngine()->paintDevice()->devicePixelRatioF()));
}

} // namespace ui

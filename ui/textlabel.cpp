#include "textlabel.h"

#include "scrollingform.h"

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
    // Measured on another thread: taken once the window is built, not while the thread works.
    if (!waitsForItsWindow() && !(measuredAhead() && !window()->isVisible()))
        measureIfStale();
}

void TextLabel::measureIfStale()
{
    if (!m_sizeStale)
        return;
    // Resized since, it keeps that size, as it would have after being measured at once.
    if (testAttribute(Qt::WA_Resized))
        m_sizeStale = false;
    else if (aheadMatches())
        resizeTo(m_ahead->size());
    else
        measure();
}

void TextLabel::setMeasuredAhead(std::shared_ptr<const TextAhead> ahead)
{
    m_ahead = std::move(ahead);
}

bool TextLabel::aheadMatches() const
{
    return m_ahead && m_ahead->text().text == m_text && m_ahead->text().font == font();
}

void TextLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_rendered = QImage();
    autoSize();
    update();
    QAccessibleEvent ev(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ev);
}

void TextLabel::setTextFont(const QFont &font)
{
    setFont(font);
    m_rendered = QImage();
    autoSize();
}

void TextLabel::setTextColor(const QColor &color)
{
    m_color = color;
    m_rendered = QImage();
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
    // one before its window is first drawn, nor one measured on another thread.
    if (isHidden() || emptyBeforeFirstDrawing()
        || (aheadMatches() && !testAttribute(Qt::WA_WState_Polished))) {
        m_sizeStale = true;
        setAttribute(Qt::WA_Resized, false); // set again by any resize until it is measured
    } else {
        measure();
    }
}

void TextLabel::measure()
{
    ++g_measured;
    resizeTo(measureLabelText(font(), m_text));
}

void TextLabel::resizeTo(QSize size)
{
    m_sizeStale = false;
    resize(size);
}

const QImage &TextLabel::rendered(qreal ratio)
{
    if (size().isEmpty()) {
        m_rendered = QImage(); // nothing to draw on
        return m_rendered;
    }
    if (m_rendered.isNull() || m_rendered.devicePixelRatio() != ratio
        || m_rendered.size() != size() * ratio) {
        if (aheadMatches() && m_ahead->text().color == m_color && m_ahead->text().ratio == ratio
            && m_ahead->size() == size()) {
            m_rendered = m_ahead->image();
        } else {
            ++g_drawn;
            m_rendered = drawLabelText(font(), m_text, m_color, size(), ratio);
        }
        m_ahead.reset(); // drawn: the other thread's work is done with
    }
    return m_rendered;
}

void TextLabel::prepareDrawing()
{
    if (waitsForItsWindow())
        return;
    measureIfStale();
    rendered(devicePixelRatioF());
}

void TextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Glyphs are drawn at the resolution of the device painted on, not enlarged.
    painter.drawImage(0, 0, rendered(painter.paintEngine()->paintDevice()->devicePixelRatioF()));
}

} // namespace ui

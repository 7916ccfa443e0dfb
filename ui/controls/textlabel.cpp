/*
 * Measures one line of text and draws it into a transparent image, so that painting only copies
 * pixels. The two free functions work from plain values and touch no widget. A label keeps two
 * pieces of cached state: the image, dropped when text, font or colour change, and a flag saying
 * its size is out of date. Results made elsewhere enter through takeMeasured() and takeDrawing(),
 * which compare them with the label's present values first.
 */
#include "textlabel.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

#include <atomic>

namespace ui {

namespace {
// Shared by all labels of the process. A size or image accepted from elsewhere leaves both counts
// unchanged.
std::atomic<int> g_measured { 0 };
std::atomic<int> g_drawn { 0 };
} // namespace

QSize measureLabelText(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QSize s = metrics.size(LabelTextFlags, text.isEmpty() ? QStringLiteral(" ") : text);
    // The height is the font's line height, so labels in one font are equally tall whatever their
    // text.
    return QSize(s.width(), metrics.height());
}

QImage drawLabelText(const LabelText &text, QSize size)
{
    if (size.isEmpty())
        return {};
    // The size is in logical units and the image in device pixels, rounded: 50 by 13 at ratio 1.5
    // gives 75 by 20. With the ratio set on the image, the painter below still works in logical
    // units.
    QImage image(size * text.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(text.ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(text.color);
    p.setFont(text.font);
    p.drawText(QRect(QPoint(0, 0), size), LabelTextFlags | Qt::AlignLeft | Qt::AlignTop, text.text);
    return image;
}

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
    // Measured before the base class shows it, so the label never appears at an outdated size.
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
    // Colour does not affect the size, so only the image is dropped and nothing is measured.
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
    update();
}

QString TextLabel::plainText() const
{
    QString out;
    out.reserve(m_text.size());
    // A mark is skipped and the character after it is copied unseen, even another mark: "Save &&
    // E&xit" gives "Save & Exit". A single mark at the very end is dropped.
    for (qsizetype i = 0; i < m_text.size(); ++i) {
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

void TextLabel::takeMeasured(const LabelText &asked, QSize size)
{
    // Colour and ratio are not compared, since the size is logical and depends on text and font
    // alone.
    if (asked.text != m_text || asked.font != font()) {
        measure();
        return;
    }
    m_sizeStale = false;
    resize(size);
}

void TextLabel::takeDrawing(const LabelText &asked, const QImage &image)
{
    // Label sizes must be settled before this call, as the image has to match the present size in
    // device pixels. A refused image costs only time: rendered() draws when asked.
    if (asked.text == m_text && asked.font == font() && asked.color == m_color && !image.isNull()
        && image.size() == size() * asked.ratio)
        m_rendered = image;
}

const QImage &TextLabel::rendered(qreal ratio)
{
    if (size().isEmpty()) {
        m_rendered = QImage(); // nothing to draw on
        return m_rendered;
    }
    // An image made for another ratio or size is replaced here, for instance after the window
    // moves to a screen of different density.
    if (m_rendered.isNull() || m_rendered.devicePixelRatio() != ratio
        || m_rendered.size() != size() * ratio) {
        ++g_drawn;
        m_rendered = drawLabelText({ font(), m_text, m_color, ratio }, size());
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
    // Glyphs are drawn at the resolution of the device painted on, not enlarged.
    painter.drawImage(0, 0, rendered(painter.paintEngine()->paintDevice()->devicePixelRatioF()));
    // The frame over the text: a glyph touching the box hides none of it.
    paintFrame(painter);
}

} // namespace ui

/*
 * Measures and draws a batch of label texts ahead of their use, in a job given to runOnThread.
 * Each text gets an index into two shared promises; the job fills in the sizes first and then the
 * images, so asking for a size waits for no drawing. size and image block until the result at
 * their own index is there.
 */
#include "textahead.h"

#include "workahead.h"

#include <QFontMetrics>
#include <QPainter>

#include <memory>

namespace ui {

QSize measureLabelText(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QSize s = metrics.size(LabelTextFlags, text.isEmpty() ? QStringLiteral(" ") : text);
    // The height is one line of the font whatever the text; an empty text is as wide as a space.
    return QSize(s.width(), metrics.height());
}

QImage drawLabelText(const QFont &font, const QString &text, const QColor &color, QSize size,
                     qreal ratio)
{
    if (size.isEmpty())
        return {};
    // The buffer is in device pixels while painting stays in logical ones: 100 by 20 at ratio 2
    // makes 200 by 40.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(color);
    p.setFont(font);
    p.drawText(QRect(QPoint(0, 0), size), LabelTextFlags | Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

QList<TextAhead> TextAhead::start(const QList<Text> &texts)
{
    auto sizes = std::make_shared<QPromise<QSize>>();
    auto images = std::make_shared<QPromise<QImage>>();
    QList<TextAhead> out;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        TextAhead ahead;
        ahead.m_text = texts.at(i);
        ahead.m_sizes = sizes->future();
        ahead.m_images = images->future();
        ahead.m_index = int(i);
        out.append(ahead);
    }
    if (texts.isEmpty())
        return out;
    // Started here and not in the job, so that both futures are already running when the caller
    // gets them.
    sizes->start();
    images->start();
    runOnThread([texts, sizes, images] {
        QList<QSize> measured;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            measured.append(measureLabelText(texts.at(i).font, texts.at(i).text));
            sizes->addResult(measured.constLast(), int(i));
        }
        sizes->finish();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const Text &t = texts.at(i);
            images->addResult(drawLabelText(t.font, t.text, t.color, measured.at(i), t.ratio),
                              int(i));
        }
        images->finish();
    });
    return out;
}

QSize TextAhead::size() const
{
    return m_sizes.resultAt(m_index);
}

QImage TextAhead::image() const
{
    return m_images.resultAt(m_index);
}

} // namespace ui

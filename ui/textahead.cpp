#include "textahead.h"

#include "aheadthread.h"

#include <QFontMetrics>
#include <QPainter>

#include <thread>
#include <vector>

namespace ui {

QSize measureLabelText(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QSize s = metrics.size(LabelTextFlags, text.isEmpty() ? QStringLiteral(" ") : text);
    return QSize(s.width(), metrics.height());
}

QImage drawLabelText(const QFont &font, const QString &text, const QColor &color, QSize size,
                     qreal ratio)
{
    if (size.isEmpty())
        return {};
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(color);
    p.setFont(font);
    p.drawText(QRect(QPoint(0, 0), size), LabelTextFlags | Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

struct TextAhead::Worker
{
    std::thread thread;
    ~Worker()
    {
        if (thread.joinable())
            thread.join();
    }
};

TextAhead::TextAhead(Text text, std::shared_future<QSize> size, std::shared_future<QImage> image,
                     std::shared_ptr<Worker> worker)
    : m_text(std::move(text))
    , m_size(std::move(size))
    , m_image(std::move(image))
    , m_worker(std::move(worker))
{ }

QList<std::shared_ptr<const TextAhead>> TextAhead::start(const QList<Text> &texts)
{
    QList<std::shared_ptr<const TextAhead>> out;
    if (texts.isEmpty())
        return out;
    std::vector<std::promise<QSize>> sizes(texts.size());
    std::vector<std::promise<QImage>> images(texts.size());
    auto worker = std::make_shared<Worker>();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        out.append(std::shared_ptr<const TextAhead>(new TextAhead(
                texts[i], sizes[i].get_future().share(), images[i].get_future().share(), worker)));
    }
    worker->thread = std::thread([texts, sizes = std::move(sizes),
                                  images = std::move(images)]() mutable {
        giveWayToTheWindowThread();
        std::vector<QSize> measured;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            measured.push_back(measureLabelText(texts.at(i).font, texts.at(i).text));
            sizes[i].set_value(measured.back());
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const Text &t = texts.at(i);
            images[i].set_value(drawLabelText(t.font, t.text, t.color, measured[i], t.ratio));
        }
    });
    return out;
}

} // namespace ui

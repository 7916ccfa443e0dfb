#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <future>
#include <memory>

namespace ui {

// One line of label text, measured and drawn alike on any thread: "&x" underlines x.
inline constexpr int LabelTextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;
// An empty text takes the size of one space, so that its label still takes pointer events.
QSize measureLabelText(const QFont &font, const QString &text);
// Transparent around the glyphs, at the given device pixel ratio.
QImage drawLabelText(const QFont &font, const QString &text, const QColor &color, QSize size,
                     qreal ratio);

// Labels' texts measured and drawn on another thread while the window is built. Qt keeps font
// engines per thread, so that thread opens the faces for itself; one thread takes all the texts,
// every size first and then every drawing, so that a wait for the sizes is the shortest.
class TextAhead
{
public:
    struct Text
    {
        QFont font;
        QString text;
        QColor color;
        qreal ratio = 1.0;
    };

    static QList<std::shared_ptr<const TextAhead>> start(const QList<Text> &texts);

    const Text &text() const { return m_text; }
    // Each waits until it is ready.
    QSize size() const { return m_size.get(); }
    QImage image() const { return m_image.get(); }

private:
    struct Worker;
    TextAhead(Text text, std::shared_future<QSize> size, std::shared_future<QImage> image,
              std::shared_ptr<Worker> worker);

    Text m_text;
    std::shared_future<QSize> m_size;
    std::shared_future<QImage> m_image;
    std::shared_ptr<Worker> m_worker; // joined when the last of its texts is let go
};

} // namespace ui

#pragma once

#include <QColor>
#include <QFont>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace ui {

// One line of label text, measured and drawn alike on any thread: "&x" underlines x.
inline constexpr int LabelTextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;
// An empty text takes the size of one space, so that its label still takes pointer events.
QSize measureLabelText(const QFont &font, const QString &text);
// Transparent around the glyphs, at the given device pixel ratio.
QImage drawLabelText(const QFont &font, const QString &text, const QColor &color, QSize size,
                     qreal ratio);

// A label's text measured and drawn on another thread while the window is built. Qt keeps font
// engines per thread, so that thread opens the faces for itself, and lets them go when it ends.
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

    // One thread takes all the texts, every size first and then every drawing, so that a wait
    // for the sizes is the shortest.
    static QList<TextAhead> start(const QList<Text> &texts);

    TextAhead() = default;
    bool isValid() const { return m_index >= 0; }
    const Text &text() const { return m_text; }
    // Each waits until it is ready.
    QSize size() const;
    QImage image() const;

private:
    Text m_text;
    QFuture<QSize> m_sizes;
    QFuture<QImage> m_images;
    int m_index = -1;
};

} // namespace ui

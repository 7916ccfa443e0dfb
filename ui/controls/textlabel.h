#pragma once

#include "graphiccontrol.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>

namespace ui {

// One line of label text, measured and drawn alike on any thread: "&x" underlines x.
inline constexpr int LabelTextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

// What a label draws: its text in its font and colour, at a device pixel ratio.
struct LabelText
{
    QFont font;
    QString text;
    QColor color;
    qreal ratio = 1.0;
};

// An empty text takes the size of one space, so that its label still takes pointer events.
QSize measureLabelText(const QFont &font, const QString &text);
// Transparent around the glyphs, at the given device pixel ratio.
QImage drawLabelText(const LabelText &text, QSize size);

// One line of transparent text that sizes itself to its text, keeping its left and top edges.
// "&x" underlines x and "&&" draws one ampersand. A hidden label measures itself when it is next
// shown.
class TextLabel : public GraphicControl
{
    Q_OBJECT
public:
    explicit TextLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setTextFont(const QFont &font);
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_color; }
    // The text as read aloud: without the underline marks.
    QString plainText() const;
    // The control this label names for assistive technology (the label of a field).
    void setBuddy(QWidget *buddy) { m_buddy = buddy; }
    QWidget *buddy() const { return m_buddy; }
    void setVisible(bool visible) override;
    // Takes the size measured elsewhere for the text asked for, where that text and font are
    // still the label's own; otherwise it measures itself.
    void takeMeasured(const LabelText &asked, QSize size);
    // Takes, for its next drawing, the image made elsewhere of the text asked for, where that
    // text, font, colour and size are still the label's own; otherwise it is dropped.
    void takeDrawing(const LabelText &asked, const QImage &image);
    // Draws the text for the label's own device pixel ratio, ahead of the paint that copies it.
    void prepareDrawing() override;

    // How many texts labels have measured and drawn on their own thread in this process, not
    // taken from another thread.
    static int measuredHere();
    static int drawnHere();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void textChanged();
    void measure();
    const QImage &rendered(qreal ratio);

    QString m_text;
    QColor m_color = Qt::black;
    // The drawn text, made again only when the text, font or colour change: a carried name
    // repaints the labels it passes many times a second.
    QImage m_rendered;
    QPointer<QWidget> m_buddy;
    bool m_sizeStale = true;
};

} // namespace ui

#pragma once

#include "graphiccontrol.h"
#include "textahead.h"

#include <QColor>
#include <QImage>
#include <QPointer>

#include <memory>

namespace ui {

// One line of transparent text that sizes itself to its text, keeping its left and top edges.
// "&x" underlines x and "&&" draws one ampersand.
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
    // A hidden label measures itself when it is next shown, before anything can see its size.
    void setVisible(bool visible) override;
    // An empty label draws nothing: until its form is first drawn (mapped) it opens no face.
    // The form measures it right after that drawing, or before anything that could see its
    // size: pointer input, or a question from assistive technology.
    bool waitsForItsWindow() const;
    void measureIfStale();
    // Its text measured and drawn on another thread, taken in place of its own measuring and
    // drawing while that text, font and colour stay what was asked for.
    void setMeasuredAhead(std::shared_ptr<const TextAhead> ahead);
    // Its size is being measured on another thread: measureIfStale() takes it.
    bool measuredAhead() const { return m_sizeStale && aheadMatches(); }
    // Draws the text for the label's own device pixel ratio, ahead of the paint that copies it.
    void prepareDrawing() override;

    // How many texts labels have measured and drawn on their own thread in this process, not
    // taken from another thread.
    static int measuredHere();
    static int drawnHere();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void autoSize();
    void measure();
    void resizeTo(QSize size);
    void ensureMeasured();
    bool emptyBeforeFirstDrawing() const;
    bool aheadMatches() const;
    const QImage &rendered(qreal ratio);

    QString m_text;
    QColor m_color = Qt::black;
    // The drawn text, made again only when the text, font or colour change: a carried name
    // repaints the labels it passes many times a second.
    QImage m_rendered;
    std::shared_ptr<const TextAhead> m_ahead;
    QPointer<QWidget> m_buddy;
    bool m_sizeStale = true;
};

} // namespace ui

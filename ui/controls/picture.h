#pragma once

#include "graphiccontrol.h"
#include "jpegimage.h"

#include <QImage>
#include <QList>
#include <QRect>

namespace ui {

// Where a w x h picture is drawn in a W x H box: centred, proportional, never enlarged.
QRect fitPicture(QSize picture, QSize box);

// A picture in a box. Stretched pictures are fitted into the box; the others are drawn at natural
// size from the top-left corner, clipped to the box. Uncovered parts of the box are transparent.
// Places and sizes are in design pixels; the drawing is made at the device resolution.
class Picture : public GraphicControl
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    void setJpeg(JpegImage jpeg);
    const JpegImage &jpeg() const { return m_jpeg; }
    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }
    // A decorative picture carries no information: assistive technology does not see it.
    void setDecorative(bool decorative) { m_decorative = decorative; }
    bool decorative() const { return m_decorative; }
    // Where the picture lies in the box, in design pixels.
    QRect drawnRect() const;
    // The top-left part of the picture a natural-size drawing at this ratio is made from: what
    // the box shows and the neighbours smooth resampling reads.
    QSize sourcePart(qreal ratio) const;
    // Whether a paint at natural size decodes only sourcePart(), in sourceFormat().
    bool drawnFromPart() const;
    // The format that part is decoded in at this ratio.
    static QImage::Format sourceFormat(qreal ratio);
    // Keeps a decode of that part made elsewhere (see JpegImage::takeDecoded()).
    void takeDecoded(QImage image, const QString &error);
    // Makes the drawing for the widget's own ratio now, so that the decoded pixels are let go
    // before the window's first paint makes its own buffer.
    void prepareDrawing() override;
    // How many device pixel ratios the drawing is kept for, and the memory those drawings take
    // beside the decoded picture (a natural-size drawing at ratio 1 is the decoded pixels).
    qsizetype cachedRatios() const { return m_drawn.size(); }
    qsizetype cachedBytes() const;
    // All the memory the picture's pixels take: decoded and drawn, each image once.
    qsizetype keptBytes() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Drawn
    {
        qreal ratio;
        QRect deviceRect; // in device pixels from the box's corner
        QImage image;
        bool decoded; // the decoded pixels themselves
    };
    const Drawn *drawnAt(qreal ratio);
    void pictureChanged();

    JpegImage m_jpeg;
    // The picture as drawn at each device pixel ratio met so far, made once per ratio and box:
    // repaints and carrying a name only copy pixels. A natural-size picture keeps only these.
    QList<Drawn> m_drawn;
    bool m_stretch = false;
    bool m_decorative = false;
};

} // namespace ui

#pragma once

#include "graphiccontrol.h"
#include "jpegimage.h"

#include <QImage>
#include <QRect>

namespace ui {

// Where a w x h picture is drawn in a W x H box: centred, proportional, never enlarged.
QRect fitPicture(QSize picture, QSize box);

// A picture in a box. Stretched pictures are fitted into the box; the others are drawn at natural
// size from the top-left corner, clipped to the box. Uncovered parts of the box are transparent.
class Picture : public GraphicControl
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    void setJpeg(JpegImage jpeg);
    const JpegImage &jpeg() const { return m_jpeg; }
    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }
    // Where the picture lies in the box (recomputed only when the box or the picture changes).
    QRect drawnRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    JpegImage m_jpeg;
    QImage m_fitted; // the shrunk picture, made once per box size
    bool m_stretch = false;
};

} // namespace ui

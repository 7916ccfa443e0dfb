/*
 * Draws a JPEG either at its own size from the top left, or shrunk to fit and centred in the
 * control. Placement needs only the header, so drawnRect() works before any decoding, while
 * painting asks for the pixels. The scaled copy is kept in m_fitted, which a new picture, stretch
 * setting or size clears.
 */
#include "picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

QRect fitPicture(QSize picture, QSize box)
{
    const int w = picture.width();
    const int h = picture.height();
    const int bw = box.width();
    const int bh = box.height();
    if (w <= 0 || h <= 0)
        return {};
    int nw = w;
    int nh = h;
    // Only shrinks: 50 x 50 in a 100 x 100 box keeps its size, at (25, 25). For 300 x 200 in 150 x
    // 50, r is 1.5; the full width would need a height of 100, over 50, so the height decides
    // instead: 75 x 50 at (37, 0).
    if (w > bw || h > bh) {
        const double r = double(w) / double(h);
        if (h < w) {
            nh = int(bw / r);
            nw = bw;
            if (nh > bh) {
                nw = int(r * bh);
                nh = bh;
            }
        } else {
            nw = int(r * bh);
            nh = bh;
            if (nw > bw) {
                nh = int(bw / r);
                nw = bw;
            }
        }
    }
    return QRect((bw - nw) / 2, (bh - nh) / 2, nw, nh);
}

Picture::Picture(QWidget *parent)
    : GraphicControl(parent)
{ }

void Picture::setJpeg(JpegImage jpeg)
{
    m_jpeg = std::move(jpeg);
    m_fitted = QImage();
    update();
}

void Picture::setStretch(bool stretch)
{
    m_stretch = stretch;
    m_fitted = QImage();
    update();
}

QRect Picture::drawnRect() const
{
    if (!m_jpeg.headerValid())
        return {};
    if (m_stretch)
        return fitPicture(m_jpeg.size(), size());
    return QRect(QPoint(0, 0), m_jpeg.size()).intersected(rect());
}

void Picture::resizeEvent(QResizeEvent *event)
{
    GraphicControl::resizeEvent(event);
    m_fitted = QImage();
}

void Picture::paintEvent(QPaintEvent *event)
{
    if (!m_jpeg.headerValid())
        return;
    const QImage &image = m_jpeg.image();
    // A valid header does not promise pixels: damage further into the data gives a null image.
    if (image.isNull())
        return;
    QPainter p(this);
    p.setClipRegion(event->region());
    if (!m_stretch) {
        p.drawImage(QPoint(0, 0), image);
        return;
    }
    const QRect target = drawnRect();
    if (m_fitted.isNull() || m_fitted.size() != target.size()) {
        // Nearest neighbour: rows and columns are dropped, not blended.
        m_fitted = target.size() == image.size()
                ? image
                : image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    p.drawImage(target.topLeft(), m_fitted);
}

} // namespace ui

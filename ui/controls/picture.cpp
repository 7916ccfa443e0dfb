#include "picture.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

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

namespace {

// Nearest neighbour without smoothing: each target pixel takes the source pixel its left (top)
// edge falls in, so rows and columns are dropped (or repeated), never blended.
QImage sampleNearest(const QImage &source, QSize size)
{
    if (size == source.size())
        return source;
    QImage out(size, QImage::Format_RGB32);
    const int w = source.width();
    const int h = source.height();
    QList<int> columns(size.width());
    for (int x = 0; x < size.width(); ++x)
        columns[x] = int(qint64(x) * w / size.width());
    for (int y = 0; y < size.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(
                source.constScanLine(int(qint64(y) * h / size.height())));
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = in[columns[x]];
    }
    return out;
}

// A rectangle of design pixels in device pixels: edges are rounded, so neighbours stay flush.
QRect toDevice(const QRect &r, qreal ratio)
{
    const int left = qRound(r.x() * ratio);
    const int top = qRound(r.y() * ratio);
    return QRect(left, top, qRound((r.x() + r.width()) * ratio) - left,
                 qRound((r.y() + r.height()) * ratio) - top);
}

} // namespace

Picture::Picture(QWidget *parent)
    : GraphicControl(parent)
{ }

void Picture::setJpeg(JpegImage jpeg)
{
    m_jpeg = std::move(jpeg);
    pictureChanged();
}

void Picture::setStretch(bool stretch)
{
    m_stretch = stretch;
    pictureChanged();
}

void Picture::pictureChanged()
{
    m_drawn.clear();
    // A picture that covers its whole box spares Qt painting what lies beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent, drawnRect() == rect() && !m_jpeg.decodeFailed());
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

QSize Picture::sourcePart(qreal ratio) const
{
    const QRect shown = drawnRect();
    if (ratio == 1.0)
        return shown.size();
    // Qt shrinks a picture from all of it.
    if (ratio < 1.0)
        return m_jpeg.size();
    // Bilinear sampling reads the source pixel a device pixel's centre falls in and the next one;
    // two more on each axis keep every sample inside what is decoded.
    const QSize device = toDevice(shown, ratio).size();
    return QSize(qCeil(device.width() / ratio) + 2, qCeil(device.height() / ratio) + 2)
            .boundedTo(m_jpeg.size());
}

bool Picture::drawnFromPart() const
{
    return !m_stretch && m_jpeg.headerValid() && !drawnRect().isEmpty();
}

void Picture::takeDecoded(QImage image, const QString &error)
{
    m_jpeg.takeDecoded(std::move(image), error);
}

void Picture::prepareDrawing()
{
    drawnAt(devicePixelRatioF());
}

QImage::Format Picture::sourceFormat(qreal ratio)
{
    // At ratio 1 the decoded part is the drawing, ready to copy; otherwise it lives only while
    // the drawing is made from it, packed so that it takes less beside the drawing.
    return ratio == 1.0 ? QImage::Format_RGB32 : QImage::Format_RGB888;
}

qsizetype Picture::cachedBytes() const
{
    qsizetype bytes = 0;
    for (const Drawn &d : m_drawn) {
        if (!d.decoded && d.image.cacheKey() != m_jpeg.decoded().cacheKey())
            bytes += d.image.sizeInBytes();
    }
    return bytes;
}

qsizetype Picture::keptBytes() const
{
    qsizetype bytes = m_jpeg.decoded().sizeInBytes();
    for (const Drawn &d : m_drawn) {
        if (d.image.cacheKey() != m_jpeg.decoded().cacheKey())
            bytes += d.image.sizeInBytes();
    }
    return bytes;
}

void Picture::resizeEvent(QResizeEvent *event)
{
    GraphicControl::resizeEvent(event);
    pictureChanged();
}

const Picture::Drawn *Picture::drawnAt(qreal ratio)
{
    for (const Drawn &d : std::as_const(m_drawn)) {
        if (d.ratio == ratio)
            return &d;
    }
    const QRect target = drawnRect();
    if (target.isEmpty() || m_jpeg.decodeFailed())
        return nullptr;
    Drawn d { ratio, toDevice(target, ratio), QImage(), false };
    if (m_stretch) {
        const QImage &image = m_jpeg.image();
        if (image.isNull())
            return nullptr;
        d.image = sampleNearest(image, d.deviceRect.size());
    } else {
        // Only the part the box shows is decoded, and once drawn it is not kept beside the
        // drawing: another ratio or box decodes again.
        const QImage image = m_jpeg.imagePart(sourcePart(ratio), sourceFormat(ratio));
        m_jpeg.release();
        if (image.isNull())
            return nullptr;
        if (ratio == 1.0) {
            d.image = image; // drawn clipped to the box
            d.deviceRect = QRect(QPoint(0, 0), image.size());
            d.decoded = true;
        } else {
            // The background is resampled smoothly; only the part the box shows is kept.
            d.image = QImage(d.deviceRect.size(), QImage::Format_RGB32);
            QPainter p(&d.image);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.scale(ratio, ratio);
            p.drawImage(QPoint(0, 0), image);
        }
    }
    m_drawn.append(std::move(d));
    return &m_drawn.constLast();
}

void Picture::paintEvent(QPaintEvent *)
{
    if (!m_jpeg.headerValid())
        return;
    QPainter p(this);
    // The device painted on decides: the window's screen, or whatever a grab renders into.
    const qreal ratio = p.paintEngine()->paintDevice()->devicePixelRatioF();
    const Drawn *d = drawnAt(ratio);
    if (!d) {
        // Damaged after all: what lies beneath must show.
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            update();
        }
        return;
    }
    // Device pixels one to one: no resampling at paint time.
    p.save();
    p.scale(1.0 / ratio, 1.0 / ratio);
    p.drawImage(d->deviceRect.topLeft(), d->image);
    p.restore();
    paintFrame(p);
}

} // namespace ui

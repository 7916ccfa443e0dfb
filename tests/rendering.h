#pragma once

#include <QImage>
#include <QWidget>

// A control drawn by itself into an image of the given device pixel ratio, over transparency: what
// it paints, without the window around it.
inline QImage renderAt(QWidget *control, qreal ratio, QImage::Format format = QImage::Format_ARGB32)
{
    QImage canvas(control->size() * ratio, format);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    control->render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    return canvas;
}

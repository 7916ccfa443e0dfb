#pragma once

#include "textlabel.h"

#include <QImage>
#include <QPainter>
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

// A label's text drawn straight onto an image of the given device pixel ratio with Qt's own
// painter: what the label must look like there, whatever it made ahead.
inline QImage textAsDrawn(const ui::TextLabel *label, qreal ratio)
{
    QImage image(label->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(label->font());
    p.setPen(label->textColor());
    p.drawText(QRect(QPoint(0, 0), label->size()),
               Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop,
               label->text());
    return image;
}

/*
 * Converts between Qt's scaled coordinates and an X11 screen's own pixels, and works out which
 * part of a widget shows. Both conversions ask for the scaling of the widget's screen and leave
 * out that step when there is none. accessibleRect() joins the two: it takes the clipped part,
 * maps it to global coordinates and then scales it.
 */
#include "screenpixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <optional>

namespace ui {

namespace {

// How Qt scales a screen: its origin stays where it is, and the rest spreads by the ratio.
struct Scaling
{
    QPointF origin;
    qreal ratio;
};

// Empty off X11, without a screen or at ratio 1, which tells the callers not to scale.
std::optional<Scaling> scalingOf(const QWidget *w)
{
    static const bool x11 = QGuiApplication::platformName().startsWith(QLatin1String("xcb"));
    if (!x11)
        return {};
    const QScreen *screen = w->screen();
    const qreal ratio = w->devicePixelRatioF();
    if (!screen || ratio == 1.0)
        return {};
    return Scaling { QPointF(screen->geometry().topLeft()), ratio };
}

QPoint rounded(const QPointF &p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

} // namespace

QRect toScreenPixels(const QWidget *w, const QRect &global)
{
    const std::optional<Scaling> s = scalingOf(w);
    if (!s || global.isEmpty())
        return global;
    const auto device = [&](QPoint p) {
        return rounded(s->origin + (QPointF(p) - s->origin) * s->ratio);
    };
    // Both edges scaled, so that neighbours stay neighbours.
    const QPoint topLeft = device(global.topLeft());
    // One past the last pixel, which bottomRight() would not give. At ratio 1.5 from origin 0, x 0
    // to 1 becomes 0 to 2, and 1 to 2 becomes 2 to 3.
    const QPoint end = device(global.topLeft() + QPoint(global.width(), global.height()));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPoint fromScreenPixels(const QWidget *w, const QPoint &screen)
{
    const std::optional<Scaling> s = scalingOf(w);
    if (!s)
        return w->mapFromGlobal(screen);
    const QPointF global = s->origin + (QPointF(screen) + QPointF(0.5, 0.5) - s->origin) / s->ratio;
    const QPointF local = w->mapFromGlobal(global);
    // Floor, not a plain cast: -0.25, just left of the widget, must give -1 and not 0.
    return QPoint(int(std::floor(local.x())), int(std::floor(local.y())));
}

QRect shownPart(const QWidget *w)
{
    if (!w->isVisible())
        return {};
    QRect part = w->rect();
    QPoint offset; // from the widget in hand to w
    for (const QWidget *p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        offset += p->pos();
        // A widget 50 high at y -30 in a parent 100 high meets the parent's box from y 30, leaving
        // rows 30 to 49.
        part &= p->parentWidget()->rect().translated(-offset);
    }
    return part;
}

bool isOutOfView(const QWidget *w)
{
    return w->isVisible() && shownPart(w).isEmpty();
}

QRect accessibleRect(const QWidget *w)
{
    return accessibleRect(w, shownPart(w));
}

QRect accessibleRect(const QWidget *w, const QRect &part)
{
    if (part.isEmpty())
        return {};
    return toScreenPixels(w, QRect(w->mapToGlobal(part.topLeft()), part.size()));
}

} // namespace ui

#include "screenpixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <optional>

namespace ui {

namespace {

bool onX11()
{
    static const bool x11 = QGuiApplication::platformName().startsWith(QLatin1String("xcb"));
    return x11;
}

// Qt scales each point by the screen it lies on, whatever window it belongs to (a control of a
// window on one screen may reach onto its neighbour); off every screen, by the window's own.
std::optional<ScreenScaling> scalingOf(const QWidget *w, const QScreen *screen)
{
    if (!screen)
        screen = w->screen();
    if (!screen || screen->devicePixelRatio() == 1.0)
        return {};
    return ScreenScaling { screen->geometry().topLeft(), screen->devicePixelRatio() };
}

// The screen a point in the screen's own pixels lies on.
const QScreen *screenOfDevicePoint(const QPoint &p)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const QSizeF size = QSizeF(g.size()) * screen->devicePixelRatio();
        if (QRectF(g.topLeft(), size).contains(p))
            return screen;
    }
    return nullptr;
}

} // namespace

QRect toScreenPixels(const ScreenScaling &scaling, const QRect &global)
{
    if (global.isEmpty())
        return global;
    const QPointF origin(scaling.origin);
    const auto device = [&](QPoint p) {
        const QPointF d = origin + (QPointF(p) - origin) * scaling.ratio;
        return QPoint(int(std::lround(d.x())), int(std::lround(d.y())));
    };
    // Both edges scaled, so that neighbours stay neighbours.
    const QPoint topLeft = device(global.topLeft());
    const QPoint end = device(global.topLeft() + QPoint(global.width(), global.height()));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPoint fromScreenPixels(const ScreenScaling &scaling, const QPoint &screen)
{
    const QPointF origin(scaling.origin);
    const QPointF global = origin + (QPointF(screen) + QPointF(0.5, 0.5) - origin) / scaling.ratio;
    return QPoint(int(std::floor(global.x())), int(std::floor(global.y())));
}

QRect toScreenPixels(const QWidget *w, const QRect &global)
{
    if (!onX11())
        return global;
    // Both edges from the screen the corner lies on, as Qt placed that corner.
    const std::optional<ScreenScaling> s
            = scalingOf(w, QGuiApplication::screenAt(global.topLeft()));
    return s ? toScreenPixels(*s, global) : global;
}

QPoint fromScreenPixels(const QWidget *w, const QPoint &screen)
{
    if (!onX11())
        return w->mapFromGlobal(screen);
    const std::optional<ScreenScaling> s = scalingOf(w, screenOfDevicePoint(screen));
    return w->mapFromGlobal(s ? fromScreenPixels(*s, screen) : screen);
}

QRect shownPart(const QWidget *w)
{
    if (!w->isVisible())
        return {};
    QRect part = w->rect();
    QPoint offset; // from the widget in hand to w
    for (const QWidget *p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        offset += p->pos();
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

/*
 * Lists a container's direct child widgets from top to bottom, then left to right, leaving out
 * windows and decorative pictures.
 */
#include "readingorder.h"

#include "picture.h"

#include <algorithm>
#include <utility>

namespace ui {

bool isDecorative(const QWidget *w)
{
    const auto *picture = qobject_cast<const Picture *>(w);
    return picture && picture->decorative();
}

QList<QWidget *> readingOrder(const QWidget *container)
{
    QList<QWidget *> list;
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && !isDecorative(w))
            list.append(w);
    }
    // y decides first: a widget at (50, 10) precedes one at (0, 12). Equal positions keep the
    // child order.
    std::stable_sort(list.begin(), list.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return list;
}

} // namespace ui

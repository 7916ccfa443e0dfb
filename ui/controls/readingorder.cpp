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
    // Topmost first, so that of controls lying on one place (a stack of names) the one a
    // sighted reader sees comes first.
    QList<QWidget *> list;
    const QObjectList &children = container->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *w = qobject_cast<QWidget *>(*it);
        if (w && !w->isWindow() && !isDecorative(w))
            list.append(w);
    }
    std::stable_sort(list.begin(), list.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return list;
}

} // namespace ui

/*
 * Derives a display title from a program's path.
 */
#include "apptitle.h"

namespace ui {

QString applicationTitle(const QString &startedAs)
{
    // With no separator both searches give -1, and mid(0) keeps the whole name.
    const qsizetype slash = std::max(startedAs.lastIndexOf(u'/'), startedAs.lastIndexOf(u'\\'));
    QString name = startedAs.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

} // namespace ui

/*
 * Registers substitute families with Qt, so that a font asked for by one name is served by another
 * face, and reports the face Qt picks. The table must be registered before the fonts that depend
 * on it are made.
 */
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace ui {

namespace {
    struct Substitute
    {
        const char *asked;
        const char *served;
    };

    // Debian's stand-ins: metric twins where they exist, otherwise a face of the same character.
    constexpr Substitute Substitutes[] = {
        { "Comic Sans MS", "Comfortaa" },
        { "Monotype Corsiva", "Z003" },
        { "Arial Narrow", "Liberation Sans Narrow" },
        { "Arial", "Liberation Sans" },
        { "Tahoma", "Tahoma" },
        { "MS Sans Serif", "Tahoma" },
    };

    // Wine's faces are installed outside fontconfig's folders.
    constexpr const char *PrivateFontFiles[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/tahomabd.ttf",
    };
} // namespace

void installFontSubstitutes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QStringList families = QFontDatabase::families();
    // Loaded ahead of the table because "MS Sans Serif" is served by this face too. A file that
    // cannot be loaded is passed over.
    if (!families.contains(QStringLiteral("Tahoma"))) {
        for (const char *file : PrivateFontFiles)
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    for (const Substitute &s : Substitutes) {
        const QString asked = QString::fromLatin1(s.asked);
        // A family that serves itself needs no entry in Qt's table.
        if (asked != QLatin1String(s.served))
            QFont::insertSubstitution(asked, QString::fromLatin1(s.served));
    }
}

QString resolvedFamily(const QString &family)
{
    QFont font(family);
    // QFont::family() would only repeat the name asked for; QFontInfo gives the face that was
    // matched.
    return QFontInfo(font).family();
}

} // namespace ui

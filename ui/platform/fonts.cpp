#include "fonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>

namespace ui {

namespace {
struct Substitute
{
    const char *asked;
    const char *served;
};

// Debian's stand-ins: metric twins where they exist, otherwise a face of the same character.
constexpr Substitute Substitutes[] = {
    { "Comic Sans MS", "Andika" }, // a friendly literacy face, as wide as the original
    { "Monotype Corsiva", "Z003" },
    { "Arial Narrow", "Liberation Sans Narrow" },
    { "Arial", "Liberation Sans" },
    // Tahoma's narrow humanist shapes, with a true bold.
    { "Tahoma", "DejaVu Sans Condensed" },
    { "MS Sans Serif", "DejaVu Sans Condensed" },
};
std::atomic<bool> g_readAhead = false;

// Where the program reads the configuration elsewhere, its application does not read it again;
// anywhere else (the tests) it reads it before any font is asked for.
void readUnlessReadAhead()
{
    if (!g_readAhead)
        readFontConfiguration();
}
Q_COREAPP_STARTUP_FUNCTION(readUnlessReadAhead)

} // namespace

void readingFontConfigurationAhead()
{
    g_readAhead = true;
}

void readFontConfiguration()
{
    // The configuration's files only; the rule goes in before the font lists are read.
    FcConfig *config = FcInitLoadConfig();
    if (!config)
        return;
    static constexpr char NoType1[] = "<fontconfig><selectfont><rejectfont><pattern>"
                                      "<patelt name=\"fontformat\"><string>Type 1</string></patelt>"
                                      "</pattern></rejectfont></selectfont></fontconfig>";
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(NoType1), FcTrue);
    // The configuration stays for the life of the process, as FcInit()'s does: the current
    // configuration holds a reference of its own (FcConfigSetCurrent takes one), so this
    // function's is let go either way; kept, the configuration would be lost, not freed, when
    // fontconfig lets the current one go (valgrind's memcheck sees its patterns).
    if (FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

void installFontSubstitutes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const Substitute &s : Substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.asked), QString::fromLatin1(s.served));
}

QString installedFace(const QString &family)
{
    // Not hasFamily(): it also says yes to fontconfig's aliases, which Qt then fails to match.
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return family;
    for (const Substitute &s : Substitutes) {
        if (family == QLatin1String(s.asked))
            return QString::fromLatin1(s.served);
    }
    return family;
}

QFont::Weight weightOf(const QString &face, QFont::Weight asked)
{
    int heaviest = -1;
    for (const QString &style : QFontDatabase::styles(face)) {
        const int weight = QFontDatabase::weight(face, style);
        if (weight >= asked)
            return asked;
        heaviest = std::max(heaviest, weight);
    }
    return heaviest < 0 ? asked : QFont::Weight(heaviest);
}

QString resolvedFamily(const QString &family)
{
    QFont font(family);
    return QFontInfo(font).family();
}

} // namespace ui

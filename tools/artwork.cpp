// Draws aminoquiz's background and the five structural formulas, and writes them as baseline
// JFIF 1.01 files at 96 dpi; with --samples, prints what the tests expect of them instead.
#include "drawing.h"
#include "jpegwriter.h"
#include "oracles.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// artwork DIR writes the pictures; artwork --samples prints the design colours the tests check.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool samples = argc > 1 && qstrcmp(argv[1], "--samples") == 0;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    if (!samples)
        QDir().mkpath(dir);
    const std::vector<Drawing> pictures = drawings();
    for (const Drawing &pic : pictures) {
        if (samples) {
            printSamples(QLatin1String(pic.file), pic.image);
            continue;
        }
        const QString path = dir + QLatin1Char('/') + QLatin1String(pic.file);
        if (!writeJpeg(pic.image, path)) {
            std::fprintf(stderr, "artwork: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s %dx%d\n", qPrintable(path), pic.image.width(), pic.image.height());
    }
    if (samples) {
        std::printf("capitals:\n");
        for (const Drawing &pic : pictures) {
            if (qstrcmp(pic.file, "image6.jpg") != 0)
                printCapital(QLatin1String(pic.file), pic.image);
        }
    }
    return 0;
}

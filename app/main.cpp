#include "tform1.h"

#include "ui/accessibility.h"
#include "ui/apptitle.h"
#include "ui/jpegimage.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The window is laid out in device pixels and scales itself for the display's resolution;
    // Qt must not scale on top of that.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::applicationTitle(QString::fromLocal8Bit(argv[0])));
    ui::installAccessibility();
    // Pictures are decoded once for the display the program started on.
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && screen->depth() <= 8)
        ui::JpegImage::setColorDepth(ui::ColorDepth::Palette);

    TForm1 form;
    const QString error = form.load();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "aminoquiz: %s\n", qPrintable(error));
        return 1;
    }
    form.show();
    return QApplication::exec();
}

#include "startup.h"
#include "tform1.h"

#include "ui/accessibility.h"
#include "ui/apptitle.h"
#include "ui/formbuilder.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    readFontConfigurationAhead();
    // Every place and size is in design pixels; Qt maps them onto the display by its device pixel
    // ratio (Xft.dpi on X11, the compositor's scale on Wayland, QT_SCALE_FACTOR on top).
    QApplication app(argc, argv);
    const SessionBusAhead bus;
    QApplication::setApplicationName(ui::applicationTitle(QString::fromLocal8Bit(argv[0])));
    // The Wayland app id and the window's desktop file hint: a task bar finds the name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.aminoquiz.AminoQuiz"));
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && screen->depth() <= 8) {
        // Qt paints nothing on a palette display: the window would stay black.
        std::fprintf(stderr,
                     "aminoquiz: the display has %d-bit colour; aminoquiz needs at least 16-bit "
                     "colour\n",
                     screen->depth());
        return 1;
    }
    ui::installAccessibility();

    TForm1 form;
    const QString error = form.load(ui::BuildPurpose::ToShow);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "aminoquiz: %s\n", qPrintable(error));
        return 1;
    }
    form.show();
    returnFreedMemory();
    return QApplication::exec();
}

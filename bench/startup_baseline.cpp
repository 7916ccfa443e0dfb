// The least a Qt Widgets program does to show a 620 x 348 window with one label, ending once
// the window has drawn the label.
#include "quitafterpaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(620, 348);
    QLabel label(QStringLiteral("Начать"), &window);
    QuitAfterPaint quit(&label);
    window.show();
    quit.watch(window.windowHandle());
    return QApplication::exec();
}

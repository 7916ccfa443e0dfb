// aminoquiz's start-up, ending once the background has been decoded and painted.
#include "startup.h"
#include "tform1.h"

#include "ui/picture.h"

#include "quitafterpaint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareStartUp();
    QApplication app(argc, argv);
    TForm1 form;
    if (!form.load().isEmpty())
        return 1;
    // The run counts only if the background was really decoded and drawn for the screen.
    QuitAfterPaint quit([&form] {
        return form.Image6->jpeg().isDecoded() && form.Image6->cachedRatios() == 1;
    });
    form.Image6->installEventFilter(&quit);
    form.show();
    QApplication::exec();
    return 2; // ended without a paint
}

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
    QuitAfterPaint quit;
    form.Image6->installEventFilter(&quit);
    form.show();
    const int code = QApplication::exec();
    // The run counts only if the background was really decoded and painted.
    return code == 0 && form.Image6->jpeg().isDecoded() ? 0 : 2;
}

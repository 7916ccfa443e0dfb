// aminoquiz's start-up, ending once the window has drawn the decoded background.
#include "startup.h"
#include "tform1.h"

#include "ui/formbuilder.h"
#include "ui/picture.h"

#include "quitafterpaint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    readFontConfigurationAhead();
    QApplication app(argc, argv);
    const SessionBusAhead bus;
    TForm1 form;
    if (!form.load(ui::BuildPurpose::ToShow).isEmpty())
        return 1;
    // The run counts only if the background was really decoded and drawn for the screen.
    QuitAfterPaint quit(form.Image6, [&form] {
        return form.Image6->jpeg().isDecoded() && form.Image6->cachedRatios() == 1;
    });
    form.show();
    returnFreedMemory();
    quit.watch(form.windowHandle());
    QApplication::exec();
    return 2; // ended without a paint
}

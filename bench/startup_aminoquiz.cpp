// aminoquiz's start-up, main()'s own path, ending once the window has drawn the decoded
// background.
#include "startup.h"
#include "tform1.h"

#include "picture.h"

#include "quitafterpaint.h"

int main(int argc, char *argv[])
{
    Startup startup(argc, argv);
    TForm1 form;
    if (!startup.openWindow(form).isEmpty())
        return 1;
    // The run counts only if the background was really decoded and drawn for the screen.
    QuitAfterPaint quit(form.Image6, [&form] {
        return form.Image6->jpeg().isDecoded() && form.Image6->cachedRatios() == 1;
    });
    quit.watch(form.windowHandle());
    QApplication::exec();
    return 2; // ended without a paint
}

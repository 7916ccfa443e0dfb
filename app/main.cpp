#include "startup.h"
#include "tform1.h"

#include "logging.h"

int main(int argc, char *argv[])
{
    // The font configuration is read on another thread while the application is made.
    Startup startup(argc, argv);
    TForm1 form;
    // Built while its texts and background are made on other threads, and shown.
    if (const QString error = startup.openWindow(form); !error.isEmpty()) {
        qCCritical(lcStartup).noquote() << error;
        return 1;
    }
    return QApplication::exec();
}

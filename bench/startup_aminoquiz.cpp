// aminoquiz's start-up, main()'s own path, ending once the window has drawn the decoded
// background. The run fails (exit status 2) where the first drawing waited for what it does not
// show: an empty label measured or shown, a hidden picture's header read, a text measured on the
// window's thread; with AMINOQUIZ_BENCH_HOLD_BUS set, the session bus's thread is held as it
// starts until the window has been drawn, and the run fails where the drawing waited for it.
#include "startup.h"
#include "tform1.h"

#include "picture.h"

#include "quitafterpaint.h"

#include <QSemaphore>
#include <QThread>

#include <atomic>

namespace {

QSemaphore g_busLetGo;
std::atomic<bool> g_busHeldOut = false;

bool holdBus(QThread *thread)
{
    if (thread->objectName() == QLatin1String("aminoquiz bus")) {
        QObject::connect(
                thread, &QThread::started, thread,
                [] {
                    // Long past any first drawing: a drawing that waited for the bus comes after.
                    if (!g_busLetGo.tryAcquire(1, 10000))
                        g_busHeldOut = true;
                },
                Qt::DirectConnection);
    }
    thread->start();
    return thread->isRunning() || thread->isFinished();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("AMINOQUIZ_BENCH_HOLD_BUS"))
        Startup::setThreadStarter(holdBus);
    Startup startup(argc, argv);
    TForm1 form;
    if (!startup.openWindow(form).isEmpty())
        return 1;
    // The run counts only if the background was really decoded and drawn for the screen, and
    // nothing the drawing does not show was made for it.
    QuitAfterPaint quit(form.Image6, [&form] {
        return form.Image6->jpeg().isDecoded() && form.Image6->cachedRatios() == 1
                && form.Label10->isHidden() && form.Label11->isHidden()
                && ui::TextLabel::measuredHere() == 0 && ui::JpegImage::headerCount() == 1
                && !g_busHeldOut;
    });
    quit.watch(form.windowHandle());
    QApplication::exec();
    return 2; // ended without a paint
}

// Linked into a test build of the program: once main() has returned and the program's own
// objects are gone, the process must have no thread but its main one. Made before main(), this
// object goes after them. And the application goes only after the threads of the work done
// ahead: each is held a moment as it starts, so that one still running as the application goes
// is seen to.
#include "processthreads.h"
#include "startup.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>

#include <cstdio>

namespace {

QList<QPointer<QThread>> g_work;

bool holdAtStart(QThread *thread)
{
    g_work.append(thread);
    QObject::connect(
            thread, &QThread::started, thread, [] { QThread::msleep(100); }, Qt::DirectConnection);
    thread->start();
    return thread->isRunning() || thread->isFinished();
}

void noWorkRunningAsTheApplicationGoes()
{
    QStringList running;
    for (QThread *thread : std::as_const(g_work)) {
        if (thread && !thread->isFinished())
            running.append(thread->objectName());
    }
    if (!running.isEmpty()) {
        std::fprintf(stderr, "threads running as the application goes: %s\n",
                     qPrintable(running.join(u", ")));
        _exit(3);
    }
}

void watchTheApplication()
{
    qAddPostRoutine(noWorkRunningAsTheApplicationGoes);
}
Q_COREAPP_STARTUP_FUNCTION(watchTheApplication)

const bool g_held = (Startup::setThreadStarter(holdAtStart), true);

struct ThreadsAtExit
{
    ~ThreadsAtExit()
    {
        // A thread Qt has waited for has done its work and let go of what Qt kept for it; the
        // system may take a moment longer to remove it from the process.
        QStringList threads = otherThreads();
        for (int i = 0; i < 200 && !threads.isEmpty(); ++i) {
            QThread::usleep(1000);
            threads = otherThreads();
        }
        if (!threads.isEmpty()) {
            std::fprintf(stderr, "threads left at exit: %s\n", qPrintable(threads.join(u", ")));
            _exit(3);
        }
    }
} g_threadsAtExit;

} // namespace

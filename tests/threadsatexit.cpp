// Linked into a test build of the program: once main() has returned and the program's own
// objects are gone, the process must have no thread but its main one. Made before main(), this
// object goes after them.
#include "processthreads.h"

#include <QThread>

#include <cstdio>

namespace {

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

// Linked into a test build of the program: once main() has returned and the program's own
// objects are gone, the process must have no thread but its main one. Made before main(), this
// object goes after them.
#include <QDir>

#include <cstdio>
#include <unistd.h>

namespace {

struct ThreadsAtExit
{
    ~ThreadsAtExit()
    {
        const qsizetype threads = QDir(QStringLiteral("/proc/self/task"))
                                          .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                          .size();
        if (threads != 1) {
            std::fprintf(stderr, "threads left at exit: %d\n", int(threads - 1));
            _exit(3);
        }
    }
} g_threadsAtExit;

} // namespace

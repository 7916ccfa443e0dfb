// Loaded with LD_PRELOAD, this makes every thread the program itself starts fail as on a system
// out of them (pthread_create returns EAGAIN), directly or through Qt's or the C++ library's
// thread classes. The threads Qt starts for its own work (its D-Bus connection, which the
// accessibility bridge needs) still run: without them Qt itself would wait forever.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <initializer_list>
#include <pthread.h>

namespace {

using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

// Who a frame belongs to: the program, or a library that starts threads on someone's behalf.
const char *objectOf(void *address)
{
    Dl_info info {};
    return dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

bool passesThreadsOn(const char *object)
{
    for (const char *library :
         { "libnothreads", "libc.so", "libstdc++", "libQt6Core", "libasan", "libubsan" }) {
        if (std::strstr(object, library))
            return true;
    }
    return false;
}

bool isTheProgram(const char *object)
{
    static char program[PATH_MAX] = {};
    if (!program[0] && !realpath("/proc/self/exe", program))
        return false;
    char path[PATH_MAX];
    return *object == '\0' || (realpath(object, path) && std::strcmp(path, program) == 0);
}

bool startedByTheProgram()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    for (int i = 1; i < count; ++i) {
        const char *object = objectOf(frames[i]);
        if (!passesThreadsOn(object))
            return isTheProgram(object);
    }
    return false;
}

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr, void *(*start)(void *),
                              void *arg)
{
    if (startedByTheProgram())
        return EAGAIN;
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return real(thread, attr, start, arg);
}

#pragma once

#include <sys/resource.h>
#include <unistd.h>

namespace ui {

// Work done ahead on another thread gives way to the window's own thread: that thread is building
// the window and waits for this work only once it has nothing else left to do. Only the calling
// thread is lowered (Linux keeps a nice value for each thread).
inline void giveWayToTheWindowThread()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

} // namespace ui

#include "workahead.h"

#include <QMutex>
#include <QThread>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

bool startThread(QThread *thread)
{
    thread->start();
    // A thread that could not be made neither runs nor has finished.
    return thread->isRunning() || thread->isFinished();
}

ThreadStarter g_starter = startThread;

// The threads started, each deleted once it has finished; any still running when the process
// ends is waited for, so that none outlives what its work refers to.
class Threads
{
public:
    ~Threads()
    {
        for (auto &thread : m_threads)
            thread->wait();
    }
    void add(std::unique_ptr<QThread> thread)
    {
        const QMutexLocker lock(&m_mutex);
        std::erase_if(m_threads, [](const auto &t) { return t->isFinished(); });
        m_threads.push_back(std::move(thread));
    }

private:
    QMutex m_mutex;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

Threads &threads()
{
    static Threads all;
    return all;
}

} // namespace

void setThreadStarter(ThreadStarter starter)
{
    g_starter = starter ? starter : startThread;
}

void runOnThread(std::function<void()> work)
{
    std::unique_ptr<QThread> thread(QThread::create([work]() mutable {
        work();
        // What the work holds, its result among it, goes now, not with the thread object.
        work = nullptr;
    }));
    thread->setObjectName(QStringLiteral("aminoquiz ahead"));
    if (!g_starter(thread.get())) {
        work();
        return;
    }
    threads().add(std::move(thread));
}

} // namespace ui

#pragma once

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QThread;

namespace ui {

// Runs work on a thread of its own, which ends with it: whatever Qt kept for that thread (font
// engines among it) goes then. Where no thread can be made, the work is done here and now.
void runOnThread(std::function<void()> work);

// How those threads are started: true when the thread runs. Tests put in one that refuses, as a
// system out of threads does; nullptr puts back the usual one.
using ThreadStarter = bool (*)(QThread *thread);
void setThreadStarter(ThreadStarter starter);

// Work done on another thread while this one goes on. Letting the future go never waits for the
// work: a result nobody wants any more is dropped when it is ready.
template<typename Work> auto runAhead(Work work) -> QFuture<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    runOnThread([promise, work = std::move(work)]() mutable {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace ui

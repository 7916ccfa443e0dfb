#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdlib>
#include <functional>

// Ends the program once the watched widget has been painted for the first time, with nothing
// torn down: what is counted ends at the first drawing. The exit status is 0 when the check
// passes. An X server watcher reading the window back asks it to stay AMINOQUIZ_BENCH_LINGER_MS
// longer.
class QuitAfterPaint : public QObject
{
public:
    explicit QuitAfterPaint(std::function<bool()> check = [] { return true; })
        : m_check(std::move(check))
    { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_quitting) {
            m_quitting = true;
            QTimer::singleShot(qEnvironmentVariableIntValue("AMINOQUIZ_BENCH_LINGER_MS"), qApp,
                               [this] { std::_Exit(m_check() ? 0 : 2); });
        }
        return false;
    }

private:
    std::function<bool()> m_check;
    bool m_quitting = false;
};

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

// Ends the program once the watched widget has been painted for the first time; an X server
// watcher reading the window back asks it to stay AMINOQUIZ_BENCH_LINGER_MS longer.
class QuitAfterPaint : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_quitting) {
            m_quitting = true;
            QTimer::singleShot(qEnvironmentVariableIntValue("AMINOQUIZ_BENCH_LINGER_MS"), qApp,
                               &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_quitting = false;
};

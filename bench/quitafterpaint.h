#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>

// Ends the program as soon as its window has handled the exposure in which the watched widget
// was first painted: that drawing has then been handed to the window system, and what is
// counted ends there, with nothing torn down. The exit status is 0 when the check passes. An X
// server watcher reading the window back asks it to stay AMINOQUIZ_BENCH_LINGER_MS longer.
class QuitAfterPaint : public QObject
{
public:
    explicit QuitAfterPaint(
            QWidget *painted, std::function<bool()> check = [] { return true; })
        : m_check(std::move(check))
    {
        painted->installEventFilter(this);
    }

    // Watches the shown window; installed after anything the window installs itself, so that
    // this filter sees the exposure first.
    void watch(QWindow *window)
    {
        m_window = window;
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched != m_window) {
            m_painted = true;
            return false;
        }
        if (watched != m_window || event->type() != QEvent::Expose || m_quitting)
            return false;
        static_cast<QObject *>(m_window)->event(event); // paints and flushes
        if (!m_painted)
            return true;
        m_quitting = true;
        // Checked as the drawing is made, not after what may follow it.
        const int status = m_check() ? 0 : 2;
        const int linger = qEnvironmentVariableIntValue("AMINOQUIZ_BENCH_LINGER_MS");
        if (linger <= 0)
            std::_Exit(status);
        QTimer::singleShot(linger, qApp, [status] { std::_Exit(status); });
        return true;
    }

private:
    std::function<bool()> m_check;
    QWindow *m_window = nullptr;
    bool m_painted = false;
    bool m_quitting = false;
};

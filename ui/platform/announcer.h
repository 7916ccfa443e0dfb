#pragma once

#include <QObject>

#include <array>

class QAccessibleInterface;
class QString;
class QWidget;

namespace ui {

// What a window has a screen reader say: an announcement where Qt has them (6.8 on), before that
// a notification shown, a few taking turns so that a screen reader still reading one finds its
// own text there. One per window, made when first needed, gone with the window.
class Announcer : public QObject
{
    Q_OBJECT
public:
    static Announcer *of(QWidget *window);
    void announce(const QString &text);

signals:
    void announced(const QString &text);

private:
    explicit Announcer(QWidget *window);
    QWidget *m_window;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    std::array<QAccessibleInterface *, 4> m_turns {};
    int m_next = 0;
#endif
};

// Has a screen reader say text, for a change a sighted user sees at a glance. The window is the
// one the change happened in; nothing is said for an empty text.
void announce(QWidget *window, const QString &text);

} // namespace ui

#pragma once

#include "formbuilder.h"
#include "textlabel.h"

#include <QApplication>
#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;
class TForm1;

namespace ui {
class Picture;
}

// aminoquiz's way to its window's first paint, for main() and the start-up benchmark alike, and
// the one owner of the work done ahead of that paint on other threads: the font configuration,
// the session bus, the start screen's texts and the background's decode. It starts every piece,
// hands each result over at one place (the texts' sizes in the build, their drawings and the
// decoded background as the window shows), and waits in its destructor for whatever still runs,
// before the application goes.
class Startup : private ui::BuildAhead
{
public:
    // Starts reading the font configuration, then makes the application (and opens the session
    // bus beside it).
    Startup(int &argc, char **argv);
    // Where the application is made elsewhere (the tests): the configuration is read in line.
    Startup();
    ~Startup() override;
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    // main()'s path to the first paint: the application's names, the display checked, the
    // controls made known to assistive technology, the window built and shown. Returns what
    // stands in the way, or an empty string.
    QString openWindow(TForm1 &form);
    // The window built from its embedded (or the given) description, what the start screen
    // draws made on other threads meanwhile.
    QString buildWindow(TForm1 &form);
    QString buildWindow(TForm1 &form, const QByteArray &description);
    // Shows the window and makes every control's drawing, from what was made ahead where it is
    // still what the control draws.
    void showWindow(TForm1 &form);

    // How the threads are started: true when the thread runs. Tests put in one that refuses, as
    // a system out of threads does (the work is then done in line); nullptr puts back the usual.
    using ThreadStarter = bool (*)(QThread *thread);
    static void setThreadStarter(ThreadStarter starter);

private:
    struct Decoded
    {
        QImage image;
        QString error;
    };
    struct Decode
    {
        QPointer<ui::Picture> picture;
        QSize part;
        QImage::Format format;
        QFuture<Decoded> result;
        QThread *thread = nullptr;
    };

    void startTexts(const QList<ui::LabelText> &texts) override;
    void startDecode(ui::Picture *picture) override;
    void waitForSizes(const QList<ui::TextLabel *> &labels) override;
    void waitForDrawings();
    void openSessionBus();
    void waitForFontConfiguration();
    // Waits for the threads of the work handed over to end.
    void waitForWorkAhead();
    void waitForAll();
    // Runs the work on a thread of its own, which ends with it (whatever Qt kept for that
    // thread, font engines among it, goes then); in line where no thread can be made.
    void run(const QString &name, std::function<void()> work);
    template<typename Work> auto runAhead(const QString &name, Work work);

    std::vector<std::unique_ptr<QThread>> m_threads;
    // The thread the last piece of work went to (nullptr where it ran in line), and the threads
    // the first paint does not wait for: the bus's, and those of decodes no longer wanted.
    QThread *m_lastThread = nullptr;
    QSet<QThread *> m_notAwaited;
    QFuture<void> m_fontConfiguration;
    QFuture<void> m_sessionBus;
    QList<ui::LabelText> m_texts;
    QFuture<QSize> m_textSizes;
    QFuture<QImage> m_textDrawings;
    QList<QPointer<ui::TextLabel>> m_labels;
    QList<Decode> m_decodes;
    // Last: it goes after the destructor has waited for every thread.
    std::optional<QApplication> m_application;
};

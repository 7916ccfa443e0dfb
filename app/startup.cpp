#include "startup.h"
#include "tform1.h"

#include "accessibility.h"
#include "apptitle.h"
#include "picture.h"

#include <QDBusConnection>
#include <QPromise>
#include <QScreen>
#include <QThread>

#include <fontconfig/fontconfig.h>

#include <type_traits>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

bool startThread(QThread *thread)
{
    thread->start();
    // A thread that could not be made neither runs nor has finished.
    return thread->isRunning() || thread->isFinished();
}

Startup::ThreadStarter g_starter = startThread;

// Hands back to the system what the work done ahead has freed (the font engines of the thread
// that drew the labels, the background's decoded part once drawn), so that it is not counted
// again beside the buffers the window's first paint makes.
void returnFreedMemory()
{
#ifdef __GLIBC__
    // Freed memory stays with the allocator's arenas, the finished threads' too, until trimmed.
    malloc_trim(0);
#endif
}

} // namespace

template<typename Work> auto Startup::runAhead(const QString &name, Work work)
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    run(name, [promise, work = std::move(work)]() mutable {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise->addResult(work());
        promise->finish();
    });
    return future;
}

Startup::Startup(int &argc, char **argv)
{
    // Read while the application connects to the display; Qt's font database would otherwise
    // read it on the window's thread when the window asks for its first font.
    m_fontConfiguration = runAhead(QStringLiteral("fonts"), [] { FcInit(); });
    // Every place and size is in design pixels; Qt maps them onto the display by its device pixel
    // ratio (Xft.dpi on X11, the compositor's scale on Wayland, QT_SCALE_FACTOR on top).
    m_application.emplace(argc, argv);
    openSessionBus();
}

Startup::Startup() = default;

Startup::~Startup()
{
    waitForAll();
}

void Startup::setThreadStarter(ThreadStarter starter)
{
    g_starter = starter ? starter : startThread;
}

QString Startup::openWindow(TForm1 &form)
{
    QApplication::setApplicationName(ui::applicationTitle(QCoreApplication::arguments().value(0)));
    // The Wayland app id and the window's desktop file hint: a task bar finds the name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.aminoquiz.AminoQuiz"));
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && screen->depth() <= 8) {
        // Qt paints nothing on a palette display: the window would stay black.
        return QStringLiteral("the display has %1-bit colour; aminoquiz needs at least 16-bit "
                              "colour")
                .arg(screen->depth());
    }
    ui::installAccessibility();
    if (QString error = buildWindow(form); !error.isEmpty())
        return error;
    showWindow(form);
    return {};
}

QString Startup::buildWindow(TForm1 &form)
{
    return buildWindow(form, TForm1::embeddedDescription());
}

QString Startup::buildWindow(TForm1 &form, const QByteArray &description)
{
    // Qt's font database reads the configuration itself when nothing has yet: it must not start a
    // second reading beside the first.
    waitForFontConfiguration();
    // What was made for a window built before is not this one's.
    m_texts.clear();
    m_textSizes = {};
    m_textDrawings = {};
    m_labels.clear();
    m_decodes.clear();
    return form.load(description, this);
}

void Startup::showWindow(TForm1 &form)
{
    // Shown first, so that the window system maps the window while the last of the work goes on;
    // then every drawing is made from what was handed over, and the first paint only copies it.
    form.show();
    waitForDrawings();
    form.prepareDrawings();
    // The threads that made them are ending: what Qt kept for each (its font engines) goes as it
    // ends, and must be freed before the freed memory is handed back.
    waitForWorkAhead();
    returnFreedMemory();
}

void Startup::openSessionBus()
{
    // Qt's accessibility bridge (on X11 and Wayland) connects to the session bus as the first
    // control is made, and the window's thread would wait for that connection; only the desktop
    // platforms have a bridge, elsewhere the bus would only cost memory.
    const QString platform = QGuiApplication::platformName();
    if (!platform.startsWith(QLatin1String("xcb"))
        && !platform.startsWith(QLatin1String("wayland")))
        return;
    // Made on the main thread before exec(), Qt would hold back the bus's incoming messages until
    // the event loop runs; made here, it delivers them at once. Harmless: the program exports
    // nothing on this bus, and its one user, the accessibility bridge, reads the state it needs
    // by direct calls after setting up its watches, so nothing it listens for arrives too early.
    m_sessionBus = runAhead(QStringLiteral("bus"), [] { QDBusConnection::sessionBus(); });
    // It may still be connecting when the window shows: the window need not wait for it.
    m_notAwaited.insert(m_lastThread);
}

void Startup::startTexts(const QList<ui::LabelText> &texts)
{
    m_texts = texts;
    if (texts.isEmpty())
        return;
    // One thread takes all the texts, every size first and then every drawing, so that the wait
    // for the sizes is the shortest.
    auto sizes = std::make_shared<QPromise<QSize>>();
    auto drawings = std::make_shared<QPromise<QImage>>();
    m_textSizes = sizes->future();
    m_textDrawings = drawings->future();
    sizes->start();
    drawings->start();
    run(QStringLiteral("texts"), [texts, sizes, drawings] {
        QList<QSize> measured;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            measured.append(ui::measureLabelText(texts.at(i).font, texts.at(i).text));
            sizes->addResult(measured.constLast(), int(i));
        }
        sizes->finish();
        for (qsizetype i = 0; i < texts.size(); ++i)
            drawings->addResult(ui::drawLabelText(texts.at(i), measured.at(i)), int(i));
        drawings->finish();
    });
}

void Startup::startDecode(ui::Picture *picture)
{
    if (!picture->drawnFromPart())
        return;
    const qreal ratio = picture->devicePixelRatioF();
    Decode decode { picture, picture->sourcePart(ratio), ui::Picture::sourceFormat(ratio), {} };
    // Only the bytes go to the other thread; it hands back an image or an error.
    decode.result
            = runAhead(QStringLiteral("decode"),
                       [data = picture->jpeg().data(), part = decode.part, format = decode.format] {
                           Decoded d;
                           d.image = ui::decodeJpegPart(data, part, &d.error, format);
                           return d;
                       });
    decode.thread = m_lastThread;
    m_decodes.append(decode);
}

void Startup::waitForSizes(const QList<ui::TextLabel *> &labels)
{
    // The one place where the window's thread waits for the texts' sizes: every other control
    // is built by now.
    m_textSizes.waitForFinished();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        labels.at(i)->takeMeasured(m_texts.at(i), m_textSizes.resultAt(i));
        m_labels.append(labels.at(i));
    }
}

void Startup::waitForDrawings()
{
    // The texts' drawings and the decoded background, where each is still what its control
    // will draw; the window's thread waits for them here, and for nothing else later.
    if (!m_labels.isEmpty())
        m_textDrawings.waitForFinished();
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        if (ui::TextLabel *label = m_labels.at(i))
            label->takeDrawing(m_texts.at(i), m_textDrawings.resultAt(i));
    }
    m_labels.clear();
    m_textDrawings = {};
    for (Decode &d : m_decodes) {
        ui::Picture *picture = d.picture;
        const qreal ratio = picture ? picture->devicePixelRatioF() : 1.0;
        // A decode that turned out to be the wrong one (another box or ratio by now) is left to
        // end on its own: the picture decodes what it needs when it draws.
        if (!picture || !picture->drawnFromPart() || picture->sourcePart(ratio) != d.part
            || ui::Picture::sourceFormat(ratio) != d.format) {
            m_notAwaited.insert(d.thread);
            continue;
        }
        const Decoded decoded = d.result.result();
        picture->takeDecoded(decoded.image, decoded.error);
    }
    m_decodes.clear();
}

void Startup::waitForFontConfiguration()
{
    m_fontConfiguration.waitForFinished();
}

void Startup::waitForWorkAhead()
{
    for (const auto &thread : m_threads) {
        if (!m_notAwaited.contains(thread.get()))
            thread->wait();
    }
}

void Startup::waitForAll()
{
    for (const auto &thread : m_threads)
        thread->wait();
    m_threads.clear();
}

void Startup::run(const QString &name, std::function<void()> work)
{
    std::unique_ptr<QThread> thread(QThread::create([work]() mutable {
        work();
        // What the work holds, its result among it, goes now, not with the thread object.
        work = nullptr;
    }));
    thread->setObjectName(QStringLiteral("aminoquiz ") + name);
    m_lastThread = nullptr;
    if (!g_starter(thread.get())) {
        work();
        return;
    }
    m_lastThread = thread.get();
    m_threads.push_back(std::move(thread));
}

// How the program opens its window: what the start screen draws is made on other threads while
// the window is built, and handed over; only the faces the start screen shows are opened, no image
// format plugin is loaded, and what is left for later is measured before it shows. The checks of
// what a process has loaded each run in a fresh process of their own, since a face or plugin once
// loaded stays.
#include "formfixture.h"
#include "freshprocess.h"
#include "processthreads.h"
#include "rendering.h"
#include "startup.h"

#include "editfield.h"
#include "picture.h"
#include "pushbutton.h"
#include "textlabel.h"

#include <QAccessible>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScopeGuard>

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <memory>

#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (its header comes with clang's runtime, not with GCC's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    void startTextsMeasuredAndDrawnAhead();
    void backgroundDecodedWhileTheWindowIsBuilt();
    void storedScrollKeptWithinTheMeasuredLabels();
    void startTextChangedBeforeShowMeasuredAsChanged_data();
    void startTextChangedBeforeShowMeasuredAsChanged();
    void emptyStartLabelShownOnceTheWindowIsDrawn();
    void buildAsksAheadOnlyForWhatTheFirstPaintShows();
    void nameFieldLaidOutInItsOwnFaceOnly();
    void titleDrawnFromItsOpenTypeFile();
    void drawnTheSameWhereNoThreadCanBeMade();
    void builtToShowAndGoneBeforeShown();
    void staleDecodeDroppedWithoutAWait();
    void freedMemoryHandedBackOnceTheWorkAheadHasEnded();
    void emptyLabelMeasuredBeforeAnythingMeetsIt_data();
    void emptyLabelMeasuredBeforeAnythingMeetsIt();
    void startScreenLoadsNothingHiddenNeeds();
    void namesMeasuredWhenFirstShown();
    void iconIsTheCompiledInPicture();
    void screenChangeRightAfterTheFirstDrawingDrawnAtOnce();
    void finishedWorkLetGoByTheFirstPaint();
};

// The lines of this process's memory map that name the given text: files mapped (font files,
// plugins).
static QStringList mapped(const QString &text)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read /proc/self/maps");
    QStringList lines;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (QString::fromLocal8Bit(line).contains(text, Qt::CaseInsensitive))
            lines.append(QString::fromLocal8Bit(line));
    }
    return lines;
}

// The window description with the verdict's label (empty at the start) in a face nothing else
// uses, with no size of its own: unmeasured, it would cover nothing.
static QByteArray emptyLabelInItsOwnFace()
{
    QJsonObject root = QJsonDocument::fromJson(TForm1::embeddedDescription()).object();
    QJsonArray controls = root.value("controls").toArray();
    for (int i = 0; i < controls.size(); ++i) {
        QJsonObject c = controls[i].toObject();
        if (c.value("name").toString() != "Label10")
            continue;
        QJsonObject font = c.value("font").toObject();
        font["family"] = "DejaVu Serif";
        c["font"] = font;
        c["width"] = 0;
        c["height"] = 0;
        controls[i] = c;
    }
    root["controls"] = controls;
    return QJsonDocument(root).toJson();
}

// What an empty label measures: one space of its face.
static QSize oneSpace(const QFont &font)
{
    const QFontMetrics fm(font);
    return QSize(fm.size(Qt::TextSingleLine, QStringLiteral(" ")).width(), fm.height());
}

// What a label measures: its text in its face, for it sizes itself to its text.
static QSize textSize(const ui::TextLabel *label)
{
    const QFontMetrics fm(label->font());
    return QSize(fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, label->text()).width(),
                 fm.height());
}

// The texts the start screen shows are measured and drawn on another thread while the window is
// built: the window's thread measures and draws none of them, and each label is as if it had.
void TstStartup::startTextsMeasuredAndDrawnAhead()
{
    const int measured = ui::TextLabel::measuredHere();
    const int drawn = ui::TextLabel::drawnHere();
    // The window's thread goes on building while the texts are measured: when the last control
    // joins the window, the start labels still have the sizes the description gives them.
    struct Additions : QObject
    {
        QWidget *viewport = nullptr;
        QMap<QString, QSize> sizes; // the labels' sizes at the latest addition
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            if (watched == viewport && e->type() == QEvent::ChildAdded) {
                for (auto *label : viewport->findChildren<ui::TextLabel *>())
                    sizes[label->objectName()] = label->size();
            }
            return false;
        }
    } additions;
    Startup startup;
    TForm1 form;
    additions.viewport = form.viewport();
    form.viewport()->installEventFilter(&additions);
    QCOMPARE(startup.buildWindow(form), QString());
    form.viewport()->removeEventFilter(&additions);
    int measuredOtherwise = 0;
    for (const QJsonValue &value : QJsonDocument::fromJson(TForm1::embeddedDescription())
                                           .object()
                                           .value("controls")
                                           .toArray()) {
        const QJsonObject c = value.toObject();
        const QString name = c.value("name").toString();
        if (!QStringList { "Label6", "Label7", "Label8", "Label9" }.contains(name))
            continue;
        const QSize described(c.value("width").toInt(), c.value("height").toInt());
        auto *label = form.viewport()->findChild<ui::TextLabel *>(name);
        QCOMPARE(additions.sizes.value(name), described);
        measuredOtherwise += label->size() != described ? 1 : 0;
    }
    QVERIFY(measuredOtherwise > 0); // the check can tell
    startup.showWindow(form);
    QVERIFY(!form.testAttribute(Qt::WA_Mapped)); // ready to be drawn, not drawn yet
    QCOMPARE(ui::TextLabel::measuredHere(), measured);
    QCOMPARE(ui::TextLabel::drawnHere(), drawn);
    const qreal ratio = form.devicePixelRatioF();
    for (ui::TextLabel *label : { form.Label6, form.Label7, form.Label8, form.Label9 }) {
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(label->size(), textSize(label));
        QCOMPARE(renderAt(label, ratio, QImage::Format_ARGB32_Premultiplied),
                 textAsDrawn(label, ratio));
    }
    QCOMPARE(ui::TextLabel::drawnHere(), drawn);
}

// The background's visible part is decoded on another thread from the moment the window that is
// to be shown is built, and that decode is the one its first drawing uses; nothing hidden is
// decoded. A window built for anything else decodes nothing until it shows.
void TstStartup::backgroundDecodedWhileTheWindowIsBuilt()
{
    const int before = ui::JpegImage::decodeCount();
    {
        TForm1 built;
        QCOMPARE(built.load(), QString());
        QTest::qWait(100);
        QCOMPARE(ui::JpegImage::decodeCount(), before);
    }
    Startup startup;
    TForm1 form;
    QCOMPARE(startup.buildWindow(form), QString());
    QTRY_COMPARE(ui::JpegImage::decodeCount(), before + 1);
    startup.showWindow(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.repaint();
    QVERIFY(form.Image6->jpeg().isDecoded());
    QCOMPARE(form.Image6->cachedRatios(), 1);
    QCOMPARE(ui::JpegImage::decodeCount(), before + 1);
    for (ui::Picture *formula : { form.Image1, form.Image2, form.Image3, form.Image4, form.Image5 })
        QVERIFY(!formula->jpeg().isDecoded());
}

// The window's stored scroll position is clamped to where its shown controls reach, the labels at
// their measured sizes, though those are measured on another thread: here a label far right, with
// no width of its own, reaches past everything else once measured.
void TstStartup::storedScrollKeptWithinTheMeasuredLabels()
{
    QJsonObject root = QJsonDocument::fromJson(TForm1::embeddedDescription()).object();
    QJsonObject props = root.value("form").toObject();
    const int stored = 600;
    props["horzScroll"] = stored;
    props["clientWidth"] = 1000; // wider than every other control reaches
    root["form"] = props;
    QJsonArray controls = root.value("controls").toArray();
    for (int i = 0; i < controls.size(); ++i) {
        QJsonObject c = controls[i].toObject();
        if (c.value("name").toString() == "Label8") {
            c["left"] = 600;
            c["width"] = 1;
            controls[i] = c;
        }
    }
    root["controls"] = controls;
    Startup startup;
    TForm1 form;
    QCOMPARE(startup.buildWindow(form, QJsonDocument(root).toJson()), QString());
    ui::TextLabel *label = form.Label8;
    QCOMPARE(label->size(), textSize(label));
    // Measured, it leaves room for the stored position; nothing else does, nor would it unmeasured.
    QVERIFY(600 + label->width() > form.clientSize().width());
    for (const QWidget *c : form.controls()) {
        if (c != label && !c->isHidden())
            QVERIFY2(c->geometry().right() < form.clientSize().width(),
                     qPrintable(c->objectName()));
    }
    QVERIFY(600 + 1 < form.clientSize().width());
    QCOMPARE(form.scrollPosition().x(), stored);
    QCOMPARE(contentPlace(form, label).x(), 600 + stored);
}

void TstStartup::startTextChangedBeforeShowMeasuredAsChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("text") << "text";
    QTest::newRow("text of the same width") << "same width";
    QTest::newRow("font size") << "font size";
    QTest::newRow("underline, of the same size") << "underline";
    QTest::newRow("colour") << "colour";
}

// A start label changed after the window is built and before it shows is measured and drawn as
// it is then, not as it was asked for on the other thread.
void TstStartup::startTextChangedBeforeShowMeasuredAsChanged()
{
    QFETCH(QString, change);
    Startup startup;
    TForm1 form;
    QCOMPARE(startup.buildWindow(form), QString());
    ui::TextLabel *label = form.Label7;
    const QSize before = label->size();
    QFont font = label->font();
    if (change == "text") {
        label->setText(QStringLiteral("Ваша задача — найти пары:"));
    } else if (change == "same width") {
        label->setText(QStringLiteral("Ваша задача!"));
        QCOMPARE(textSize(label), before); // a colon and an exclamation mark are as wide
    } else if (change == "font size") {
        font.setPixelSize(font.pixelSize() * 2);
        label->setTextFont(font);
    } else if (change == "underline") {
        font.setUnderline(true);
        label->setTextFont(font);
    } else {
        label->setTextColor(QColor(0, 128, 0));
    }
    startup.showWindow(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(label->size(), textSize(label));
    if (change == "text" || change == "font size")
        QVERIFY(label->size() != before);
    const qreal ratio = form.devicePixelRatioF();
    QCOMPARE(renderAt(label, ratio, QImage::Format_ARGB32_Premultiplied),
             textAsDrawn(label, ratio));
}

// An empty start label draws nothing: it is neither measured nor drawn before the window's first
// drawing, on any thread, and shows right after it, measured, before anything else is handled.
void TstStartup::emptyStartLabelShownOnceTheWindowIsDrawn()
{
    const int measured = ui::TextLabel::measuredHere();
    Startup startup;
    TForm1 form;
    QCOMPARE(startup.buildWindow(form, emptyLabelInItsOwnFace()), QString());
    // What the labels are like as the window's first drawing begins.
    struct FirstExposure : QObject
    {
        QList<ui::TextLabel *> labels;
        int exposures = 0;
        bool shownAtFirst = true;
        QSize sizeAtFirst;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Expose && exposures++ == 0) {
                shownAtFirst = !labels.constFirst()->isHidden() || !labels.constLast()->isHidden();
                sizeAtFirst = labels.constFirst()->size();
            }
            return false;
        }
    } exposure;
    exposure.labels = { form.Label10, form.Label11 };
    startup.showWindow(form);
    QCOMPARE(ui::TextLabel::measuredHere(), measured);
    form.windowHandle()->installEventFilter(&exposure);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(exposure.exposures > 0);
    QVERIFY(!exposure.shownAtFirst);
    QCOMPARE(exposure.sizeAtFirst, QSize(0, 0)); // the description's own: nothing measured it
    for (ui::TextLabel *label : exposure.labels) {
        QVERIFY(label->isVisible());
        QCOMPARE(label->size(), oneSpace(label->font()));
    }
    // A screen reader finds it where it lies.
    ui::installAccessibility();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form.Label10);
    QVERIFY(iface);
    QCOMPARE(iface->rect(),
             QRect(form.Label10->mapToGlobal(QPoint(0, 0)), oneSpace(form.Label10->font())));
}

// What a build asks to have made ahead of the first drawing.
struct AskedAhead : ui::BuildAhead
{
    QStringList texts;
    QStringList decodes;
    void startTexts(const QList<ui::LabelText> &asked) override
    {
        for (const ui::LabelText &t : asked)
            texts.append(t.text);
    }
    void startDecode(ui::Picture *picture) override { decodes.append(picture->objectName()); }
    void waitForSizes(const QList<ui::TextLabel *> &labels) override
    {
        for (ui::TextLabel *label : labels) {
            const ui::LabelText asked { label->font(), label->text(), label->textColor(), 1.0 };
            label->takeMeasured(asked, ui::measureLabelText(label->font(), label->text()));
        }
    }
};

// The build asks ahead for what the start screen's first drawing shows and nothing else: the four
// start texts (not the empty verdict and score labels) and the background; no hidden picture has
// even its header read.
void TstStartup::buildAsksAheadOnlyForWhatTheFirstPaintShows()
{
    const int headers = ui::JpegImage::headerCount();
    AskedAhead asked;
    TForm1 form;
    QCOMPARE(form.load(TForm1::embeddedDescription(), &asked), QString());
    QCOMPARE(asked.texts,
             QStringList({ QStringLiteral("Проверь себя!"), QStringLiteral("Ваша задача:"),
                           QStringLiteral("соотнести названия аминокислот с их структурными "
                                          "формулами."),
                           QStringLiteral("Введите ваше имя:") }));
    QCOMPARE(asked.decodes, QStringList { QStringLiteral("Image6") });
    QCOMPARE(ui::JpegImage::headerCount(), headers + 1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(ui::JpegImage::headerCount(), headers + 1);
    // Shown, the formulas read theirs.
    form.Button1->click();
    QCOMPARE(ui::JpegImage::headerCount(), headers + 6);
}

// The file fontconfig gives for the face asked for, or an empty string.
static QString fontFile(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString file;
    FcChar8 *path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = QString::fromUtf8(reinterpret_cast<const char *>(path));
    if (match)
        FcPatternDestroy(match);
    return file;
}

// The name field is made in its own face and laid out in it alone: up and drawn, the window has
// not opened the application's face, which nothing it shows draws with.
void TstStartup::nameFieldLaidOutInItsOwnFaceOnly()
{
    RUN_IN_FRESH_PROCESS("nameFieldLaidOutInItsOwnFaceOnly");
    const QFont applicationFont = QGuiApplication::font();
    const QString file = fontFile(applicationFont.family());
    QVERIFY(!file.isEmpty());
    Startup startup;
    const auto form = std::make_unique<TForm1>();
    QCOMPARE(startup.openWindow(*form), QString());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->repaint();
    QCOMPARE(QGuiApplication::font(), applicationFont); // set back
    QVERIFY2(fontFile(form->Edit1->font().family()) != file,
             "the field's face is the application's: the check cannot tell");
    QCOMPARE(mapped(file), QStringList());
    // The check sees it: a line edit made plainly opens that face.
    const QLineEdit plain;
    QVERIFY(!mapped(file).isEmpty());
}

// The title's face is drawn from its OpenType file wherever a Type 1 file of it is installed
// too, as on the releases that install only the OpenType one.
void TstStartup::titleDrawnFromItsOpenTypeFile()
{
    RUN_IN_FRESH_PROCESS("titleDrawnFromItsOpenTypeFile");
    const std::unique_ptr<TForm1> form = openForm();
    QCOMPARE(form->Label6->font().family(), QStringLiteral("Z003"));
    // Drawn on this thread, its face stays open for the check.
    ui::drawLabelText({ form->Label6->font(), form->Label6->text(), Qt::red, 1.0 },
                      form->Label6->size());
    const QStringList files = mapped(QStringLiteral("Z003"));
    QVERIFY(!files.isEmpty());
    for (const QString &line : files)
        QVERIFY2(line.endsWith(QLatin1String(".otf")), qPrintable(line));
}

static bool refuseThread(QThread *)
{
    return false;
}

// The window as it first shows: its pixels, as the window system gets them.
static QImage firstDrawing(Startup &startup, TForm1 &form)
{
    startup.showWindow(form);
    if (!QTest::qWaitForWindowExposed(&form))
        return {};
    return form.grab().toImage();
}

// Where no thread can be made, what would have been made ahead is made in line: the window
// draws the same, every text measured and drawn, the background decoded, on its own thread.
void TstStartup::drawnTheSameWhereNoThreadCanBeMade()
{
    Startup usualStartup;
    TForm1 usual;
    QCOMPARE(usualStartup.buildWindow(usual), QString());
    const int measuredUsually = ui::TextLabel::measuredHere();
    const int drawnUsually = ui::TextLabel::drawnHere();
    const QImage expected = firstDrawing(usualStartup, usual);
    QVERIFY(!expected.isNull());
    const int measuredAfterwards = ui::TextLabel::measuredHere() - measuredUsually;
    const int drawnAfterwards = ui::TextLabel::drawnHere() - drawnUsually;

    const int measured = ui::TextLabel::measuredHere();
    const int drawn = ui::TextLabel::drawnHere();
    const int decodes = ui::JpegImage::decodeCount();
    Startup::setThreadStarter(refuseThread);
    Startup startup;
    TForm1 form;
    const QString error = startup.buildWindow(form);
    // Made in line, so done by the time the build returns; the labels take what that made.
    const bool backgroundDecoded = ui::JpegImage::decodeCount() == decodes + 1;
    Startup::setThreadStarter(nullptr);
    QCOMPARE(error, QString());
    QVERIFY(backgroundDecoded);
    QCOMPARE(firstDrawing(startup, form), expected);
    // Only what waits for the first drawing (the empty labels) is measured here, as with threads.
    QCOMPARE(ui::TextLabel::measuredHere() - measured, measuredAfterwards);
    QCOMPARE(ui::TextLabel::drawnHere() - drawn, drawnAfterwards);
    for (ui::TextLabel *label :
         { form.Label6, form.Label7, form.Label8, form.Label9, form.Label10, form.Label11 })
        QCOMPARE(label->size(), usual.findChild<ui::TextLabel *>(label->objectName())->size());
}

// A window built to be shown and let go before it is: the work started for it ends on its own
// and touches nothing of the window (run under the sanitizers too), and the next window is
// built and drawn as usual.
void TstStartup::builtToShowAndGoneBeforeShown()
{
    Startup startup;
    for (int i = 0; i < 3; ++i) {
        auto form = std::make_unique<TForm1>();
        QCOMPARE(startup.buildWindow(*form), QString());
    }
    TForm1 form;
    QCOMPARE(startup.buildWindow(form), QString());
    QVERIFY(!firstDrawing(startup, form).isNull());
    QVERIFY(form.Image6->jpeg().isDecoded());
    QCOMPARE(form.Label6->size(), textSize(form.Label6));
}

// The background's decode, held as it starts until let go: a wait for it lasts as long.
static QList<QPointer<QThread>> g_heldBack;
static QSemaphore g_letGo;

static bool holdBackDecodes(QThread *thread)
{
    if (thread->objectName() == QLatin1String("aminoquiz decode")) {
        g_heldBack.append(thread);
        QObject::connect(
                thread, &QThread::started, thread, [] { g_letGo.acquire(); }, Qt::DirectConnection);
    }
    thread->start();
    return true;
}

// A decode started ahead that turns out to be the wrong one (the background's box changed before
// the window shows) is dropped without a wait, for its thread or its result: the window shows
// while it still runs, and the picture decodes what it needs itself.
void TstStartup::staleDecodeDroppedWithoutAWait()
{
    g_heldBack.clear();
    Startup::setThreadStarter(holdBackDecodes);
    Startup startup;
    // A watchdog lets the decode go after a while, so that a wait for it ends, and says so; let go
    // at the latest before the start-up waits for it as it goes, whatever fails.
    QSemaphore shown;
    std::atomic<bool> waitedFor = false;
    const std::unique_ptr<QThread> watchdog(QThread::create([&] {
        waitedFor = !shown.tryAcquire(1, 5000);
        if (waitedFor)
            g_letGo.release();
    }));
    const auto letGo = qScopeGuard([&] {
        shown.release();
        watchdog->wait();
        if (!waitedFor)
            g_letGo.release();
    });
    TForm1 form;
    const QString error = startup.buildWindow(form);
    Startup::setThreadStarter(nullptr);
    QCOMPARE(error, QString());
    QCOMPARE(g_heldBack.size(), 1);
    QVERIFY(g_heldBack.constFirst()->isRunning());
    form.Image6->resize(form.Image6->size() + QSize(8, 8));
    watchdog->start();
    const int decodes = ui::JpegImage::decodeCount();
    startup.showWindow(form);
    const bool stillHeld = g_heldBack.constFirst() && g_heldBack.constFirst()->isRunning();
    shown.release();
    watchdog->wait();
    QVERIFY(!waitedFor);
    QVERIFY(stillHeld); // no one waited for it
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.repaint();
    QVERIFY(form.Image6->jpeg().isDecoded());
    QCOMPARE(form.Image6->cachedRatios(), 1);
    QCOMPARE(ui::JpegImage::decodeCount(), decodes + 1);
}

// Every thread of the work ahead, each held for a moment as it ends (after its results, before
// what Qt kept for it goes); and how many had not ended each time memory was handed back.
static std::atomic<int> g_workThreads = 0;
static std::atomic<int> g_unended = 0;
static QList<int> g_unendedAtTrim;

static bool holdEveryEnd(QThread *thread)
{
    ++g_workThreads;
    ++g_unended;
    QObject::connect(
            thread, &QThread::finished, thread,
            [] {
                QThread::msleep(100);
                --g_unended;
            },
            Qt::DirectConnection);
    thread->start();
    return true;
}

// The start-up hands memory back through here: the program's own calls find this one first.
extern "C" int malloc_trim(size_t pad) noexcept
{
    static const auto trim = reinterpret_cast<int (*)(size_t)>(dlsym(RTLD_NEXT, "malloc_trim"));
    g_unendedAtTrim.append(g_unended);
    return trim ? trim(pad) : 0;
}

// The freed memory is handed back once every thread of the work the first paint takes from has
// ended, not only once their results are in: what a thread frees as it ends (its font engines)
// would otherwise be kept, unused, for as long as the window is open.
void TstStartup::freedMemoryHandedBackOnceTheWorkAheadHasEnded()
{
    g_workThreads = 0;
    g_unended = 0;
    g_unendedAtTrim.clear();
    Startup::setThreadStarter(holdEveryEnd);
    Startup startup;
    TForm1 form;
    const QString error = startup.buildWindow(form);
    Startup::setThreadStarter(nullptr);
    QCOMPARE(error, QString());
    // The texts and the background: the check can tell.
    QCOMPARE(g_workThreads, 2);
    startup.showWindow(form);
    // Handed back once, with no thread of the work still ending.
    QCOMPARE(g_unendedAtTrim, QList<int> { 0 });
}

void TstStartup::emptyLabelMeasuredBeforeAnythingMeetsIt_data()
{
    QTest::addColumn<QString>("first");
    QTest::newRow("the pointer") << "pointer";
    QTest::newRow("a screen reader asking where it lies") << "extent";
    QTest::newRow("a screen reader asking what lies at a point") << "point";
}

// Whatever reaches the window before its first drawing meets the empty label measured: a
// pointer move over it goes to it, and assistive technology finds it where it lies.
void TstStartup::emptyLabelMeasuredBeforeAnythingMeetsIt()
{
    QFETCH(QString, first);
    ui::installAccessibility();
    TForm1 form;
    QCOMPARE(form.load(emptyLabelInItsOwnFace()), QString());
    ui::TextLabel *label = form.Label10;
    // What the label is like when a pointer move reaches it.
    struct Moves : QObject
    {
        int count = 0;
        bool windowDrawn = true;
        QSize size;
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            if (e->type() == QEvent::MouseMove && count++ == 0) {
                auto *w = static_cast<QWidget *>(watched);
                windowDrawn = w->window()->testAttribute(Qt::WA_Mapped);
                size = w->size();
            }
            return false;
        }
    } moves;
    label->installEventFilter(&moves);
    form.show();
    QVERIFY(!form.testAttribute(Qt::WA_Mapped)); // not drawn yet
    const QPoint inside = label->mapTo(&form, QPoint(1, 1));
    if (first == "pointer") {
        QTest::mouseMove(form.windowHandle(), inside);
        QCOMPARE(moves.count, 1);
        QVERIFY(!moves.windowDrawn);
        QCOMPARE(moves.size, oneSpace(label->font()));
        return;
    }
    if (first == "extent") {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
        QVERIFY(iface);
        QCOMPARE(iface->rect(), QRect(label->mapToGlobal(QPoint(0, 0)), oneSpace(label->font())));
    } else {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(window);
        const QPoint global = form.mapToGlobal(inside);
        QAccessibleInterface *at = window->childAt(global.x(), global.y());
        QVERIFY(at);
        QAccessibleInterface *inner = at->childAt(global.x(), global.y());
        QVERIFY(inner);
        QCOMPARE(inner->object(), label);
    }
    QVERIFY(!form.testAttribute(Qt::WA_Mapped)); // still before the first drawing
    QCOMPARE(label->size(), oneSpace(label->font()));
}

// Measuring the empty labels after the first drawing leaves nothing to draw later: the next
// screen, even when asked for at once, comes in one drawing, with all its formulas.
void TstStartup::screenChangeRightAfterTheFirstDrawingDrawnAtOnce()
{
    TForm1 form;
    QCOMPARE(form.load(), QString());
    form.resize(840, 560); // every formula in view
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Button1->click();
    QCoreApplication::processEvents();
    for (ui::Picture *formula : { form.Image1, form.Image2, form.Image3, form.Image4, form.Image5 })
        QVERIFY2(formula->jpeg().isDecoded(), qPrintable(formula->objectName()));
}

// The start screen is up and drawn, as the program opens it, without opening the names' face
// (Andika), which only the hidden names use, and without loading any image format plugin (the
// icon is read by QtGui itself).
void TstStartup::startScreenLoadsNothingHiddenNeeds()
{
    RUN_IN_FRESH_PROCESS("startScreenLoadsNothingHiddenNeeds");
    Startup startup;
    const auto form = std::make_unique<TForm1>();
    QCOMPARE(startup.openWindow(*form), QString());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->repaint();
    // A screen reader asking where every object lies, hidden names too, opens no face either.
    for (ui::TextLabel *name :
         { form->Label1, form->Label2, form->Label3, form->Label4, form->Label5 }) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(name);
        QVERIFY(iface);
        iface->rect();
    }
    QCOMPARE(mapped(QStringLiteral("imageformats")), QStringList());
    QCOMPARE(mapped(QStringLiteral("andika")), QStringList());
    // The check sees faces: the start screen's own are mapped.
    QVERIFY(!mapped(QStringLiteral("Liberation")).isEmpty());
}

// Shown by «Начать», each name has the size of its text in its own face, as if it had been
// measured when the window was built; and only now is that face opened.
void TstStartup::namesMeasuredWhenFirstShown()
{
    RUN_IN_FRESH_PROCESS("namesMeasuredWhenFirstShown");
    const std::unique_ptr<TForm1> form = openForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->repaint();
    QCOMPARE(mapped(QStringLiteral("andika")), QStringList());
    QTest::keyClick(form->Button1, Qt::Key_Space);
    form->repaint();
    for (ui::TextLabel *label :
         { form->Label1, form->Label2, form->Label3, form->Label4, form->Label5 }) {
        QVERIFY(label->isVisible());
        QCOMPARE(label->font().family(), QStringLiteral("Andika"));
        const QFontMetrics fm(label->font());
        QCOMPARE(label->size(),
                 QSize(fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, label->text()).width(),
                       fm.height()));
    }
    QVERIFY(!mapped(QStringLiteral("andika")).isEmpty());
}

// The window's icon is the program's 32 x 32 picture, as a reader of the XPM file sees it.
void TstStartup::iconIsTheCompiledInPicture()
{
    const std::unique_ptr<TForm1> form = openForm();
    const QImage icon
            = form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage file
            = QImage(QStringLiteral(AMINOQUIZ_ICON_XPM)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!file.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon, file);
}

// The bytes the program has allocated and not freed, by the allocator's own count.
static qint64 bytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// What the work done ahead made is handed over and let go by the first paint: none of it is held
// a second time for as long as the window is open. At ratio 2 the background's decoded part is
// made only to draw from: kept, it would hold 1.2 MiB.
void TstStartup::finishedWorkLetGoByTheFirstPaint()
{
    auto startup = std::make_unique<Startup>();
    TForm1 form;
    QCOMPARE(startup->buildWindow(form), QString());
    startup->showWindow(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.repaint();
    // Every thread of the work ahead has ended on its own.
    QTRY_VERIFY(otherThreads().filter(QStringLiteral("aminoquiz")).isEmpty());
    const qint64 painted = bytesInUse();
    startup.reset();
    const qint64 letGo = painted - bytesInUse();
    // The start-up's own few objects: a thread object for each piece of work, the texts asked for.
    QVERIFY2(letGo < 64 * 1024,
             qPrintable(QStringLiteral("%1 bytes held by the start-up after the first paint")
                                .arg(letGo)));
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"

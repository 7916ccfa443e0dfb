// A window drawn at another device pixel ratio than the one it was built at: the offscreen
// platform with two screens, A at ratio 1 and B at ratio 2 beside it (offscreen-two-ratios.json).
#include "formfixture.h"
#include "graphiccontrol.h"
#include "rendering.h"
#include "startup.h"
#include "textlabel.h"

#include <QScreen>

class TstScreenChange : public QObject
{
    Q_OBJECT
private slots:
    void firstDrawingAtAnotherRatioIsSharp();
    void movedBeforeItsFirstPaintDrawnSharp();
    void labelDrawnAgainAtEachRatio_data();
    void labelDrawnAgainAtEachRatio();
};

namespace {

// A window built to be shown on a screen, drawn at ratio 2 without being shown: each of the
// program's own controls (texts, pictures) as drawn then. Qt's own parts (button faces, scroll
// bar arrows) are left out: Qt 6.8 draws them at the window's ratio, not the image's.
QList<QImage> controlsFirstDrawnAtRatio2(QScreen *built)
{
    Startup startup;
    TForm1 form;
    form.move(built->geometry().topLeft() + QPoint(81, 158));
    form.setScreen(built);
    form.winId();
    if (form.devicePixelRatioF() != built->devicePixelRatio()
        || !startup.buildWindow(form).isEmpty())
        return {};
    QList<QImage> drawn;
    const QList<ui::GraphicControl *> controls = form.findChildren<ui::GraphicControl *>();
    for (ui::GraphicControl *control : controls) {
        QImage image(control->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::black);
        control->render(&image);
        drawn.append(image);
    }
    return drawn;
}

// A window built on one screen, moved to screen B before it shows, and shown there as the
// program shows it.
QImage shownOnB(QScreen *built)
{
    QScreen *b = QGuiApplication::screens().at(1);
    Startup startup;
    TForm1 form;
    form.move(built->geometry().topLeft() + QPoint(81, 158));
    // Its platform window is made only on B: one made here would be made again on the move,
    // and Qt 6.8's offscreen platform loses the window's size doing so.
    form.setScreen(built);
    if (form.devicePixelRatioF() != built->devicePixelRatio()
        || !startup.buildWindow(form).isEmpty())
        return {};
    form.setScreen(b);
    form.move(b->geometry().topLeft() + QPoint(81, 158));
    startup.showWindow(form);
    if (!QTest::qWaitForWindowExposed(&form) || form.devicePixelRatioF() != 2.0)
        return {};
    return form.grab().toImage();
}

} // namespace

// Texts drawn ahead at the ratio of the screen a window was built on are drawn again where the
// window is first drawn at another: a window built at ratio 1 first drawn at ratio 2 looks as
// one built at ratio 2, every label sharp.
void TstScreenChange::firstDrawingAtAnotherRatioIsSharp()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens.at(0)->devicePixelRatio(), 1.0);
    QCOMPARE(screens.at(1)->devicePixelRatio(), 2.0);
    const QList<QImage> builtAt1 = controlsFirstDrawnAtRatio2(screens.at(0));
    const QList<QImage> builtAt2 = controlsFirstDrawnAtRatio2(screens.at(1));
    QVERIFY(!builtAt1.isEmpty());
    QCOMPARE(builtAt1.size(), builtAt2.size());
    for (qsizetype i = 0; i < builtAt1.size(); ++i)
        QCOMPARE(builtAt1.at(i), builtAt2.at(i));
}

// What was drawn ahead at the ratio of the screen the window was built on is not what the window
// shows after moving to a screen of ratio 2 before its first paint: it looks as one built there.
void TstScreenChange::movedBeforeItsFirstPaintDrawnSharp()
{
    const QImage builtOnA = shownOnB(QGuiApplication::screens().at(0));
    const QImage builtOnB = shownOnB(QGuiApplication::screens().at(1));
    QVERIFY(!builtOnA.isNull() && !builtOnB.isNull());
    QCOMPARE(builtOnA, builtOnB);
}

void TstScreenChange::labelDrawnAgainAtEachRatio_data()
{
    QTest::addColumn<qreal>("first");
    QTest::addColumn<qreal>("then");
    QTest::newRow("1, then 2") << 1.0 << 2.0;
    QTest::newRow("2, then 1") << 2.0 << 1.0;
    QTest::newRow("1.25, then 1.5") << 1.25 << 1.5;
}

// A label keeps its drawing for the ratio it was made at: drawn at another (a screen of another
// ratio, or an image grabbed at one), it draws its text again, as sharp as one drawn there first.
void TstScreenChange::labelDrawnAgainAtEachRatio()
{
    QFETCH(qreal, first);
    QFETCH(qreal, then);
    TForm1 form;
    QCOMPARE(form.load(), QString());
    ui::TextLabel *label = form.Label7; // «Ваша задача:»
    QVERIFY(!renderAt(label, first, QImage::Format_ARGB32_Premultiplied).isNull());
    QCOMPARE(renderAt(label, then, QImage::Format_ARGB32_Premultiplied), textAsDrawn(label, then));
}

QTEST_MAIN(TstScreenChange)
#include "tst_screenchange.moc"

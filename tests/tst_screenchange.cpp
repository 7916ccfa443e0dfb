// A window drawn at another device pixel ratio than the one it was built at: the offscreen
// platform with two screens, A at ratio 1 and B at ratio 2 beside it (offscreen-two-ratios.json).
#include "formfixture.h"
#include "startup.h"

#include <QScreen>

class TstScreenChange : public QObject
{
    Q_OBJECT
private slots:
    void firstDrawingAtAnotherRatioIsSharp();
};

namespace {

// A window built to be shown on one screen and shown on screen B (ratio 2): its first drawing.
QImage firstDrawnOnB(QScreen *built, QScreen *b)
{
    Startup startup;
    TForm1 form;
    form.move(built->geometry().topLeft() + QPoint(81, 158));
    // Its platform window is made only on B: one made here would be made again on the move,
    // and the offscreen platform loses the window's size doing so.
    form.setScreen(built);
    if (form.devicePixelRatioF() != built->devicePixelRatio()
        || !startup.buildWindow(form).isEmpty())
        return {};
    // Shown on B, as when it opens on another screen than the one it was built for: what was
    // drawn ahead is handed over there. Drawn while on B, too, as the window system draws it:
    // Qt 6.8 draws its own parts (button faces, scroll bar arrows) at the window's ratio,
    // whatever the ratio of the device painted on.
    form.move(b->geometry().topLeft() + QPoint(81, 158));
    form.setScreen(b);
    startup.showWindow(form);
    if (form.devicePixelRatioF() != 2.0)
        return {};
    QImage image(form.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::black);
    form.render(&image);
    return image;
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
    const QImage builtAt1 = firstDrawnOnB(screens.at(0), screens.at(1));
    const QImage builtAt2 = firstDrawnOnB(screens.at(1), screens.at(1));
    QVERIFY(!builtAt1.isNull() && !builtAt2.isNull());
    QCOMPARE(builtAt1, builtAt2);
}

QTEST_MAIN(TstScreenChange)
#include "tst_screenchange.moc"

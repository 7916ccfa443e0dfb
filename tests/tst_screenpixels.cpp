// Places on a scaled X11 screen in the screen's own pixels, as assistive technology measures
// them, and back: the arithmetic alone, which the offscreen platform never reaches otherwise.
#include "screenpixels.h"

#include <QTest>

using ui::ScreenScaling;

class TstScreenPixels : public QObject
{
    Q_OBJECT
private slots:
    void toScreenPixels_data();
    void toScreenPixels();
    void fromScreenPixels_data();
    void fromScreenPixels();
};

// The screens below: one alone, the second of two 1024 x 768 screens side by side, the second
// of two stacked.
static const QPoint Alone(0, 0);
static const QPoint Beside(1024, 0);
static const QPoint Below(0, 768);

void TstScreenPixels::toScreenPixels_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("qt");
    QTest::addColumn<QRect>("screen");
    // Qt keeps a screen's corner where it is and spreads the rest from it: 200 Qt pixels right
    // of the second screen's corner at 150 % are 300 of the screen's own, at 1024 + 300.
    QTest::newRow("150 %, one screen")
            << Alone << 1.5 << QRect(100, 50, 20, 10) << QRect(150, 75, 30, 15);
    QTest::newRow("150 %, the second screen beside")
            << Beside << 1.5 << QRect(1224, 100, 30, 20) << QRect(1324, 150, 45, 30);
    QTest::newRow("200 %, the second screen beside")
            << Beside << 2.0 << QRect(1100, 40, 10, 10) << QRect(1176, 80, 20, 20);
    QTest::newRow("125 %, the second screen below")
            << Below << 1.25 << QRect(80, 868, 40, 16) << QRect(100, 893, 50, 20);
    // Both edges rounded, so that a control and its neighbour stay flush: left 11 x 1.25 =
    // 13.75 -> 14, right 21 x 1.25 = 26.25 -> 26, so 12 wide, not 10 x 1.25 = 12.5 -> 13.
    QTest::newRow("125 %, edges rounded")
            << Alone << 1.25 << QRect(11, 0, 10, 4) << QRect(14, 0, 12, 5);
    QTest::newRow("125 %, its right neighbour")
            << Alone << 1.25 << QRect(21, 0, 10, 4) << QRect(26, 0, 13, 5);
    QTest::newRow("150 %, the second screen, edges rounded")
            << Beside << 1.5 << QRect(1035, 11, 3, 3) << QRect(1041, 17, 4, 4); // 16.5 -> 17
}

// A place in Qt's pixels is the same place in the screen's own, measured from its screen's
// corner, each edge rounded.
void TstScreenPixels::toScreenPixels()
{
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    QFETCH(QRect, qt);
    QFETCH(QRect, screen);
    QCOMPARE(ui::toScreenPixels(ScreenScaling { origin, ratio }, qt), screen);
}

void TstScreenPixels::fromScreenPixels_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("screen");
    QTest::addColumn<QPoint>("qt");
    // At 125 % screen pixel 16 spans Qt's 12.8 to 13.6: three quarters of it lie in Qt's pixel
    // 13, where a control beginning there takes it (its corner, 12.8, lies in the neighbour).
    QTest::newRow("125 %, mostly in the next pixel")
            << Alone << 1.25 << QPoint(16, 16) << QPoint(13, 13);
    // Screen pixel 13 spans 10.4 to 11.2: mostly 10 (its middle, 10.8, is not rounded to 11).
    QTest::newRow("125 %, mostly in this pixel")
            << Alone << 1.25 << QPoint(13, 13) << QPoint(10, 10);
    // At 150 % screen pixel 19 of the second screen spans 12.67 to 13.33 from its corner: half
    // in each, and its middle on the edge of 13, which the control beginning there takes.
    QTest::newRow("150 %, the second screen, on an edge")
            << Beside << 1.5 << QPoint(1024 + 19, 19) << QPoint(1024 + 13, 13);
    QTest::newRow("150 %, the second screen, inside")
            << Beside << 1.5 << QPoint(1024 + 17, 17) << QPoint(1024 + 11, 11);
    QTest::newRow("125 %, the second screen below")
            << Below << 1.25 << QPoint(16, 768 + 16) << QPoint(13, 768 + 13);
    QTest::newRow("200 %, the second screen beside")
            << Beside << 2.0 << QPoint(1024 + 21, 21) << QPoint(1024 + 10, 10);
}

// A screen pixel belongs to the pixel of Qt's that covers most of it, measured from its
// screen's corner.
void TstScreenPixels::fromScreenPixels()
{
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, screen);
    QFETCH(QPoint, qt);
    QCOMPARE(ui::fromScreenPixels(ScreenScaling { origin, ratio }, screen), qt);
}

QTEST_APPLESS_MAIN(TstScreenPixels)
#include "tst_screenpixels.moc"

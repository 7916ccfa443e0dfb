// The six pictures: their files, decoding once with libjpeg, fitting into the boxes.
#include "designcolours.h"
#include "formfixture.h"
#include "rendering.h"

#include "jpegimage.h"
#include "picture.h"
#include "pushbutton.h"
#include "textlabel.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <limits>

using ui::JpegImage;

static QByteArray asset(const QString &name)
{
    QFile f(QStringLiteral(":/assets/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing asset %s", qPrintable(name));
    return f.readAll();
}

class TstPictures : public QObject
{
    Q_OBJECT
private slots:
    void fitting_data();
    void fitting();
    void assetHeaders_data();
    void assetHeaders();
    void decodesOnlyWhenFirstPainted();
    void uncoveredPartsAreTransparent();
    void formulasSampledAtDeviceResolution_data();
    void formulasSampledAtDeviceResolution();
    void fittedEdgesAtDeviceResolution_data();
    void fittedEdgesAtDeviceResolution();
    void backgroundAtDeviceResolution_data();
    void backgroundAtDeviceResolution();
    void anotherRatioDecodesNothing();
    void smallerThanItsBoxDecodedOnce_data();
    void smallerThanItsBoxDecodedOnce();
    void damagedData_data();
    void damagedData();
    void damagedPictureDrawsNothingAndReportsOnce();
    void damagedAtTheFirstPaintShowsWhatLiesBeneath();
    void oversizedPictureRefusedBeforeDecoding();
    void fuzzRegressions_data();
    void fuzzRegressions();
    void descriptionsDoNotGiveTheAnswer_data();
    void descriptionsDoNotGiveTheAnswer();
    void designColours_data();
    void designColours();
    void designColoursOnTheWindow();
    void formulasLetteredAlike_data();
    void formulasLetteredAlike();
    void backgroundEdgesUpsampledSmoothly_data();
    void backgroundEdgesUpsampledSmoothly();
    void redrawnAfterAChange_data();
    void redrawnAfterAChange();
    void keptMemoryMatchesTheDrawings_data();
    void keptMemoryMatchesTheDrawings();
    void partDecodesAsTheWhole_data();
    void partDecodesAsTheWhole();
    void backgroundDrawnFromWhatShows_data();
    void backgroundDrawnFromWhatShows();
    void largerBoxOrRatioDecodesMore();
    void decodedPixelsLetGoOnceDrawn_data();
    void decodedPixelsLetGoOnceDrawn();
    void backgroundOnTheWindowKeepsOnlyItsDrawing();
};

void TstPictures::fitting_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("formula 1") << QSize(318, 182) << QSize(201, 113) << QRect(2, 0, 197, 113);
    QTest::newRow("formula 2") << QSize(320, 181) << QSize(201, 113) << QRect(0, 0, 201, 113);
    QTest::newRow("formula 3") << QSize(317, 182) << QSize(193, 113) << QRect(0, 1, 193, 110);
    QTest::newRow("formula 4") << QSize(318, 183) << QSize(201, 113) << QRect(2, 0, 196, 113);
    QTest::newRow("formula 5") << QSize(318, 183) << QSize(193, 113) << QRect(0, 1, 193, 111);
    QTest::newRow("smaller: natural size, centred")
            << QSize(50, 31) << QSize(201, 113) << QRect(75, 41, 50, 31);
    QTest::newRow("exact fit") << QSize(201, 113) << QSize(201, 113) << QRect(0, 0, 201, 113);
    QTest::newRow("tall") << QSize(100, 400) << QSize(201, 113) << QRect(86, 0, 28, 113);
    QTest::newRow("square into wide box")
            << QSize(300, 300) << QSize(201, 113) << QRect(44, 0, 113, 113);
    QTest::newRow("tall into narrow box")
            << QSize(100, 400) << QSize(20, 113) << QRect(0, 16, 20, 80);
    QTest::newRow("wider only") << QSize(400, 50) << QSize(201, 113) << QRect(0, 44, 201, 25);
    // Sizes whose quotient falls on either side of .5: truncated, never rounded.
    QTest::newRow("wide, r x H = 169.5")
            << QSize(300, 200) << QSize(201, 113) << QRect(16, 0, 169, 113);
    QTest::newRow("wide, W / r = 75.375")
            << QSize(400, 150) << QSize(201, 113) << QRect(0, 19, 201, 75);
    QTest::newRow("wide, W / r = 99.9975")
            << QSize(400, 199) << QSize(201, 113) << QRect(0, 7, 201, 99);
    QTest::newRow("wide, W / r = 50.5")
            << QSize(402, 101) << QSize(201, 113) << QRect(0, 31, 201, 50);
    QTest::newRow("one column wider than the box, W / r = 99.505")
            << QSize(202, 100) << QSize(201, 113) << QRect(0, 7, 201, 99);
    QTest::newRow("as wide as the box: natural size")
            << QSize(201, 100) << QSize(201, 113) << QRect(0, 6, 201, 100);
    QTest::newRow("tall, r x H = 42.375")
            << QSize(150, 400) << QSize(201, 113) << QRect(79, 0, 42, 113);
    QTest::newRow("tall, r x H = 71.567")
            << QSize(190, 300) << QSize(201, 113) << QRect(65, 0, 71, 113);
    QTest::newRow("taller than the box only, r x H = 84.75")
            << QSize(150, 200) << QSize(201, 113) << QRect(58, 0, 84, 113);
    QTest::newRow("tall into a narrow box, W / r = 71.43")
            << QSize(70, 100) << QSize(50, 113) << QRect(0, 21, 50, 71);
    QTest::newRow("tall into a narrow box, W / r = 83.33")
            << QSize(60, 100) << QSize(50, 113) << QRect(0, 15, 50, 83);
}

// Centred, proportional, never enlarged, sizes truncated toward zero.
void TstPictures::fitting()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QRect, drawn);
    QCOMPARE(ui::fitPicture(picture, box), drawn);
}

void TstPictures::assetHeaders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background") << "image6.jpg" << QSize(1056, 816);
    QTest::newRow("formula 1") << "image1.jpg" << QSize(318, 182);
    QTest::newRow("formula 2") << "image2.jpg" << QSize(320, 181);
    QTest::newRow("formula 3") << "image3.jpg" << QSize(317, 182);
    QTest::newRow("formula 4") << "image4.jpg" << QSize(318, 183);
    QTest::newRow("formula 5") << "image5.jpg" << QSize(318, 183);
}

// Each picture is a baseline JFIF 1.01 file, three 8-bit components, 96 x 96 dpi.
void TstPictures::assetHeaders()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    ui::JpegHeader h;
    QString error;
    QVERIFY2(ui::readJpegHeader(asset(file), &h, &error), qPrintable(error));
    QCOMPARE(h.size, size);
    QVERIFY(h.jfif);
    QCOMPARE(h.jfifMajor, 1);
    QCOMPARE(h.jfifMinor, 1);
    QCOMPARE(h.densityUnit, 1);
    QCOMPARE(h.xDensity, 96);
    QCOMPARE(h.yDensity, 96);
    QVERIFY(h.baseline);
    QCOMPARE(h.components, 3);
}

// Only the background is decoded when the window opens, the formulas when they are first shown,
// and carrying a name over the background decodes nothing.
void TstPictures::decodesOnlyWhenFirstPainted()
{
    const int before = JpegImage::decodeCount();
    auto form = openForm(false);
    QCOMPARE(JpegImage::decodeCount(), before);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->repaint();
    QCOMPARE(JpegImage::decodeCount(), before + 1);
    QVERIFY(form->Image6->jpeg().isDecoded());
    QVERIFY(!form->Image1->jpeg().isDecoded());

    form->setScrollPosition(QPoint(0, 0));
    form->resize(820, 560);
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QTRY_COMPARE(JpegImage::decodeCount(), before + 6);

    ui::TextLabel *label = form->Label1;
    for (int i = 0; i < 1000; ++i) {
        label->move(300 + i % 200, 100 + i % 150);
        form->repaint();
    }
    QCOMPARE(JpegImage::decodeCount(), before + 6);
}

// Where a fitted formula does not cover its box, the background shows through.
void TstPictures::uncoveredPartsAreTransparent()
{
    auto form = openForm();
    form->resize(820, 560);
    form->setScrollPosition(QPoint(0, 0));
    QTest::keyClick(form->Button1, Qt::Key_Space);
    for (int k = 1; k <= 5; ++k)
        form->control(quiz::nameLabel(k))->hide();
    const QImage with = form->viewport()->grab().toImage();
    form->Image1->hide();
    const QImage without = form->viewport()->grab().toImage();
    // Image1's box is 24..225 across; the formula is drawn from 26 to 223. Grabs are in device
    // pixels: look at the middle of each design pixel.
    const qreal ratio = form->devicePixelRatioF();
    auto at = [ratio](const QImage &image, qreal x, qreal y) {
        return image.pixel(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
    };
    for (int y = 10; y < 100; y += 7) {
        QCOMPARE(at(with, 24, y), at(without, 24, y));
        QCOMPARE(at(with, 225 - 1, y), at(without, 225 - 1, y));
        QVERIFY(at(with, 100, y) != at(without, 100, y) || y < 20);
    }
}

// A plain grey picture of that size, as a JPEG file holds it.
static QByteArray greyJpeg(QSize size)
{
    QImage grey(size, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    if (!grey.save(&jpeg, "JPG"))
        qFatal("Qt's JPEG writer is missing");
    return jpeg.data();
}

static ui::Picture *formula(int k, QWidget *parent)
{
    static const QSize boxes[]
            = { { 201, 113 }, { 201, 113 }, { 193, 113 }, { 201, 113 }, { 193, 113 } };
    auto *picture = new ui::Picture(parent);
    picture->setStretch(true);
    picture->resize(boxes[k - 1]);
    const QString name = QStringLiteral("image%1.jpg").arg(k);
    picture->setJpeg(JpegImage(asset(name), name));
    return picture;
}

void TstPictures::formulasSampledAtDeviceResolution_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("device"); // where the formula lies in the box, in device pixels
    // At ratio 1 the design's sizes and offsets; at other ratios the same edges magnified.
    QTest::newRow("formula 1 at 1") << 1 << 1.0 << QRect(2, 0, 197, 113);
    QTest::newRow("formula 2 at 1") << 2 << 1.0 << QRect(0, 0, 201, 113);
    QTest::newRow("formula 3 at 1") << 3 << 1.0 << QRect(0, 1, 193, 110);
    QTest::newRow("formula 4 at 1") << 4 << 1.0 << QRect(2, 0, 196, 113);
    QTest::newRow("formula 5 at 1") << 5 << 1.0 << QRect(0, 1, 193, 111);
    QTest::newRow("formula 1 at 1.25") << 1 << 1.25 << QRect(3, 0, 246, 141);
    QTest::newRow("formula 3 at 1.5") << 3 << 1.5 << QRect(0, 2, 290, 165);
    QTest::newRow("formula 4 at 2") << 4 << 2.0 << QRect(4, 0, 392, 226);
    QTest::newRow("formula 5 at 2") << 5 << 2.0 << QRect(0, 2, 386, 222);
    // Each edge magnified and rounded half up: left 2 x 1.25 = 2.5 -> 3, right 199 x 1.25 =
    // 248.75 -> 249, bottom 113 x 1.25 = 141.25 -> 141.
    QTest::newRow("formula 2 at 1.25") << 2 << 1.25 << QRect(0, 0, 251, 141);
    QTest::newRow("formula 3 at 1.25") << 3 << 1.25 << QRect(0, 1, 241, 138); // 138.75 -> 139
    QTest::newRow("formula 4 at 1.25") << 4 << 1.25 << QRect(3, 0, 245, 141); // 247.5 -> 248
    QTest::newRow("formula 5 at 1.25") << 5 << 1.25 << QRect(0, 1, 241, 139); // 1.25 -> 1
    QTest::newRow("formula 1 at 1.5") << 1 << 1.5 << QRect(3, 0, 296, 170); // 298.5 -> 299
    QTest::newRow("formula 2 at 1.5") << 2 << 1.5 << QRect(0, 0, 302, 170); // 169.5 -> 170
    QTest::newRow("formula 4 at 1.5") << 4 << 1.5 << QRect(3, 0, 294, 170);
    QTest::newRow("formula 5 at 1.5") << 5 << 1.5 << QRect(0, 2, 290, 166); // not 111 x 1.5
    QTest::newRow("formula 1 at 2") << 1 << 2.0 << QRect(4, 0, 394, 226);
    QTest::newRow("formula 2 at 2") << 2 << 2.0 << QRect(0, 0, 402, 226);
    QTest::newRow("formula 3 at 2") << 3 << 2.0 << QRect(0, 2, 386, 220);
}

// Formulas are fitted by dropping (or repeating) whole rows and columns of the full picture, never
// blended, at the resolution of the device they are drawn on; the rest of the box stays clear.
void TstPictures::formulasSampledAtDeviceResolution()
{
    QFETCH(int, k);
    QFETCH(qreal, ratio);
    QFETCH(QRect, device);
    QWidget parent;
    ui::Picture *picture = formula(k, &parent);
    const QImage drawn = renderAt(picture, ratio);
    QString error;
    const QImage full = ui::decodeJpeg(asset(QStringLiteral("image%1.jpg").arg(k)), &error);
    QVERIFY2(!full.isNull(), qPrintable(error));
    int wrong = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            QRgb expected = qRgba(0, 0, 0, 0);
            if (device.contains(x, y)) {
                const int sx = (x - device.x()) * full.width() / device.width();
                const int sy = (y - device.y()) * full.height() / device.height();
                expected = full.pixel(sx, sy);
            }
            wrong += drawn.pixel(x, y) != expected ? 1 : 0;
        }
    }
    QCOMPARE(wrong, 0);
}

void TstPictures::fittedEdgesAtDeviceResolution_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("device"); // where the picture lies in the box, in device pixels
    // 396 x 64 fits a 210 x 32 box as 198 x 32 from x = 6. At 125 % its left edge is 7.5 -> 8
    // and its right 204 x 1.25 = 255: 247 wide, where 198 x 1.25 = 247.5 would round to 248.
    QTest::newRow("125 %") << QSize(396, 64) << QSize(210, 32) << 1.25 << QRect(8, 0, 247, 40);
    // 398 x 32 fits a 213 x 16 box as 199 x 16 from x = 7. At 150 % its left edge is 10.5 -> 11
    // and its right 206 x 1.5 = 309: 298 wide, where 199 x 1.5 = 298.5 would round to 299.
    QTest::newRow("150 %") << QSize(398, 32) << QSize(213, 16) << 1.5 << QRect(11, 0, 298, 24);
}

// A fitted picture's edges are its design edges magnified and rounded each on its own, so that
// its right edge lies where the screen's pixel grid puts it, not a device pixel off.
void TstPictures::fittedEdgesAtDeviceResolution()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(qreal, ratio);
    QFETCH(QRect, device);
    ui::Picture fitted;
    fitted.setStretch(true);
    fitted.resize(box);
    fitted.setJpeg(JpegImage(greyJpeg(picture), QStringLiteral("grey.jpg")));
    const QImage drawn = renderAt(&fitted, ratio);
    QRect covered;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (qAlpha(drawn.pixel(x, y)) != 0)
                covered |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(covered, device);
}

void TstPictures::backgroundAtDeviceResolution_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// The background covers its whole box at every ratio: its own pixels at ratio 1, resampled
// smoothly from the full picture otherwise.
void TstPictures::backgroundAtDeviceResolution()
{
    QFETCH(qreal, ratio);
    auto form = openForm(false);
    ui::Picture *background = form->Image6;
    QCOMPARE(background->size(), QSize(785, 529));
    const QImage drawn = renderAt(background, ratio);
    QString error;
    const QImage full = ui::decodeJpeg(asset(QStringLiteral("image6.jpg")), &error);
    int uncovered = 0;
    int far = 0;
    int blended = 0;
    for (int y = 0; y + 1 < drawn.height(); y += 2) {
        for (int x = 0; x + 1 < drawn.width(); x += 2) {
            const QRgb p = drawn.pixel(x, y);
            uncovered += qAlpha(p) != 255 ? 1 : 0;
            const QRgb source = full.pixel(int(x / ratio), int(y / ratio));
            if (ratio == 1.0) {
                far += p != source ? 1 : 0;
            } else {
                far += qAbs(qRed(p) - qRed(source)) + qAbs(qGreen(p) - qGreen(source)) > 60;
                // An enlarged copy would repeat each pixel whole; a smooth one blends neighbours.
                blended += p != drawn.pixel(x + 1, y)
                                && drawn.pixel(x + 1, y)
                                        != full.pixel(int((x + 1) / ratio), int(y / ratio))
                        ? 1
                        : 0;
            }
        }
    }
    QCOMPARE(drawn.size(), QSize(qRound(785 * ratio), qRound(529 * ratio)));
    QCOMPARE(uncovered, 0);
    QVERIFY2(far < drawn.width() * drawn.height() / 4 / 100, qPrintable(QString::number(far)));
    if (ratio != 1.0)
        QVERIFY2(blended > drawn.width() * drawn.height() / 4 / 10,
                 qPrintable(QString::number(blended)));
}

// A picture drawn at several ratios (a window moved between screens) is decoded once; each
// ratio's drawing is made once and kept.
void TstPictures::anotherRatioDecodesNothing()
{
    QWidget parent;
    ui::Picture *picture = formula(2, &parent);
    const int before = JpegImage::decodeCount();
    renderAt(picture, 1.0);
    QCOMPARE(JpegImage::decodeCount(), before + 1);
    for (qreal ratio : { 2.0, 1.5, 1.0, 2.0, 1.25 })
        renderAt(picture, ratio);
    QCOMPARE(JpegImage::decodeCount(), before + 1);
    QCOMPARE(picture->cachedRatios(), 4);
}

void TstPictures::smallerThanItsBoxDecodedOnce_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("natural size at 1") << false << 1.0;
    QTest::newRow("natural size at 1.5") << false << 1.5;
    QTest::newRow("fitted at 1") << true << 1.0;
    QTest::newRow("fitted at 2") << true << 2.0;
}

// A picture that does not fill its box is decoded once, however often it is painted.
void TstPictures::smallerThanItsBoxDecodedOnce()
{
    QFETCH(bool, stretch);
    QFETCH(qreal, ratio);
    ui::Picture picture;
    picture.setStretch(stretch);
    picture.resize(201, 113);
    picture.setJpeg(JpegImage(greyJpeg(QSize(100, 60)), QStringLiteral("small.jpg")));
    const int before = JpegImage::decodeCount();
    const QImage first = renderAt(&picture, ratio);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(renderAt(&picture, ratio), first);
    QCOMPARE(JpegImage::decodeCount(), before + 1);
}

void TstPictures::damagedData_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray jpeg = asset("image1.jpg");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray(4096, '\x5a');
    QTest::newRow("only the start marker") << jpeg.left(2);
    QTest::newRow("cut in the header") << jpeg.left(100);
    QTest::newRow("cut in the tables") << jpeg.left(400);
    QTest::newRow("cut in the data") << jpeg.left(jpeg.size() / 2);
    QTest::newRow("cut before the end") << jpeg.left(jpeg.size() - 10);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    QTest::newRow("a PNG") << png;
    QByteArray scrambled = jpeg;
    for (qsizetype i = 700; i < scrambled.size(); i += 97)
        scrambled[i] = char(scrambled[i] ^ 0x55);
    QTest::newRow("scrambled data") << scrambled;
}

// Damaged data is an error with libjpeg's message, never a crash or an exit.
void TstPictures::damagedData()
{
    QFETCH(QByteArray, data);
    QString error;
    const QImage image = ui::decodeJpeg(data, &error);
    QVERIFY(image.isNull());
    QVERIFY(!error.isEmpty());
}

// A damaged picture draws nothing, is reported once on stderr with its name, and the program goes
// on.
void TstPictures::damagedPictureDrawsNothingAndReportsOnce()
{
    const QByteArray jpeg = asset("image1.jpg");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^picture broken\\.jpg: .+"));
    ui::Picture picture;
    picture.setStretch(true);
    picture.resize(201, 113);
    picture.setJpeg(JpegImage(jpeg.left(jpeg.size() / 2), QStringLiteral("broken.jpg")));
    QImage canvas(201, 113, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    picture.render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    picture.render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(canvas.pixel(100, 56), qRgba(0, 0, 0, 0));
}

// A picture that covers its box but turns out damaged when first painted leaves no pixel of
// the window unpainted: what lies beneath shows there, as the window's user sees it.
void TstPictures::damagedAtTheFirstPaintShowsWhatLiesBeneath()
{
    const QColor beneath(0x33, 0x66, 0xcc);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, beneath);
    window.setPalette(palette);
    window.resize(240, 160);
    // Formula 2 fills a 201 x 113 box whole; its header is whole, its data cut.
    const QByteArray jpeg = asset("image2.jpg");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^picture broken\\.jpg: .+"));
    auto *picture = new ui::Picture(&window);
    picture->setStretch(true);
    picture->setGeometry(10, 20, 201, 113);
    picture->setJpeg(JpegImage(jpeg.left(jpeg.size() / 2), QStringLiteral("broken.jpg")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // What the window's own buffer holds, as the screen shows it.
    const auto shown = [&](int x, int y) {
        const QImage image = window.screen()->grabWindow(window.winId()).toImage();
        const qreal ratio = qreal(image.width()) / window.width();
        return image.pixelColor(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
    };
    QCOMPARE(shown(5, 5), beneath);
    QTRY_COMPARE(shown(110, 76), beneath);
    QCOMPARE(shown(11, 21), beneath);
    QCOMPARE(shown(210, 132), beneath);
}

// A group as a Russian chemistry teacher reads it aloud: C «цэ», H «аш», O «о», N «эн», and the
// subscripts as numbers.
QString readAloud(const QString &group)
{
    static const QHash<QChar, QString> spoken = {
        { u'C', QStringLiteral("цэ") },  { u'H', QStringLiteral("аш") },
        { u'O', QStringLiteral("о") },   { u'N', QStringLiteral("эн") },
        { u'2', QStringLiteral("два") }, { u'3', QStringLiteral("три") },
    };
    QStringList words;
    for (QChar c : group)
        words.append(spoken.value(c));
    return words.join(u' ');
}

void TstPictures::descriptionsDoNotGiveTheAnswer_data()
{
    // The formulas as drawn: the chain from left to right, and the groups on its links.
    QTest::addColumn<int>("formula");
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QStringList>("branches");
    QTest::newRow("formula 1") << 1 << QStringList { "CH3", "CH2", "CH", "COOH" }
                               << QStringList { "NH2" };
    QTest::newRow("formula 2") << 2 << QStringList { "CH3", "CH", "CH2", "COOH" }
                               << QStringList { "NH2" };
    QTest::newRow("formula 3") << 3 << QStringList { "CH3", "CH2", "CH2", "CH", "COOH" }
                               << QStringList { "NH2" };
    QTest::newRow("formula 4") << 4 << QStringList { "CH3", "CH", "CH", "COOH" }
                               << QStringList { "CH3", "NH2" };
    QTest::newRow("formula 5") << 5 << QStringList { "CH3", "CH2", "C", "COOH" }
                               << QStringList { "CH3", "NH2" };
}

// Each formula is described in words for a screen reader, its groups read as a chemist reads
// them (no Latin letter for a voice to spell in English), without naming any acid.
void TstPictures::descriptionsDoNotGiveTheAnswer()
{
    QFETCH(int, formula);
    QFETCH(QStringList, chain);
    QFETCH(QStringList, branches);
    auto form = openForm();
    QWidget *picture = form->control(quiz::formulaPicture(formula));
    QCOMPARE(picture->accessibleName(), QStringLiteral("Формула %1").arg(formula));
    const QString description = picture->accessibleDescription();
    QStringList spokenChain;
    for (const QString &group : chain)
        spokenChain.append(readAloud(group));
    QVERIFY2(description.contains(spokenChain.join(QStringLiteral(", "))), qPrintable(description));
    for (const QString &group : branches)
        QVERIFY2(description.contains(QStringLiteral("группа ") + readAloud(group)),
                 qPrintable(description));
    QVERIFY2(!description.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
             qPrintable(description));
    const QStringList giveaways = { "кислот", "амино", "бутан",    "пентан",  "метил",
                                    "этил",   "валин", "норвалин", "изовалин" };
    for (const QString &word : giveaways)
        QVERIFY2(!description.contains(word, Qt::CaseInsensitive), qPrintable(description));
}

// A header claiming 40000 x 40000 pixels (within libjpeg's own limit of 65500 a side) is refused
// on its size, before a buffer for the pixels is made or a line decoded.
void TstPictures::oversizedPictureRefusedBeforeDecoding()
{
    QByteArray data = asset("image1.jpg");
    const qsizetype sof = data.indexOf(QByteArray("\xff\xc0", 2));
    QVERIFY(sof > 0);
    // SOF0: marker, length (2), precision (1), height (2), width (2).
    for (qsizetype at : { sof + 5, sof + 7 }) {
        data[at] = char(40000 >> 8);
        data[at + 1] = char(40000 & 0xff);
    }
    ui::JpegHeader header;
    QString error;
    QVERIFY2(ui::readJpegHeader(data, &header, &error), qPrintable(error));
    QCOMPARE(header.size, QSize(40000, 40000));
    const QImage image = ui::decodeJpeg(data, &error);
    QVERIFY(image.isNull());
    QCOMPARE(error, QStringLiteral("unreasonable picture size 40000 x 40000"));
}

void TstPictures::fuzzRegressions_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(AMINOQUIZ_FUZZ_REGRESSIONS));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
}

// Every input the fuzzer (or a reviewer) found troublesome decodes to an error.
void TstPictures::fuzzRegressions()
{
    QFETCH(QString, path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    QString error;
    QVERIFY(ui::decodeJpeg(data, &error).isNull());
    QVERIFY(!error.isEmpty());
}

namespace {

// Where each picture lies, in design pixels, by the design's own figures: its box's place on the
// content plane and the rectangle of the box it is drawn in.
struct Placement
{
    QString file;
    QPoint box;
    QSize boxSize;
    QRect drawn;
    QSize picture;
};

Placement placementOf(const QString &file)
{
    static const Placement placements[] = {
        { "image6.jpg", { 8, 8 }, { 785, 529 }, { 0, 0, 1056, 816 }, { 1056, 816 } },
        { "image1.jpg", { 24, 0 }, { 201, 113 }, { 2, 0, 197, 113 }, { 318, 182 } },
        { "image2.jpg", { 88, 104 }, { 201, 113 }, { 0, 0, 201, 113 }, { 320, 181 } },
        { "image3.jpg", { 24, 208 }, { 193, 113 }, { 0, 1, 193, 110 }, { 317, 182 } },
        { "image4.jpg", { 88, 312 }, { 201, 113 }, { 2, 0, 196, 113 }, { 318, 183 } },
        { "image5.jpg", { 24, 416 }, { 193, 113 }, { 0, 1, 193, 111 }, { 318, 183 } },
    };
    for (const Placement &p : placements) {
        if (p.file == file)
            return p;
    }
    qFatal("no placement for %s", qPrintable(file));
}

// A sample's centre in its box, in design pixels, and its square's half side.
QPointF inBox(const Placement &p, const designcolours::Sample &s, qreal *half)
{
    const qreal sx = qreal(p.drawn.width()) / p.picture.width();
    const qreal sy = qreal(p.drawn.height()) / p.picture.height();
    *half = s.radius * sx;
    return QPointF(p.drawn.x() + (s.at.x() + 0.5) * sx, p.drawn.y() + (s.at.y() + 0.5) * sy);
}

// What a sample finds in an image of device pixels, given its centre and half side there; empty
// when it finds the design's colour.
QString mismatch(const QImage &image, QPointF centre, qreal half, const designcolours::Sample &s)
{
    const int x0 = int(std::floor(centre.x() - half));
    const int x1 = int(std::floor(centre.x() + half));
    const int y0 = int(std::floor(centre.y() - half));
    const int y1 = int(std::floor(centre.y() + half));
    qint64 sum[3] = {};
    int count = 0;
    int darkest[3] = { 255, 255, 255 };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!image.rect().contains(x, y))
                return QStringLiteral("(%1, %2) lies outside the image").arg(x).arg(y);
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) != 255)
                return QStringLiteral("(%1, %2) is not covered").arg(x).arg(y);
            const int rgb[3] = { qRed(c), qGreen(c), qBlue(c) };
            for (int k = 0; k < 3; ++k)
                sum[k] += rgb[k];
            if (rgb[0] + rgb[1] + rgb[2] < darkest[0] + darkest[1] + darkest[2])
                std::copy(rgb, rgb + 3, darkest);
            ++count;
        }
    }
    int got[3];
    for (int k = 0; k < 3; ++k)
        got[k] = s.measure == designcolours::Mean ? int((sum[k] + count / 2) / count) : darkest[k];
    const int tolerance = s.measure == designcolours::Mean ? designcolours::meanTolerance
                                                           : designcolours::darkestTolerance;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(got[k] - s.rgb[k]) > tolerance) {
            return QStringLiteral("%1 at (%2, %3): (%4, %5, %6), designed (%7, %8, %9)")
                    .arg(QLatin1String(s.file))
                    .arg(s.at.x())
                    .arg(s.at.y())
                    .arg(got[0])
                    .arg(got[1])
                    .arg(got[2])
                    .arg(s.rgb[0])
                    .arg(s.rgb[1])
                    .arg(s.rgb[2]);
        }
    }
    return {};
}

// A picture control as the window makes it.
ui::Picture *pictureFor(const QString &file, QWidget *parent)
{
    const Placement p = placementOf(file);
    auto *picture = new ui::Picture(parent);
    picture->setStretch(file != QLatin1String("image6.jpg"));
    picture->resize(p.boxSize);
    picture->setJpeg(JpegImage(asset(file), file));
    return picture;
}

} // namespace

void TstPictures::designColours_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : { 1.0, 1.25, 1.5, 2.0 }) {
        for (int i = 0; i < int(std::size(designcolours::drawn)); ++i) {
            const designcolours::Sample &s = designcolours::drawn[i];
            QTest::addRow("%s (%d, %d) at %g", s.file, s.at.x(), s.at.y(), ratio) << i << ratio;
        }
    }
}

// Each picture shows the colours it was drawn with, within what JPEG changes, at every device
// pixel ratio: red stays red, gold stays gold, whatever the decoder's channel order or colour
// space.
void TstPictures::designColours()
{
    QFETCH(int, sample);
    QFETCH(qreal, ratio);
    const designcolours::Sample &s = designcolours::drawn[sample];
    QWidget parent;
    const QString file = QLatin1String(s.file);
    const QImage drawn = renderAt(pictureFor(file, &parent), ratio);
    qreal half = 0;
    const QPointF centre = inBox(placementOf(file), s, &half);
    const QString error = mismatch(drawn, centre * ratio, half * ratio, s);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The same on the window itself at the display's ratio: the background on the start screen, the
// formulas on the matching screen, scrolled to the origin.
void TstPictures::designColoursOnTheWindow()
{
    auto form = openForm();
    form->resize(840, 560);
    QCOMPARE(form->scrollPosition(), QPoint(0, 0));
    const qreal ratio = form->devicePixelRatioF();
    auto check = [&](bool background) {
        const QImage shot = form->viewport()->grab().toImage();
        int checked = 0;
        for (const designcolours::Sample &s : designcolours::drawn) {
            const QString file = QLatin1String(s.file);
            if ((file == QLatin1String("image6.jpg")) != background)
                continue;
            const Placement p = placementOf(file);
            qreal half = 0;
            const QPointF centre = p.box + inBox(p, s, &half);
            QWidget *under = form->viewport()->childAt(centre.toPoint());
            QVERIFY2(under && under->objectName() == QStringLiteral("Image%1").arg(file.at(5)),
                     qPrintable(file));
            const QString error = mismatch(shot, centre * ratio, half * ratio, s);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            ++checked;
        }
        QCOMPARE(checked, background ? 7 : 25);
    };
    check(true);
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QVERIFY(!form->Image1->isHidden());
    check(false);
}

void TstPictures::formulasLetteredAlike_data()
{
    QTest::addColumn<int>("capital");
    QTest::addColumn<qreal>("ratio"); // 0: the decoded picture in its own pixels
    for (int i = 0; i < int(std::size(designcolours::capitals)); ++i) {
        const char *file = designcolours::capitals[i].file;
        QTest::addRow("%s in its own pixels", file) << i << 0.0;
        for (qreal ratio : { 1.0, 1.25, 1.5, 2.0 })
            QTest::addRow("%s at %g", file, ratio) << i << ratio;
    }
}

// The rows of an image's area with ink in them (a letter's stroke covering at least half the
// pixel: every channel below half), from the first to the last.
static int inkedRows(const QImage &image, const QRect &area)
{
    int first = -1;
    int last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128 && qAlpha(c) == 255) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// Every formula is lettered in one size. Measured on the drawings, the chain's first H is as tall
// in each formula as in every other, give or take one pixel: a long chain is fitted by its bonds,
// not by smaller letters. The picture as decoded, and as its control shows it at every ratio,
// still has letters that tall (scaled as the picture is).
void TstPictures::formulasLetteredAlike()
{
    QFETCH(int, capital);
    QFETCH(qreal, ratio);
    const designcolours::Capital &c = designcolours::capitals[capital];
    const QString file = QLatin1String(c.file);
    const int rows = c.ink.height();
    QVERIFY2(rows > 0, qPrintable(file));
    if (ratio == 0) {
        for (const designcolours::Capital &other : designcolours::capitals) {
            QVERIFY2(std::abs(other.ink.height() - rows) <= 1,
                     qPrintable(QStringLiteral("%1 is lettered %2 pixels high, %3 %4")
                                        .arg(file)
                                        .arg(rows)
                                        .arg(QLatin1String(other.file))
                                        .arg(other.ink.height())));
        }
    }
    // The H's left stem, with room above and below: it spans the whole cap height, and no other
    // letter stands in its columns.
    const QRect stem(c.ink.x(), c.ink.y() - 3, c.ink.width() / 3, c.ink.height() + 6);
    QImage image;
    QRect area = stem;
    qreal scale = 1;
    if (ratio == 0) {
        QString error;
        image = ui::decodeJpeg(asset(file), &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
    } else {
        QWidget parent;
        image = renderAt(pictureFor(file, &parent), ratio);
        const Placement p = placementOf(file);
        const qreal sx = ratio * p.drawn.width() / p.picture.width();
        scale = ratio * p.drawn.height() / p.picture.height();
        const QPointF origin = QPointF(p.drawn.topLeft()) * ratio;
        area = QRect(
                QPoint(int(origin.x() + stem.left() * sx), int(origin.y() + stem.top() * scale)),
                QPoint(int(origin.x() + (stem.right() + 1) * sx),
                       int(origin.y() + (stem.bottom() + 1) * scale)));
    }
    const int got = inkedRows(image, area);
    QVERIFY2(std::abs(got - rows * scale) <= 1,
             qPrintable(QStringLiteral("%1: %2 rows of ink, drawn %3 x %4")
                                .arg(file)
                                .arg(got)
                                .arg(rows)
                                .arg(scale)));
}

void TstPictures::backgroundEdgesUpsampledSmoothly_data()
{
    QTest::addColumn<int>("edge");
    for (int i = 0; i < int(std::size(designcolours::backgroundEdges)); ++i) {
        const QPoint at = designcolours::backgroundEdges[i].at;
        QTest::addRow("(%d, %d)", at.x(), at.y()) << i;
    }
}

// Where a leaf's red meets the paper the background has the colours a decoder with smooth chroma
// upsampling gives, not the blockier ones of plain upsampling.
void TstPictures::backgroundEdgesUpsampledSmoothly()
{
    QFETCH(int, edge);
    const designcolours::EdgePixel &e = designcolours::backgroundEdges[edge];
    int apart = 0;
    for (int k = 0; k < 3; ++k)
        apart = std::max(apart, std::abs(e.smooth[k] - e.plain[k]));
    QVERIFY(apart > 2 * designcolours::edgeTolerance); // the row tells the two apart
    QWidget parent;
    const QImage drawn = renderAt(pictureFor(QStringLiteral("image6.jpg"), &parent), 1.0);
    const QRgb c = drawn.pixel(e.at);
    const int got[3] = { qRed(c), qGreen(c), qBlue(c) };
    for (int k = 0; k < 3; ++k) {
        QVERIFY2(std::abs(got[k] - e.smooth[k]) <= designcolours::edgeTolerance,
                 qPrintable(QStringLiteral("(%1, %2, %3), smooth (%4, %5, %6)")
                                    .arg(got[0])
                                    .arg(got[1])
                                    .arg(got[2])
                                    .arg(e.smooth[0])
                                    .arg(e.smooth[1])
                                    .arg(e.smooth[2])));
    }
}

// The device pixels a drawing covers, by the pixels it left opaque.
static QRect coverage(const QImage &image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

void TstPictures::redrawnAfterAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("file"); // what must be seen afterwards
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("before"); // formula 1 in device pixels, first painted
    QTest::addColumn<QRect>("device"); // where the new drawing must lie
    QTest::newRow("another picture")
            << "picture"
            << "image2.jpg" << 1.0 << QRect(2, 0, 197, 113) << QRect(0, 0, 201, 113);
    // 318 x 182 into 193 x 113: 193 / 1.747 = 110.45 -> 110, offset (0, 1).
    QTest::newRow("another box") << "box"
                                 << "image1.jpg" << 1.0 << QRect(2, 0, 197, 113)
                                 << QRect(0, 1, 193, 110);
    QTest::newRow("another ratio")
            << "ratio"
            << "image1.jpg" << 1.5 << QRect(2, 0, 197, 113) << QRect(3, 0, 296, 170);
    QTest::newRow("another picture at 2")
            << "picture"
            << "image2.jpg" << 2.0 << QRect(4, 0, 394, 226) << QRect(0, 0, 402, 226);
    // 1.25 and 138.75 -> 1 and 139.
    QTest::newRow("another box at 1.25")
            << "box"
            << "image1.jpg" << 1.25 << QRect(3, 0, 246, 141) << QRect(0, 1, 241, 138);
}

// Painted once, then changed (picture, box or ratio) and painted again, a picture shows the new
// drawing: the new place and size, the new picture's colours.
void TstPictures::redrawnAfterAChange()
{
    QFETCH(QString, change);
    QFETCH(QString, file);
    QFETCH(qreal, ratio);
    QFETCH(QRect, before);
    QFETCH(QRect, device);
    QWidget parent;
    ui::Picture *picture = pictureFor(QStringLiteral("image1.jpg"), &parent);
    const qreal first = change == QLatin1String("ratio") ? 1.0 : ratio;
    QCOMPARE(coverage(renderAt(picture, first)), before);
    if (change == QLatin1String("picture"))
        picture->setJpeg(JpegImage(asset(file), file));
    else if (change == QLatin1String("box"))
        picture->resize(193, 113);
    const QImage drawn = renderAt(picture, ratio);
    QCOMPARE(coverage(drawn), device);
    const qreal sx = qreal(device.width()) / ratio;
    const qreal sy = qreal(device.height()) / ratio;
    for (const designcolours::Sample &s : designcolours::drawn) {
        if (QLatin1String(s.file) != file)
            continue;
        const Placement p = placementOf(file);
        const QPointF centre(device.x() + (s.at.x() + 0.5) * sx * ratio / p.picture.width(),
                             device.y() + (s.at.y() + 0.5) * sy * ratio / p.picture.height());
        const QString error = mismatch(drawn, centre, s.radius * sx * ratio / p.picture.width(), s);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
}

void TstPictures::keptMemoryMatchesTheDrawings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<qreal>>("ratios"); // painted at, in turn
    QTest::addColumn<qint64>("bytes"); // 4 bytes a device pixel of each drawing
    // Formula 1 is 197 x 113 at 1, 246 x 141 at 1.25, 296 x 170 at 1.5, 394 x 226 at 2.
    QTest::newRow("formula at 1") << "image1.jpg" << QList<qreal> { 1.0 } << qint64(4 * 197 * 113);
    QTest::newRow("formula at 1, then 2")
            << "image1.jpg" << QList<qreal> { 1.0, 2.0 } << qint64(4 * (197 * 113 + 394 * 226));
    QTest::newRow("formula at 1.25, 1.5, again 1.25")
            << "image1.jpg" << QList<qreal> { 1.25, 1.5, 1.25 }
            << qint64(4 * (246 * 141 + 296 * 170));
    // The background at 1 is the decoded picture itself; elsewhere its 785 x 529 visible part.
    QTest::newRow("background at 1") << "image6.jpg" << QList<qreal> { 1.0 } << qint64(0);
    QTest::newRow("background at 1.25")
            << "image6.jpg" << QList<qreal> { 1.0, 1.25 } << qint64(4 * 981 * 661);
    QTest::newRow("background at 1.5")
            << "image6.jpg" << QList<qreal> { 1.5 } << qint64(4 * 1178 * 794);
    QTest::newRow("background at 2")
            << "image6.jpg" << QList<qreal> { 2.0 } << qint64(4 * 1570 * 1058);
}

// What a picture reports as kept beside the decoded picture is what its drawings take; a new
// picture lets the old drawings go.
void TstPictures::keptMemoryMatchesTheDrawings()
{
    QFETCH(QString, file);
    QFETCH(QList<qreal>, ratios);
    QFETCH(qint64, bytes);
    QWidget parent;
    ui::Picture *picture = pictureFor(file, &parent);
    QCOMPARE(qint64(picture->cachedBytes()), qint64(0));
    for (qreal ratio : ratios)
        renderAt(picture, ratio);
    QCOMPARE(qint64(picture->cachedBytes()), bytes);
    picture->setJpeg(JpegImage(asset(file), file));
    QCOMPARE(qint64(picture->cachedBytes()), qint64(0));
}

void TstPictures::partDecodesAsTheWhole_data()
{
    QTest::addColumn<QSize>("part");
    QTest::addColumn<QSize>("decoded"); // the part, within the picture
    QTest::newRow("the box at 1") << QSize(785, 529) << QSize(785, 529);
    QTest::newRow("an even width") << QSize(786, 529) << QSize(786, 529);
    QTest::newRow("with a margin") << QSize(787, 531) << QSize(787, 531);
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(1, 1);
    QTest::newRow("a chroma pair") << QSize(2, 2) << QSize(2, 2);
    QTest::newRow("one iMCU") << QSize(16, 16) << QSize(16, 16);
    QTest::newRow("into the next iMCU") << QSize(17, 17) << QSize(17, 17);
    QTest::newRow("all but the last") << QSize(1055, 815) << QSize(1055, 815);
    QTest::newRow("all but the last two") << QSize(1054, 815) << QSize(1054, 815);
    QTest::newRow("more than there is") << QSize(2000, 1000) << QSize(1056, 816);
}

// The top-left part of the background decodes to exactly the pixels the whole picture has there,
// smooth chroma upsampling at the cut included, and no more than that part.
void TstPictures::partDecodesAsTheWhole()
{
    QFETCH(QSize, part);
    QFETCH(QSize, decoded);
    const QByteArray data = asset(QStringLiteral("image6.jpg"));
    QString error;
    const QImage whole = ui::decodeJpeg(data, &error);
    QVERIFY2(!whole.isNull(), qPrintable(error));
    const int before = JpegImage::decodeCount();
    // In Qt's 32-bit layout and packed three bytes a pixel alike.
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB888 }) {
        const QImage got = ui::decodeJpegPart(data, part, &error, format);
        QVERIFY2(!got.isNull(), qPrintable(error));
        QCOMPARE(got.format(), format);
        QCOMPARE(got.size(), decoded);
        int wrong = 0;
        for (int y = 0; y < got.height(); ++y) {
            for (int x = 0; x < got.width(); ++x)
                wrong += got.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        }
        QCOMPARE(wrong, 0);
    }
    QCOMPARE(JpegImage::decodeCount(), before + 2);
}

void TstPictures::backgroundDrawnFromWhatShows_data()
{
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : { 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0 })
        QTest::addRow("%g", ratio) << ratio;
}

// Drawn from only the part its box shows, the background is at every ratio exactly what it is
// when the whole picture is decoded and drawn: its own pixels at 1, resampled smoothly otherwise.
void TstPictures::backgroundDrawnFromWhatShows()
{
    QFETCH(qreal, ratio);
    QWidget parent;
    ui::Picture *background = pictureFor(QStringLiteral("image6.jpg"), &parent);
    const QImage drawn = renderAt(background, ratio);
    QString error;
    const QImage whole = ui::decodeJpeg(asset(QStringLiteral("image6.jpg")), &error);
    QImage expected(qRound(785 * ratio), qRound(529 * ratio), QImage::Format_RGB32);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 1.0);
        p.scale(ratio, ratio);
        p.drawImage(QPoint(0, 0), whole);
    }
    QCOMPARE(drawn.size(), expected.size());
    int wrong = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            wrong += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
    QCOMPARE(wrong, 0);
}

// What is decoded follows what the box can show: a larger box decodes more and draws it right,
// and so does a new ratio.
void TstPictures::largerBoxOrRatioDecodesMore()
{
    QWidget parent;
    ui::Picture *background = pictureFor(QStringLiteral("image6.jpg"), &parent);
    QString error;
    const QImage whole = ui::decodeJpeg(asset(QStringLiteral("image6.jpg")), &error);
    int count = JpegImage::decodeCount();
    renderAt(background, 1.0);
    QCOMPARE(JpegImage::decodeCount(), count + 1);
    // The part at 1 is the box.
    QCOMPARE(qint64(background->keptBytes()), qint64(4) * 785 * 529);
    background->resize(900, 600);
    const QImage larger = renderAt(background, 1.0);
    QCOMPARE(JpegImage::decodeCount(), count + 2);
    for (const QPoint at : { QPoint(899, 599), QPoint(850, 300), QPoint(100, 580) })
        QCOMPARE(larger.pixel(at), whole.pixel(at));
    renderAt(background, 1.0);
    QCOMPARE(JpegImage::decodeCount(), count + 2);
    renderAt(background, 2.0);
    QCOMPARE(JpegImage::decodeCount(), count + 3);
}

void TstPictures::decodedPixelsLetGoOnceDrawn_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qint64>("drawing"); // 4 bytes a device pixel of 785 x 529 magnified
    QTest::newRow("1.25") << 1.25 << qint64(4) * 981 * 661;
    QTest::newRow("1.5") << 1.5 << qint64(4) * 1178 * 794;
    QTest::newRow("2") << 2.0 << qint64(4) * 1570 * 1058;
}

// Once the background's drawing for a ratio exists, the decoded pixels it was made from are not
// kept beside it; repainting decodes nothing, another ratio decodes again.
void TstPictures::decodedPixelsLetGoOnceDrawn()
{
    QFETCH(qreal, ratio);
    QFETCH(qint64, drawing);
    QWidget parent;
    ui::Picture *background = pictureFor(QStringLiteral("image6.jpg"), &parent);
    const int count = JpegImage::decodeCount();
    renderAt(background, ratio);
    QCOMPARE(JpegImage::decodeCount(), count + 1);
    QVERIFY(background->jpeg().decoded().isNull());
    QCOMPARE(qint64(background->keptBytes()), drawing);
    renderAt(background, ratio);
    QCOMPARE(JpegImage::decodeCount(), count + 1);
    renderAt(background, 3.0);
    QCOMPARE(JpegImage::decodeCount(), count + 2);
    QCOMPARE(qint64(background->keptBytes()), drawing + qint64(4) * 2355 * 1587);
}

// On the window, at the display's ratio, the background keeps only its drawing for the screen.
void TstPictures::backgroundOnTheWindowKeepsOnlyItsDrawing()
{
    auto form = openForm();
    form->repaint();
    const qreal ratio = form->devicePixelRatioF();
    ui::Picture *background = form->Image6;
    QVERIFY(background->jpeg().decoded().isNull());
    QCOMPARE(qint64(background->keptBytes()),
             qint64(4) * qRound(785 * ratio) * qRound(529 * ratio));
}

QTEST_MAIN(TstPictures)
#include "tst_pictures.moc"

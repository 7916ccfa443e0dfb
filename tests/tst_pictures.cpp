// The six pictures: their files, decoding once with libjpeg, fitting into the boxes.
#include "formfixture.h"

#include "ui/jpegimage.h"
#include "ui/picture.h"
#include "ui/pushbutton.h"
#include "ui/textlabel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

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
    void backgroundAtDeviceResolution_data();
    void backgroundAtDeviceResolution();
    void anotherRatioDecodesNothing();
    void damagedData_data();
    void damagedData();
    void damagedPictureDrawsNothingAndReportsOnce();
    void oversizedPictureRefusedBeforeDecoding();
    void fuzzRegressions_data();
    void fuzzRegressions();
    void descriptionsDoNotGiveTheAnswer();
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

// A picture control drawn into an image of the given device pixel ratio, over transparency.
static QImage renderAt(ui::Picture *picture, qreal ratio)
{
    QImage canvas(picture->size() * ratio, QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    picture->render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    return canvas;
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

// Each formula is described in words for a screen reader, without naming any acid.
void TstPictures::descriptionsDoNotGiveTheAnswer()
{
    auto form = openForm();
    const QStringList giveaways = { "кислот", "амино", "бутан",    "пентан",  "метил",
                                    "этил",   "валин", "норвалин", "изовалин" };
    for (int k = 1; k <= 5; ++k) {
        QWidget *picture = form->control(quiz::formulaPicture(k));
        QCOMPARE(picture->accessibleName(), QStringLiteral("Формула %1").arg(k));
        const QString description = picture->accessibleDescription();
        QVERIFY(description.contains(QStringLiteral("NH2")));
        for (const QString &word : giveaways)
            QVERIFY2(!description.contains(word, Qt::CaseInsensitive), qPrintable(description));
    }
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

QTEST_MAIN(TstPictures)
#include "tst_pictures.moc"

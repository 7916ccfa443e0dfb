// Decoding each picture and carrying a name, each against a bare baseline doing the same work.
#include "tform1.h"

#include "jpegimage.h"
#include "picture.h"
#include "pushbutton.h"
#include "textlabel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <vector>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

namespace {

const char *const Files[]
        = { "image6.jpg", "image1.jpg", "image2.jpg", "image3.jpg", "image4.jpg", "image5.jpg" };

QByteArray asset(int i)
{
    QFile f(QStringLiteral(":/assets/") + QLatin1String(Files[i]));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_DecodeAminoquiz(benchmark::State &state)
{
    const QByteArray data = asset(int(state.range(0)));
    for (auto _ : state) {
        ui::JpegImage picture(data, QStringLiteral("bench"));
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    state.SetLabel(Files[state.range(0)]);
}

struct BareError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void bareError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<BareError *>(cinfo->err)->jump, 1);
}

// libjpeg alone: the same settings, scanlines into a plain buffer of its own, as every decoded
// picture needs.
void BM_DecodeLibjpeg(benchmark::State &state)
{
    const QByteArray data = asset(int(state.range(0)));
    for (auto _ : state) {
        std::vector<unsigned char> pixels;
        jpeg_decompress_struct cinfo;
        BareError err;
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = bareError;
        if (setjmp(err.jump)) {
            jpeg_destroy_decompress(&cinfo);
            state.SkipWithError("decode failed");
            break;
        }
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_RGB;
        cinfo.dct_method = JDCT_ISLOW;
        cinfo.do_fancy_upsampling = TRUE;
        jpeg_start_decompress(&cinfo);
        const std::size_t stride = std::size_t(cinfo.output_width) * 3;
        pixels.resize(stride * cinfo.output_height);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(Files[state.range(0)]);
}

constexpr int Moves = 1000;

QPoint movePoint(int i)
{
    return QPoint(300 + (i * 7) % 300, 60 + (i * 13) % 300);
}

// 1,000 pointer moves over the background with a name carried, through the real event path,
// each followed by the repaint it causes.
void BM_CarryAminoquiz(benchmark::State &state)
{
    TForm1 form;
    form.load();
    form.resize(840, 560);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        state.SkipWithError("window not exposed");
    form.Button1->click();
    form.quizState().LabelClick(1);
    QCoreApplication::processEvents();
    const int decodes = ui::JpegImage::decodeCount();
    for (auto _ : state) {
        for (int i = 0; i < Moves; ++i) {
            QTest::mouseMove(form.windowHandle(), movePoint(i));
            QCoreApplication::processEvents();
        }
    }
    state.counters["decodes"] = ui::JpegImage::decodeCount() - decodes;
    // What the six pictures' drawings at this ratio keep beside the decoded pixels.
    qsizetype drawn = 0;
    for (const ui::Picture *p :
         { form.Image1, form.Image2, form.Image3, form.Image4, form.Image5, form.Image6 })
        drawn += p->cachedBytes();
    state.counters["drawn_bytes"] = double(drawn);
    // Everything the pictures' pixels take, decoded and drawn.
    qsizetype kept = 0;
    for (const ui::Picture *p :
         { form.Image1, form.Image2, form.Image3, form.Image4, form.Image5, form.Image6 })
        kept += p->keptBytes();
    state.counters["kept_bytes"] = double(kept);
}

// A label moved over a 1056 x 816 picture by the same 1,000 pointer moves.
class BarePlane : public QWidget
{
public:
    BarePlane()
        : m_pixmap(QPixmap::fromImage(ui::decodeJpeg(asset(0), &m_error)))
        , m_label(QStringLiteral("2-аминобутановая кислота"), this)
    {
        setMouseTracking(true);
        // The name's own face and size, so both programs repaint the same area per move.
        QFont font(QStringLiteral("Andika"));
        font.setPixelSize(19);
        font.setBold(true);
        m_label.setFont(font);
        m_label.adjustSize();
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawPixmap(8, 8, m_pixmap); }
    void mouseMoveEvent(QMouseEvent *e) override { m_label.move(e->position().toPoint()); }

private:
    QString m_error;
    QPixmap m_pixmap;
    QLabel m_label;
};

void BM_CarryBaseline(benchmark::State &state)
{
    BarePlane plane;
    plane.resize(840, 560);
    plane.show();
    if (!QTest::qWaitForWindowExposed(&plane))
        state.SkipWithError("window not exposed");
    for (auto _ : state) {
        for (int i = 0; i < Moves; ++i) {
            QTest::mouseMove(plane.windowHandle(), movePoint(i));
            QCoreApplication::processEvents();
        }
    }
}

} // namespace

BENCHMARK(BM_DecodeAminoquiz)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLibjpeg)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarryAminoquiz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarryBaseline)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

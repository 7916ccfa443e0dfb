#include "oracles.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdio>

namespace {

// Places in flat areas of each picture, in its own pixels: what the tests expect to see there
// after decoding comes from the drawing, not from any decoder.
struct SamplePoint
{
    const char *file;
    int x;
    int y;
    int radius; // the square of side 2 * radius + 1 around the point
    const char *what;
    bool darkest = false; // a letter's stroke: the darkest pixel of the square, not its mean
};

const SamplePoint samplePoints[] = {
    { "image6.jpg", 322, 292, 4, "paper" },       { "image6.jpg", 692, 432, 4, "paper" },
    { "image6.jpg", 242, 432, 4, "paper" },       { "image6.jpg", 33, 91, 2, "red leaf" },
    { "image6.jpg", 78, 223, 2, "orange leaf" },  { "image6.jpg", 43, 371, 2, "red leaf" },
    { "image6.jpg", 72, 499, 2, "orange leaf" },  { "image1.jpg", 32, 32, 4, "parchment" },
    { "image1.jpg", 278, 150, 4, "parchment" },   { "image1.jpg", 10, 31, 2, "gold" },
    { "image1.jpg", 307, 31, 2, "gold" },         { "image1.jpg", 279, 91, 2, "letter", true },
    { "image2.jpg", 32, 32, 4, "parchment" },     { "image2.jpg", 280, 149, 4, "parchment" },
    { "image2.jpg", 10, 31, 2, "gold" },          { "image2.jpg", 309, 31, 2, "gold" },
    { "image2.jpg", 280, 90, 2, "letter", true }, { "image3.jpg", 32, 32, 4, "parchment" },
    { "image3.jpg", 277, 150, 4, "parchment" },   { "image3.jpg", 10, 31, 2, "gold" },
    { "image3.jpg", 306, 31, 2, "gold" },         { "image3.jpg", 291, 91, 2, "letter", true },
    { "image4.jpg", 32, 32, 4, "parchment" },     { "image4.jpg", 278, 151, 4, "parchment" },
    { "image4.jpg", 10, 31, 2, "gold" },          { "image4.jpg", 307, 31, 2, "gold" },
    { "image4.jpg", 274, 91, 2, "letter", true }, { "image5.jpg", 32, 32, 4, "parchment" },
    { "image5.jpg", 278, 151, 4, "parchment" },   { "image5.jpg", 10, 31, 2, "gold" },
    { "image5.jpg", 307, 31, 2, "gold" },         { "image5.jpg", 270, 91, 2, "letter", true },
};

// Ink: a letter's stroke at least half covering the pixel (black over parchment); the frame's
// darkest browns stay above this.
bool isInk(QRgb c)
{
    return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128;
}

// The box around the ink pixels joined to `from` (also diagonally), within `area`.
QRect inkAround(const QImage &image, QPoint from, const QRect &area)
{
    QRect box(from, QSize(1, 1));
    std::vector<QPoint> todo { from };
    std::vector<bool> seen(std::size_t(image.width()) * std::size_t(image.height()));
    seen[std::size_t(from.y()) * std::size_t(image.width()) + std::size_t(from.x())] = true;
    while (!todo.empty()) {
        const QPoint q = todo.back();
        todo.pop_back();
        box |= QRect(q, QSize(1, 1));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint n = q + QPoint(dx, dy);
                const std::size_t i
                        = std::size_t(n.y()) * std::size_t(image.width()) + std::size_t(n.x());
                if (area.contains(n) && !seen[i] && isInk(image.pixel(n))) {
                    seen[i] = true;
                    todo.push_back(n);
                }
            }
        }
    }
    return box;
}

// The inked box of the chain's first H, read off the drawing alone: the leftmost ink inside the
// frame is the chain's first C, and the next letter to its right on the same rows is its H. The
// H's inked rows are the formula's cap height.
QRect firstCapital(const QImage &image)
{
    const QRect area = image.rect().adjusted(18, 18, -18, -18);
    auto firstInk = [&](int fromX, int top, int bottom, QPoint *at) {
        for (int x = fromX; x <= area.right(); ++x) {
            for (int y = top; y <= bottom; ++y) {
                if (isInk(image.pixel(x, y))) {
                    *at = QPoint(x, y);
                    return true;
                }
            }
        }
        return false;
    };
    QPoint at;
    if (!firstInk(area.left(), area.top(), area.bottom(), &at))
        return {};
    const QRect c = inkAround(image, at, area);
    if (!firstInk(c.right() + 1, c.top(), c.bottom(), &at))
        return {};
    return inkAround(image, at, area);
}

} // namespace

// Prints each sample point's mean colour in the drawing, before encoding, as a table row, with
// how far the square's pixels stray from it (how flat the place is).
void printSamples(const QString &file, const QImage &image)
{
    for (const SamplePoint &s : samplePoints) {
        if (file != QLatin1String(s.file))
            continue;
        const int side = 2 * s.radius + 1;
        long sum[3] = {};
        for (int y = s.y - s.radius; y <= s.y + s.radius; ++y) {
            for (int x = s.x - s.radius; x <= s.x + s.radius; ++x) {
                const QRgb c = image.pixel(x, y);
                sum[0] += qRed(c);
                sum[1] += qGreen(c);
                sum[2] += qBlue(c);
            }
        }
        int mean[3];
        for (int k = 0; k < 3; ++k)
            mean[k] = int((sum[k] + side * side / 2) / (side * side));
        if (s.darkest) {
            int least = 3 * 256;
            for (int y = s.y - s.radius; y <= s.y + s.radius; ++y) {
                for (int x = s.x - s.radius; x <= s.x + s.radius; ++x) {
                    const QRgb c = image.pixel(x, y);
                    if (qRed(c) + qGreen(c) + qBlue(c) < least) {
                        least = qRed(c) + qGreen(c) + qBlue(c);
                        mean[0] = qRed(c);
                        mean[1] = qGreen(c);
                        mean[2] = qBlue(c);
                    }
                }
            }
        }
        int stray = 0;
        for (int y = s.y - s.radius; y <= s.y + s.radius; ++y) {
            for (int x = s.x - s.radius; x <= s.x + s.radius; ++x) {
                const QRgb c = image.pixel(x, y);
                stray = std::max({ stray, std::abs(qRed(c) - mean[0]),
                                   std::abs(qGreen(c) - mean[1]), std::abs(qBlue(c) - mean[2]) });
            }
        }
        std::printf("    { \"%s\", { %d, %d }, %d, %s, { %d, %d, %d } }, // %s, strays %d\n",
                    s.file, s.x, s.y, s.radius, s.darkest ? "Darkest" : "Mean", mean[0], mean[1],
                    mean[2], s.what, stray);
    }
}

// Prints where the first H lies in a formula's drawing and how many rows of ink it has.
void printCapital(const QString &file, const QImage &image)
{
    const QRect h = firstCapital(image);
    std::printf("    { \"%s\", { %d, %d, %d, %d } }, // the first H: %d rows of ink\n",
                qPrintable(file), h.x(), h.y(), h.width(), h.height(), h.height());
}

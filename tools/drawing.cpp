#include "drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <random>

namespace {

// ---- background ------------------------------------------------------------------------------

QPainterPath mapleLeaf(double size)
{
    // Five pointed lobes around a centre, with a serrated rim; the stem goes down.
    QPainterPath path;
    const int points = 180;
    for (int i = 0; i <= points; ++i) {
        const double t = 2 * M_PI * i / points; // 0 at the top, clockwise
        const double lobe = std::pow(std::abs(std::cos(2.5 * t)), 1.1);
        const double teeth = 0.08 * std::pow(std::abs(std::sin(12.5 * t)), 3);
        // Three large upper lobes, two small lower ones.
        double r = size * (0.45 + 0.55 * lobe + teeth) * (0.75 + 0.25 * std::cos(t));
        // The bottom of the leaf is pinched in towards the stem.
        const double bottom = std::cos(t - M_PI);
        if (bottom > 0.7)
            r *= 0.35 + 0.65 * (1 - bottom) / 0.3;
        const QPointF p(r * std::sin(t), -r * std::cos(t));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void drawLeaf(QPainter &p, QPointF at, double size, double angle, QColor color)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    QRadialGradient fill(QPointF(0, 0), size);
    fill.setColorAt(0, color.lighter(125));
    fill.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(150), std::max(1.0, size / 30)));
    p.setBrush(fill);
    const QPainterPath leaf = mapleLeaf(size);
    p.drawPath(leaf);
    // Veins from the centre to each lobe, inside the leaf; then the stem.
    p.setClipPath(leaf, Qt::IntersectClip);
    p.setPen(QPen(color.darker(170), std::max(1.0, size / 25)));
    for (int k = 0; k < 5; ++k) {
        const double t = 2 * M_PI * k / 5;
        p.drawLine(QPointF(0, size * 0.25),
                   QPointF(0.85 * size * std::sin(t), -0.85 * size * std::cos(t)));
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(110, 60, 20), std::max(1.5, size / 14)));
    p.drawLine(QPointF(0, size * 0.3), QPointF(size * 0.08, size * 1.05));
    p.restore();
}

QImage background()
{
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> u(0, 1);
    QImage image(1056, 816, QImage::Format_RGB32);
    // Cream paper with a faint grain.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(u(rng) * 14) - 7;
            line[x] = qRgb(250 + std::min(5, n / 2), 240 + n, 214 + n);
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Light brown diagonal hatching in blotches.
    for (int b = 0; b < 26; ++b) {
        const QPointF c(u(rng) * 1056, u(rng) * 816);
        const double rx = 50 + u(rng) * 110;
        const double ry = 30 + u(rng) * 80;
        // An irregular stain: a few overlapping round patches.
        QPainterPath blot;
        blot.setFillRule(Qt::WindingFill);
        const int patches = 4 + int(u(rng) * 4);
        for (int k = 0; k < patches; ++k) {
            const QPointF pc = c + QPointF((u(rng) - 0.5) * rx, (u(rng) - 0.5) * ry);
            const double pr = (0.25 + 0.35 * u(rng)) * (rx + ry) / 2;
            blot.addEllipse(pc, pr * (0.7 + 0.6 * u(rng)), pr * (0.7 + 0.6 * u(rng)));
        }
        blot = blot.simplified();
        p.save();
        p.setClipPath(blot);
        const QColor ink(165, 120, 70, 25 + int(u(rng) * 40));
        p.setPen(QPen(ink, 1.2));
        const double step = 5 + u(rng) * 4;
        const double reach = 2 * (rx + ry);
        for (double d = -reach; d < reach; d += step * (0.8 + 0.4 * u(rng)))
            p.drawLine(QPointF(c.x() + d - reach, c.y() + reach),
                       QPointF(c.x() + d + reach, c.y() - reach));
        p.restore();
    }
    const QColor reds[] = { QColor(200, 40, 25), QColor(230, 110, 20), QColor(210, 70, 30),
                            QColor(235, 140, 30) };
    // Four small leaves down the left edge of what the window shows.
    const QPointF small[] = { { 40, 95 }, { 72, 230 }, { 34, 375 }, { 66, 505 } };
    for (int i = 0; i < 4; ++i)
        drawLeaf(p, small[i], 20 + 4 * u(rng), -30 + 60 * u(rng), reds[i]);
    // A cluster of larger leaves at the lower left, below the visible part.
    for (int i = 0; i < 9; ++i) {
        const QPointF at(40 + u(rng) * 320, 600 + u(rng) * 190);
        drawLeaf(p, at, 45 + 35 * u(rng), 360 * u(rng), reds[i % 4]);
    }
    return image;
}

// ---- formulas --------------------------------------------------------------------------------

struct Group
{
    QString text; // "CH3": digits are drawn as subscripts
    QString above; // group on a vertical bond above, or empty
    QString below;
};

QFont formulaFont(double px)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(int(px));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

double groupWidth(const QString &text, double px)
{
    const QFontMetricsF big(formulaFont(px));
    const QFontMetricsF small(formulaFont(px * 0.68));
    double w = 0;
    for (QChar c : text)
        w += c.isDigit() ? small.horizontalAdvance(c) : big.horizontalAdvance(c);
    return w;
}

// Draws text with its digits lowered and smaller; x is the left edge, y the baseline.
void drawGroup(QPainter &p, const QString &text, double x, double y, double px)
{
    const QFont big = formulaFont(px);
    const QFont small = formulaFont(px * 0.68);
    for (QChar c : text) {
        const bool sub = c.isDigit();
        p.setFont(sub ? small : big);
        p.drawText(QPointF(x, y + (sub ? px * 0.28 : 0)), QString(c));
        x += QFontMetricsF(sub ? small : big).horizontalAdvance(c);
    }
}

// The x of a group's first letter's centre: vertical bonds meet the carbon.
double carbonCentre(const QString &text, double x, double px)
{
    return x + QFontMetricsF(formulaFont(px)).horizontalAdvance(text.at(0)) / 2;
}

void drawFrame(QPainter &p, QSize size)
{
    const QRectF outer(0, 0, size.width(), size.height());
    // Parchment.
    QLinearGradient parchment(outer.topLeft(), outer.bottomRight());
    parchment.setColorAt(0, QColor(250, 240, 212));
    parchment.setColorAt(0.5, QColor(244, 230, 196));
    parchment.setColorAt(1, QColor(236, 219, 180));
    p.fillRect(outer, parchment);
    // Gold bands.
    QLinearGradient gold(outer.topLeft(), outer.bottomRight());
    gold.setColorAt(0, QColor(250, 220, 120));
    gold.setColorAt(0.5, QColor(200, 150, 40));
    gold.setColorAt(1, QColor(240, 200, 90));
    p.setPen(Qt::NoPen);
    QPainterPath band;
    band.addRect(outer);
    band.addRoundedRect(outer.adjusted(16, 16, -16, -16), 8, 8);
    p.setBrush(gold);
    p.drawPath(band);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 95, 20), 2));
    p.drawRect(outer.adjusted(1, 1, -1, -1));
    p.drawRoundedRect(outer.adjusted(16, 16, -16, -16), 8, 8);
    p.setPen(QPen(QColor(255, 240, 180), 1));
    p.drawRoundedRect(outer.adjusted(5, 5, -5, -5), 4, 4);
    // Beads all around the band.
    auto bead = [&](QPointF c) {
        QRadialGradient g(c - QPointF(1.2, 1.2), 4.5);
        g.setColorAt(0, QColor(255, 250, 220));
        g.setColorAt(0.6, QColor(220, 170, 50));
        g.setColorAt(1, QColor(130, 85, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 3.6, 3.6);
    };
    const double step = 14;
    for (double x = 10; x <= size.width() - 10; x += step) {
        bead(QPointF(x, 10.5));
        bead(QPointF(x, size.height() - 10.5));
    }
    for (double y = 10 + step; y <= size.height() - 10 - step; y += step) {
        bead(QPointF(10.5, y));
        bead(QPointF(size.width() - 10.5, y));
    }
}

// Every formula is lettered in one size, and a chain too long for its picture at the usual
// spacing is fitted by shortening its bonds, never by smaller letters: a student who reads with
// effort should find the same letters in every picture.
constexpr double usualGap = 0.6; // between groups, in ems: the bond and the space around it
constexpr double leastGap = 0.25; // a bond still plainly seen between two groups, at 100 % too
constexpr double margin = 22; // from the picture's edge to the chain, past the frame's band

double textWidth(const std::vector<Group> &chain, double px)
{
    double w = 0;
    for (const Group &g : chain)
        w += groupWidth(g.text, px);
    return w;
}

// The room between two groups of the chain at the letter size px.
double gapFor(QSize size, const std::vector<Group> &chain, double px)
{
    if (chain.size() < 2)
        return 0;
    const double room
            = (size.width() - 2 * margin - textWidth(chain, px)) / double(chain.size() - 1);
    return std::min(usualGap * px, room);
}

QImage formula(QSize size, const std::vector<Group> &chain, int px)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawFrame(p, size);

    const double bond = gapFor(size, chain, px);
    double x = (size.width() - textWidth(chain, px) - double(chain.size() - 1) * bond) / 2;
    const double baseline = size.height() / 2.0 + px * 0.35;
    const double mid = baseline - px * 0.36; // the height of a horizontal bond
    const double capTop = baseline - px * 0.72;
    const double bondLength = px * 0.55;

    const QPen pen(Qt::black, std::max(1.8, px / 14.0));
    p.setPen(pen);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const Group &g = chain[i];
        drawGroup(p, g.text, x, baseline, px);
        const double cx = carbonCentre(g.text, x, px);
        if (!g.below.isEmpty()) {
            const double top = baseline + px * 0.12;
            p.drawLine(QPointF(cx, top), QPointF(cx, top + bondLength));
            drawGroup(p, g.below,
                      cx - QFontMetricsF(formulaFont(px)).horizontalAdvance(g.below.at(0)) / 2,
                      top + bondLength + px * 0.85, px);
        }
        if (!g.above.isEmpty()) {
            const double bottom = capTop - px * 0.12;
            p.drawLine(QPointF(cx, bottom), QPointF(cx, bottom - bondLength));
            drawGroup(p, g.above,
                      cx - QFontMetricsF(formulaFont(px)).horizontalAdvance(g.above.at(0)) / 2,
                      bottom - bondLength - px * 0.2, px);
        }
        x += groupWidth(g.text, px);
        if (i + 1 < chain.size()) {
            p.drawLine(QPointF(x + bond * 0.15, mid), QPointF(x + bond * 0.85, mid));
            x += bond;
        }
    }
    return image;
}

struct Formula
{
    const char *file;
    QSize size;
    std::vector<Group> chain;
};

// The largest whole pixel size at which every chain fits its picture with bonds of at least
// leastGap.
int letterSize(const std::vector<Formula> &formulas)
{
    int px = 30;
    auto fits = [&](int s) {
        return std::all_of(formulas.begin(), formulas.end(), [&](const Formula &f) {
            return gapFor(f.size, f.chain, s) >= leastGap * s;
        });
    };
    while (px > 12 && !fits(px))
        --px;
    return px;
}

} // namespace

std::vector<Drawing> drawings()
{
    const QString none;
    const QString nh2 = QStringLiteral("NH2");
    const QString ch3 = QStringLiteral("CH3");
    const std::vector<Formula> formulas = {
        // CH3-CH2-CH(NH2)-COOH
        { "image1.jpg",
          { 318, 182 },
          { { ch3, none, none },
            { "CH2", none, none },
            { "CH", none, nh2 },
            { "COOH", none, none } } },
        // CH3-CH(NH2)-CH2-COOH
        { "image2.jpg",
          { 320, 181 },
          { { ch3, none, none },
            { "CH", none, nh2 },
            { "CH2", none, none },
            { "COOH", none, none } } },
        // CH3-CH2-CH2-CH(NH2)-COOH
        { "image3.jpg",
          { 317, 182 },
          { { ch3, none, none },
            { "CH2", none, none },
            { "CH2", none, none },
            { "CH", none, nh2 },
            { "COOH", none, none } } },
        // CH3-CH(CH3)-CH(NH2)-COOH
        { "image4.jpg",
          { 318, 183 },
          { { ch3, none, none },
            { "CH", ch3, none },
            { "CH", none, nh2 },
            { "COOH", none, none } } },
        // CH3-CH2-C(CH3)(NH2)-COOH
        { "image5.jpg",
          { 318, 183 },
          { { ch3, none, none },
            { "CH2", none, none },
            { "C", ch3, nh2 },
            { "COOH", none, none } } },
    };
    std::vector<Drawing> list = { { "image6.jpg", background() } };
    const int px = letterSize(formulas);
    for (const Formula &f : formulas)
        list.push_back({ f.file, formula(f.size, f.chain, px) });
    return list;
}

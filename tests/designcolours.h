// Colours the six pictures must show, known without our decoder.
#pragma once

#include <QPoint>
#include <QRect>

namespace designcolours {

enum Measure {
    Mean, // the mean colour of the square around the point
    Darkest, // the darkest pixel of the square: a letter's stroke, a few pixels wide
};

struct Sample
{
    const char *file;
    QPoint at; // in the picture's own pixels
    int radius; // the square of side 2 * radius + 1
    Measure measure;
    int rgb[3];
};

// The pictures as the artwork tool draws them, before JPEG encoding, in flat places (paper, leaves,
// parchment, the frame's gold, letters): `build/tools/artwork --samples` prints these rows.
// (Drawn on another machine, the formulas' text may differ by antialiasing rounding; these places
// do not.)
inline constexpr Sample drawn[] = {
    { "image6.jpg", { 322, 292 }, 4, Mean, { 243, 229, 201 } }, // paper
    { "image6.jpg", { 692, 432 }, 4, Mean, { 246, 234, 207 } }, // paper
    { "image6.jpg", { 242, 432 }, 4, Mean, { 250, 240, 214 } }, // paper
    { "image6.jpg", { 33, 91 }, 2, Mean, { 225, 45, 28 } }, // red leaf
    { "image6.jpg", { 78, 223 }, 2, Mean, { 233, 123, 40 } }, // orange leaf
    { "image6.jpg", { 43, 371 }, 2, Mean, { 220, 76, 35 } }, // red leaf
    { "image6.jpg", { 72, 499 }, 2, Mean, { 233, 149, 52 } }, // orange leaf
    { "image1.jpg", { 32, 32 }, 4, Mean, { 249, 238, 208 } }, // parchment
    { "image1.jpg", { 278, 150 }, 4, Mean, { 238, 222, 184 } }, // parchment
    { "image1.jpg", { 10, 31 }, 2, Mean, { 243, 210, 109 } }, // gold
    { "image1.jpg", { 307, 31 }, 2, Mean, { 222, 177, 67 } }, // gold
    { "image1.jpg", { 279, 91 }, 2, Darkest, { 0, 0, 0 } }, // letter
    { "image2.jpg", { 32, 32 }, 4, Mean, { 249, 238, 208 } }, // parchment
    { "image2.jpg", { 280, 149 }, 4, Mean, { 238, 222, 184 } }, // parchment
    { "image2.jpg", { 10, 31 }, 2, Mean, { 243, 211, 109 } }, // gold
    { "image2.jpg", { 309, 31 }, 2, Mean, { 222, 178, 68 } }, // gold
    { "image2.jpg", { 280, 90 }, 2, Darkest, { 0, 0, 0 } }, // letter
    { "image3.jpg", { 32, 32 }, 4, Mean, { 249, 238, 208 } }, // parchment
    { "image3.jpg", { 277, 150 }, 4, Mean, { 238, 222, 184 } }, // parchment
    { "image3.jpg", { 10, 31 }, 2, Mean, { 243, 210, 109 } }, // gold
    { "image3.jpg", { 306, 31 }, 2, Mean, { 222, 177, 67 } }, // gold
    { "image3.jpg", { 291, 91 }, 2, Darkest, { 0, 0, 0 } }, // letter
    { "image4.jpg", { 32, 32 }, 4, Mean, { 249, 238, 208 } }, // parchment
    { "image4.jpg", { 278, 151 }, 4, Mean, { 238, 222, 184 } }, // parchment
    { "image4.jpg", { 10, 31 }, 2, Mean, { 243, 210, 109 } }, // gold
    { "image4.jpg", { 307, 31 }, 2, Mean, { 222, 177, 67 } }, // gold
    { "image4.jpg", { 274, 91 }, 2, Darkest, { 0, 0, 0 } }, // letter
    { "image5.jpg", { 32, 32 }, 4, Mean, { 249, 238, 208 } }, // parchment
    { "image5.jpg", { 278, 151 }, 4, Mean, { 238, 222, 184 } }, // parchment
    { "image5.jpg", { 10, 31 }, 2, Mean, { 243, 210, 109 } }, // gold
    { "image5.jpg", { 307, 31 }, 2, Mean, { 222, 177, 67 } }, // gold
    { "image5.jpg", { 270, 91 }, 2, Darkest, { 0, 0, 0 } }, // letter
};

// How tall each formula is lettered, measured on the drawings before encoding: the inked box of the
// chain's first H (its pixels at least half covered, in the picture's own pixels), which the same
// `build/tools/artwork --samples` prints. Its height is the formula's cap height.
struct Capital
{
    const char *file;
    QRect ink;
};

inline constexpr Capital capitals[] = {
    { "image1.jpg", { 55, 82, 14, 18 } }, // the first H: 18 rows of ink
    { "image2.jpg", { 56, 81, 14, 18 } }, // the first H: 18 rows of ink
    { "image3.jpg", { 42, 82, 14, 18 } }, // the first H: 18 rows of ink
    { "image4.jpg", { 60, 82, 14, 18 } }, // the first H: 18 rows of ink
    { "image5.jpg", { 65, 82, 14, 18 } }, // the first H: 18 rows of ink
};

// The largest difference per channel allowed between a mean in the drawing and in what is shown:
// JPEG at quality 90 and resampling to the device keep flat colours within a few levels.
inline constexpr int meanTolerance = 10;
// A letter's stroke comes out of JPEG and shrinking a little lighter than black.
inline constexpr int darkestTolerance = 48;

// Background pixels at the rims of the leaves, where red meets the paper: there the chroma a
// decoder gives depends on how it upsamples. Recorded from an independent decoder, ImageMagick
// 6.9.11 on Debian 12: `convert app/assets/image6.jpg rgb:-` (smooth upsampling, its default) and
// with `-define jpeg:fancy-upsampling=off` (plain). Record them again when the artwork changes.
struct EdgePixel
{
    QPoint at;
    int smooth[3];
    int plain[3];
};

inline constexpr EdgePixel backgroundEdges[] = {
    { { 44, 101 }, { 153, 58, 40 }, { 184, 44, 31 } },
    { { 48, 96 }, { 168, 69, 48 }, { 138, 82, 55 } },
    { { 82, 223 }, { 169, 104, 48 }, { 139, 113, 76 } },
    { { 81, 208 }, { 177, 99, 33 }, { 195, 95, 7 } },
    { { 25, 377 }, { 190, 119, 87 }, { 157, 135, 96 } },
    { { 37, 382 }, { 156, 81, 41 }, { 124, 95, 51 } },
    { { 55, 496 }, { 202, 153, 87 }, { 220, 149, 59 } },
    { { 80, 495 }, { 164, 125, 68 }, { 148, 128, 93 } },
};
// The same decoder, the same settings: all but rounding alike.
inline constexpr int edgeTolerance = 3;

} // namespace designcolours

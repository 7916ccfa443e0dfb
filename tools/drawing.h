#pragma once

#include <QImage>

#include <vector>

// One of the six pictures as drawn, before encoding, and the file it is written to.
struct Drawing
{
    const char *file;
    QImage image;
};

// The background (image6.jpg) first, then the five formulas (image1.jpg to image5.jpg). The same
// pixels on every run: a fixed seed and fixed fonts.
std::vector<Drawing> drawings();

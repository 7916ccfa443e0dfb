#pragma once

class QImage;
class QString;

// Writes the image as a baseline JFIF 1.01 file at 96 dpi, always with the same settings, so the
// same drawing gives the same bytes.
bool writeJpeg(const QImage &source, const QString &path);

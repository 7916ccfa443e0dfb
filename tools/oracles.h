#pragma once

class QImage;
class QString;

// What the tests expect of the pictures, read off the drawings before encoding, never off a
// decoder.

// Prints the mean colour of each chosen flat place of the picture, as a row of the tests' table.
void printSamples(const QString &file, const QImage &image);

// Prints where a formula's first H lies and how many rows of ink it has (its letter height).
void printCapital(const QString &file, const QImage &image);

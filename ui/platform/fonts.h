#pragma once

#include <QFont>
#include <QString>

namespace ui {

// Reads fontconfig's configuration and font lists, every Type 1 file left out: a face installed
// both as a Type 1 and an OpenType file (Z003 on Debian 12 and 13) is drawn from its OpenType
// file, the one file Debian testing installs, so the window looks the same on every release.
// Before the application is made it may run on another thread (call
// readingFontConfigurationAhead() first); otherwise the application reads it as it is made,
// before any font is asked for.
void readFontConfiguration();
void readingFontConfigurationAhead();

// Makes the faces the window asks for available under their own names, each served by one
// installed face that covers Cyrillic, so no text mixes faces glyph by glyph.
void installFontSubstitutes();

// The installed face for a family the window asks for: the family itself where it is installed,
// its stand-in otherwise. Asking for that face directly spares Qt a search through fontconfig's
// fallbacks for every font.
QString installedFace(const QString &family);

// The weight to ask of an installed face: the one asked for where the face has it, else the
// heaviest the face has. A bold the face lacks would be made up by Qt for some of its files and
// not for others (an OpenType file yes, a Type 1 file no), so one face would look different from
// one release to the next.
QFont::Weight weightOf(const QString &face, QFont::Weight asked);

// The face that draws text asked for in the given family.
QString resolvedFamily(const QString &family);

} // namespace ui

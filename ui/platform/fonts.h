#pragma once

#include <QFont>
#include <QString>

namespace ui {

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

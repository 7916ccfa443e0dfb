#pragma once

#include <QString>

namespace ui {

// Makes the faces the window asks for available under their own names, each served by one
// installed face that covers Cyrillic, so no text mixes faces glyph by glyph.
void installFontSubstitutes();

// The installed face for a family the window asks for: the family itself where it is installed,
// its stand-in otherwise. Asking for that face directly spares Qt a search through fontconfig's
// fallbacks for every font.
QString installedFace(const QString &family);

// The face that draws text asked for in the given family.
QString resolvedFamily(const QString &family);

} // namespace ui

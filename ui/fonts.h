#pragma once

#include <QString>

namespace ui {

// Makes the faces the window asks for available under their own names, each served by one
// installed face that covers Cyrillic, so no text mixes faces glyph by glyph.
void installFontSubstitutes();

// The face that draws text asked for in the given family.
QString resolvedFamily(const QString &family);

} // namespace ui

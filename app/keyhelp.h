#pragma once

#include <QString>

// What F1 shows: the keys that take the whole test without a mouse, as printed on the keyboard.
QString keyHelpText();
// The same for a screen reader: the keys' names in Russian words, which a Russian voice reads
// as Russian (it reads Latin letters with English names).
QString spokenKeyHelpText();

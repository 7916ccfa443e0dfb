// Where the names lie, by the design's own figures (content places, design pixels), never taken
// from the program's tables.
#pragma once

#include <QPoint>

namespace designplaces {

// Where formula p (1..5) puts a name down.
inline constexpr QPoint Slots[]
        = { { 240, 58 }, { 307, 155 }, { 240, 260 }, { 307, 361 }, { 240, 467 } };
// Where name k (1..5) starts.
inline constexpr QPoint Starts[]
        = { { 510, 187 }, { 500, 250 }, { 510, 71 }, { 431, 131 }, { 431, 312 } };

} // namespace designplaces

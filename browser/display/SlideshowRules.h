// The rules of the slideshow and the multishow: the delay, the random order and the tiles.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace quiv::slideshow {

// The delay track bar: positions 0 to 10 are that many seconds, then 15, 20,
// ... 60 seconds up to position 20.
int delaySeconds(int position);
QString delayText(int position);       // "5 sec"
int timerInterval(int position);       // ms; 1 at position 0

// A random number from 0 to bound - 1.
using RandomSource = std::function<std::uint32_t(std::uint32_t bound)>;
RandomSource clockSeededRandom();

// The items not yet shown in a random round, as decimal texts "0" to "n - 1".
void rebuildRandomPool(QStringList& pool, int itemCount);
// Drops the entries that lie beyond a list of itemCount items (after items
// were removed while the show ran).
void clampRandomPool(QStringList& pool, int itemCount);
// Takes a uniformly chosen entry out of the pool and gives its item; 0 for an
// entry that is no number.
int takeRandomEntry(QStringList& pool, const RandomSource& random);

// The rectangle of the tile (1-based) in a grid of rows × columns over the
// view, one pixel in from the tile's edges on every side.
QRect multishowTileRect(int tile, int rows, int columns, QSize view);
// The tile that follows `tile` in a grid of rows × columns: row by row, left
// to right, back to the first after the last.
int tileAfter(int tile, int rows, int columns);
// The tile to draw next: `tile`, or the first once past the last.
int currentTile(int tile, int rows, int columns);

// Where a source picture goes in a box: scaled down only with shrink, up
// only with enlarge, keeping its shape; centred on each axis whose size
// differs from the box's by more than one pixel.
QRect GetObjectPosition(QSize source, QSize box, bool centre, bool shrink, bool enlarge);

} // namespace quiv::slideshow

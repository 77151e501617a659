// Delay, random order, tile geometry and picture placement of the shows.

#include "browser/display/SlideshowRules.h"

#include "foundation/core/Numbers.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <random>

namespace quiv::slideshow {

int delaySeconds(int position)
{
    // Both rules meet at position 10; position 11 gives 55 - 40 = 15 and position 20 gives 60.
    return position <= 10 ? position : 5 * position - 40;
}

QString delayText(int position)
{
    return QString::number(delaySeconds(position)) + QStringLiteral(" sec");
}

int timerInterval(int position)
{
    return position == 0 ? 1 : delaySeconds(position) * 1000;
}

RandomSource clockSeededRandom()
{
    // Shared, because copies of a std::function copy the lambda; all copies then advance one
    // engine.
    auto engine = std::make_shared<std::mt19937>();
    return [engine](std::uint32_t bound) {
        // Mixing the engine's own output into the clock keeps calls within the same millisecond
        // from simply repeating a seed. The bound must be at least 1, since bound - 1 would wrap
        // at 0.
        engine->seed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()) ^ (*engine)());
        return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(*engine);
    };
}

void rebuildRandomPool(QStringList& pool, int itemCount)
{
    pool.clear();
    for (int item = 0; item < itemCount; ++item)
        pool << QString::number(item);
}

void clampRandomPool(QStringList& pool, int itemCount)
{
    pool.removeIf([itemCount](const QString& entry) {
        bool ok = false;
        const int item = entry.toInt(&ok);
        // Entries that are no number are kept; takeRandomEntry gives item 0 for them.
        return ok && (item < 0 || item >= itemCount);
    });
}

int takeRandomEntry(QStringList& pool, const RandomSource& random)
{
    if (pool.isEmpty())
        return 0;
    // The remainder keeps the index inside the pool even if the source returns a number beyond its
    // bound.
    const auto at = qsizetype(random(std::uint32_t(pool.size())) % std::uint32_t(pool.size()));
    bool ok = false;
    const int item = pool.takeAt(at).toInt(&ok);
    return ok ? item : 0;
}

int currentTile(int tile, int rows, int columns)
{
    return tile > rows * columns || tile < 1 ? 1 : tile;
}

int tileAfter(int tile, int rows, int columns)
{
    // The tile is brought into range before the step as well as after: in a 2 × 3 grid 6 gives 1,
    // and 9 counts as 1 and so gives 2.
    return currentTile(currentTile(tile, rows, columns) + 1, rows, columns);
}

QRect multishowTileRect(int tile, int rows, int columns, QSize view)
{
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    // Zero-based from here. Tile 5 of 2 × 3 over 300 × 200 has k = 4, column 1 and row 1, so its
    // corners are (101, 101) and (199, 199), both inclusive.
    const int k = currentTile(tile, rows, columns) - 1;
    const int tileHeight = view.height() / rows;
    const int tileWidth = view.width() / columns;
    const int left = tileWidth * (k % columns) + 1;
    const int top = tileHeight * (k / columns) + 1;
    return QRect(QPoint(left, top), QPoint(left + tileWidth - 2, top + tileHeight - 2));
}

QRect GetObjectPosition(QSize source, QSize box, bool centre, bool shrink, bool enlarge)
{
    if (source.isEmpty() || box.isEmpty())
        return QRect(QPoint(0, 0), QSize(0, 0));
    const bool larger = source.width() > box.width() || source.height() > box.height();
    QSize size = source;
    if ((larger && shrink) || (!larger && enlarge)) {
        // The larger ratio decides, so both sides fit: 400 × 300 in 200 × 200 has ratios 2 and 1.5
        // and becomes 200 × 150. A ratio below 1 enlarges.
        const ExtendedFloat scale = std::max(ExtendedFloat(source.width()) / box.width(),
                                        ExtendedFloat(source.height()) / box.height());
        size = QSize(int(truncToInt64(source.width() / scale)), int(truncToInt64(source.height() / scale)));
    }
    QPoint origin(0, 0);
    // Each axis is centred by itself; one that fills or exceeds the box stays at 0. In that
    // example x stays 0 and y becomes 100 - 75 = 25.
    if (centre && box.width() - 1 > size.width())
        origin.setX(int(truncToInt64(0.5L * box.width() - 0.5L * size.width())));
    if (centre && box.height() - 1 > size.height())
        origin.setY(int(truncToInt64(0.5L * box.height() - 0.5L * size.height())));
    return QRect(origin, size);
}

} // namespace quiv::slideshow

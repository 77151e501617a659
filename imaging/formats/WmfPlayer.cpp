// Plays the records of a Windows metafile on a metafile device.
#include "imaging/formats/MetafilePlayers.h"

#include <QString>

#include <algorithm>

namespace quiv {

namespace {

constexpr std::uint32_t SrcCopy = 0x00CC0020;
// With either bit set, an extended text record carries a rectangle between its options and its
// string.
constexpr std::uint32_t TextOutOptionsWithRect = 0x0002 | 0x0004;
// Usage value of bitmaps whose colour table holds palette indexes instead of colours; the records
// that test for it do not decode such bitmaps.
constexpr unsigned DibPaletteColors = 1;

// Translates one record at a time into calls on the device, which holds the drawing state and the
// object table. Many records store their arguments last first, so y comes before x and height
// before width. Each read moves the reader on, so reads must not be reordered; where a call needs
// several fields they are taken into locals first, because C++ leaves the order of argument
// evaluation open.
class WindowsPlayer {
public:
    explicit WindowsPlayer(MetafileDevice& device) : device_(device) {}

    // False when the record was not played.
    bool play(unsigned function, MetafileRecordReader& in);

private:
    QPointF point(MetafileRecordReader& in)
    {
        const int y = in.i16();
        const int x = in.i16();
        return QPointF(x, y);
    }
    // Not usable for the rectangle of extended text, which is stored with its left edge first.
    QRectF box(MetafileRecordReader& in)
    {
        const int bottom = in.i16();
        const int right = in.i16();
        const int top = in.i16();
        const int left = in.i16();
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // Point lists store x before y, unlike the single points read by point(). requireItems gets
    // the count, at 4 bytes per point, before reserve turns it into an allocation.
    std::vector<QPointF> points(MetafileRecordReader& in, int count)
    {
        in.requireItems(count, 4);
        std::vector<QPointF> result;
        result.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int x = in.i16();
            const int y = in.i16();
            result.emplace_back(x, y);
        }
        return result;
    }
    QString ansiText(MetafileRecordReader& in, int count)
    {
        in.requireItems(count, 1);
        const std::span<const std::uint8_t> bytes = in.slice(in.position(), count);
        // Strings are padded to a whole 16-bit word: 5 characters take 6 bytes, 4 take 4. Without
        // the extra step the fields behind an odd string would be read one byte off.
        in.skip(count + (count & 1));
        return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), count);
    }

    bool state(unsigned function, MetafileRecordReader& in);
    bool mapping(unsigned function, MetafileRecordReader& in);
    bool objects(unsigned function, MetafileRecordReader& in);
    bool shapes(unsigned function, MetafileRecordReader& in);
    bool regions(unsigned function, MetafileRecordReader& in);
    bool bitmaps(unsigned function, MetafileRecordReader& in);
    bool text(unsigned function, MetafileRecordReader& in);

    bool createObject(MetafileObject object);
    MetafilePen pen(MetafileRecordReader& in);
    MetafileBrush brush(MetafileRecordReader& in);
    MetafileFont font(MetafileRecordReader& in);
    MetafilePalette palette(MetafileRecordReader& in);
    MetafileRegion region(MetafileRecordReader& in);
    bool patternBrush(MetafileRecordReader& in);
    void polyPolygon(MetafileRecordReader& in);
    bool drawBitmap(MetafileRecordReader& in, std::uint32_t rop, QRectF source, QRectF destination, bool fromBottom);
    bool blit(unsigned function, MetafileRecordReader& in);

    MetafileDevice& device_;
};

// Asks the groups in turn until one returns true. A group that does not know the function returns
// false without reading, so the next one finds the reader untouched. A known record that could not
// be played also gives false and passes through the remaining groups, which works because no
// function number appears in two groups.
bool WindowsPlayer::play(unsigned function, MetafileRecordReader& in)
{
    return state(function, in) || mapping(function, in) || objects(function, in) || shapes(function, in)
           || regions(function, in) || bitmaps(function, in) || text(function, in);
}

bool WindowsPlayer::state(unsigned function, MetafileRecordReader& in)
{
    switch (function) {
    case 0x0201: device_.setBackgroundColor(in.u32()); return true;
    case 0x0102: device_.setBackgroundMode(static_cast<int>(in.u16())); return true;
    case 0x0104: device_.setRop2(static_cast<int>(in.u16())); return true;
    case 0x0106: device_.setPolyFillMode(static_cast<int>(in.u16())); return true;
    case 0x0107: device_.setStretchMode(static_cast<int>(in.u16())); return true;
    case 0x0209: device_.setTextColor(in.u32()); return true;
    case 0x012E: device_.setTextAlign(in.u16()); return true;
    case 0x001E: device_.save(); return true;
    // Read as signed, because RestoreDC takes negative values as levels relative to the current
    // state.
    case 0x0127: device_.restore(in.i16()); return true;
    // The records from here to the shared return are accepted without effect and count as played.
    case 0x0108: // text character extra
    case 0x020A: // text justification
    case 0x0231: // mapper flags
    case 0x0149: // layout
    case 0x0626: // escape
    case 0x0035: // realize palette
        return true;
    default: return false;
    }
}

bool WindowsPlayer::mapping(unsigned function, MetafileRecordReader& in)
{
    switch (function) {
    case 0x0103: device_.setMapMode(static_cast<int>(in.u16())); return true;
    case 0x020B: device_.setWindowOrg(point(in)); return true;
    case 0x020C: {
        // An extent is stored like a point, height first, so x() is the width and y() the height.
        const QPointF extent = point(in);
        device_.setWindowExt(QSizeF(extent.x(), extent.y()));
        return true;
    }
    case 0x020D: device_.setViewportOrg(point(in)); return true;
    case 0x020E: {
        const QPointF extent = point(in);
        device_.setViewportExt(QSizeF(extent.x(), extent.y()));
        return true;
    }
    case 0x020F: device_.offsetWindowOrg(point(in)); return true;
    case 0x0211: device_.offsetViewportOrg(point(in)); return true;
    case 0x0410:
    case 0x0412: {
        // Each axis stores its denominator ahead of its numerator, and y precedes x; the device
        // takes them the other way round.
        const int yDenom = in.i16();
        const int yNum = in.i16();
        const int xDenom = in.i16();
        const int xNum = in.i16();
        if (function == 0x0410)
            device_.scaleWindowExt(xNum, xDenom, yNum, yDenom);
        else
            device_.scaleViewportExt(xNum, xDenom, yNum, yDenom);
        return true;
    }
    default: return false;
    }
}

bool WindowsPlayer::createObject(MetafileObject object)
{
    // A full table loses the object as Windows does; the record counts as skipped.
    return device_.addObject(std::move(object));
}

MetafilePen WindowsPlayer::pen(MetafileRecordReader& in)
{
    const std::uint32_t style = in.u16();
    const double width = std::abs(in.i16());
    in.skip(2);
    return simplePen(style, width, in.u32());
}

MetafileBrush WindowsPlayer::brush(MetafileRecordReader& in)
{
    MetafileBrush brush;
    brush.style = in.u16();
    brush.color = in.u32();
    brush.hatch = in.u16();
    return brush;
}

MetafileFont WindowsPlayer::font(MetafileRecordReader& in)
{
    MetafileFont font;
    font.height = in.i16();
    font.width = in.i16();
    font.escapement = in.i16();
    in.skip(2);
    font.weight = in.i16();
    readFontStyle(in, font);
    // The face name is everything behind the style fields, so readFontStyle has to run first. The
    // name ends at a zero byte, after 32 bytes or with the record, whichever comes first; the
    // search stays within these limits, so a name without a zero does not run past the data.
    const std::span<const std::uint8_t> face = in.rest();
    const auto length = std::find(face.begin(), face.begin() + std::min<std::ptrdiff_t>(32, std::ssize(face)), 0)
                        - face.begin();
    font.face = QString::fromLatin1(reinterpret_cast<const char*>(face.data()), length);
    return font;
}

MetafilePalette WindowsPlayer::palette(MetafileRecordReader& in)
{
    in.skip(2);
    const int count = static_cast<int>(in.u16());
    return MetafilePalette{readPaletteEntries(in, count)};
}

// The region object: a header with the bounds, then scan lines, each a band
// with pairs of left and right edges.
MetafileRegion WindowsPlayer::region(MetafileRecordReader& in)
{
    in.skip(10);
    const int scanCount = static_cast<int>(in.u16());
    in.skip(2 + 8);
    MetafileRegion region;
    for (int scan = 0; scan < scanCount; ++scan) {
        // Counts single edges, not pairs: 4 edges make two rectangles, both spanning the top and
        // bottom of this band.
        const int edges = static_cast<int>(in.u16());
        const int top = in.i16();
        const int bottom = in.i16();
        in.requireItems(edges / 2, 4);
        for (int pair = 0; pair < edges / 2; ++pair) {
            const int left = in.i16();
            const int right = in.i16();
            region.area.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
        }
        // The edge count is stored a second time behind the pairs.
        in.skip(2);
    }
    return region;
}

// The brush is added even when no bitmap could be decoded, because later records select objects by
// index and a missing one would shift the numbering. It is then a grey brush without a pattern,
// and the false result reports the record as not played.
bool WindowsPlayer::patternBrush(MetafileRecordReader& in)
{
    in.skip(2);
    const unsigned usage = in.u16();
    MetafileBrush brush;
    brush.style = 3;
    brush.color = 0x808080;
    if (usage != DibPaletteColors)
        brush.pattern = decodeMetafileBitmap(in.rest(), {}).image;
    // Has to be noted before the move, which may leave the pattern empty.
    const bool drawable = !brush.pattern.isNull();
    return createObject(std::move(brush)) && drawable;
}

bool WindowsPlayer::objects(unsigned function, MetafileRecordReader& in)
{
    switch (function) {
    case 0x02FA: return createObject(pen(in));
    case 0x02FC: return createObject(brush(in));
    case 0x02FB: return createObject(font(in));
    case 0x00F7: return createObject(palette(in));
    case 0x06FF: return createObject(region(in));
    case 0x0142: return patternBrush(in);
    // Adds a grey brush for the same reason as patternBrush, to keep the object numbering in step,
    // but still reports the record as not played.
    case 0x01F9: createObject(MetafileBrush{0, 0x808080, 0, {}}); return false;
    case 0x012D: return device_.selectObject(in.u16());
    case 0x0234: return device_.selectObject(in.u16());
    case 0x01F0: return device_.deleteObject(in.u16());
    case 0x0037: {
        const unsigned start = in.u16();
        const int count = static_cast<int>(in.u16());
        device_.setPaletteEntries(start, readPaletteEntries(in, count));
        return true;
    }
    case 0x0139: return true;
    default: return false;
    }
}

// The point counts of all polygons come first, followed by all points in one run, so the counts
// must be collected before a point is read.
void WindowsPlayer::polyPolygon(MetafileRecordReader& in)
{
    const int polygonCount = static_cast<int>(in.u16());
    in.requireItems(polygonCount, 2);
    std::vector<int> counts;
    // Needs 64 bits: 65535 polygons of 65535 points each add up to 4294836225, beyond a 32-bit
    // int.
    std::int64_t total = 0;
    for (int i = 0; i < polygonCount; ++i) {
        counts.push_back(static_cast<int>(in.u16()));
        total += counts.back();
    }
    in.requireItems(total, 4);
    std::vector<std::vector<QPointF>> polygons;
    for (const int count : counts)
        polygons.push_back(points(in, count));
    device_.polyPolygon(polygons);
}

bool WindowsPlayer::shapes(unsigned function, MetafileRecordReader& in)
{
    switch (function) {
    case 0x0213: device_.lineTo(point(in)); return true;
    case 0x0214: device_.moveTo(point(in)); return true;
    case 0x0324: {
        const int count = in.i16();
        device_.polygon(points(in, count));
        return true;
    }
    case 0x0325: {
        const int count = in.i16();
        device_.polyline(points(in, count));
        return true;
    }
    case 0x0538: polyPolygon(in); return true;
    case 0x041B: device_.rectangle(box(in)); return true;
    case 0x0418: device_.ellipse(box(in)); return true;
    case 0x061C: {
        const int height = in.i16();
        const int width = in.i16();
        device_.roundRect(box(in), QSizeF(width, height));
        return true;
    }
    case 0x0817:
    case 0x0830:
    case 0x081A: {
        // The end point is stored before the start point, and both before the box. Swapping them
        // would draw the other part of the curve.
        const QPointF end = point(in);
        const QPointF start = point(in);
        const ArcKind kind = function == 0x0817 ? ArcKind::Arc : function == 0x0830 ? ArcKind::Chord : ArcKind::Pie;
        device_.arc(kind, box(in), start, end);
        return true;
    }
    case 0x041F: {
        const std::uint32_t color = in.u32();
        device_.setPixel(point(in), color);
        return true;
    }
    default: return false;
    }
}

bool WindowsPlayer::regions(unsigned function, MetafileRecordReader& in)
{
    switch (function) {
    case 0x0415: device_.excludeClipRect(box(in)); return true;
    case 0x0416: device_.intersectClipRect(box(in)); return true;
    case 0x0220: device_.offsetClip(point(in)); return true;
    case 0x012C: device_.selectClipRegionObject(in.u16()); return true;
    case 0x0228: {
        const unsigned region = in.u16();
        const unsigned brush = in.u16();
        device_.fillRegion(region, brush);
        return true;
    }
    case 0x012B: device_.fillRegion(in.u16(), std::nullopt); return true;
    default: return false;
    }
}

// The reader must stand just behind the fixed fields, as everything left is taken as the bitmap.
// Returns false without drawing if that gives no image.
bool WindowsPlayer::drawBitmap(MetafileRecordReader& in, std::uint32_t rop, QRectF source, QRectF destination,
                               bool fromBottom)
{
    const MetafileBitmap bitmap = decodeMetafileBitmap(in.rest(), {});
    if (bitmap.image.isNull())
        return false;
    // Turns a position counted from the bottom edge into one from the top. In an image 100 rows
    // high, a source with top 10 and height 30 moves to 100 - 10 - 30 = 60.
    if (fromBottom && bitmap.bottomUp)
        source.moveTop(bitmap.image.height() - source.top() - source.height());
    device_.bitmap(bitmap.image, source, destination, rop);
    return true;
}

// The blits carry a bitmap unless the record is only as long as its fixed
// fields; then they paint with the brush alone.
bool WindowsPlayer::blit(unsigned function, MetafileRecordReader& in)
{
    // The high byte of the function is the number of 16-bit parameter words in the form without a
    // bitmap: 0x0940 gives 9 words, or 18 bytes. This must be worked out before the first read,
    // which lowers remaining().
    const bool withBitmap = in.remaining() > static_cast<std::int64_t>(function >> 8) * 2;
    const std::uint32_t rop = in.u32();
    const bool stretch = function == 0x0B41 || function == 0x0B23;
    QSizeF sourceSize;
    if (stretch) {
        const int height = in.i16();
        const int width = in.i16();
        sourceSize = QSizeF(width, height);
    }
    const QPointF sourceOrigin = point(in);
    // Only the form without a bitmap has an unused word here. Skipping it in the other form would
    // shift the destination fields.
    if (!withBitmap)
        in.skip(2);
    const int height = in.i16();
    const int width = in.i16();
    const QPointF origin = point(in);
    const QRectF destination(origin, QSizeF(width, height));
    // Comes before the test for device-dependent bitmaps, so those two functions are still played
    // when they only paint with the brush.
    if (!withBitmap) {
        device_.patternBlit(destination, rop);
        return true;
    }
    if (function == 0x0922 || function == 0x0B23)
        return false; // device-dependent bitmaps are not drawn
    // Only the stretching forms store a source size; the others copy at the size of the
    // destination.
    return drawBitmap(in, rop, QRectF(sourceOrigin, stretch ? sourceSize : QSizeF(width, height)), destination, false);
}

bool WindowsPlayer::bitmaps(unsigned function, MetafileRecordReader& in)
{
    switch (function) {
    case 0x061D: {
        const std::uint32_t rop = in.u32();
        const int height = in.i16();
        const int width = in.i16();
        device_.patternBlit(QRectF(point(in), QSizeF(width, height)), rop);
        return true;
    }
    case 0x0940:
    case 0x0B41:
    case 0x0922:
    case 0x0B23: return blit(function, in);
    case 0x0F43: {
        const std::uint32_t rop = in.u32();
        const unsigned usage = in.u16();
        const int sourceHeight = in.i16();
        const int sourceWidth = in.i16();
        const QPointF sourceOrigin = point(in);
        const int height = in.i16();
        const int width = in.i16();
        const QPointF origin = point(in);
        if (usage == DibPaletteColors)
            return false;
        return drawBitmap(in, rop, QRectF(sourceOrigin, QSizeF(sourceWidth, sourceHeight)),
                          QRectF(origin, QSizeF(width, height)), true);
    }
    case 0x0D33: {
        const unsigned usage = in.u16();
        in.skip(4);
        const QPointF sourceOrigin = point(in);
        const int height = in.i16();
        const int width = in.i16();
        const QPointF origin = point(in);
        if (usage == DibPaletteColors)
            return false;
        // This record holds no raster operation, so a plain copy is used, and one stored size
        // serves both source and destination.
        return drawBitmap(in, SrcCopy, QRectF(sourceOrigin, QSizeF(width, height)),
                          QRectF(origin, QSizeF(width, height)), true);
    }
    default: return false;
    }
}

bool WindowsPlayer::text(unsigned function, MetafileRecordReader& in)
{
    MetafileText text;
    // The two text records differ in field order: the plain one has its position behind the padded
    // string, the extended one has it in front.
    if (function == 0x0521) {
        const int count = in.i16();
        text.text = ansiText(in, count);
        text.reference = point(in);
    } else if (function == 0x0A32) {
        text.reference = point(in);
        const int count = in.i16();
        text.options = in.u16();
        if (text.options & TextOutOptionsWithRect) {
            const int left = in.i16();
            const int top = in.i16();
            const int right = in.i16();
            const int bottom = in.i16();
            text.rect = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        text.text = ansiText(in, count);
        // The advances are optional and read only if 2 bytes per character remain, so 5 characters
        // need 10 bytes. Otherwise the list stays empty. The test relies on ansiText having
        // skipped the pad byte.
        if (in.remaining() >= 2 * static_cast<std::int64_t>(count))
            for (int i = 0; i < count; ++i)
                text.advances.push_back(in.i16());
    } else {
        return false;
    }
    device_.text(text);
    return true;
}

} // namespace

// One player serves all records, and the result of play goes back to playRecords each time. The
// reader has to start at the record's parameters, since blit compares its remaining bytes with the
// word count in the function.
int playWindowsMetafile(MetafileDevice& device, std::span<const std::uint8_t> file,
                        std::span<const MetafileRecord> records, const MetafileStopCheck& stopped)
{
    WindowsPlayer player(device);
    return playRecords(file, records, 6, stopped, [&](std::uint32_t type, MetafileRecordReader& in) {
        return player.play(static_cast<unsigned>(type), in);
    });
}

} // namespace quiv

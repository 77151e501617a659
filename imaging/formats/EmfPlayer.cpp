// Plays the records of an enhanced metafile on a metafile device.
#include "imaging/formats/MetafilePlayers.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace quiv {

namespace {

// Set in an object index, this bit marks a stock object; select clears it and passes on the rest,
// so 0x80000005 asks for stock object 5.
constexpr std::uint32_t StockObjectFlag = 0x80000000;
// Either bit makes the rectangle of a text record count; with neither it is read but not handed to
// the device.
constexpr std::uint32_t TextOutOptionsWithRect = 0x0002 | 0x0004;
constexpr std::uint32_t TextOutPairedAdvances = 0x2000;
// Colour tables of this usage hold palette indices instead of colours. Such bitmaps are not
// decoded: blits report the record as not played, and a pattern brush is left without its pattern.
constexpr std::uint32_t DibPaletteColors = 1;
constexpr std::uint32_t PenUserStyle = 7;
// ExtCreatePen takes at most this many lengths of a user style.
constexpr std::uint32_t MostDashLengths = 16;

// Turns each record into calls on the device, which keeps the drawing state and the objects; the
// player itself keeps just the bitmap fields of the blit in hand. A group method such as shapes or
// paths reads from the record only after it has recognised the type, so the next group still finds
// the reader at the start. A new record type must therefore be tested for before anything is read,
// and belong to one group.
class EnhancedPlayer {
public:
    explicit EnhancedPlayer(MetafileDevice& device) : device_(device) {}

    // False when the record was not played.
    bool play(std::uint32_t type, MetafileRecordReader& in);

private:
    static QPointF point(MetafileRecordReader& in)
    {
        // Named variables fix the order x, then y; as constructor arguments the two reads could be
        // evaluated in either order. The same holds for the six values of transform and wherever a
        // record is read in several steps.
        const int x = in.i32();
        const int y = in.i32();
        return QPointF(x, y);
    }
    static QSizeF size(MetafileRecordReader& in)
    {
        const QPointF p = point(in);
        return QSizeF(p.x(), p.y());
    }
    static QRectF rect(MetafileRecordReader& in)
    {
        // The corners are taken as stored, so a right edge smaller than the left one gives a
        // negative width. regionData normalizes its rectangles; the other callers pass them on as
        // they are.
        const QPointF topLeft = point(in);
        const QPointF bottomRight = point(in);
        return QRectF(topLeft, bottomRight);
    }
    static std::vector<QPointF> points(MetafileRecordReader& in, std::int64_t count, bool small)
    {
        // Checks the count from the file against the record before reserve, so that a huge count
        // cannot ask for memory the record could never fill. A point takes 4 bytes with 16-bit
        // coordinates, 8 with 32-bit ones.
        in.requireItems(count, small ? 4 : 8);
        std::vector<QPointF> result;
        result.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i) {
            const int x = small ? in.i16() : in.i32();
            const int y = small ? in.i16() : in.i32();
            result.emplace_back(x, y);
        }
        return result;
    }
    static QTransform transform(MetafileRecordReader& in)
    {
        const double m11 = in.f32();
        const double m12 = in.f32();
        const double m21 = in.f32();
        const double m22 = in.f32();
        const double dx = in.f32();
        const double dy = in.f32();
        return QTransform(m11, m12, m21, m22, dx, dy);
    }
    static QPainterPath regionData(MetafileRecordReader& in, std::int64_t length);

    bool state(std::uint32_t type, MetafileRecordReader& in);
    bool mapping(std::uint32_t type, MetafileRecordReader& in);
    bool objects(std::uint32_t type, MetafileRecordReader& in);
    bool shapes(std::uint32_t type, MetafileRecordReader& in);
    bool polyShapes(std::uint32_t type, MetafileRecordReader& in);
    bool paths(std::uint32_t type, MetafileRecordReader& in);
    bool regions(std::uint32_t type, MetafileRecordReader& in);
    bool bitmaps(std::uint32_t type, MetafileRecordReader& in);
    bool text(std::uint32_t type, MetafileRecordReader& in);

    bool select(std::uint32_t index);
    MetafileFont font(MetafileRecordReader& in);
    // Nothing for a user style the drawing layer refuses.
    std::optional<MetafilePen> extendedPen(MetafileRecordReader& in);
    MetafileBrush patternBrush(MetafileRecordReader& in);
    // The destination, raster operation and source origin of a blit record;
    // reading them also takes in the record's bitmap fields.
    struct BlitFields {
        QPointF origin;
        QSizeF extent;
        std::uint32_t rop = 0;
        QPointF sourceOrigin;
    };
    BlitFields blitFields(MetafileRecordReader& in);
    bool blit(std::uint32_t type, MetafileRecordReader& in);
    bool alphaBlend(MetafileRecordReader& in);
    bool gradientFill(MetafileRecordReader& in);
    bool drawBitmap(MetafileRecordReader& in, const QRectF& destination, QRectF source, std::uint32_t rop,
                    bool fromBottom);

    // Held by reference, so the device must outlive the player.
    MetafileDevice& device_;
    // Bitmap fields common to the blit records.
    std::uint32_t usage_ = 0;
    // Belong to the record being played: blitFields or bitmaps sets all four and usage_ before
    // drawBitmap or alphaBlend uses them, so no value of an earlier blit is carried over.
    std::uint32_t bitmapInfoOffset_ = 0, bitmapInfoSize_ = 0, bitsOffset_ = 0, bitsSize_ = 0;
};

bool EnhancedPlayer::play(std::uint32_t type, MetafileRecordReader& in)
{
    // The first group that answers true ends the search. The groups share no type, so when the
    // owner of a type reads its record and then answers false, the later groups decline it without
    // touching the reader, and the result is false.
    return state(type, in) || mapping(type, in) || objects(type, in) || shapes(type, in) || polyShapes(type, in)
           || paths(type, in) || regions(type, in) || bitmaps(type, in) || text(type, in);
}

bool EnhancedPlayer::state(std::uint32_t type, MetafileRecordReader& in)
{
    switch (type) {
    // These records draw nothing here but still count as played, so they are not reported like an
    // unknown type.
    case 1: // header
    case 14: // end of file
    case 13: // brush origin
    case 16: // mapper flags
    case 23: // colour adjustment
    case 28: // meta region
    case 52: // realize palette
    case 51: // resize palette
    case 65: // flatten path
    case 66: // widen path
    case 70: // comment
    case 98: // colour management mode
    case 115: // layout
        return true;
    case 18: device_.setBackgroundMode(static_cast<int>(in.u32())); return true;
    case 19: device_.setPolyFillMode(static_cast<int>(in.u32())); return true;
    case 20: device_.setRop2(static_cast<int>(in.u32())); return true;
    case 21: device_.setStretchMode(static_cast<int>(in.u32())); return true;
    case 22: device_.setTextAlign(in.u32()); return true;
    case 24: device_.setTextColor(in.u32()); return true;
    case 25: device_.setBackgroundColor(in.u32()); return true;
    case 33: device_.save(); return true;
    // Read as signed, because GDI counts saved states back from the latest with negative numbers.
    case 34: device_.restore(in.i32()); return true;
    case 57: device_.setArcDirection(static_cast<int>(in.u32())); return true;
    case 58: device_.setMiterLimit(in.u32()); return true;
    default: return false;
    }
}

bool EnhancedPlayer::mapping(std::uint32_t type, MetafileRecordReader& in)
{
    switch (type) {
    case 9: device_.setWindowExt(size(in)); return true;
    case 10: device_.setWindowOrg(point(in)); return true;
    case 11: device_.setViewportExt(size(in)); return true;
    case 12: device_.setViewportOrg(point(in)); return true;
    case 17: device_.setMapMode(in.i32()); return true;
    case 31:
    case 32: {
        // Both scale records have the same four fields, numerator before denominator and x before
        // y; the type decides just whether the viewport or the window is scaled.
        const int xNum = in.i32();
        const int xDenom = in.i32();
        const int yNum = in.i32();
        const int yDenom = in.i32();
        if (type == 31)
            device_.scaleViewportExt(xNum, xDenom, yNum, yDenom);
        else
            device_.scaleWindowExt(xNum, xDenom, yNum, yDenom);
        return true;
    }
    case 35: device_.setWorldTransform(transform(in)); return true;
    case 36: {
        // The matrix lies before the mode in the record, so it must be read in a statement of its
        // own.
        const QTransform t = transform(in);
        device_.modifyWorldTransform(t, in.i32());
        return true;
    }
    default: return false;
    }
}

bool EnhancedPlayer::select(std::uint32_t index)
{
    if (index & StockObjectFlag)
        return device_.selectStockObject(index & ~StockObjectFlag);
    return device_.selectObject(index);
}

MetafileFont EnhancedPlayer::font(MetafileRecordReader& in)
{
    MetafileFont font;
    font.height = in.i32();
    font.width = in.i32();
    font.escapement = in.i32();
    in.skip(4);
    font.weight = in.i32();
    readFontStyle(in, font);
    // The face name has at most 32 UTF-16 units and ends early at a zero. A name that fills the
    // field has no terminator, so the bound is what stops the loop.
    for (int i = 0; i < 32; ++i) {
        const unsigned unit = in.u16();
        if (unit == 0)
            break;
        font.face.append(QChar(static_cast<char16_t>(unit)));
    }
    return font;
}

// Past the pen's bitmap fields: style, width, brush style, colour, hatch,
// then the lengths of a user style's dashes and gaps.
std::optional<MetafilePen> EnhancedPlayer::extendedPen(MetafileRecordReader& in)
{
    in.skip(16);
    MetafilePen pen;
    pen.style = in.u32();
    pen.width = in.u32();
    in.skip(4);
    pen.color = in.u32();
    in.skip(4);
    // Only the low four bits hold the line style; the others stay in pen.style for the device.
    // Pens of other styles have no use for the dash lengths and return before the count is read.
    if ((pen.style & 0x0F) != PenUserStyle)
        return pen;
    const std::uint32_t count = in.u32();
    // An empty or overlong list gives no pen at all. objects then answers false without calling
    // setObject, so nothing is stored under that index.
    if (count == 0 || count > MostDashLengths)
        return std::nullopt;
    in.requireItems(count, 4);
    for (std::uint32_t i = 0; i < count; ++i)
        pen.dashes.push_back(in.u32());
    return pen;
}

MetafileBrush EnhancedPlayer::patternBrush(MetafileRecordReader& in)
{
    const std::uint32_t usage = in.u32();
    const std::uint32_t infoOffset = in.u32();
    const std::uint32_t infoSize = in.u32();
    const std::uint32_t bitsOffset = in.u32();
    const std::uint32_t bitsSize = in.u32();
    // A brush is returned even when the pattern is not decoded, with the grey 0x808080 as its
    // colour, so that the object's index is still filled and later records can select it.
    MetafileBrush brush{5, 0x808080, 0, {}};
    if (usage != DibPaletteColors)
        brush.pattern = decodeMetafileBitmap(in.slice(infoOffset, infoSize), in.slice(bitsOffset, bitsSize)).image;
    return brush;
}

bool EnhancedPlayer::objects(std::uint32_t type, MetafileRecordReader& in)
{
    switch (type) {
    case 37:
    case 48: return select(in.u32());
    case 40: return device_.deleteObject(in.u32());
    case 38: {
        const std::uint32_t index = in.u32();
        const std::uint32_t style = in.u32();
        // Converted to double before abs, since the smallest 32-bit integer has no positive
        // counterpart in int. The four bytes after the width are not used.
        const double width = std::abs(static_cast<double>(in.i32()));
        in.skip(4);
        return device_.setObject(index, simplePen(style, width, in.u32()));
    }
    case 95: {
        const std::uint32_t index = in.u32();
        const std::optional<MetafilePen> pen = extendedPen(in);
        // Without a pen the && stops before the device is called.
        return pen && device_.setObject(index, *pen);
    }
    case 39: {
        const std::uint32_t index = in.u32();
        MetafileBrush brush;
        brush.style = in.u32();
        brush.color = in.u32();
        brush.hatch = in.u32();
        return device_.setObject(index, brush);
    }
    case 93:
    case 94: {
        const std::uint32_t index = in.u32();
        return device_.setObject(index, patternBrush(in));
    }
    case 82: {
        const std::uint32_t index = in.u32();
        return device_.setObject(index, font(in));
    }
    case 49: {
        const std::uint32_t index = in.u32();
        in.skip(2);
        const int count = static_cast<int>(in.u16());
        return device_.setObject(index, MetafilePalette{readPaletteEntries(in, count)});
    }
    case 50: {
        const std::uint32_t index = in.u32();
        const std::uint32_t start = in.u32();
        const std::uint32_t count = in.u32();
        return device_.setPaletteObjectEntries(index, start, readPaletteEntries(in, count));
    }
    default: return false;
    }
}

bool EnhancedPlayer::shapes(std::uint32_t type, MetafileRecordReader& in)
{
    switch (type) {
    case 27: device_.moveTo(point(in)); return true;
    case 54: device_.lineTo(point(in)); return true;
    case 15: {
        const QPointF at = point(in);
        device_.setPixel(at, in.u32());
        return true;
    }
    case 42: device_.ellipse(rect(in)); return true;
    case 43: device_.rectangle(rect(in)); return true;
    case 44: {
        // The rectangle comes first in the record, the size of the corner ellipse after it.
        const QRectF box = rect(in);
        device_.roundRect(box, size(in));
        return true;
    }
    case 45:
    case 46:
    case 47:
    case 55: {
        const QRectF box = rect(in);
        const QPointF start = point(in);
        const QPointF end = point(in);
        // The four arc records are laid out alike, box, start and end, and differ just in how the
        // curve is closed or joined to the current position.
        const ArcKind kind = type == 45 ? ArcKind::Arc : type == 46 ? ArcKind::Chord : type == 47 ? ArcKind::Pie : ArcKind::ArcTo;
        device_.arc(kind, box, start, end);
        return true;
    }
    case 41: {
        const QPointF center = point(in);
        const double radius = in.u32();
        const double start = in.f32();
        const double sweep = in.f32();
        device_.angleArc(center, radius, start, sweep);
        return true;
    }
    default: return false;
    }
}

bool EnhancedPlayer::polyShapes(std::uint32_t type, MetafileRecordReader& in)
{
    // Types 85 to 91 are the 16-bit forms of 2 to 8. Taking off 83 maps one range onto the other,
    // 85 to 2 and 91 to 8, so one switch serves both; all other types fall outside 2 to 8 and are
    // declined before anything is read.
    const bool small = type >= 85 && type <= 91;
    const std::uint32_t kind = small ? type - 83 : type;
    if (kind < 2 || kind > 8)
        return false;
    in.skip(16);
    if (kind == 7 || kind == 8) {
        const std::uint32_t figureCount = in.u32();
        const std::uint32_t total = in.u32();
        // Each figure has a 4-byte point count, so the figure count is checked before the list of
        // counts grows. The points of all figures follow after the last count.
        in.requireItems(figureCount, 4);
        std::vector<std::uint32_t> counts;
        std::int64_t sum = 0;
        for (std::uint32_t i = 0; i < figureCount; ++i) {
            counts.push_back(in.u32());
            sum += counts.back();
        }
        // The counts must add up to the total the record states. They are summed in 64 bits, so
        // large counts cannot wrap round to a matching value. Figures of 3 and 4 points need a
        // total of 7, and then 28 bytes of 16-bit points or 56 of 32-bit ones.
        if (sum != total)
            raiseInvalidMetafile();
        in.requireItems(sum, small ? 4 : 8);
        std::vector<std::vector<QPointF>> figures;
        for (const std::uint32_t count : counts)
            figures.push_back(points(in, count, small));
        if (kind == 8)
            device_.polyPolygon(figures);
        else
            device_.polyPolyline(figures);
        return true;
    }
    const std::vector<QPointF> list = points(in, in.u32(), small);
    switch (kind) {
    case 2: device_.polyBezier(list); break;
    case 3: device_.polygon(list); break;
    case 4: device_.polyline(list); break;
    case 5: device_.polyBezierTo(list); break;
    default: device_.polylineTo(list); break;
    }
    return true;
}

bool EnhancedPlayer::paths(std::uint32_t type, MetafileRecordReader& in)
{
    switch (type) {
    case 59: device_.beginPath(); return true;
    case 60: device_.endPath(); return true;
    case 61: device_.closeFigure(); return true;
    case 62: device_.fillPath(); return true;
    case 63: device_.strokeAndFillPath(); return true;
    case 64: device_.strokePath(); return true;
    case 68: device_.abortPath(); return true;
    case 67: {
        const std::uint32_t mode = in.u32();
        // Only 1 to 5 are accepted, so the cast below gets no other number. A record with another
        // mode leaves the clip as it was and counts as not played.
        if (mode < 1 || mode > 5)
            return false;
        device_.selectClipPath(static_cast<ClipMode>(mode));
        return true;
    }
    default: return false;
    }
}

// Region data: a 32-byte header with the rectangle count, then the rectangles.
QPainterPath EnhancedPlayer::regionData(MetafileRecordReader& in, std::int64_t length)
{
    // The length covers header and rectangles together, so it must hold the 32-byte header and fit
    // in what is left of the record.
    if (length < 32 || length > in.remaining())
        raiseInvalidMetafile();
    in.skip(8);
    const std::uint32_t count = in.u32();
    // With the 8 bytes skipped and the 4 of the count, this completes the 32-byte header and
    // leaves the reader at the first rectangle.
    in.skip(20);
    // A rectangle takes 16 bytes, so a length of 64 allows (64 - 32) / 16 = 2. Dividing the length
    // instead of multiplying the count avoids overflow for a huge count.
    if (count > static_cast<std::uint64_t>(length - 32) / 16)
        raiseInvalidMetafile();
    QPainterPath area;
    for (std::uint32_t i = 0; i < count; ++i)
        area.addRect(rect(in).normalized());
    return area;
}

bool EnhancedPlayer::regions(std::uint32_t type, MetafileRecordReader& in)
{
    switch (type) {
    case 26: device_.offsetClip(point(in)); return true;
    case 29: device_.excludeClipRect(rect(in)); return true;
    case 30: device_.intersectClipRect(rect(in)); return true;
    case 75: {
        const std::uint32_t length = in.u32();
        const std::uint32_t mode = in.u32();
        if (mode < 1 || mode > 5)
            return false;
        // Stays unset when the record has no region data, which lets the device tell "no region
        // given" from a region without rectangles.
        std::optional<QPainterPath> area;
        if (length > 0)
            area = regionData(in, length);
        device_.selectClipRegion(area, static_cast<ClipMode>(mode));
        return true;
    }
    case 71:
    case 72: {
        in.skip(16);
        const std::uint32_t length = in.u32();
        const std::uint32_t brush = in.u32();
        QSizeF frame;
        // Only type 72 has a frame size, and it lies between the brush and the region data;
        // reading it for 71 would shift the rectangles.
        if (type == 72)
            frame = size(in);
        const QPainterPath area = regionData(in, length);
        if (type == 71)
            device_.fillArea(area, brush);
        else
            device_.frameArea(area, brush, frame);
        return true;
    }
    case 73:
    // Neither record names a brush, so filling passes nullopt where types 71 and 72 give an index.
    case 74: {
        in.skip(16);
        const std::uint32_t length = in.u32();
        const QPainterPath area = regionData(in, length);
        if (type == 73)
            device_.invertArea(area);
        else
            device_.fillArea(area, std::nullopt);
        return true;
    }
    default: return false;
    }
}

bool EnhancedPlayer::drawBitmap(MetafileRecordReader& in, const QRectF& destination, QRectF source,
                                std::uint32_t rop, bool fromBottom)
{
    // Comes before the usage test, so that an operation that needs no source is still played when
    // the record's bitmap has palette indices, or when there is no bitmap at all.
    if (bitmapInfoSize_ == 0 || !MetafileDevice::ropUsesSource(rop)) {
        device_.patternBlit(destination, rop);
        return true;
    }
    if (usage_ == DibPaletteColors)
        return false;
    const MetafileBitmap bitmap = decodeMetafileBitmap(in.slice(bitmapInfoOffset_, bitmapInfoSize_),
                                                       in.slice(bitsOffset_, bitsSize_));
    if (bitmap.image.isNull())
        return false;
    // For records that measure the source from the bottom row, the top edge is turned round within
    // the height of the decoded image: in one 100 rows high, a source at 10 with height 30 moves
    // to 100 - 10 - 30 = 60. Top-down bitmaps keep their position.
    if (fromBottom && bitmap.bottomUp)
        source.moveTop(bitmap.image.height() - source.top() - source.height());
    device_.bitmap(bitmap.image, source, destination, rop);
    return true;
}

EnhancedPlayer::BlitFields EnhancedPlayer::blitFields(MetafileRecordReader& in)
{
    in.skip(16);
    BlitFields fields;
    fields.origin = point(in);
    fields.extent = size(in);
    fields.rop = in.u32();
    fields.sourceOrigin = point(in);
    // Nothing in these bytes is used, but they must be passed over to reach the usage and the
    // bitmap fields.
    in.skip(24 + 4);
    usage_ = in.u32();
    bitmapInfoOffset_ = in.u32();
    bitmapInfoSize_ = in.u32();
    bitsOffset_ = in.u32();
    bitsSize_ = in.u32();
    return fields;
}

bool EnhancedPlayer::blit(std::uint32_t type, MetafileRecordReader& in)
{
    const BlitFields fields = blitFields(in);
    // Type 77 can stretch and has its own source size after the common fields; type 76 copies at
    // the destination's size.
    const QSizeF sourceExtent = type == 77 ? size(in) : fields.extent;
    return drawBitmap(in, QRectF(fields.origin, fields.extent), QRectF(fields.sourceOrigin, sourceExtent),
                      fields.rop, false);
}

// Laid out as a stretching blit whose raster operation is the blend function:
// operation, flags, constant alpha and alpha format, one byte each.
bool EnhancedPlayer::alphaBlend(MetafileRecordReader& in)
{
    const BlitFields fields = blitFields(in);
    const std::uint32_t blend = fields.rop;
    const QSizeF sourceExtent = size(in);
    if (usage_ == DibPaletteColors || bitmapInfoSize_ == 0)
        return false;
    const std::span<const std::uint8_t> info = in.slice(bitmapInfoOffset_, bitmapInfoSize_);
    const std::span<const std::uint8_t> bits = in.slice(bitsOffset_, bitsSize_);
    // The highest byte is the alpha format, whose lowest bit asks for the bitmap's own alpha. In
    // 0x01800000 that bit is set and the constant alpha is 0x80, which is passed on below as 128 /
    // 255, about 0.5.
    const bool perPixelAlpha = ((blend >> 24) & 0x01) != 0;
    MetafileBitmap bitmap = perPixelAlpha ? decodePremultipliedBitmap(info, bits) : MetafileBitmap{};
    // Also the way for bitmaps that asked for their own alpha but could not be decoded with it;
    // they are blended with the constant alpha alone.
    if (bitmap.image.isNull())
        bitmap = decodeMetafileBitmap(info, bits);
    if (bitmap.image.isNull())
        return false;
    device_.blendBitmap(bitmap.image, QRectF(fields.sourceOrigin, sourceExtent),
                        QRectF(fields.origin, fields.extent), ((blend >> 16) & 0xFF) / 255.0);
    return true;
}

// Vertices with 16-bit colour channels, then rectangles by their corner
// vertices; triangles are not drawn.
bool EnhancedPlayer::gradientFill(MetafileRecordReader& in)
{
    in.skip(16);
    const std::uint32_t vertexCount = in.u32();
    const std::uint32_t shapeCount = in.u32();
    const std::uint32_t mode = in.u32();
    // A vertex takes 16 bytes: two 32-bit coordinates and four 16-bit channels, the last of which
    // is skipped.
    in.requireItems(vertexCount, 16);
    std::vector<std::pair<QPointF, QColor>> vertices;
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        const QPointF at = point(in);
        // The high byte of a 16-bit channel is the 8-bit value QColor takes: 0xFF00 gives 255.
        const int red = in.u16() >> 8;
        const int green = in.u16() >> 8;
        const int blue = in.u16() >> 8;
        in.skip(2);
        vertices.emplace_back(at, QColor(red, green, blue));
    }
    // Must come before the shapes are read, as only a rectangle is a pair of vertex indices, 8
    // bytes in all.
    if (mode > 1)
        return false;
    in.requireItems(shapeCount, 8);
    for (std::uint32_t i = 0; i < shapeCount; ++i) {
        const std::uint32_t first = in.u32();
        const std::uint32_t second = in.u32();
        // The indices come from the file and are tested before use. Rectangles ahead of a bad one
        // have already been drawn when this raises.
        if (first >= vertices.size() || second >= vertices.size())
            raiseInvalidMetafile();
        device_.gradientRect(QRectF(vertices[first].first, vertices[second].first), vertices[first].second,
                             vertices[second].second, mode == 1);
    }
    return true;
}

bool EnhancedPlayer::bitmaps(std::uint32_t type, MetafileRecordReader& in)
{
    if (type == 76 || type == 77)
        return blit(type, in);
    if (type == 114)
        return alphaBlend(in);
    if (type == 118)
        return gradientFill(in);
    if (type != 80 && type != 81)
        return false;
    in.skip(16);
    const QPointF origin = point(in);
    const QPointF sourceOrigin = point(in);
    const QSizeF sourceExtent = size(in);
    // Here the usage follows the bitmap fields, while in the other blits it comes ahead of them,
    // so blitFields cannot read these records.
    bitmapInfoOffset_ = in.u32();
    bitmapInfoSize_ = in.u32();
    bitsOffset_ = in.u32();
    bitsSize_ = in.u32();
    usage_ = in.u32();
    // Type 80 has neither an operation nor a destination size: it uses this fixed operation and is
    // drawn at the size of its source. Type 81 replaces both.
    std::uint32_t rop = 0x00CC0020;
    QSizeF extent = sourceExtent;
    if (type == 81) {
        rop = in.u32();
        extent = size(in);
    }
    return drawBitmap(in, QRectF(origin, extent), QRectF(sourceOrigin, sourceExtent), rop, true);
}

bool EnhancedPlayer::text(std::uint32_t type, MetafileRecordReader& in)
{
    if (type != 83 && type != 84)
        return false;
    const bool wide = type == 84;
    in.skip(16 + 12);
    MetafileText text;
    text.reference = point(in);
    const std::uint32_t count = in.u32();
    const std::uint32_t stringOffset = in.u32();
    text.options = in.u32();
    // Read whatever the options say, because the offset of the advances lies behind it.
    const QRectF box = rect(in);
    if (text.options & TextOutOptionsWithRect)
        text.rect = box;
    const std::uint32_t advancesOffset = in.u32();
    const std::int64_t unit = wide ? 2 : 1;
    // unit is 64 bits wide, so the product cannot wrap for a large count. Wide characters are put
    // together from two bytes, the low one first: 0x41 0x00 gives U+0041.
    const std::span<const std::uint8_t> chars = in.slice(stringOffset, count * unit);
    if (wide)
        for (std::uint32_t i = 0; i < count; ++i)
            text.text.append(QChar(static_cast<char16_t>(chars[2 * i] | (chars[2 * i + 1] << 8))));
    else
        text.text = QString::fromLatin1(reinterpret_cast<const char*>(chars.data()), count);
    if (advancesOffset != 0) {
        // Paired advances take 8 bytes a character, of which the first 4 are kept and the rest
        // skipped; otherwise the step is 4 and the skip 0. An offset of zero leaves the list of
        // advances empty.
        const std::int64_t step = (text.options & TextOutPairedAdvances) ? 8 : 4;
        MetafileRecordReader advances(in.slice(advancesOffset, count * step));
        for (std::uint32_t i = 0; i < count; ++i) {
            text.advances.push_back(advances.i32());
            advances.skip(step - 4);
        }
    }
    device_.text(text);
    return true;
}

} // namespace

int playEnhancedMetafile(MetafileDevice& device, std::span<const std::uint8_t> file,
                         std::span<const MetafileRecord> records, const MetafileStopCheck& stopped)
{
    // One player serves all records of the call. The lambda refers to it, so it has to live until
    // playRecords returns.
    EnhancedPlayer player(device);
    return playRecords(file, records, 8, stopped, [&](std::uint32_t type, MetafileRecordReader& in) {
        return player.play(type, in);
    });
}

} // namespace quiv

// The metafile device: state, objects, mapping, clipping, paths and drawing through QPainter.
#include "imaging/formats/MetafileDevice.h"

#include "imaging/ImagingErrors.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace quiv {

// Replays metafile drawing calls on a QPainter. The calls work on one state that holds the
// selected pen, brush, font and palette, the mapping and the clip, and that can be saved and
// restored. Coordinates go from logical to device units and from there to image pixels; an open
// path is kept in device units, the clip in image pixels. Figures are either added to the open
// path or painted at once. Painting brings the painter's clip up to date first and sets transform
// and composition mode after it, because the clip step may reset the transform.
void raiseInvalidMetafile()
{
    throw PixelGraphicError(QStringLiteral("Invalid Metafile"));
}

namespace {

// A pen's style word packs several fields: the dash style in the lowest four bits, the end cap in
// bits 8 to 11 and the join in bits 12 to 15. Mask a field before comparing it.
constexpr std::uint32_t PenStyleMask = 0x0F;
constexpr std::uint32_t PenSolid = 0;
constexpr std::uint32_t PenDashDotDot = 4;
constexpr std::uint32_t PenNull = 5;
constexpr std::uint32_t PenUserStyle = 7;
constexpr std::uint32_t PenGeometric = 0x00010000;
constexpr std::uint32_t PenEndCapMask = 0x0F00;
constexpr std::uint32_t PenJoinMask = 0xF000;
constexpr std::uint32_t BrushSolid = 0;
constexpr std::uint32_t BrushNull = 1;
constexpr std::uint32_t BrushHatched = 2;

constexpr std::uint32_t TextUpdateCp = 1;
// The horizontal and vertical alignments are fields of two bits, not single flags: TextCenter (6)
// contains the bit of TextRight (2), and TextBaseline (24) that of TextBottom (8). Compare the
// whole masked field, never one bit.
constexpr std::uint32_t TextHorizontalMask = 6;
constexpr std::uint32_t TextRight = 2;
constexpr std::uint32_t TextCenter = 6;
constexpr std::uint32_t TextVerticalMask = 24;
constexpr std::uint32_t TextBottom = 8;
constexpr std::uint32_t TextBaseline = 24;
constexpr std::uint32_t TextOpaque = 2;
constexpr std::uint32_t TextClipped = 4;

// paint() and paintDevice() return early on this value, so rop2Mode() has no case for it.
constexpr int Rop2Nop = 11;

// Bounds on what a file can make the device hold: saved states and palette
// entries (each saved state copies the selected palette).
constexpr std::size_t MostSavedStates = 1000;
constexpr std::size_t MostPaletteEntries = 1024;
constexpr double LargestTextPixels = 4096;

// Cuts an object that is a palette to MostPaletteEntries and leaves other kinds alone. addObject()
// and setObject() both call it before storing, so no palette in the table is longer than the
// bound.
void boundPalette(MetafileObject& object)
{
    if (auto* palette = std::get_if<MetafilePalette>(&object); palette && palette->colors.size() > MostPaletteEntries)
        palette->colors.resize(MostPaletteEntries);
}

// Writes colors into palette from start on, growing it when needed. With start 1020 and ten
// colours only four are written, and the palette ends at 1024 entries.
void writeEntries(std::vector<Color>& palette, std::size_t start, const std::vector<Color>& colors)
{
    // Has to come before the subtraction below, which would wrap round to a huge unsigned count
    // for a start beyond the bound.
    if (start >= MostPaletteEntries)
        return;
    const std::size_t count = std::min(colors.size(), MostPaletteEntries - start);
    // A start past the present end leaves a gap that is filled with black: two colours at 20 in a
    // palette of 10 give 22 entries, of which 10 to 19 are black.
    if (start + count > palette.size())
        palette.resize(start + count, clBlack);
    std::copy_n(colors.begin(), count, palette.begin() + static_cast<std::ptrdiff_t>(start));
}

// The mean scale of a transform, as the root of the factor by which it changes areas: 2 across and
// 8 down give 4. The sign is dropped, so mirrored mappings give a positive scale too.
double scaleOf(const QTransform& transform)
{
    return std::sqrt(std::abs(transform.determinant()));
}

// Mapping the origin as well and measuring between the two points takes the translation out, so
// only scale, rotation and shear count.
double lengthOf(const QTransform& transform, QPointF vector)
{
    return QLineF(transform.map(QPointF(0, 0)), transform.map(vector)).length();
}

QPainter::CompositionMode rop2Mode(int rop)
{
    using M = QPainter::CompositionMode;
    // Values without a case, 13 among them, paint the source plainly over the destination.
    switch (rop) {
    case 1: return M::RasterOp_ClearDestination;
    case 2: return M::RasterOp_NotSourceAndNotDestination;
    case 3: return M::RasterOp_NotSourceAndDestination;
    case 4: return M::RasterOp_NotSource;
    case 5: return M::RasterOp_SourceAndNotDestination;
    case 6: return M::RasterOp_NotDestination;
    case 7: return M::RasterOp_SourceXorDestination;
    case 8: return M::RasterOp_NotSourceOrNotDestination;
    case 9: return M::RasterOp_SourceAndDestination;
    case 10: return M::RasterOp_NotSourceXorDestination;
    case 12: return M::RasterOp_NotSourceOrDestination;
    case 14: return M::RasterOp_SourceOrNotDestination;
    case 15: return M::RasterOp_SourceOrDestination;
    case 16: return M::RasterOp_SetDestination;
    default: return M::CompositionMode_SourceOver;
    }
}

QPainter::CompositionMode sourceRopMode(std::uint32_t rop)
{
    using M = QPainter::CompositionMode;
    // Only the third byte of the code selects the operation; the other bits are ignored. Bytes
    // that are not listed draw the source plainly.
    switch ((rop >> 16) & 0xFF) {
    case 0xEE: return M::RasterOp_SourceOrDestination;
    case 0x88: return M::RasterOp_SourceAndDestination;
    case 0x66: return M::RasterOp_SourceXorDestination;
    case 0x44: return M::RasterOp_SourceAndNotDestination;
    case 0x33: return M::RasterOp_NotSource;
    case 0x11: return M::RasterOp_NotSourceAndNotDestination;
    case 0xBB: return M::RasterOp_NotSourceOrDestination;
    default: return M::CompositionMode_SourceOver;
    }
}

Qt::BrushStyle hatchStyle(std::uint32_t hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

QFont::StyleHint familyHint(std::uint8_t pitchAndFamily)
{
    // The family sits in the upper four bits and the pitch bits below are shifted away, so 0x12
    // gives 1 and with it Serif.
    switch (pitchAndFamily >> 4) {
    case 1: return QFont::Serif;
    case 3: return QFont::TypeWriter;
    case 4: return QFont::Cursive;
    case 5: return QFont::Decorative;
    default: return QFont::SansSerif;
    }
}

// Joins the points with straight lines. No points give an empty path, which adds nothing when
// polyPolygon() or polyPolyline() collects it.
QPainterPath pathOf(std::span<const QPointF> points, bool closed)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

// Adds one curve for every three points, beginning at the path's current position, so the caller
// must have set the start point. One or two points left over are ignored: seven points give two
// curves.
void addBeziers(QPainterPath& path, std::span<const QPointF> points)
{
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
}

// Qt's dash pattern for a user-styled pen, in units of the drawn pen's
// width; an odd count of lengths runs twice so that dashes and gaps keep
// taking turns. Empty when the lengths draw no dash.
QList<qreal> dashPattern(const std::vector<double>& lengths, double lengthToPenWidths)
{
    QList<qreal> pattern;
    // This also holds for an empty list, so a user-styled pen without lengths takes the same way
    // out and stays solid.
    if (std::all_of(lengths.begin(), lengths.end(), [](double length) { return length <= 0; }))
        return pattern;
    // Lengths 4, 2, 1 become 4, 2, 1, 4, 2, 1: dash 4, gap 2, dash 1, gap 4, dash 2, gap 1.
    // Negative lengths count as 0.
    for (int pass = 0; pass < (lengths.size() % 2 == 0 ? 1 : 2); ++pass)
        for (const double length : lengths)
            pattern.append(std::max(length, 0.0) * lengthToPenWidths);
    return pattern;
}

// Far beyond any image's pixels, yet safe to round to int (a non-number
// counts as far off).
constexpr double FarPixel = 1 << 24;

// Rounds an edge to the nearest pixel border and holds it within 2^24 on either side.
int pixelEdge(double position)
{
    // Both tests are written as negations because comparisons with a non-number are false; it
    // therefore ends here and never reaches qRound.
    if (!(position > -FarPixel))
        return -static_cast<int>(FarPixel);
    if (!(position < FarPixel))
        return static_cast<int>(FarPixel);
    return qRound(position);
}

// The pixels of a rectangle with edges at fractional positions: those whose
// centres it covers.
QRect pixelsOf(const QRectF& rect)
{
    const QRectF upright = rect.normalized();
    const QPoint topLeft(pixelEdge(upright.left()), pixelEdge(upright.top()));
    const QPoint bottomRight(pixelEdge(upright.right()), pixelEdge(upright.bottom()));
    // Built from a corner and a size because the far edges are exclusive. Edges at 1.4 and 3.6
    // round to 1 and 4, which gives width 3: pixels 1, 2 and 3, whose centres 1.5 to 3.5 lie
    // inside. QRect's constructor from two points would count pixel 4 too.
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

// The pixels inside a polygon, cut to the far bounds first so that rounding
// its corners keeps the slopes of its edges.
QRegion pixelsOf(const QPainterPath& path)
{
    QPainterPath area = path;
    // Reaches 2^23 each way, half of what pixelEdge() allows, so corners that remain after the cut
    // are not clamped there.
    const QRectF farBounds(-FarPixel / 2, -FarPixel / 2, FarPixel, FarPixel);
    if (!farBounds.contains(area.boundingRect())) {
        QPainterPath bounds;
        bounds.addRect(farBounds);
        area = area.intersected(bounds);
    }
    QPolygon polygon;
    for (const QPointF& corner : area.toFillPolygon())
        polygon.append(QPoint(pixelEdge(corner.x()), pixelEdge(corner.y())));
    return QRegion(polygon, path.fillRule());
}

// The rectangles of a path made only of upright rectangles (each a move and
// four lines); false for any other path.
bool uprightRectangles(const QPainterPath& path, std::vector<QRect>& rects)
{
    // QPainterPath::addRect writes a move and four lines, hence groups of five elements. An empty
    // path passes with no rectangles, which imageRegion() turns into an empty region. Rectangles
    // found before a mismatch stay in rects, so after false a caller that passed several must
    // discard them.
    const int count = path.elementCount();
    if (count % 5 != 0)
        return false;
    for (int at = 0; at < count; at += 5) {
        QPointF corner[5];
        for (int i = 0; i < 5; ++i) {
            const QPainterPath::Element element = path.elementAt(at + i);
            if (element.isMoveTo() != (i == 0) || (i > 0 && !element.isLineTo()))
                return false;
            corner[i] = element;
        }
        // Each edge has to keep x or y exactly the same. Scaling, mirroring and quarter turns can
        // preserve that; a slight rotation or shear fails here and sends the area through the
        // polygon route.
        for (int i = 0; i < 4; ++i)
            if (corner[i].x() != corner[i + 1].x() && corner[i].y() != corner[i + 1].y())
                return false;
        if (corner[4] != corner[0])
            return false;
        // Corners 0 and 2 are opposite whatever the direction of travel; pixelsOf() normalizes
        // them when a mapping has flipped the rectangle.
        rects.push_back(pixelsOf(QRectF(corner[0], corner[2])));
    }
    return true;
}

// The union of many rectangles, in halves, so that each union joins two
// regions of about the same size rather than one rectangle to everything
// before it.
QRegion unionOf(std::span<const QRect> rects)
{
    // Ends the recursion; the empty list must be caught here, as front() needs an element.
    if (rects.size() <= 1)
        return rects.empty() ? QRegion() : QRegion(rects.front());
    const std::size_t half = rects.size() / 2;
    return unionOf(rects.first(half)).united(unionOf(rects.subspan(half)));
}

} // namespace

// Makes a pen without dash lengths of its own. A dashed style is kept only up to width 1: style 2
// with width 3 turns into solid, while the bits outside the dash field stay as they are.
MetafilePen simplePen(std::uint32_t style, double width, MetafileColor color)
{
    const std::uint32_t dashStyle = style & PenStyleMask;
    if (width > 1 && dashStyle > PenSolid && dashStyle <= PenDashDotDot)
        style = (style & ~PenStyleMask) | PenSolid;
    return MetafilePen{style, width, color, {}};
}

MetafileDevice::MetafileDevice(QPainter& painter, const QRectF& imageRect, const MetafileSetup& setup)
    : painter_(painter), imageRect_(imageRect), setup_(setup)
{
    const QRectF& picture = setup.pictureRect;
    // QTransform products apply the left factor first: move the picture's corner to the origin,
    // scale, then move to the image's corner. For a 400 × 200 picture at (100, 50) and a 200 × 100
    // image at (0, 0), the point (300, 150) goes to (200, 100) and then to (100, 50). The
    // picture's width and height are divisors and must not be 0.
    deviceToImage_ = QTransform::fromTranslate(-picture.left(), -picture.top())
                     * QTransform::fromScale(imageRect.width() / picture.width(),
                                             imageRect.height() / picture.height())
                     * QTransform::fromTranslate(imageRect.left(), imageRect.top());
    // The extents are taken as given, without the zero check of setWindowExt(). The caller must
    // supply a window extent without zeros, as pageTransform() divides by it in modes 7 and 8.
    state_.mapMode = setup.mapMode;
    state_.windowOrg = setup.windowOrg;
    state_.windowExt = setup.windowExt;
    state_.viewportOrg = setup.viewportOrg;
    state_.viewportExt = setup.viewportExt;
    // The table keeps this size for good, and a negative count gives an empty one. Later calls
    // with an index outside it are refused through objectAt().
    objects_.resize(static_cast<std::size_t>(std::max(0, setup.objectCount)));
    for (std::uint32_t slot = 0; slot < objects_.size(); ++slot)
        freeSlots_.insert(freeSlots_.end(), slot);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setClipping(false);
}

// ---- Objects -------------------------------------------------------------------

MetafileObject* MetafileDevice::objectAt(std::uint32_t index)
{
    return index < objects_.size() ? &objects_[index] : nullptr;
}

// Stores the object in the lowest free slot, so the number of an object follows from the order of
// creations and deletions: with 0, 1 and 2 taken and 1 deleted, the next object becomes 1. Fails
// when every slot is taken.
bool MetafileDevice::addObject(MetafileObject object)
{
    if (freeSlots_.empty())
        return false;
    const std::uint32_t slot = *freeSlots_.begin();
    freeSlots_.erase(freeSlots_.begin());
    boundPalette(object);
    objects_[slot] = std::move(object);
    return true;
}

// Stores the object at a number the caller chooses and replaces what was there. The slot is also
// taken off the free list, or a later addObject() would overwrite it.
bool MetafileDevice::setObject(std::uint32_t index, MetafileObject object)
{
    MetafileObject* slot = objectAt(index);
    if (!slot)
        return false;
    boundPalette(object);
    *slot = std::move(object);
    freeSlots_.erase(index);
    return true;
}

// Empties the slot and offers it to addObject() again. Pens, brushes, fonts and palettes that were
// selected stay in effect, because selectObject() copied them into the state.
bool MetafileDevice::deleteObject(std::uint32_t index)
{
    MetafileObject* slot = objectAt(index);
    if (!slot)
        return false;
    *slot = std::monostate{};
    freeSlots_.insert(index);
    return true;
}

// Changes the palette in the object table only. If it is selected, the copy in the state keeps its
// old colours until the object is selected again; setPaletteEntries() does the reverse and changes
// just that copy.
bool MetafileDevice::setPaletteObjectEntries(std::uint32_t index, std::size_t start,
                                             const std::vector<Color>& colors)
{
    MetafileObject* slot = objectAt(index);
    auto* palette = slot ? std::get_if<MetafilePalette>(slot) : nullptr;
    if (!palette)
        return false;
    writeEntries(palette->colors, start, colors);
    return true;
}

// Copies the object into the state by its kind. A region instead replaces the clip. An empty slot,
// like a bad index, returns false and changes nothing.
bool MetafileDevice::selectObject(std::uint32_t index)
{
    MetafileObject* slot = objectAt(index);
    if (!slot)
        return false;
    if (const auto* pen = std::get_if<MetafilePen>(slot))
        state_.pen = *pen;
    else if (const auto* brush = std::get_if<MetafileBrush>(slot))
        state_.brush = *brush;
    else if (const auto* font = std::get_if<MetafileFont>(slot))
        state_.font = *font;
    else if (const auto* palette = std::get_if<MetafilePalette>(slot))
        state_.palette = palette->colors;
    else if (std::holds_alternative<MetafileRegion>(*slot))
        selectClipRegionObject(index);
    else
        return false;
    return true;
}

bool MetafileDevice::selectStockObject(std::uint32_t stockId)
{
    static constexpr Color brushGreys[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    if (stockId <= 4) {
        state_.brush = MetafileBrush{BrushSolid, brushGreys[stockId], 0, {}};
    } else if (stockId == 5) {
        state_.brush = MetafileBrush{BrushNull, 0, 0, {}};
    } else if (stockId == 6 || stockId == 7) {
        state_.pen = MetafilePen{0, 0, stockId == 6 ? clWhite : clBlack, {}};
    } else if (stockId == 8) {
        state_.pen = MetafilePen{PenNull, 0, 0, {}};
    } else if (stockId == 15) {
        // Must be tested before the font range below, which contains 15 as well. With the palette
        // empty, color() gives black for every palette index.
        state_.palette.clear();
    } else if (stockId >= 10 && stockId <= 17) {
        state_.font = MetafileFont{};
    } else {
        return false;
    }
    return true;
}

// ---- State ---------------------------------------------------------------------

void MetafileDevice::save()
{
    // Pending exclusions live outside state_. Merging them first makes the saved copy carry the
    // complete clip.
    settleClip();
    if (saved_.size() < MostSavedStates)
        saved_.push_back(state_);
}

void MetafileDevice::restore(int which)
{
    const auto depth = static_cast<std::int64_t>(saved_.size());
    // A negative number counts back from the newest state, a positive one names a state from 1 up.
    // With three saved, -1 takes the third and keeps two, while 1 takes the first and keeps none.
    // The 64-bit sum cannot overflow for any int.
    const std::int64_t keep = which < 0 ? depth + which : static_cast<std::int64_t>(which) - 1;
    if (which == 0 || keep < 0 || keep >= depth)
        return;
    // These exclusions were made after the save and belong to the state being dropped; kept, they
    // would be cut out of the restored clip. The object table and an open path are not part of the
    // state and stay as they are.
    pendingExclusions_.clear();
    state_ = saved_[static_cast<std::size_t>(keep)];
    saved_.resize(static_cast<std::size_t>(keep));
    clipChanged();
}

void MetafileDevice::setMapMode(int mode)
{
    if (mode >= 1 && mode <= 8)
        state_.mapMode = mode;
}

void MetafileDevice::setWindowOrg(QPointF origin)
{
    state_.windowOrg = origin;
}

// Ignores an extent with a zero side, because pageTransform() divides by the window extent.
// scaleWindowExt() passes through here as well, so a zero numerator is ignored too.
void MetafileDevice::setWindowExt(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0)
        state_.windowExt = extent;
}

void MetafileDevice::setViewportOrg(QPointF origin)
{
    state_.viewportOrg = origin;
}

void MetafileDevice::setViewportExt(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0)
        state_.viewportExt = extent;
}

void MetafileDevice::offsetWindowOrg(QPointF by)
{
    state_.windowOrg += by;
}

void MetafileDevice::offsetViewportOrg(QPointF by)
{
    state_.viewportOrg += by;
}

void MetafileDevice::scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom != 0 && yDenom != 0)
        setWindowExt(QSizeF(state_.windowExt.width() * xNum / xDenom, state_.windowExt.height() * yNum / yDenom));
}

void MetafileDevice::scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom != 0 && yDenom != 0)
        setViewportExt(
            QSizeF(state_.viewportExt.width() * xNum / xDenom, state_.viewportExt.height() * yNum / yDenom));
}

// Keeps the previous transform when the new one is singular. modifyWorldTransform() relies on this
// for its products too.
void MetafileDevice::setWorldTransform(const QTransform& transform)
{
    if (transform.isInvertible())
        state_.world = transform;
}

void MetafileDevice::modifyWorldTransform(const QTransform& transform, int mode)
{
    switch (mode) {
    case 1: state_.world = QTransform(); break;
    // Mode 2 applies the new transform before the present one, mode 3 after it: with a present
    // scale of 2, a shift by 10 moves the image by 20 in mode 2 and by 10 in mode 3.
    case 2: setWorldTransform(transform * state_.world); break;
    case 3: setWorldTransform(state_.world * transform); break;
    case 4: setWorldTransform(transform); break;
    default: break;
    }
}

void MetafileDevice::setPaletteEntries(std::size_t start, const std::vector<Color>& colors)
{
    writeEntries(state_.palette, start, colors);
}

// Builds the step from page to device units: device = (page − windowOrg) × scale + viewportOrg.
// With window origin 100 and extent 1000, viewport origin 10 and extent 500, the scale is 0.5 and
// the offset 10 − 50 = −40, so 300 goes to 110.
QTransform MetafileDevice::pageTransform() const
{
    static constexpr double millimetresPerUnit[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
    double sx = 1;
    double sy = 1;
    const int mode = state_.mapMode;
    if (mode >= 2 && mode <= 6) {
        // Modes 2 to 6 have a fixed unit size and ignore both extents. The vertical scale is
        // negative because y grows upwards in these modes.
        const double mm = millimetresPerUnit[mode - 2];
        sx = mm * setup_.unitsPerMillimetreX;
        sy = -mm * setup_.unitsPerMillimetreY;
    } else if (mode == 7 || mode == 8) {
        sx = state_.viewportExt.width() / state_.windowExt.width();
        sy = state_.viewportExt.height() / state_.windowExt.height();
        if (mode == 7) {
            // Mode 7 uses the smaller scale for both axes so that shapes keep their proportions,
            // and leaves each axis its own sign: 0.5 and −0.25 become 0.25 and −0.25.
            const double common = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(common, sx);
            sy = std::copysign(common, sy);
        }
    } else {
        return QTransform::fromTranslate(state_.viewportOrg.x() - state_.windowOrg.x(),
                                         state_.viewportOrg.y() - state_.windowOrg.y());
    }
    return QTransform(sx, 0, 0, sy, state_.viewportOrg.x() - state_.windowOrg.x() * sx,
                      state_.viewportOrg.y() - state_.windowOrg.y() * sy);
}

QColor MetafileDevice::color(MetafileColor value) const
{
    Color rgb = value & 0xFFFFFF;
    // A top byte of 1 marks a palette index in the low 16 bits: 0x01000005 is entry 5 of the
    // selected palette, and black if the palette is shorter. With any other top byte the low 24
    // bits are the colour itself.
    if ((value >> 24) == 1) {
        const std::size_t index = value & 0xFFFF;
        rgb = index < state_.palette.size() ? state_.palette[index] : clBlack;
    }
    return QColor::fromRgb(colorToRgb(rgb));
}

// ---- Clipping ------------------------------------------------------------------

QRegion MetafileDevice::wholeImage() const
{
    // Stands in for the clip while none is set, so that there is an area to subtract from or
    // combine with. It reaches two pixels beyond the image on each side.
    return QRegion(imageRect_.toAlignedRect().adjusted(-2, -2, 2, 2));
}

// The pixels of an area given in device coordinates: a list of upright
// rectangles (what clip records and region objects give) becomes their
// union, any other area its polygon under the path's fill rule.
QRegion MetafileDevice::imageRegion(const QPainterPath& deviceArea) const
{
    const QPainterPath area = deviceToImage_.map(deviceArea);
    std::vector<QRect> rects;
    if (!uprightRectangles(area, rects))
        return pixelsOf(area);
    return unionOf(rects);
}

// Combines an area in image pixels with the clip. Pending exclusions are merged first because they
// are already part of the clip that the new area acts on; taken out afterwards, they would also
// cut into an area added with Or.
void MetafileDevice::combineClip(const QRegion& imageArea, ClipMode mode)
{
    settleClip();
    clipChanged();
    const QRegion current = state_.clip ? *state_.clip : wholeImage();
    switch (mode) {
    case ClipMode::And: state_.clip = current.intersected(imageArea); break;
    case ClipMode::Or: state_.clip = current.united(imageArea); break;
    case ClipMode::Xor: state_.clip = current.xored(imageArea); break;
    case ClipMode::Diff: state_.clip = current.subtracted(imageArea); break;
    case ClipMode::Copy: state_.clip = imageArea; break;
    }
}

void MetafileDevice::intersectClipRect(const QRectF& rect)
{
    QPainterPath area;
    area.addRect(rect.normalized());
    combineClip(imageRegion(logicalToDevice().map(area)), ClipMode::And);
}

// Drawings exclude many rectangles in a row; they are taken out of the clip
// together, once their union is made.
void MetafileDevice::excludeClipRect(const QRectF& rect)
{
    QPainterPath area;
    area.addRect(rect.normalized());
    const QPainterPath deviceArea = logicalToDevice().map(area);
    // A single rectangle is either queued whole or not at all, so a false result leaves the queue
    // as it was. A rotated or sheared one is subtracted at once as a polygon.
    if (!uprightRectangles(deviceToImage_.map(deviceArea), pendingExclusions_)) {
        combineClip(imageRegion(deviceArea), ClipMode::Diff);
        return;
    }
    clipChanged();
}

// Takes the queued exclusions out of the clip. It need not call clipChanged(), since
// excludeClipRect() did so on queueing. Whatever reads or copies state_.clip has to call this
// first.
void MetafileDevice::settleClip()
{
    if (pendingExclusions_.empty())
        return;
    const QRegion excluded = unionOf(pendingExclusions_);
    pendingExclusions_.clear();
    state_.clip = (state_.clip ? *state_.clip : wholeImage()).subtracted(excluded);
}

void MetafileDevice::resetClip()
{
    pendingExclusions_.clear();
    state_.clip.reset();
    clipChanged();
}

void MetafileDevice::offsetClip(QPointF by)
{
    settleClip();
    if (!state_.clip)
        return;
    // Maps the offset as a vector: subtracting the mapped origin removes the translation, which
    // would otherwise shift the clip too far. The clip moves by whole pixels.
    const QTransform toImage = logicalToImage();
    const QPointF shift = toImage.map(by) - toImage.map(QPointF(0, 0));
    state_.clip->translate(pixelEdge(shift.x()), pixelEdge(shift.y()));
    clipChanged();
}

void MetafileDevice::selectClipRegion(const std::optional<QPainterPath>& deviceArea, ClipMode mode)
{
    // No area means no clip at all in Copy mode; the other modes have nothing to combine and leave
    // the clip alone.
    if (!deviceArea) {
        if (mode == ClipMode::Copy)
            resetClip();
        return;
    }
    combineClip(imageRegion(*deviceArea), mode);
}

void MetafileDevice::selectClipRegionObject(std::uint32_t index)
{
    MetafileObject* slot = objectAt(index);
    const auto* region = slot ? std::get_if<MetafileRegion>(slot) : nullptr;
    if (!region) {
        resetClip();
        return;
    }
    combineClip(imageRegion(logicalToDevice().map(region->area)), ClipMode::Copy);
}

// Hands the clip to the painter, but only when it has changed since the last time. Call it before
// setting the transform for a drawing, because it may reset that transform.
void MetafileDevice::applyClip()
{
    if (appliedClipGeneration_ == clipGeneration_)
        return;
    settleClip();
    appliedClipGeneration_ = clipGeneration_;
    // QPainter reads a clip region through its current transform, while state_.clip is already in
    // image pixels.
    painter_.resetTransform();
    if (state_.clip)
        painter_.setClipRegion(*state_.clip);
    else
        painter_.setClipping(false);
}

// ---- Paths ---------------------------------------------------------------------

void MetafileDevice::beginPath()
{
    path_ = QPainterPath();
    // Points are mapped when they are recorded, so later changes to the mapping do not move the
    // part of the path already there.
    path_.moveTo(logicalToDevice().map(state_.position));
    pathOpen_ = true;
}

void MetafileDevice::abortPath()
{
    path_ = QPainterPath();
    pathOpen_ = false;
}

void MetafileDevice::closeFigure()
{
    if (pathOpen_)
        path_.closeSubpath();
}

// Paints the recorded path and then discards it; stroking and clip selection likewise use it up.
// Without a recorded path the call paints nothing.
void MetafileDevice::fillPath()
{
    paintDevice(path_, true, false);
    abortPath();
}

void MetafileDevice::strokePath()
{
    paintDevice(path_, false, true);
    abortPath();
}

void MetafileDevice::strokeAndFillPath()
{
    paintDevice(path_, true, true);
    abortPath();
}

void MetafileDevice::selectClipPath(ClipMode mode)
{
    QPainterPath area = path_;
    // The rule travels with the path into imageRegion(), where it decides whether overlapping
    // parts and inner figures belong to the clip.
    area.setFillRule(state_.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    combineClip(imageRegion(area), mode);
    abortPath();
}

// ---- Painting ------------------------------------------------------------------

QPen MetafileDevice::qtPen(double logicalToPaintScale, double paintToImageScale) const
{
    const MetafilePen& pen = state_.pen;
    QPen qt(color(pen.color));
    const double widthInPaintUnits = pen.width * logicalToPaintScale;
    // A line of at most one pixel is drawn as a cosmetic hairline so that it does not vanish:
    // width 3 at scale 0.25 would be 0.75 pixels.
    const bool cosmetic = widthInPaintUnits * paintToImageScale <= 1.0;
    if (cosmetic) {
        qt.setWidth(0);
        qt.setCosmetic(true);
    } else {
        qt.setWidthF(widthInPaintUnits);
    }
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine,    Qt::DashDotDotLine};
    const std::uint32_t style = pen.style & PenStyleMask;
    qt.setStyle(style < 5 ? styles[style] : Qt::SolidLine);
    if (style == PenUserStyle) {
        // A drawn width of one pixel takes its dashes in pixels.
        const double lengthInPixels = (pen.style & PenGeometric) ? logicalToPaintScale * paintToImageScale : 1.0;
        const QList<qreal> pattern =
            dashPattern(pen.dashes, cosmetic ? lengthInPixels : logicalToPaintScale / widthInPaintUnits);
        if (!pattern.isEmpty())
            qt.setDashPattern(pattern);
    }
    static constexpr Qt::PenCapStyle caps[] = {Qt::RoundCap, Qt::SquareCap, Qt::FlatCap};
    static constexpr Qt::PenJoinStyle joins[] = {Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin};
    // Field values above 2 are held at the last entry, which keeps the index inside the table.
    qt.setCapStyle(caps[std::min<std::uint32_t>((pen.style & PenEndCapMask) >> 8, 2)]);
    qt.setJoinStyle(joins[std::min<std::uint32_t>((pen.style & PenJoinMask) >> 12, 2)]);
    qt.setMiterLimit(state_.miterLimit);
    return qt;
}

// Fills a path given in the painter's current coordinates. The caller must already have set clip,
// transform and composition mode.
void MetafileDevice::fillWith(const QPainterPath& path, const MetafileBrush& brush)
{
    if (brush.style == BrushNull)
        return;
    // As the brush's own transform this cancels the painter's, so hatches and pattern bitmaps keep
    // their pixel size and do not stretch with the drawing.
    const QTransform anchored = painter_.transform().inverted();
    // A pattern brush without a bitmap also falls back to its plain colour.
    if (brush.style == BrushSolid || (brush.style != BrushHatched && brush.pattern.isNull())) {
        painter_.fillPath(path, color(brush.color));
        return;
    }
    QBrush qt;
    if (brush.style == BrushHatched) {
        // Qt draws just the lines of a hatch, so an opaque background has to be filled in
        // beforehand.
        if (state_.opaqueBackground)
            painter_.fillPath(path, color(state_.backColor));
        qt = QBrush(color(brush.color), hatchStyle(brush.hatch));
    } else {
        qt = QBrush(brush.pattern);
    }
    qt.setTransform(anchored);
    painter_.fillPath(path, qt);
}

void MetafileDevice::applyRop2()
{
    painter_.setCompositionMode(rop2Mode(state_.rop2));
}

// Paints a figure given in logical units, the fill first so that the outline lies on top.
void MetafileDevice::paint(const QPainterPath& logical, bool fill, bool stroke)
{
    if (state_.rop2 == Rop2Nop)
        return;
    applyClip();
    const QTransform toImage = logicalToImage();
    painter_.setTransform(toImage);
    applyRop2();
    QPainterPath path = logical;
    path.setFillRule(state_.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    if (fill)
        fillWith(path, state_.brush);
    if (stroke && (state_.pen.style & PenStyleMask) != PenNull) {
        const QPen pen = qtPen(1, scaleOf(toImage));
        // In opaque mode the gaps of a dashed line show the background colour: a solid line goes
        // underneath, then the dashes over it.
        if (state_.opaqueBackground && pen.style() != Qt::SolidLine) {
            QPen gaps = pen;
            gaps.setStyle(Qt::SolidLine);
            gaps.setColor(color(state_.backColor));
            painter_.strokePath(path, gaps);
        }
        painter_.strokePath(path, pen);
    }
}

// The counterpart of paint() for recorded paths, whose points are already in device units. Only
// deviceToImage_ is set, since the logical mapping would otherwise be applied twice.
void MetafileDevice::paintDevice(const QPainterPath& device, bool fill, bool stroke)
{
    if (state_.rop2 == Rop2Nop)
        return;
    applyClip();
    painter_.setTransform(deviceToImage_);
    applyRop2();
    QPainterPath path = device;
    path.setFillRule(state_.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    if (fill)
        fillWith(path, state_.brush);
    // The pen's width is still in logical units, unlike the path, so the scale from logical to
    // device units is passed along.
    if (stroke && (state_.pen.style & PenStyleMask) != PenNull)
        painter_.strokePath(path, qtPen(scaleOf(logicalToDevice()), scaleOf(deviceToImage_)));
}

// The common end of the closed figures and standalone lines: while a path is open they are only
// recorded, otherwise they are painted at once. Neither way changes the current position.
void MetafileDevice::draw(const QPainterPath& logical, bool fill)
{
    if (pathOpen_) {
        path_.addPath(logicalToDevice().map(logical));
        return;
    }
    paint(logical, fill, true);
}

// Continues from the current position and moves it to the end, for lines and curves alike. With
// bezier set, points must hold at least three entries, as polyBezierTo() ensures.
void MetafileDevice::extendFigure(std::span<const QPointF> points, bool bezier)
{
    if (points.empty())
        return;
    if (pathOpen_) {
        const QTransform toDevice = logicalToDevice();
        if (bezier) {
            for (std::size_t i = 0; i + 2 < points.size(); i += 3)
                path_.cubicTo(toDevice.map(points[i]), toDevice.map(points[i + 1]), toDevice.map(points[i + 2]));
        } else {
            for (const QPointF& point : points)
                path_.lineTo(toDevice.map(point));
        }
    } else {
        QPainterPath figure;
        figure.moveTo(state_.position);
        if (bezier)
            addBeziers(figure, points);
        else
            for (const QPointF& point : points)
                figure.lineTo(point);
        paint(figure, false, true);
    }
    // Updated last, because the figure above starts from the old position. For curves it is the
    // end of the last whole one: seven points give index 5, and the spare seventh is ignored.
    state_.position = bezier ? points[(points.size() / 3) * 3 - 1] : points.back();
}

void MetafileDevice::moveTo(QPointF to)
{
    state_.position = to;
    if (pathOpen_)
        path_.moveTo(logicalToDevice().map(to));
}

void MetafileDevice::lineTo(QPointF to)
{
    extendFigure(std::span(&to, 1), false);
}

void MetafileDevice::polyline(std::span<const QPointF> points)
{
    if (points.size() >= 2)
        draw(pathOf(points, false), false);
}

void MetafileDevice::polylineTo(std::span<const QPointF> points)
{
    extendFigure(points, false);
}

void MetafileDevice::polyBezier(std::span<const QPointF> points)
{
    // The first point is the start and each curve takes three more, so four is the least that
    // draws anything.
    if (points.size() < 4)
        return;
    QPainterPath path;
    path.moveTo(points.front());
    addBeziers(path, points.subspan(1));
    draw(path, false);
}

void MetafileDevice::polyBezierTo(std::span<const QPointF> points)
{
    if (points.size() >= 3)
        extendFigure(points, true);
}

void MetafileDevice::polygon(std::span<const QPointF> points)
{
    if (points.size() >= 2)
        draw(pathOf(points, true), true);
}

void MetafileDevice::polyPolygon(const std::vector<std::vector<QPointF>>& polygons)
{
    QPainterPath path;
    for (const auto& points : polygons)
        path.addPath(pathOf(points, true));
    draw(path, true);
}

void MetafileDevice::polyPolyline(const std::vector<std::vector<QPointF>>& polylines)
{
    QPainterPath path;
    for (const auto& points : polylines)
        path.addPath(pathOf(points, false));
    draw(path, false);
}

void MetafileDevice::rectangle(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    draw(path, true);
}

void MetafileDevice::roundRect(const QRectF& rect, QSizeF corner)
{
    QPainterPath path;
    // The corner is given as the full width and height of its ellipse, while Qt expects the radii.
    path.addRoundedRect(rect.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    draw(path, true);
}

void MetafileDevice::ellipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect.normalized());
    draw(path, true);
}

// Builds the arc in logical units. The points start and end need not lie on the ellipse; only
// their directions from its centre count.
QPainterPath MetafileDevice::arcPath(ArcKind kind, const QRectF& box, QPointF start, QPointF end) const
{
    const QRectF rect = box.normalized();
    const QPointF center = rect.center();
    // A flat box would give a zero radius and a division by zero below.
    const double rx = std::max(rect.width() / 2, 1e-9);
    const double ry = std::max(rect.height() / 2, 1e-9);
    const auto angle = [&](QPointF p) {
        // Dividing by the radii turns the ellipse into a circle, and the minus turns y upwards as
        // Qt's angles expect. In the box (0, 0) to (200, 100), start (200, 50) gives 0 degrees and
        // end (100, 0) gives 90.
        return std::atan2(-(p.y() - center.y()) / ry, (p.x() - center.x()) / rx) * 180 / M_PI;
    };
    const double startAngle = angle(start);
    double sweep = angle(end) - startAngle;
    while (sweep <= 0)
        sweep += 360;
    // The arc direction applies to the device, so a mapping that mirrors the figure reverses it on
    // the logical box. Going the other way round is the sweep less a full turn: 90 becomes −270.
    const bool mirrored = logicalToDevice().determinant() < 0;
    if (state_.clockwiseArcs != mirrored)
        sweep -= 360;
    QPainterPath path;
    if (kind == ArcKind::Pie)
        path.moveTo(center);
    else if (kind == ArcKind::ArcTo)
        path.moveTo(state_.position);
    else
        path.arcMoveTo(rect, startAngle);
    path.arcTo(rect, startAngle, sweep);
    if (kind == ArcKind::Chord || kind == ArcKind::Pie)
        path.closeSubpath();
    return path;
}

void MetafileDevice::arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end)
{
    const QPainterPath path = arcPath(kind, box, start, end);
    if (kind == ArcKind::ArcTo) {
        if (pathOpen_)
            path_.connectPath(logicalToDevice().map(path));
        else
            paint(path, false, true);
        state_.position = path.currentPosition();
        return;
    }
    draw(path, kind != ArcKind::Arc);
}

void MetafileDevice::angleArc(QPointF center, double radius, double startDegrees, double sweepDegrees)
{
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.moveTo(state_.position);
    path.arcTo(box, startDegrees, sweepDegrees);
    if (pathOpen_)
        path_.connectPath(logicalToDevice().map(path));
    else
        paint(path, false, true);
    state_.position = path.currentPosition();
}

// Paints exactly one image pixel at any scale: a point mapped to (10.7, 4.2) colours pixel (10,
// 4). The raster operation of the state is not applied.
void MetafileDevice::setPixel(QPointF at, MetafileColor value)
{
    applyClip();
    const QPointF p = logicalToImage().map(at);
    painter_.resetTransform();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(QRectF(std::floor(p.x()), std::floor(p.y()), 1, 1), color(value));
}

// ---- Text ----------------------------------------------------------------------

void MetafileDevice::drawTextRun(const MetafileText& text, const QFont& font, double scale)
{
    const QFontMetricsF metrics(font, painter_.device());
    double width = 0;
    std::vector<double> advances;
    if (!text.advances.empty()) {
        // Characters without a given advance get 0, so the list always matches the text in length
        // and can be indexed by character below.
        for (qsizetype i = 0; i < text.text.size(); ++i)
            advances.push_back(i < static_cast<qsizetype>(text.advances.size()) ? text.advances[static_cast<std::size_t>(i)] * scale : 0);
        for (const double advance : advances)
            width += advance;
    } else {
        width = metrics.horizontalAdvance(text.text);
    }
    const std::uint32_t align = state_.textAlign;
    double x = 0;
    if ((align & TextHorizontalMask) == TextCenter)
        x = -width / 2;
    else if ((align & TextHorizontalMask) == TextRight)
        x = -width;
    // drawText places the baseline at y. One ascent down puts the top of the cell on the reference
    // point, 0 the baseline itself, and minus the descent its bottom.
    double y = metrics.ascent();
    if ((align & TextVerticalMask) == TextBaseline)
        y = 0;
    else if ((align & TextVerticalMask) == TextBottom)
        y = -metrics.descent();
    if (state_.opaqueBackground)
        painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
                          color(state_.backColor));
    painter_.setFont(font);
    painter_.setPen(color(state_.textColor));
    if (advances.empty()) {
        painter_.drawText(QPointF(x, y), text.text);
    } else {
        for (qsizetype i = 0; i < text.text.size(); ++i) {
            painter_.drawText(QPointF(x, y), QString(text.text[i]));
            x += advances[static_cast<std::size_t>(i)];
        }
    }
    if (align & TextUpdateCp) {
        // The width is in pixels and the position in logical units: 120 pixels at scale 2 move it
        // by 60, to the left for right-aligned text.
        const double logicalWidth = scale > 0 ? width / scale : 0;
        const double direction = (align & TextHorizontalMask) == TextRight ? -1 : 1;
        state_.position.rx() += direction * logicalWidth;
    }
}

void MetafileDevice::text(const MetafileText& text)
{
    applyClip();
    const QTransform toImage = logicalToImage();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setTransform(toImage);
    // The rectangle's fill and clip come before the test for empty text, so a call without
    // characters can still paint the background.
    if (text.rect && (text.options & TextOpaque))
        painter_.fillRect(text.rect->normalized(), color(state_.backColor));
    if (text.rect && (text.options & TextClipped)) {
        QPainterPath area;
        area.addRect(text.rect->normalized());
        painter_.setClipPath(area, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        // The painter's clip no longer matches state_.clip; this makes the next applyClip() set it
        // again.
        appliedClipGeneration_ = 0;
    }
    if (text.text.isEmpty())
        return;

    const MetafileFont& logical = state_.font;
    const double verticalScale = lengthOf(toImage, QPointF(0, 1));
    const double horizontalScale = lengthOf(toImage, QPointF(1, 0));
    QFont font(logical.face.isEmpty() ? QStringLiteral("Arial") : logical.face);
    font.setStyleHint(familyHint(logical.pitchAndFamily));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(logical.weight <= 0 ? 400 : logical.weight, 100, 900)));
    font.setItalic(logical.italic);
    font.setUnderline(logical.underline);
    font.setStrikeOut(logical.strikeOut);
    double pixels = std::abs(logical.height == 0 ? 12.0 : logical.height) * verticalScale;
    // A positive height means the whole cell and a negative one the characters alone. The ratio is
    // measured at 100 pixels: if the cell is then 125 high, a height of 20 at scale 1 gives 16
    // pixels.
    if (logical.height > 0) {
        font.setPixelSize(100);
        const double cell = QFontMetricsF(font, painter_.device()).height();
        if (cell > 0)
            pixels *= 100 / cell;
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(pixels, LargestTextPixels)))));
    if (logical.width > 0) {
        // Measured only after the final pixel size is set, since the stretch is relative to it: 12
        // pixels wanted against an average of 8 give 150 percent.
        const double average = QFontMetricsF(font, painter_.device()).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(logical.width * horizontalScale / average * 100)), 1, 4000));
    }

    const QPointF reference = (state_.textAlign & TextUpdateCp) ? state_.position : text.reference;
    // Only the reference point goes through the full mapping. The letters are drawn in image
    // pixels with a font already scaled, so the mapping must not act on them again.
    const QPointF anchor = toImage.map(reference);
    // The escapement is in tenths of a degree counterclockwise, whereas Qt turns clockwise for
    // positive angles: 900 gives −90.
    painter_.setTransform(QTransform().rotate(-logical.escapement / 10.0)
                          * QTransform::fromTranslate(anchor.x(), anchor.y()));
    drawTextRun(text, font, horizontalScale);
}

// ---- Bitmaps and regions -------------------------------------------------------

bool MetafileDevice::ropUsesSource(std::uint32_t rop) noexcept
{
    // The third byte is a truth table indexed by pattern (4), source (2) and destination (1). The
    // source matters when two results lying two bits apart differ, and the mask keeps one bit of
    // each such pair. 0xCC gives 0x33 and uses it; 0xF0 gives 0 and does not.
    return (((rop >> 2) ^ rop) & 0x00330000) != 0;
}

void MetafileDevice::patternBlit(const QRectF& destination, std::uint32_t rop)
{
    applyClip();
    painter_.setTransform(logicalToImage());
    QPainterPath area;
    area.addRect(destination.normalized());
    switch ((rop >> 16) & 0xFF) {
    case 0x00:
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.fillPath(area, Qt::black);
        break;
    case 0xFF:
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.fillPath(area, Qt::white);
        break;
    // The mode inverts what is there and ignores the source, so the black here has no effect on
    // the result.
    case 0x55:
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter_.fillPath(area, Qt::black);
        break;
    // This operation leaves the destination as it is.
    case 0xAA:
        break;
    case 0x5A:
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        fillWith(area, state_.brush);
        break;
    case 0x0F:
        painter_.setCompositionMode(QPainter::RasterOp_NotSource);
        fillWith(area, state_.brush);
        break;
    default:
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        fillWith(area, state_.brush);
        break;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MetafileDevice::bitmap(const QImage& image, const QRectF& source, const QRectF& destination, std::uint32_t rop)
{
    // Operations without a source are painted from the brush alone, so image may be null for them.
    if (!ropUsesSource(rop)) {
        patternBlit(destination, rop);
        return;
    }
    drawSource(image, source, destination, sourceRopMode(rop), 1.0);
}

void MetafileDevice::blendBitmap(const QImage& image, const QRectF& source, const QRectF& destination, double opacity)
{
    drawSource(image, source, destination, QPainter::CompositionMode_SourceOver, opacity);
}

void MetafileDevice::drawSource(const QImage& image, const QRectF& source, const QRectF& destination,
                                QPainter::CompositionMode mode, double opacity)
{
    // Nothing to draw, and the source's sides are divisors below.
    if (image.isNull() || source.width() == 0 || source.height() == 0)
        return;
    applyClip();
    // Stretches the source rectangle onto the destination. A negative destination size mirrors the
    // image: 10 pixels onto width −20 give a scale of −2.
    const QTransform sourceToLogical = QTransform::fromTranslate(-source.left(), -source.top())
                                       * QTransform::fromScale(destination.width() / source.width(),
                                                               destination.height() / source.height())
                                       * QTransform::fromTranslate(destination.left(), destination.top());
    painter_.setTransform(sourceToLogical * logicalToImage());
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, state_.stretchMode == 4);
    painter_.setCompositionMode(mode);
    painter_.setOpacity(opacity);
    // Target and source are the same rectangle because the transform already does all the moving
    // and scaling.
    painter_.drawImage(source, image, source);
    // The other drawing calls do not set an opacity, so a blended bitmap must put it back or they
    // would turn translucent.
    painter_.setOpacity(1.0);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MetafileDevice::gradientRect(const QRectF& rect, const QColor& from, const QColor& to, bool vertical)
{
    applyClip();
    painter_.setTransform(logicalToImage());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRectF box = rect.normalized();
    // Runs between the corners as given, not those of the normalized box, so a rectangle with
    // swapped sides also swaps the direction of the colours.
    QLinearGradient gradient(rect.topLeft(), vertical ? QPointF(rect.left(), rect.bottom()) : QPointF(rect.right(), rect.top()));
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter_.fillRect(box, gradient);
}

// Fills with the brush of the given number, or with the selected one when there is no number. A
// number that is not a brush paints nothing rather than falling back to the selected brush.
void MetafileDevice::fillArea(const QPainterPath& logicalArea, std::optional<std::uint32_t> brushIndex)
{
    MetafileBrush brush = state_.brush;
    if (brushIndex) {
        MetafileObject* slot = objectAt(*brushIndex);
        const auto* chosen = slot ? std::get_if<MetafileBrush>(slot) : nullptr;
        if (!chosen)
            return;
        brush = *chosen;
    }
    applyClip();
    painter_.setTransform(logicalToImage());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    fillWith(logicalArea, brush);
}

void MetafileDevice::fillRegion(std::uint32_t regionIndex, std::optional<std::uint32_t> brushIndex)
{
    MetafileObject* slot = objectAt(regionIndex);
    if (const auto* region = slot ? std::get_if<MetafileRegion>(slot) : nullptr)
        fillArea(region->area, brushIndex);
}

void MetafileDevice::frameArea(const QPainterPath& logicalArea, std::uint32_t brushIndex, QSizeF frame)
{
    MetafileObject* slot = objectAt(brushIndex);
    const auto* brush = slot ? std::get_if<MetafileBrush>(slot) : nullptr;
    // Frames are drawn in the brush's plain colour, whatever its hatch or pattern; a null brush or
    // a number that is not a brush draws none.
    if (!brush || brush->style == BrushNull)
        return;
    applyClip();
    const QTransform toImage = logicalToImage();
    painter_.setTransform(toImage);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const double width = std::max(std::abs(frame.width()), std::abs(frame.height()));
    QPen pen(color(brush->color));
    pen.setWidthF(width);
    pen.setCosmetic(width * scaleOf(toImage) <= 1.0);
    painter_.strokePath(logicalArea, pen);
}

void MetafileDevice::invertArea(const QPainterPath& logicalArea)
{
    applyClip();
    painter_.setTransform(logicalToImage());
    painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_.fillPath(logicalArea, Qt::black);
    // Puts back plain painting, as the mode would otherwise stay on the painter after the call.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace quiv

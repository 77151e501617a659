// The drawing device that Windows and enhanced metafile records are played on: the device state, object table and drawing operations over a QPainter.
#pragma once

#include "imaging/Color.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <variant>
#include <vector>

namespace quiv {

// Raises PixelGraphicError with "Invalid Metafile".
[[noreturn]] void raiseInvalidMetafile();

// A colour as a record gives it: 0x00BBGGRR, or an index into the selected
// palette when the high byte is 1.
using MetafileColor = std::uint32_t;

struct MetafilePen {
    std::uint32_t style = 0; // PS_* style with type, end-cap and join bits
    double width = 0;        // logical units; 0 is one pixel wide
    MetafileColor color = 0;
    // A user-styled pen's dash and gap lengths, in turn: logical units for a
    // geometric pen, pixels for a cosmetic one.
    std::vector<double> dashes;
};

// A pen as CreatePen makes it: one wider than a unit is drawn solid whatever
// dash style it names, as the Windows drawing layer draws it.
MetafilePen simplePen(std::uint32_t style, double width, MetafileColor color);

struct MetafileBrush {
    std::uint32_t style = 0; // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN, BS_DIBPATTERN
    MetafileColor color = 0xFFFFFF;
    std::uint32_t hatch = 0;
    QImage pattern;
};

struct MetafileFont {
    int height = 0;
    int width = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::uint8_t pitchAndFamily = 0;
    QString face;
};

struct MetafilePalette {
    std::vector<Color> colors;
};

// A region in the coordinates it was given in.
struct MetafileRegion {
    QPainterPath area;
};

using MetafileObject =
    std::variant<std::monostate, MetafilePen, MetafileBrush, MetafileFont, MetafilePalette, MetafileRegion>;

// Where the picture's own coordinates land on the image, and the starting
// state of the device.
struct MetafileSetup {
    // The picture's device coordinates that fill the image.
    QRectF pictureRect;
    // Device units per millimetre (for the metric and English mapping modes).
    double unitsPerMillimetreX = 1;
    double unitsPerMillimetreY = 1;
    int mapMode = 1;
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    QPointF viewportOrg;
    QSizeF viewportExt{1, 1};
    int objectCount = 0;
};

// Options of a text output record.
struct MetafileText {
    QPointF reference;
    QString text;
    std::uint32_t options = 0;
    std::optional<QRectF> rect;
    std::vector<double> advances; // logical units, one per character, or empty
};

enum class ArcKind { Arc, Chord, Pie, ArcTo };
enum class ClipMode { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

class MetafileDevice {
public:
    MetafileDevice(QPainter& painter, const QRectF& imageRect, const MetafileSetup& setup);

    // Object table. addObject puts the object in the lowest free slot (Windows
    // metafiles) and returns false when the table is full; setObject uses the
    // index the record gives (enhanced metafiles). Bad indexes are ignored and
    // return false.
    bool addObject(MetafileObject object);
    bool setObject(std::uint32_t index, MetafileObject object);
    bool selectObject(std::uint32_t index);
    bool selectStockObject(std::uint32_t stockId);
    bool deleteObject(std::uint32_t index);
    // Changes entries of a palette object from start on; false without one.
    bool setPaletteObjectEntries(std::uint32_t index, std::size_t start, const std::vector<Color>& colors);

    // State.
    void save();
    void restore(int which);
    void setMapMode(int mode);
    void setWindowOrg(QPointF origin);
    void setWindowExt(QSizeF extent);
    void setViewportOrg(QPointF origin);
    void setViewportExt(QSizeF extent);
    void offsetWindowOrg(QPointF by);
    void offsetViewportOrg(QPointF by);
    void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    void setWorldTransform(const QTransform& transform);
    void modifyWorldTransform(const QTransform& transform, int mode);
    void setTextColor(MetafileColor color) { state_.textColor = color; }
    void setBackgroundColor(MetafileColor color) { state_.backColor = color; }
    void setBackgroundMode(int mode) { state_.opaqueBackground = mode == 2; }
    void setTextAlign(std::uint32_t align) { state_.textAlign = align; }
    void setPolyFillMode(int mode) { state_.windingFill = mode == 2; }
    void setRop2(int rop) { state_.rop2 = rop; }
    void setStretchMode(int mode) { state_.stretchMode = mode; }
    void setArcDirection(int direction) { state_.clockwiseArcs = direction == 2; }
    void setMiterLimit(double limit) { state_.miterLimit = limit; }
    // Changes entries of the selected palette from start on.
    void setPaletteEntries(std::size_t start, const std::vector<Color>& colors);

    // Clipping, in logical coordinates unless said otherwise.
    void intersectClipRect(const QRectF& rect);
    void excludeClipRect(const QRectF& rect);
    void offsetClip(QPointF by);
    void selectClipRegion(const std::optional<QPainterPath>& deviceArea, ClipMode mode);
    void selectClipRegionObject(std::uint32_t index);

    // Paths of enhanced metafiles.
    void beginPath();
    void endPath() { pathOpen_ = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(ClipMode mode);

    // Drawing in logical coordinates.
    void moveTo(QPointF to);
    void lineTo(QPointF to);
    void polyline(std::span<const QPointF> points);
    void polylineTo(std::span<const QPointF> points);
    void polyBezier(std::span<const QPointF> points);
    void polyBezierTo(std::span<const QPointF> points);
    void polygon(std::span<const QPointF> points);
    void polyPolygon(const std::vector<std::vector<QPointF>>& polygons);
    void polyPolyline(const std::vector<std::vector<QPointF>>& polylines);
    void rectangle(const QRectF& rect);
    void roundRect(const QRectF& rect, QSizeF corner);
    void ellipse(const QRectF& rect);
    void arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void angleArc(QPointF center, double radius, double startDegrees, double sweepDegrees);
    void setPixel(QPointF at, MetafileColor color);
    void text(const MetafileText& text);
    // rop is a ternary raster operation; a source-less operation ignores image.
    void bitmap(const QImage& image, const QRectF& source, const QRectF& destination, std::uint32_t rop);
    void patternBlit(const QRectF& destination, std::uint32_t rop);
    // Blends image over the picture, its alpha (premultiplied) times opacity.
    void blendBitmap(const QImage& image, const QRectF& source, const QRectF& destination, double opacity);
    // A rectangle shading from one colour to the other, left to right or top to bottom.
    void gradientRect(const QRectF& rect, const QColor& from, const QColor& to, bool vertical);
    void fillRegion(std::uint32_t regionIndex, std::optional<std::uint32_t> brushIndex);
    void fillArea(const QPainterPath& logicalArea, std::optional<std::uint32_t> brushIndex);
    void frameArea(const QPainterPath& logicalArea, std::uint32_t brushIndex, QSizeF frame);
    void invertArea(const QPainterPath& logicalArea);

    // True when a ternary raster operation reads a source bitmap.
    static bool ropUsesSource(std::uint32_t rop) noexcept;

private:
    struct State {
        int mapMode = 1;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        MetafilePen pen;
        MetafileBrush brush;
        MetafileFont font;
        std::vector<Color> palette;
        MetafileColor textColor = 0;
        MetafileColor backColor = 0xFFFFFF;
        bool opaqueBackground = true;
        std::uint32_t textAlign = 0;
        bool windingFill = false;
        int rop2 = 13;
        int stretchMode = 1;
        bool clockwiseArcs = false;
        double miterLimit = 10;
        QPointF position;
        // In image pixels, as the drawing layer keeps a clip: combining one
        // more rectangle costs as much as the region's bands, where combining
        // paths costs as much as every rectangle combined before.
        std::optional<QRegion> clip;
    };

    QTransform pageTransform() const;
    QTransform logicalToDevice() const { return state_.world * pageTransform(); }
    QTransform logicalToImage() const { return logicalToDevice() * deviceToImage_; }
    QColor color(MetafileColor value) const;
    QPen qtPen(double logicalToPaintScale, double paintToImageScale) const;
    void applyClip();
    void applyRop2();
    void paint(const QPainterPath& logical, bool fill, bool stroke);
    void paintDevice(const QPainterPath& device, bool fill, bool stroke);
    void fillWith(const QPainterPath& path, const MetafileBrush& brush);
    void draw(const QPainterPath& logical, bool fill);
    void extendFigure(std::span<const QPointF> points, bool bezier);
    QRegion wholeImage() const;
    QRegion imageRegion(const QPainterPath& deviceArea) const;
    void combineClip(const QRegion& imageArea, ClipMode mode);
    void settleClip();
    void resetClip();
    QPainterPath arcPath(ArcKind kind, const QRectF& box, QPointF start, QPointF end) const;
    void drawSource(const QImage& image, const QRectF& source, const QRectF& destination,
                    QPainter::CompositionMode mode, double opacity);
    void drawTextRun(const MetafileText& text, const QFont& font, double scale);
    MetafileObject* objectAt(std::uint32_t index);
    void clipChanged() noexcept { ++clipGeneration_; }

    QPainter& painter_;
    QRectF imageRect_;
    QTransform deviceToImage_;
    MetafileSetup setup_;
    State state_;
    std::vector<State> saved_;
    std::vector<MetafileObject> objects_;
    std::set<std::uint32_t> freeSlots_;
    // The clip the painter holds, by generation of the state's clip.
    std::uint64_t clipGeneration_ = 1;
    std::uint64_t appliedClipGeneration_ = 0;
    // Rectangles excluded from the state's clip but not yet taken out of it.
    std::vector<QRect> pendingExclusions_;
    QPainterPath path_; // device coordinates
    bool pathOpen_ = false;
};

} // namespace quiv

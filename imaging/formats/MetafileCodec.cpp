// The WMF and EMF readers: loading with a made placeable header, sizing, and drawing onto the image.
#include "imaging/formats/MetafileCodec.h"

#include "imaging/CheckedMath.h"
#include "imaging/DIBBody.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImageAllocation.h"
#include "imaging/PixelCanvas.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/CodecSupport.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/Metafile.h"

#include "foundation/core/CommonRoutines.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quiv {

// Reads Windows and enhanced metafiles into a pixel image by playing their records onto its
// canvas, and reports their size and colours without drawing. Read loads the whole stream, fits or
// scales the metafile's own size, bounds it, prepares an image filled with the background and then
// draws. Both kinds share this path; a flag set at construction picks the loader, and the
// signature test differs. A Windows metafile without a placeable header gets a made one in front.
// The settings here are globals consulted during each load, so a change affects the next one.
ExtendedFloat PGMetafileScale = 1.0L;
Color PGMetafileBackground = clWhite;
// These two reach the loader through madeHeader, for Windows metafiles that bring no usable
// placeable header of their own.
std::uint16_t PGMetafileDefaultWidth = 100;
std::uint16_t PGMetafileDefaultHeight = 50;

namespace {

// Fast loading shrinks the picture until neither side is longer than this many pixels.
constexpr int FastLoadLimit = 130;
constexpr int PlaceableSize = 22;
constexpr std::uint32_t EnhancedHeaderLeast = 88;

// A metafile names its size in a few header bytes, so its image is bounded:
// 4096 pixels a side is more than the widest screen shows, so clip art and
// drawings at their own size stay sharp full screen, and 16 megapixels (64 MB
// while the records are drawn) lets a long banner keep that sharpness too.
// A larger picture is drawn smaller, keeping its shape.
constexpr double MostMetafilePixels = 4096.0 * 4096.0;
// Both bounds apply together: a banner of 16384 by 1024 has exactly 4096 * 4096 pixels and just
// passes both.
constexpr double LongestMetafileSide = 16384;

// The progress of one Read: steps from 2 by 15 out of 100; the step may pass
// 100. While the records play, the last step is given again to learn whether
// the handler asks to stop.
class MetafileProgress {
public:
    // Holds only a reference and a pointer, so it must not outlive the image it reports to.
    MetafileProgress(const PixelGraphic& graphic, const void* sender) : graphic_(graphic), sender_(sender) {}

    // One Read reports 2, 17, 32, 47 and 62. The answer of the handler is not used here; a wish to
    // stop is picked up by stopRequested.
    void step()
    {
        if (graphic_.GetOnProgress())
            graphic_.DoProgress(step_, 100, sender_);
        step_ += 15;
    }

    // step has already moved on, so 15 is taken off to repeat the last value: after reporting 47
    // the counter stands at 62. At least one step must have come before. Without a handler the
    // answer is no.
    bool stopRequested() const { return graphic_.GetOnProgress() && graphic_.DoProgress(step_ - 15, 100, sender_); }

private:
    const PixelGraphic& graphic_;
    const void* sender_;
    int step_ = 2;
};

PlaceableMetafileHeader madeHeader()
{
    PlaceableMetafileHeader header;
    header.Key = PlaceableMetafileKey;
    MakePlaceableHeader(header, PGMetafileDefaultWidth, PGMetafileDefaultHeight);
    return header;
}

// The last coordinate of a box that starts at 0: 100 gives 99, sizes under 3 give 2, and 40000
// gives 32766. That fits a signed 16-bit field and stays below the 32767 that MakePlaceableHeader
// refuses.
int boxEnd(int size)
{
    return size < 3 ? 2 : std::min(size, 32767) - 1;
}

// Both sides must be positive, since they are divided by here; Read sees to that just before the
// call.
void boundMetafileSize(int& width, int& height)
{
    const double pixels = static_cast<double>(width) * height;
    // The strictest bound wins and applies to both sides. 8192 by 8192 has four times the pixels
    // allowed, so it shrinks by 0.5 to 4096 by 4096; 20000 by 100 is only too long, and 0.8192
    // makes it 16384 by 82.
    const double shrink = std::min({1.0, std::sqrt(MostMetafilePixels / pixels), LongestMetafileSide / width,
                                    LongestMetafileSide / height});
    if (shrink == 1.0)
        return;
    // The short side of a very long picture may round to 0, which would leave no image, so it is
    // kept at 1.
    width = std::max(1, static_cast<int>(std::nearbyint(width * shrink)));
    height = std::max(1, static_cast<int>(std::nearbyint(height * shrink)));
}

// The image must already have its final size and background. A stop asked for by the progress
// handler ends the playing without an exception, and what was drawn so far stays.
void drawMetafile(const Metafile& metafile, PixelGraphic& graphic, MetafileProgress& progress)
{
    // The canvas draws on a 32-bit copy of the pixels.
    checkPixelAllocation(checkedMul(checkedMul(graphic.GetWidth(), graphic.GetHeight()), 4));
    graphic.BeginUpdate();
    try {
        QPainter& painter = graphic.GetCanvas().painter();
        progress.step();
        // The picture is stretched to the image, so the bounded size needs no scaling of its own.
        // The returned count of skipped records is not used: a picture with unplayable records
        // still counts as read.
        metafile.play(painter, graphic.GetWidth(), graphic.GetHeight(), [&] { return progress.stopRequested(); });
        graphic.ReleaseCanvasContext();
    } catch (...) {
        // Gives the canvas back before EndUpdate, in the same order as on the normal path, so a
        // failing record leaves neither the canvas nor the update open.
        graphic.ReleaseCanvasContext();
        graphic.EndUpdate();
        throw;
    }
    graphic.EndUpdate();
}

void prepareImage(const Metafile& metafile, PixelGraphic& graphic, int width, int height)
{
    graphic.SetBackgroundColor(PGMetafileBackground);
    graphic.Changed();
    std::vector<Color> entries;
    ColorResolution resolution = ColorResolution::Bits24;
    int count = 0;
    if (GetMetafilePalette(metafile, entries, resolution, count)) {
        // The size and depth come first, then the number of palette entries, then their colours,
        // since each step builds on the one before.
        graphic.SetSize(width, height, resolution);
        graphic.SetPaletteCount(count);
        for (int i = 0; i < count; ++i)
            graphic.SetPaletteColor(i, entries[static_cast<std::size_t>(i)]);
    } else {
        graphic.SetSize(width, height, ColorResolution::Bits24);
    }
    // Parts of the picture that the records leave alone show the background.
    graphic.SetBackgroundColor(PGMetafileBackground);
    graphic.Changed();
    graphic.Clear();
}

} // namespace

// Takes the exclusive or of the header's ten 16-bit words, the 32-bit key and reserved field
// counting as two each; the key alone gives 0xCDD7 ^ 0x9AC6 = 0x5711. It must match the sum the
// loader computes, or a made header would be refused.
std::uint16_t placeableChecksum(const PlaceableMetafileHeader& header) noexcept
{
    const auto word = [](auto value) { return static_cast<std::uint16_t>(value); };
    return static_cast<std::uint16_t>(word(header.Key) ^ word(header.Key >> 16) ^ header.Handle ^ word(header.Left)
                                      ^ word(header.Top) ^ word(header.Right) ^ word(header.Bottom) ^ header.Inch
                                      ^ word(header.Reserved) ^ word(header.Reserved >> 16));
}

// Written field by field, so padding in the struct cannot get into the file form: 4 + 2 + 8 + 2 +
// 4 + 2 = 22 bytes, little-endian.
QByteArray placeableHeaderBytes(const PlaceableMetafileHeader& header)
{
    QByteArray out;
    appendU32le(out, header.Key);
    appendU16le(out, header.Handle);
    for (const std::int16_t value : {header.Left, header.Top, header.Right, header.Bottom})
        appendU16le(out, static_cast<std::uint16_t>(value));
    appendU16le(out, header.Inch);
    appendU32le(out, header.Reserved);
    appendU16le(out, header.Checksum);
    return out;
}

// Shrinks a size to fit a square of limit, keeping its shape and never enlarging it. A very thin
// picture may come out with a side of 0: 10000 by 10 at limit 130 becomes 130 by 0.
void FitMetafileSize(int& width, int& height, int limit)
{
    if (width <= 0 || height <= 0 || limit <= 0)
        return;
    if (width > limit) {
        const ExtendedFloat ratio = static_cast<ExtendedFloat>(width) / limit;
        width = roundToInt(width / ratio);
        height = roundToInt(height / ratio);
    }
    // Works on the height the first step left. With limit 130, 260 by 520 becomes 130 by 260 above
    // and 65 by 130 here.
    if (height > limit) {
        const ExtendedFloat ratio = static_cast<ExtendedFloat>(height) / limit;
        width = roundToInt(width / ratio);
        height = roundToInt(height / ratio);
    }
}

void ScaleMetafileSize(int& width, int& height, ExtendedFloat factor)
{
    // A factor of zero or less is ignored, just as 1 is, and leaves the size as it was.
    if (factor == 1 || factor <= 0)
        return;
    // Clamped before the cast, because converting a floating-point value outside the int range is
    // undefined. 301 * 1.5 is 451.5 and rounds to 452.
    width = static_cast<int>(std::clamp<ExtendedFloat>(std::nearbyintl(width * factor), INT32_MIN, INT32_MAX));
    height = static_cast<int>(std::clamp<ExtendedFloat>(std::nearbyintl(height * factor), INT32_MIN, INT32_MAX));
}

// Completes a header in place: a usable box and inch are kept, and the rest is filled in. The
// width and height count only when the box has to be replaced.
void MakePlaceableHeader(PlaceableMetafileHeader& header, int width, int height)
{
    const bool valid = header.Left < header.Right && header.Top < header.Bottom && header.Right != 32767
                       && header.Bottom < 32767;
    if (!valid) {
        header.Left = 0;
        header.Top = 0;
        header.Right = static_cast<std::int16_t>(boxEnd(width));
        header.Bottom = static_cast<std::int16_t>(boxEnd(height));
    }
    header.Handle = 0;
    // Read as signed, so 0 and values from 0x8000 up are replaced. With the screen's own value,
    // one unit of the box is one pixel.
    if (static_cast<std::int16_t>(header.Inch) <= 0)
        header.Inch = static_cast<std::uint16_t>(screenPixelsPerInch());
    header.Reserved = 0;
    // Must be last, since it covers all the other fields.
    header.Checksum = placeableChecksum(header);
}

// Also picks the smallest depth that holds the palette. False means no palette, with count 0 and
// 24 bits.
bool GetMetafilePalette(const Metafile& metafile, std::vector<Color>& entries, ColorResolution& resolution,
                        int& count)
{
    entries = metafile.palette();
    count = static_cast<int>(entries.size());
    if (count == 0) {
        resolution = ColorResolution::Bits24;
        return false;
    }
    // 2 colours take 1 bit, 3 take 4 bits and 17 take 8 bits. The metafile keeps at most 256
    // entries, so 8 bits are always enough.
    resolution = count <= 2 ? ColorResolution::Bits1 : count <= 16 ? ColorResolution::Bits4 : ColorResolution::Bits8;
    return true;
}

// Reads the stream from its current position to the end. placeable tells whether a Windows file
// began with the key, even if its header then had to be replaced; for enhanced files it is false.
bool LoadMetafile(QIODevice& stream, Metafile& metafile, bool enhanced, bool& placeable)
{
    const QByteArray file = stream.readAll();
    placeable = false;
    if (enhanced)
        return metafile.loadEnhanced(file);
    const QByteArray made = placeableHeaderBytes(madeHeader());
    // The key in file order, lowest byte first. The casts are needed because the bytes of a
    // QByteArray may be signed, and 0xD7 would then compare as negative.
    placeable = file.size() >= 4 && static_cast<std::uint8_t>(file[0]) == 0xD7
                && static_cast<std::uint8_t>(file[1]) == 0xCD && static_cast<std::uint8_t>(file[2]) == 0xC6
                && static_cast<std::uint8_t>(file[3]) == 0x9A;
    QByteArray memory = placeable ? file : made + file;
    if (metafile.loadWindows(memory))
        return true;
    // A second try for a file that has the key but whose own header was refused, for a bad
    // checksum or an empty box, say. Its first 22 bytes give way to the made header, so the
    // picture takes the default size; broken records fail again.
    memory.replace(0, std::min<qsizetype>(PlaceableSize, memory.size()), made);
    return metafile.loadWindows(memory);
}

WmfFileReader::WmfFileReader()
    : WmfFileReader(QStringLiteral("tWMFFileFormatReader"), QStringLiteral("wmf"),
                           QStringLiteral("Windows Metafile"), false)
{
}

WmfFileReader::WmfFileReader(QString className, QString extension, QString description,
                                           bool enhanced)
    : FileFormatReader(std::move(className), std::move(extension), std::move(description), true),
      enhanced_(enhanced)
{
}

bool WmfFileReader::CheckSignature(const Header& header) const noexcept
{
    const auto word = [&header](int at) { return static_cast<std::uint32_t>(header[at] | (header[at + 1] << 8)); };
    const std::uint32_t first = word(0) | (word(2) << 16);
    if (first == PlaceableMetafileKey)
        return true;
    // Without the key, the plain header is tested: nine words long, a nonzero version, and a file
    // size, counted in words, above 18.
    const std::uint32_t sizeInWords = word(6) | (word(8) << 16);
    return word(0) <= 1 && word(2) == 9 && word(4) != 0 && sizeInWords > 18 && word(10) != 0;
}

void WmfFileReader::Read(QIODevice& stream, PixelGraphic& graphic, int) const
{
    // Everything runs inside the progress wrapper, including the error raised when the metafile
    // cannot be loaded.
    runWithProgress(graphic, this, [&] {
        MetafileProgress progress(graphic, this);
        progress.step();
        Metafile metafile;
        bool placeable = false;
        if (!LoadMetafile(stream, metafile, enhanced_, placeable))
            raiseInvalidMetafile();
        progress.step();
        int width = metafile.width();
        int height = metafile.height();
        if (graphic.GetFastLoad())
            FitMetafileSize(width, height, FastLoadLimit);
        else
            ScaleMetafileSize(width, height, PGMetafileScale);
        // Fitting or scaling may have rounded a side to 0, and boundMetafileSize divides by both.
        width = std::max(width, 1);
        height = std::max(height, 1);
        boundMetafileSize(width, height);
        prepareImage(metafile, graphic, width, height);
        progress.step();
        drawMetafile(metafile, graphic, progress);
        progress.step();
    });
}

void WmfFileReader::ReadInfo(QIODevice& stream, int index, ImageInfo& info) const
{
    // The base class fills the info first, so the values set below replace its own.
    FileFormatReader::ReadInfo(stream, index, info);
    Metafile metafile;
    bool placeable = false;
    if (!LoadMetafile(stream, metafile, enhanced_, placeable))
        raiseInvalidMetafile();
    std::vector<Color> entries;
    ColorResolution resolution = ColorResolution::Bits24;
    int count = 0;
    // The result can be ignored: without a palette, resolution comes back as 24 bits.
    GetMetafilePalette(metafile, entries, resolution, count);
    info.BitCount = colorResolutionBitCount(resolution);
    info.Colors = colorCountText(info.BitCount);
    if (!enhanced_)
        info.SubFormat = placeable ? QStringLiteral("Placeable, Aldus header") : QStringLiteral("No header");
    // This is the metafile's own size. Read may scale, fit or bound it, so the image it makes can
    // differ.
    info.Width = metafile.width();
    info.Height = metafile.height();
    info.ImageCount = 1;
}

EmfFileReader::EmfFileReader()
    : WmfFileReader(QStringLiteral("tEMFFileFormatReader"), QStringLiteral("emf"),
                           QStringLiteral("Enhanced Metafile"), true)
{
}

bool EmfFileReader::CheckSignature(const Header& header) const noexcept
{
    // The top byte is made unsigned before its shift, since shifting a byte of 0x80 or more by 24
    // would not fit a signed int.
    const auto value = [&header](int at) {
        return static_cast<std::uint32_t>(header[at] | (header[at + 1] << 8) | (header[at + 2] << 16)
                                          | (static_cast<std::uint32_t>(header[at + 3]) << 24));
    };
    // Programs write the header with its description and pixel format, so it
    // is often longer than the 88 bytes every header holds; " EMF" is checked
    // when the file is loaded.
    const std::uint32_t headerSize = value(4);
    // The first record must be of type 1, the header. Lengths of 88, 100 and 108 pass, while 90
    // fails because records are multiples of four bytes.
    return value(0) == 1 && headerSize >= EnhancedHeaderLeast && headerSize % 4 == 0;
}

// Each reader is handed over as a unique_ptr, so the caller keeps nothing to release.
void registerMetafileFormats(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<WmfFileReader>());
    registry.addReader(std::make_unique<EmfFileReader>());
}

} // namespace quiv

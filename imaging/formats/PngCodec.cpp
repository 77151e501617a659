/*
 * Loads and saves PNG images by driving libpng through a png::Session, whose run method turns
 * library errors into exceptions. Loading first copies the header facts into a plain struct; the
 * resolution, the transformations, the background and the palette are all worked out from that
 * copy, and then libpng writes the rows straight into the image's memory. Saving goes the other
 * way, from a header derived from the graphic to the rows. The steps handed to run are captureless
 * functions, so data reach them and come back through one untyped pointer. Their order matters,
 * since libpng expects header, settings, rows and end in that sequence.
 */
#include "imaging/formats/PngCodec.h"

#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/Palettes.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/CodecSupport.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/PngGlue.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace quiv {

namespace {

const QString FormatDescription = QStringLiteral("Portable Network Graphics");
const QString Prefix = QStringLiteral("PNG: ");

// What the header information of a file says, read before any transformation.
struct FileHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    int channels = 0;
    // Bit set of the PNG_INFO_ flags for the chunks found ahead of the image data.
    png_uint_32 validChunks = 0;
    bool hasBackground = false;
    // Still in the file's own terms: a palette index, or samples of the file's depth.
    // fileBackgroundColor converts it.
    png_color_16 background{};
    // A copy of the entry, because the palette it comes from belongs to libpng.
    png_color backgroundPaletteColor{};
    bool hasGamma = false;
    double fileGamma = 0;

    // A palette file has colour type 3, which includes the colour bit, so isColor is true for it
    // as well. Code that means RGB has to test isPalette too, or test it first.
    bool isPalette() const noexcept { return (colorType & PNG_COLOR_MASK_PALETTE) != 0; }
    bool isColor() const noexcept { return (colorType & PNG_COLOR_MASK_COLOR) != 0; }
    // True for a full alpha channel only; transparency given by a tRNS chunk shows up in
    // validChunks instead.
    bool hasAlpha() const noexcept { return (colorType & PNG_COLOR_MASK_ALPHA) != 0; }
    bool has(png_uint_32 chunk) const noexcept { return (validChunks & chunk) != 0; }
    // 3 for 2-bit samples, 255 for 8-bit and 65535 for 16-bit ones.
    int sampleMax() const noexcept { return (1 << bitDepth) - 1; }
};

// Has to be the first step of a reading session. The step keeps only plain locals, since a libpng
// error jumps out of it without running destructors.
void readFileHeader(png::Session& session, FileHeader& header)
{
    session.run([](png_structp png, png_infop info, void* argument) {
        auto& h = *static_cast<FileHeader*>(argument);
        // Colour profiles are not used here; their checks would only raise warnings.
        static const png_byte iccp[] = "iCCP";
        // Must come before png_read_info, the call that meets the chunk.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, iccp, 1);
        png_read_info(png, info);
        png_get_IHDR(png, info, &h.width, &h.height, &h.bitDepth, &h.colorType, &h.interlace, nullptr, nullptr);
        h.channels = png_get_channels(png, info);
        // Asking with all bits set returns every flag at once, so later questions about chunks
        // need no further library call.
        h.validChunks = png_get_valid(png, info, ~png_uint_32{0});
        png_color_16p background = nullptr;
        if (png_get_bKGD(png, info, &background) != 0 && background) {
            h.background = *background;
            h.hasBackground = true;
        }
        // For a palette file the background is an index that may point past the palette. With 16
        // entries an index of 16 drops the background, and Read falls back on the graphic's own
        // colour.
        if (h.hasBackground && h.isPalette()) {
            png_colorp palette = nullptr;
            int count = 0;
            h.hasBackground = png_get_PLTE(png, info, &palette, &count) != 0 && h.background.index < count;
            if (h.hasBackground)
                h.backgroundPaletteColor = palette[h.background.index];
        }
        // A zero or negative gamma counts as absent, because Read divides by this value.
        h.hasGamma = png_get_gAMA(png, info, &h.fileGamma) != 0 && h.fileGamma > 0;
    },
                &header);
}

// A sample of the file's depth as an 8-bit value.
int toEightBits(const FileHeader& header, png_uint_16 sample) noexcept
{
    const int max = header.sampleMax();
    // Adding half of max rounds to the nearest value: the 16-bit sample 32768 stands for about
    // 127.5 and becomes 128. The largest product, 65535 × 255, still fits an int.
    return (sample * 255 + max / 2) / max;
}

// The file's bKGD colour in 8 bits per component.
Color fileBackgroundColor(const FileHeader& header) noexcept
{
    const png_color_16& b = header.background;
    // Asked before isColor, which also holds for palette files, whose red, green and blue
    // background fields are not the ones to use.
    if (header.isPalette()) {
        const png_color& entry = header.backgroundPaletteColor;
        return makeColor(entry.red, entry.green, entry.blue);
    }
    if (!header.isColor()) {
        const int grey = toEightBits(header, b.gray);
        return makeColor(grey, grey, grey);
    }
    return makeColor(toEightBits(header, b.red), toEightBits(header, b.green), toEightBits(header, b.blue));
}

// The background in the form libpng composes with when it does not expand the
// image: grey samples below 8 bits in the file's depth, everything else in
// 8 bits (libpng widens it itself for a 16-bit file stripped to 8 bits), and
// palette files by their colour.
png_color_16 libraryBackground(const FileHeader& header, Color color, bool fromFile) noexcept
{
    png_color_16 result{};
    if (header.isColor()) {
        result.red = static_cast<png_uint_16>(colorRed(color));
        result.green = static_cast<png_uint_16>(colorGreen(color));
        result.blue = static_cast<png_uint_16>(colorBlue(color));
        // Only a colour taken from the file has an index; for the graphic's own background it
        // stays 0.
        if (fromFile && header.isPalette())
            result.index = header.background.index;
        return result;
    }
    // A greyscale image can only be composed on grey, so the three components are averaged: (200,
    // 100, 0) becomes 100.
    const int grey8 = (colorRed(color) + colorGreen(color) + colorBlue(color)) / 3;
    int grey = grey8;
    // The file's grey is already in its own depth and is used unscaled. Another colour is scaled
    // down with rounding: 100 in a 4-bit file gives (100 × 15 + 127) / 255 = 6.
    if (header.bitDepth < 8)
        grey = fromFile ? header.background.gray : (grey8 * header.sampleMax() + 127) / 255;
    result.gray = result.red = result.green = result.blue = static_cast<png_uint_16>(grey);
    return result;
}

// Carries the wishes into the libpng step and the resulting layout back out of it.
struct Transformations {
    bool strip16 = false;
    bool bgr = false;
    bool compose = false;
    png_color_16 background{};
    int backgroundGammaCode = PNG_BACKGROUND_GAMMA_SCREEN;
    // Filled in by libpng:
    int passes = 1;
    std::size_t rowBytes = 0;
    std::vector<png_color> palette;
};

// Belongs between readFileHeader and the first row: libpng takes the settings into account at
// png_read_update_info, and the rows are then delivered in that form.
void applyTransformations(png::Session& session, Transformations& transformations)
{
    session.run([](png_structp png, png_infop info, void* argument) {
        auto& t = *static_cast<Transformations*>(argument);
        if (t.strip16)
            png_set_strip_16(png);
        if (t.bgr)
            png_set_bgr(png);
        // The 0 says that the colour needs no expansion by libpng, which is why libraryBackground
        // prepares it in the matching form.
        if (t.compose)
            png_set_background(png, &t.background, t.backgroundGammaCode, 0, 1.0);
        // Gives 7 for an Adam7 file and 1 for one without interlacing; readRows has to run through
        // the rows that many times.
        t.passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        // Valid only after the update: ten 16-bit RGB pixels take 60 bytes in the file but 30 once
        // stripped to 8 bits.
        t.rowBytes = png_get_rowbytes(png, info);
        // Taken after the transformations, so that transparent entries carry
        // their composed colour.
        png_colorp palette = nullptr;
        int count = 0;
        // Copied, since the array belongs to libpng's info structure.
        if (png_get_PLTE(png, info, &palette, &count) != 0 && palette)
            t.palette.assign(palette, palette + count);
    },
                &transformations);
}

// The image data at deflate's densest: each row of the file's samples with
// its filter byte. libpng has read the stream up to the first data chunk.
void checkImageDataFits(QIODevice& stream, const FileHeader& header)
{
    // Computed in 64 bits, as a large width times depth and channels can exceed 32.
    const std::int64_t rowBits = std::int64_t{header.width} * header.bitDepth * header.channels;
    // Rounded up to whole bytes plus the filter byte: ten 1-bit pixels give 2 + 1 = 3.
    const std::int64_t filteredRow = (rowBits + 7) / 8 + 1;
    checkDataCanFillImage(streamBytesLeft(stream),
                          leastCodedBytes(imageBytes(header.height, filteredRow), DeflateDensestRatio), [] {
                              throw PngCodecError(Prefix + lookUpMessage(ImagingMessage::UnexpectedEndOfFile));
                          });
}

ColorResolution resolutionFor(const FileHeader& header) noexcept
{
    // Three and four channels both end in 24 bits, because alpha is composed away. Grey with alpha
    // has two channels and goes by its depth, which PNG allows to be 8 or 16, so it lands in
    // Bits8.
    if (header.channels >= 3)
        return ColorResolution::Bits24;
    switch (header.bitDepth) {
    case 1:
        return ColorResolution::Bits1;
    case 2:
    case 4:
        return ColorResolution::Bits4;
    default:
        return ColorResolution::Bits8;
    }
}

// Depth 2 gets four greys although its pixels end up 4 bits wide, because widening keeps the
// values 0 to 3. Depth 16 has been stripped to 8 and takes the default.
PaletteKind greyPaletteFor(int bitDepth) noexcept
{
    switch (bitDepth) {
    case 1:
        return pBlackWhite;
    case 2:
        return pGray4;
    case 4:
        return pGray16;
    default:
        return pGray256;
    }
}

// Call it after SetSize, which determines the resolution and the table size used here.
void setPalette(PixelGraphic& graphic, const FileHeader& header, const std::vector<png_color>& palette)
{
    if (graphic.GetColorResolution() == ColorResolution::Bits24)
        return;
    if (!header.isPalette()) {
        graphic.SetPaletteIdent(greyPaletteFor(header.bitDepth));
        return;
    }
    // Entries beyond what the resolution can address are dropped.
    const int count = std::min(static_cast<int>(palette.size()), graphic.ColorTableSize());
    graphic.SetPaletteCount(count);
    for (int i = 0; i < count; ++i) {
        const png_color& entry = palette[static_cast<std::size_t>(i)];
        graphic.SetPaletteColor(i, makeColor(entry.red, entry.green, entry.blue));
    }
}

// Rows read with 2-bit samples hold them packed four to a byte; the image's
// 4-bit pixels take them over, from the last pixel of a row to the first.
void widenTwoBitSamples(PixelGraphic& graphic)
{
    const int width = graphic.GetWidth();
    for (int y = 0; y < graphic.GetHeight(); ++y) {
        std::uint8_t* row = graphic.ScanLine(y);
        // Backwards, because source and target share the row: pixel x is written to byte x / 2,
        // which never destroys a sample still to be read. The byte 0x1B holds the pixels 0, 1, 2,
        // 3 and becomes 0x01 0x23; going forwards, pixel 1 would overwrite pixels 2 and 3.
        for (int x = width - 1; x >= 0; --x) {
            const int value = (row[x / 4] >> (6 - 2 * (x % 4))) & 0x03;
            std::uint8_t& target = row[x / 2];
            target = x % 2 == 0 ? static_cast<std::uint8_t>((target & 0x0F) | (value << 4))
                                : static_cast<std::uint8_t>((target & 0xF0) | value);
        }
    }
}

// Reads every row of every pass into the image; false when a progress handler aborted.
bool readRows(png::Session& session, PixelGraphic& graphic, int passes, const void* sender)
{
    const int height = graphic.GetHeight();
    const int max = height * passes;
    // In an interlaced file each pass adds pixels to what the earlier passes left, so the same
    // image rows are handed over again every time.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            // One guarded step per row keeps DoProgress outside libpng's frames, so an exception
            // from a handler passes up normally.
            session.run([](png_structp png, png_infop, void* row) {
                png_read_row(png, static_cast<png_bytep>(row), nullptr);
            },
                        graphic.ScanLine(y));
            // Progress runs on across the passes: with 100 rows and 7 passes, row 5 of pass 2
            // reports 205 of 700.
            if (graphic.DoProgress(height * pass + y, max, sender))
                return false;
        }
    }
    return true;
}

QString subFormatText(const FileHeader& header)
{
    QString text = header.isPalette() ? QStringLiteral("palette")
                   : header.isColor() ? QStringLiteral("RGB")
                                      : QStringLiteral("GrayScale");
    if (header.hasAlpha())
        text += QStringLiteral(", alpha");
    if (header.interlace == PNG_INTERLACE_ADAM7)
        text += QStringLiteral(", interlaced");
    return text;
}

// Builds a list such as "(plte, trns)" in the order of the table, or an empty text when there is
// nothing to report.
QString detailsText(const FileHeader& header)
{
    struct Chunk {
        png_uint_32 flag;
        const char* name;
    };
    static constexpr Chunk listed[] = {
        {PNG_INFO_gAMA, "gama"}, {PNG_INFO_sBIT, "sbit"}, {PNG_INFO_cHRM, "chrm"}, {PNG_INFO_PLTE, "plte"},
        {PNG_INFO_tRNS, "trns"}, {PNG_INFO_bKGD, "bkgd"}, {PNG_INFO_hIST, "hist"}, {PNG_INFO_pHYs, "phys"},
        {PNG_INFO_oFFs, "offs"}, {PNG_INFO_tIME, "time"},
    };
    // oFFs is listed only beside one of the others.
    constexpr png_uint_32 reported = PNG_INFO_gAMA | PNG_INFO_sBIT | PNG_INFO_cHRM | PNG_INFO_PLTE | PNG_INFO_tRNS
                                     | PNG_INFO_bKGD | PNG_INFO_hIST | PNG_INFO_pHYs | PNG_INFO_tIME;
    // True as soon as one bit of the mask is set.
    if (!header.has(reported))
        return {};
    QStringList names;
    for (const Chunk& chunk : listed) {
        if (header.has(chunk.flag))
            names << QString::fromLatin1(chunk.name);
    }
    return names.isEmpty() ? QString() : QStringLiteral("(") + names.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Expects the depth of the file, not of the loaded image. 16 covers both 16-bit grey and 8-bit
// grey with alpha; 48 and 64 end in the default.
QString colorsText(int pixelDepth)
{
    switch (pixelDepth) {
    case 1:
        return QStringLiteral("2");
    case 2:
        return QStringLiteral("4");
    case 4:
        return QStringLiteral("16");
    case 8:
        return QStringLiteral("256");
    case 16:
        return QStringLiteral("64K?");
    case 24:
        return QStringLiteral("16.7M");
    case 32:
        return QStringLiteral("16.7M?");
    default:
        return QStringLiteral("?");
    }
}

} // namespace

PngFileReader::PngFileReader()
    : FileFormatReader(QStringLiteral("TPNGFileFormatReader"), QStringLiteral("png"), FormatDescription, true)
{
}

bool PngFileReader::CheckSignature(const Header& header) const noexcept
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return std::equal(std::begin(signature), std::end(signature), header.begin());
}

void PngFileReader::Read(QIODevice& stream, PixelGraphic& graphic, int index) const
{
    if (index != 0)
        throw PngCodecError(Prefix + lookUpMessage(ImagingMessage::FieldInvalid, QStringLiteral("Index")));
    png::checkLinkedLibraries();
    // Kept now because SetBackgroundColor replaces it further down.
    const Color ownBackground = graphic.GetBackgroundColor();
    graphic.SetGamma(PGDisplayGamma);
    png::Session session(png::Session::Direction::Read, stream, graphic.GetReadWarningAction());
    FileHeader header;
    readFileHeader(session, header);
    checkImageDataFits(stream, header);

    const bool useFileBackground = header.hasBackground && PGPNGUseBackground;
    const Color background = useFileBackground ? fileBackgroundColor(header) : ownBackground;
    // Replaces the display gamma set above: a stored 0.45455 gives about 2.2.
    if (header.hasGamma)
        graphic.SetGamma(1.0L / header.fileGamma);

    Transformations transformations;
    transformations.strip16 = header.bitDepth == 16;
    // The image's rows hold blue first. Palette files are left out because their pixels are
    // indexes, although isColor is true for them.
    transformations.bgr = header.isColor() && !header.isPalette();
    // A tRNS chunk brings transparency without an alpha channel, so both have to be asked.
    transformations.compose = header.has(PNG_INFO_tRNS) || header.hasAlpha();
    transformations.background = libraryBackground(header, background, useFileBackground);
    // Tells libpng which gamma the colour is in: the file's for a bKGD colour, the screen's for
    // the graphic's own.
    transformations.backgroundGammaCode = useFileBackground ? PNG_BACKGROUND_GAMMA_FILE : PNG_BACKGROUND_GAMMA_SCREEN;
    applyTransformations(session, transformations);

    graphic.SetSize(header.width, header.height, resolutionFor(header));
    setPalette(graphic, header, transformations.palette);
    graphic.SetBackgroundColor(background);
    // libpng writes rowBytes bytes straight into a scan line, so a longer row would run past its
    // end. Ten 2-bit pixels arrive as 3 bytes and fit the 5 bytes of a 4-bit row.
    if (graphic.GetHeight() > 0 && transformations.rowBytes > static_cast<std::size_t>(graphic.GetBytesPerLine()))
        throw PngCodecError(Prefix + lookUpMessage(ImagingMessage::InvalidSizeOf, QStringLiteral("row")));

    bool complete = true;
    runWithProgress(graphic, this, [&] {
        if (graphic.GetWidth() > 0 && graphic.GetHeight() > 0)
            complete = readRows(session, graphic, transformations.passes, this);
        // Has to wait for the last pass, since libpng keeps adding to the packed samples in these
        // same rows.
        if (complete && header.bitDepth == 2)
            widenTwoBitSamples(graphic);
    });
    // An abort ends quietly with the rows read so far.
    if (complete)
        session.run([](png_structp png, png_infop, void*) { png_read_end(png, nullptr); });
}

void PngFileReader::ReadInfo(QIODevice& stream, int index, ImageInfo& info) const
{
    FileFormatReader::ReadInfo(stream, index, info);
    if (index != 0)
        throw PngCodecError(Prefix + lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("Index")));
    // A warning in the header chunks does not make a loadable file unreadable here.
    png::Session session(png::Session::Direction::Read, stream, pgwaIgnore);
    FileHeader header;
    readFileHeader(session, header);
    info.SubFormat = subFormatText(header);
    info.Details = detailsText(header);
    info.Width = static_cast<int>(header.width);
    info.Height = static_cast<int>(header.height);
    // The file's own depth: 16-bit RGB reports 48, although Read delivers 24 bits.
    info.BitCount = header.bitDepth * header.channels;
    info.Colors = colorsText(info.BitCount);
}

PngFileWriter::PngFileWriter()
    : FileFormatWriter(QStringLiteral("TPNGFileFormatWriter"), QStringLiteral("png"), FormatDescription, true,
                        AllSaveColorResolutions)
{
}

namespace {

// The defaults describe a 24-bit image; outputHeaderFor replaces them for the lower resolutions.
struct OutputHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    std::vector<png_color> palette;
    bool writeGamma = false;
    double gamma = 0;
};

OutputHeader outputHeaderFor(const PixelGraphic& graphic)
{
    OutputHeader header;
    header.width = static_cast<png_uint_32>(graphic.GetWidth());
    header.height = static_cast<png_uint_32>(graphic.GetHeight());
    if (graphic.GetColorResolution() != ColorResolution::Bits24) {
        header.bitDepth = graphic.GetBitCount();
        // Saved as greyscale only if the palette equals the 256-step grey one in length and in
        // every entry. Other palettes, grey ones included, are written out with a PLTE chunk.
        const bool grey = std::ranges::equal(graphic.GetPaletteEntries(), StandardPalette(pGray256));
        header.colorType = grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
        if (!grey) {
            for (Color color : graphic.GetPaletteEntries())
                header.palette.push_back({static_cast<png_byte>(colorRed(color)), static_cast<png_byte>(colorGreen(color)),
                                          static_cast<png_byte>(colorBlue(color))});
        }
    }
    header.writeGamma = PGPNGWriteGamma;
    // The inverse of what Read does, so a gamma of 2.2 is stored as about 0.4545 and comes back as
    // 2.2.
    header.gamma = static_cast<double>(1.0L / graphic.GetGamma());
    return header;
}

} // namespace

void PngFileWriter::Write(QIODevice& stream, const PixelGraphic& graphic) const
{
    png::checkLinkedLibraries();
    png::Session session(png::Session::Direction::Write, stream, graphic.GetReadWarningAction());
    OutputHeader header = outputHeaderFor(graphic);
    session.run([](png_structp png, png_infop info, void* argument) {
        const auto& h = *static_cast<const OutputHeader*>(argument);
        // IHDR, palette and gamma are only noted here; png_write_info then writes them, so they
        // have to be set before it.
        png_set_IHDR(png, info, h.width, h.height, h.bitDepth, h.colorType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (h.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_PLTE(png, info, h.palette.data(), static_cast<int>(h.palette.size()));
        if (h.writeGamma)
            png_set_gAMA(png, info, h.gamma);
        png_write_info(png, info);
        // The rows hold blue first while PNG stores red first, so libpng swaps them. It must be
        // set before the first row is written.
        if (h.colorType == PNG_COLOR_TYPE_RGB)
            png_set_bgr(png);
    },
                &header);

    const int height = graphic.GetHeight();
    // A save always runs to the end: Abort is not consulted. Step counts the
    // rows written, so that a one-row image reports 1 of 1.
    runWithProgress(graphic, this, [&] {
        for (int y = 0; y < height; ++y) {
            // The step takes an untyped pointer, hence the const_cast below; the row is only read.
            session.run([](png_structp png, png_infop, void* row) {
                png_write_row(png, static_cast<png_const_bytep>(row));
            },
                        const_cast<std::uint8_t*>(graphic.ScanLine(y)));
            graphic.DoProgress(y + 1, height, this);
        }
    });
    // Reached only when all rows went through, because a failed step has already thrown.
    session.run([](png_structp png, png_infop, void*) { png_write_end(png, nullptr); });
}

void registerPngFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<PngFileReader>());
    registry.addWriter(std::make_unique<PngFileWriter>());
}

} // namespace quiv

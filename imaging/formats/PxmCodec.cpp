/*
 * Reads and writes the plain and binary Netpbm images P1 to P6. A read takes the magic, then the
 * header numbers through PxmText, checks them against the data that is left, sizes the image and
 * decodes it row by row in readRow. PxmText and the binary reads draw on one shared BufferedInput,
 * so the order of the calls is the position in the file. The image holds pixels as blue, green,
 * red and one-bit pixels inverted against PBM, so both directions swap and invert. Samples are
 * scaled to 0..255 on reading; the writer puts them out unscaled with a maxval of 255.
 */
#include "imaging/formats/Formats.h"

#include "imaging/CheckedMath.h"
#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/CodecSupport.h"

#include <QIODevice>

#include <algorithm>
#include <vector>

namespace quiv {

namespace {

// The three members of the family, by the digit of their magic: 1 and 4 PBM,
// 2 and 5 PGM, 3 and 6 PPM; the first three are plain text, the others binary.
enum class PxmKind { Bitmap, Graymap, Pixmap };

// Needs a magic of 1 to 6, which readMagic guarantees. The plain and binary forms lie three apart,
// so 2 gives 1 % 3 and 5 gives 4 % 3, both Graymap. The order of the enumerators matters: it also
// indexes the tables in ReadInfo and Write.
PxmKind kindOfMagic(int magic) noexcept
{
    return static_cast<PxmKind>((magic - 1) % 3);
}

bool isDigit(std::uint8_t c) noexcept
{
    return c >= '0' && c <= '9';
}

const QString& familyName()
{
    static const QString name = QStringLiteral("PBM, PGM, PPM");
    return name;
}

[[noreturn]] void raiseReader(const QString& text)
{
    throw PxmReadError(familyName() + QStringLiteral(": ") + text);
}

// The end-of-file handler for BufferedInput and for the size check, so a file cut off in its
// header and one too short for its raster give the same message.
void raiseReaderEndOfFile()
{
    raiseReader(lookUpMessage(ImagingMessage::UnexpectedEndOfFile));
}

// The prefix is the family name for general failures and the extension in capitals, such as "PGM",
// when the image's colour resolution does not suit the format.
[[noreturn]] void raiseWriter(const QString& prefix, const QString& text)
{
    throw PxmWriteError(prefix + QStringLiteral(": ") + text);
}

void raiseWriteFailure()
{
    raiseWriter(familyName(), lookUpMessage(ImagingMessage::Failed, QStringLiteral("Write")));
}

// The text side of the input: characters with comments taken out, and decimal numbers.
class PxmText {
public:
    // Keeps a reference and no position of its own, so text and binary reads on the same input can
    // be mixed. The input must outlive this object.
    explicit PxmText(BufferedInput& input) : input_(input) {}

    // A "#" starts a comment that runs to the next line feed, which stands for it.
    std::uint8_t character()
    {
        std::uint8_t c = input_.next();
        // The line feed put in place of the comment matters inside numbers: "12#x", a line feed
        // and "3" read as 12 and 3, not as 123.
        if (c == '#') {
            while (input_.next() != '\n') {
            }
            c = '\n';
        }
        return c;
    }

    // Every character that is not a digit counts as a separator, letters and signs included, so
    // "-5" reads as 5.
    std::uint8_t digit()
    {
        std::uint8_t c = character();
        while (!isDigit(c))
            c = character();
        return c;
    }

    // Skips to a digit and reads the digits; the character after them is
    // consumed. The end of the file also ends a number, so that a plain file
    // need not end with a blank.
    std::uint32_t number()
    {
        // Exactly one character after the digits is used up, and binary files depend on it: after
        // "255" and a line feed the input stands on the first sample byte. Skipping further blanks
        // here would swallow samples that happen to have blank values.
        std::uint64_t value = digit() - '0';
        while (!input_.atEnd()) {
            const std::uint8_t c = character();
            if (!isDigit(c))
                break;
            value = value * 10 + (c - '0');
            // The test follows each digit, so value is at most INT32_MAX before the next
            // multiplication and cannot overflow 64 bits. It also lets callers cast the result to
            // int without loss.
            if (value > static_cast<std::uint64_t>(INT32_MAX))
                raiseReader(lookUpMessage(ImagingMessage::OutOfRange, QStringLiteral("Number")));
        }
        return static_cast<std::uint32_t>(value);
    }

private:
    BufferedInput& input_;
};

// The magic "P1" to "P6"; gives the digit.
int readMagic(BufferedInput& input)
{
    if (input.next() != 'P')
        raiseReader(lookUpMessage(ImagingMessage::NotAFile, familyName()));
    // The range check guards more than the error message: later code uses the digit to pick a
    // kind, index tables and select a row decoder.
    const int magic = input.next() - '0';
    if (magic < 1 || magic > 6)
        raiseReader(lookUpMessage(ImagingMessage::UnknownSubformat));
    return magic;
}

// Samples scaled from 0..maxval to 0..255; values above maxval count as maxval.
class SampleScale {
public:
    // Needs a maxval above 0, since scaled divides by it; Read turns 0 away before building the
    // scale. Up to 65535 the results are worked out once into a table; for a larger maxval the
    // table stays empty and each sample is calculated.
    explicit SampleScale(std::uint32_t maxval) : maxval_(maxval)
    {
        if (maxval > 0xFFFF)
            return;
        table_.resize(std::size_t(maxval) + 1);
        for (std::uint32_t v = 0; v <= maxval; ++v)
            table_[v] = scaled(v);
    }

    std::uint8_t operator()(std::uint32_t v) const noexcept
    {
        // The clamp keeps the table index in range as well: a binary sample may be 255 while
        // maxval is 100, and the table then has 101 entries.
        v = std::min(v, maxval_);
        return table_.empty() ? scaled(v) : table_[v];
    }

private:
    std::uint8_t scaled(std::uint32_t v) const noexcept
    {
        // Rounds down: with maxval 100 a sample of 50 gives 12750 / 100 = 127, and maxval itself
        // gives 255. The product is 64-bit because a plain file may have a maxval near 2^31.
        return static_cast<std::uint8_t>(std::uint64_t{v} * 255 / maxval_);
    }

    std::uint32_t maxval_;
    std::vector<std::uint8_t> table_;
};

// The checked header in the form the row decoders use. Width and height are at least 1, and for
// magic 1 and 4 the scale is built with maxval 1 but not consulted.
struct PxmRaster {
    int magic;
    int width;
    int height;
    SampleScale scale;
};

// A plain PBM pixel is one "0" or "1" character, whether or not blanks separate them.
void readPlainBitmapRow(PxmText& text, std::uint8_t* row, int width)
{
    std::uint8_t bits = 0;
    for (int x = 0; x < width; ++x) {
        // PBM has 0 for white while the image sets the bit for it, so "0" sets a bit, leftmost
        // pixel in the top bit. The digits 1 0 1 give 0x40. Any digit other than 0 leaves the bit
        // clear.
        if (text.digit() == '0')
            bits |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        // A byte is stored when full or at the end of the row. With width 10 that is at x = 7 and
        // x = 9, and the six unused low bits of the second byte stay 0.
        if (x % 8 == 7 || x == width - 1) {
            row[x / 8] = bits;
            bits = 0;
        }
    }
}

// Fills one image row: (width + 7) / 8 bytes for bitmaps, width for graymaps, three times width
// for pixmaps. The plain forms read through text and the binary ones from input. For magic 5 and
// 6, raw must have the size of exactly one file row, because its size decides how much is read.
void readRow(BufferedInput& input, PxmText& text, const PxmRaster& raster, std::uint8_t* row,
             std::vector<std::uint8_t>& raw)
{
    const int width = raster.width;
    const SampleScale& scale = raster.scale;
    switch (raster.magic) {
    case 1:
        readPlainBitmapRow(text, row, width);
        break;
    case 2:
        for (int x = 0; x < width; ++x)
            row[x] = scale(text.number());
        break;
    case 3:
        for (int x = 0; x < width; ++x, row += 3) {
            // The file order is red, green, blue, and the image order is the reverse. Separate
            // statements fix the order of the reads, so red and green must wait in variables until
            // blue has been read.
            const std::uint8_t red = scale(text.number());
            const std::uint8_t green = scale(text.number());
            row[0] = scale(text.number());
            row[1] = green;
            row[2] = red;
        }
        break;
    case 4: {
        const std::span bytes(row, static_cast<std::size_t>((width + 7) / 8));
        input.read(bytes);
        // Inverts whole bytes, so the padding bits past the width in the last byte are turned over
        // too.
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(~b);
        break;
    }
    case 5:
        input.read(raw);
        for (int x = 0; x < width; ++x)
            row[x] = scale(raw[std::size_t(x)]);
        break;
    case 6:
        input.read(raw);
        for (std::size_t x = 0; x < std::size_t(width); ++x) {
            row[3 * x] = scale(raw[3 * x + 2]);
            row[3 * x + 1] = scale(raw[3 * x + 1]);
            row[3 * x + 2] = scale(raw[3 * x]);
        }
        break;
    }
}

// The raster at the densest coding: one bit per pixel in P4, else at least one
// byte per sample.
std::int64_t leastRasterBytes(int magic, std::int64_t width, std::int64_t height)
{
    // A lower bound, not the exact size: a P4 raster of 10 by 3 needs 2 * 3 = 6 bytes, and a P1
    // raster of that size at least 30 characters. Separators in plain files are not counted. Sides
    // near 2^31 with three samples per pixel go past 63 bits, hence checkedMul.
    if (magic == 4)
        return checkedMul((width + 7) / 8, height);
    return checkedMul(checkedMul(width, height), kindOfMagic(magic) == PxmKind::Pixmap ? 3 : 1);
}

// One reader for all six forms; the three registered entries differ only in
// the magic digits their signature test accepts.
class PxmFileReader : public FileFormatReader {
public:
    PxmFileReader(QString className, QString extension, QString description,
                         char plainDigit, char binaryDigit)
        : FileFormatReader(std::move(className), std::move(extension), std::move(description), true),
          plainDigit_(plainDigit), binaryDigit_(binaryDigit)
    {
    }

    bool CheckSignature(const Header& header) const noexcept override
    {
        // Looks at two bytes and nothing else. Read does not repeat this test against the two
        // digits, so each of the three readers can read all six forms once it is called.
        return header[0] == 'P' && (header[1] == plainDigit_ || header[1] == binaryDigit_);
    }

    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override
    {
        if (index != 0)
            throw PxmReadError(QStringLiteral("PxM: ")
                                         + lookUpMessage(ImagingMessage::FieldInvalid, QStringLiteral("Index")));
        graphic.SetGamma(PGDisplayGamma);
        BufferedInput input(stream, raiseReaderEndOfFile);
        PxmText text(input);
        const int magic = readMagic(input);
        const PxmKind kind = kindOfMagic(magic);
        // Sets colour resolution and palette on an empty image before the rest of the header is
        // read; the SetSize below takes the resolution back from the graphic. If a later header
        // check throws, the graphic has already been changed.
        prepareImage(graphic, kind);

        const std::uint32_t width = text.number();
        const std::uint32_t height = text.number();
        // Bitmaps have no maxval in their header. Asking for one would eat pixels of a P1 file or
        // raster bytes of a P4 file.
        const std::uint32_t maxval = kind == PxmKind::Bitmap ? 1 : text.number();
        // Binary samples above 255 take two bytes in this format, while readRow takes one per
        // sample. Plain files may have a larger maxval, as their numbers are scaled down.
        if (width == 0 || height == 0 || (magic > 3 && maxval > 255))
            raiseReader(lookUpMessage(ImagingMessage::NotSupportedSubformat));
        if (maxval == 0)
            raiseReader(lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("maxval")));
        // Comes before SetSize, so that a tiny file claiming a huge image is turned away before
        // memory for the pixels is requested.
        checkDataCanFillImage(input, leastRasterBytes(magic, width, height), raiseReaderEndOfFile);
        graphic.SetSize(width, height, graphic.GetColorResolution());

        const PxmRaster raster{magic, static_cast<int>(width), static_cast<int>(height), SampleScale(maxval)};
        readRaster(input, text, raster, graphic);
    }

    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override
    {
        FileFormatReader::ReadInfo(stream, index, info);
        if (index != 0)
            raiseReader(lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("Index")));
        BufferedInput input(stream, raiseReaderEndOfFile);
        PxmText text(input);
        const int magic = readMagic(input);
        // Indexed by PxmKind: bitmap 1, graymap 8, pixmap 24. The numbers describe the image that
        // Read produces, not the file's maxval, which is not read here.
        static constexpr int bitCounts[] = {1, 8, 24};
        info.SubFormat = magic <= 3 ? QStringLiteral("ASCII") : QStringLiteral("Binary");
        info.BitCount = bitCounts[static_cast<int>(kindOfMagic(magic))];
        info.Width = static_cast<int>(text.number());
        info.Height = static_cast<int>(text.number());
        info.Colors = colorCountText(info.BitCount);
    }

private:
    static void prepareImage(PixelGraphic& graphic, PxmKind kind)
    {
        switch (kind) {
        case PxmKind::Bitmap:
            graphic.SetSize(0, 0, ColorResolution::Bits1);
            graphic.SetPaletteIdent(pBlackWhite);
            break;
        case PxmKind::Graymap:
            graphic.SetSize(0, 0, ColorResolution::Bits8);
            graphic.SetPaletteIdent(pGray256);
            break;
        case PxmKind::Pixmap:
            graphic.SetSize(0, 0, ColorResolution::Bits24);
            break;
        }
    }

    void readRaster(BufferedInput& input, PxmText& text, const PxmRaster& raster,
                    PixelGraphic& graphic) const
    {
        const bool binarySamples = raster.magic == 5 || raster.magic == 6;
        const std::size_t samplesPerPixel = raster.magic == 6 ? 3 : 1;
        // One buffer serves all rows. It stays empty for the plain forms and for P4, which decode
        // straight into the image row.
        std::vector<std::uint8_t> raw(binarySamples ? std::size_t(raster.width) * samplesPerPixel : 0);
        runWithProgress(graphic, this, [&] {
            for (int y = 0; y < raster.height; ++y) {
                readRow(input, text, raster, graphic.ScanLine(y), raw);
                // A true result stops the reading without an error, and the rows not yet reached
                // are left undecoded.
                if (graphic.DoProgress(y, raster.height, this))
                    break;
            }
        });
    }

    char plainDigit_;
    char binaryDigit_;
};

// Writes the form of its own extension, plain or binary by PGPxMWriteBinary.
class PxmFileWriter : public FileFormatWriter {
public:
    // The code is a bit number in the set of supported resolutions: 5 gives the mask 0x20. Write
    // does not look at it but checks the image against its own table.
    PxmFileWriter(QString className, QString extension, QString description,
                         SaveColorResolution code)
        : FileFormatWriter(std::move(className), std::move(extension), std::move(description), true,
                            SaveColorResolutions{1u << code})
    {
    }

    void Write(QIODevice& stream, const PixelGraphic& graphic) const override
    {
        // The kind, the size and the colour resolution are checked before the first byte goes out,
        // so a refused image leaves the stream untouched.
        const PxmKind kind = kindOfExtension();
        if (graphic.GetWidth() < 1 || graphic.GetHeight() < 1)
            raiseWriter(familyName(), lookUpMessage(ImagingMessage::WidthOrHeightZero));
        static constexpr ColorResolution needed[] = {ColorResolution::Bits1, ColorResolution::Bits8,
                                                      ColorResolution::Bits24};
        if (graphic.GetColorResolution() != needed[static_cast<int>(kind)])
            raiseWriter(Extension().toUpper(), lookUpMessage(ImagingMessage::InvalidColorResolution));

        // Read once into a local, so that the magic and all rows agree even if the setting changes
        // during a progress call.
        const bool binary = PGPxMWriteBinary;
        BufferedOutput out(stream, raiseWriteFailure);
        out.put('P');
        // A pixmap has kind 2: plain gives '1' + 2 = '3', binary '1' + 2 + 3 = '6'.
        out.put(static_cast<std::uint8_t>('1' + static_cast<int>(kind) + (binary ? 3 : 0)));
        out.put('\n');
        out.decimal(static_cast<std::uint32_t>(graphic.GetWidth()));
        out.put(' ');
        out.decimal(static_cast<std::uint32_t>(graphic.GetHeight()));
        out.put('\n');
        if (kind != PxmKind::Bitmap)
            out.text("255\n");
        writeRows(out, graphic, kind, binary);
        // Hands on what is still buffered, so a failure of the last write is raised before Write
        // returns.
        out.flush();
    }

private:
    // The comparison is case-sensitive, so the extensions given in registerPxmFormat must stay in
    // lower case.
    PxmKind kindOfExtension() const
    {
        if (Extension() == QLatin1String("pbm"))
            return PxmKind::Bitmap;
        if (Extension() == QLatin1String("pgm"))
            return PxmKind::Graymap;
        if (Extension() == QLatin1String("ppm"))
            return PxmKind::Pixmap;
        raiseWriter(familyName(), lookUpMessage(ImagingMessage::UnknownFileExtension, Extension()));
    }

    static void writeRows(BufferedOutput& out, const PixelGraphic& graphic, PxmKind kind, bool binary)
    {
        const int width = graphic.GetWidth();
        const int height = graphic.GetHeight();
        std::vector<std::uint8_t> bytes;
        runWithProgress(graphic, nullptr, [&] {
            for (int y = 0; y < height; ++y) {
                const std::uint8_t* row = graphic.ScanLine(y);
                if (binary)
                    writeBinaryRow(out, row, width, kind, bytes);
                else
                    writePlainRow(out, row, width, kind);
                // The result is ignored, unlike in the reader, so a request to stop made that way
                // does not cut the file short.
                graphic.DoProgress(y, height);
            }
        });
    }

    static void writeBinaryRow(BufferedOutput& out, const std::uint8_t* row, int width, PxmKind kind,
                               std::vector<std::uint8_t>& bytes)
    {
        switch (kind) {
        case PxmKind::Bitmap:
            // The image is const, so the inversion works on a copy. The vector is reused from row
            // to row and each case sets its size anew, since out.write sends all of it.
            bytes.assign(row, row + (width + 7) / 8);
            for (std::uint8_t& b : bytes)
                b = static_cast<std::uint8_t>(~b);
            break;
        case PxmKind::Graymap:
            bytes.assign(row, row + width);
            break;
        case PxmKind::Pixmap:
            bytes.resize(std::size_t(width) * 3);
            for (std::size_t i = 0; i < bytes.size(); i += 3) {
                bytes[i] = row[i + 2];
                bytes[i + 1] = row[i + 1];
                bytes[i + 2] = row[i];
            }
            break;
        }
        out.write(bytes);
    }

    // One text line per image row, one blank between pixels; in PBM 1 is black.
    static void writePlainRow(BufferedOutput& out, const std::uint8_t* row, int width, PxmKind kind)
    {
        for (int x = 0; x < width; ++x) {
            if (x > 0)
                out.put(' ');
            switch (kind) {
            case PxmKind::Bitmap:
                // Picks the pixel's bit from the top down: x = 10 is byte 1 shifted right by 5. A
                // set bit is white and becomes "0".
                out.put((row[x / 8] >> (7 - x % 8)) & 1u ? '0' : '1');
                break;
            case PxmKind::Graymap:
                out.decimal(row[x]);
                break;
            case PxmKind::Pixmap: {
                const std::uint8_t* pixel = row + std::size_t(x) * 3;
                out.decimal(pixel[2]);
                out.put(' ');
                out.decimal(pixel[1]);
                out.put(' ');
                out.decimal(pixel[0]);
                break;
            }
            }
        }
        out.put('\n');
    }
};

} // namespace

// The registry takes ownership of the objects. The extension is more than a label for the writers:
// it decides which form they write. The two characters given to a reader are its plain and binary
// digit, three apart.
void registerPxmFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<PxmFileReader>(
        QStringLiteral("TPBMFileFormatReader"), QStringLiteral("pbm"), QStringLiteral("Portable Bitmap"), '1', '4'));
    registry.addReader(std::make_unique<PxmFileReader>(
        QStringLiteral("TPGMFileFormatReader"), QStringLiteral("pgm"), QStringLiteral("Portable Graymap"), '2', '5'));
    registry.addReader(std::make_unique<PxmFileReader>(
        QStringLiteral("TPPMFileFormatReader"), QStringLiteral("ppm"), QStringLiteral("Portable Pixelmap"), '3', '6'));
    registry.addWriter(std::make_unique<PxmFileWriter>(
        QStringLiteral("TPBMFileFormatWriter"), QStringLiteral("pbm"), QStringLiteral("Portable Bitmap"), 0));
    registry.addWriter(std::make_unique<PxmFileWriter>(
        QStringLiteral("TPGMFileFormatWriter"), QStringLiteral("pgm"), QStringLiteral("Portable Graymap"), 5));
    registry.addWriter(std::make_unique<PxmFileWriter>(
        QStringLiteral("TPPMFileFormatWriter"), QStringLiteral("ppm"), QStringLiteral("Portable Pixelmap"), 7));
}

} // namespace quiv

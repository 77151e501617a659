/*
 * Reads, writes and describes PNG files through the reader and writer of the shared codec fixture.
 * The input comes from suite pictures, from suite or freshly written files with a chunk added or
 * damaged, and from small files built by pngFile; what the writer produces is read back or taken
 * apart into chunks. Several tests set global PG options, which count at the moment of a read or
 * write, so the order of those lines matters. Allocation limits and prompts are swapped by scoped
 * objects, for the length of a test or of one loop round.
 */
#include "CodecFixture.h"
#include "ImageBytes.h"
#include "PngTestFiles.h"
#include "imaging/SequentialStream.h"

#include "common/TestSupport.h"

#include "imaging/FormatRegistry.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"
#include "imaging/Palettes.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/PngGlue.h"
#include "imaging/formats/PngCodec.h"
#include "platform/Prompts.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace quiv {
namespace {

using test::ProgressLog;
using test::ThrowingPrompts;

// Takes the bare name: "basn0g08" stands for pngsuite/png/basn0g08.png among the fixtures.
QByteArray suiteFile(const char* name)
{
    return test::readFile(test::fixturePath(QStringLiteral("pngsuite/png/%1.png").arg(QLatin1String(name))));
}

// The three template arguments settle which codec the inherited reader, writer, read, write and
// info work with, and which error type belongs to it.
class PngCodecTest
    : public test::CodecFixture<PngFileReader, PngFileWriter, PngCodecError> {};

TEST_F(PngCodecTest, SignatureIsTheEightPngBytes)
{
    FileFormatReader::Header header{};
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::copy(std::begin(signature), std::end(signature), header.begin());
    EXPECT_TRUE(reader.CheckSignature(header));
    // One wrong byte at the very end must be enough to lose the claim, so the comparison may not
    // stop early.
    header[7] = 0x0D;
    EXPECT_FALSE(reader.CheckSignature(header));
}

TEST_F(PngCodecTest, InfoDescribesColourTypeDepthAndChunks)
{
    struct Case {
        const char* file;
        const char* subFormat;
        int bitCount;
        const char* colors;
        const char* details;
    };
    // bitCount adds up all channels: grey with alpha at 8 bits is 16, RGB at 16 bits is 48.
    // Formats with alpha carry a question mark behind the colour count, and 48 bits show nothing
    // but the question mark. Details name the chunks in a fixed order.
    const Case cases[] = {
        {"basn0g01", "GrayScale", 1, "2", "(gama)"},
        {"basn0g02", "GrayScale", 2, "4", "(gama)"},
        {"basn0g04", "GrayScale", 4, "16", "(gama)"},
        {"basi0g08", "GrayScale, interlaced", 8, "256", "(gama)"},
        {"basn4a08", "GrayScale, alpha", 16, "64K?", "(gama)"},
        {"basn2c08", "RGB", 24, "16.7M", "(gama)"},
        {"basn6a08", "RGB, alpha", 32, "16.7M?", "(gama)"},
        {"basn2c16", "RGB", 48, "?", "(gama)"},
        {"ch1n3p04", "palette", 4, "16", "(gama, sbit, plte, hist)"},
        {"cdun2c08", "RGB", 24, "16.7M", "(gama, sbit, phys)"},
        {"tbwn3p08", "palette", 8, "256", "(gama, plte, trns, bkgd)"},
    };
    for (const Case& c : cases) {
        const ImageInfo described = info(suiteFile(c.file));
        EXPECT_EQ(described.SubFormat, c.subFormat) << c.file;
        EXPECT_EQ(described.BitCount, c.bitCount) << c.file;
        EXPECT_EQ(described.Colors, c.colors) << c.file;
        EXPECT_EQ(described.Details, c.details) << c.file;
        EXPECT_EQ(described.Width, 32) << c.file;
        EXPECT_EQ(described.Height, 32) << c.file;
        EXPECT_EQ(described.ImageCount, 1) << c.file;
    }
}

TEST_F(PngCodecTest, OffsetsAloneLeaveDetailsEmpty)
{
    // Has to come before the write: a gAMA chunk in the plain file would put "(gama)" into Details
    // and hide what the offsets do.
    PGPNGWriteGamma = false;
    PixelGraphic graphic;
    graphic.SetSize(3, 2, ColorResolution::Bits24);
    const QByteArray plain = write(graphic);
    // The chunk is two four-byte numbers and a unit byte. The length 9 must be given, as the data
    // starts with a zero byte and would otherwise end there.
    const QByteArray offsets = test::withPngChunk(plain, "oFFs", QByteArray("\0\0\0\1\0\0\0\2\0", 9));
    EXPECT_EQ(info(offsets).Details, "");
    const QByteArray withPhys = test::withPngChunk(offsets, "pHYs", QByteArray("\0\0\0\1\0\0\0\1\0", 9));
    // The same offsets are listed once a pHYs chunk stands beside them.
    EXPECT_EQ(info(withPhys).Details, "(phys, offs)");
}

TEST_F(PngCodecTest, OnlyTheFirstImageExists)
{
    PixelGraphic graphic;
    EXPECT_EQ(readError(suiteFile("basn0g08"), graphic, 1), "PNG: Index invalid");
    QBuffer buffer;
    buffer.setData(suiteFile("basn0g08"));
    buffer.open(QIODevice::ReadOnly);
    ImageInfo described;
    try {
        // Called directly to see the wording of ReadInfo, which differs from that of Read. If
        // nothing is thrown, the line below reports the failure.
        reader.ReadInfo(buffer, 1, described);
        ADD_FAILURE() << "index 1 accepted";
    } catch (const PngCodecError& error) {
        EXPECT_EQ(error.message(), "PNG: Invalid value for Index");
    }
}

TEST_F(PngCodecTest, ResolutionsAndPalettesFollowColourTypeAndDepth)
{
    struct Case {
        const char* file;
        ColorResolution resolution;
        PaletteKind grey; // pNone: a palette from the file
        int paletteCount;
    };
    // Depths without a resolution of their own are fitted in: 2 bits go into 4-bit pixels, 16-bit
    // samples come down to 8, and alpha adds no bits to the picture. The palette keeps the number
    // of entries that the file has, so basn3p04 gives 15 and not 16.
    const Case cases[] = {
        {"basn0g01", ColorResolution::Bits1, pBlackWhite, 2},
        {"basn0g02", ColorResolution::Bits4, pGray4, 4},
        {"basn0g04", ColorResolution::Bits4, pGray16, 16},
        {"basn0g16", ColorResolution::Bits8, pGray256, 256},
        {"basn4a08", ColorResolution::Bits8, pGray256, 256},
        {"basn3p01", ColorResolution::Bits1, pNone, 2},
        {"basn3p02", ColorResolution::Bits4, pNone, 4},
        {"basn3p04", ColorResolution::Bits4, pNone, 15},
        {"basn3p08", ColorResolution::Bits8, pNone, 256},
        {"basn2c16", ColorResolution::Bits24, pTrueColor, 0},
        {"basn6a08", ColorResolution::Bits24, pTrueColor, 0},
    };
    for (const Case& c : cases) {
        PixelGraphic graphic;
        read(suiteFile(c.file), graphic);
        EXPECT_EQ(graphic.GetColorResolution(), c.resolution) << c.file;
        EXPECT_EQ(graphic.GetPaletteCount(), c.paletteCount) << c.file;
        if (c.grey != pNone) {
            EXPECT_EQ(graphic.GetPaletteIdent(), c.grey) << c.file;
        }
    }
}

TEST_F(PngCodecTest, AnImageBeyondTheAllocationLimitIsRefusedWithTheSizeError)
{
    // The picture has 32 × 32 = 1024 pixels, which is over 1000 even before its three bytes per
    // pixel are counted.
    ScopedPixelAllocationLimit limit(1000);
    PixelGraphic graphic;
    EXPECT_THROW(read(suiteFile("basi2c08"), graphic), InvalidSizeError);
    EXPECT_TRUE(graphic.GetEmpty());
}

// A file of one IHDR, one IDAT holding the deflated data and an IEND.
QByteArray pngFile(std::uint32_t width, std::uint32_t height, int depth, int colourType, const QByteArray& raw)
{
    // IHDR is 13 bytes: width, height, depth, colour type, then zeros for compression, filter and
    // interlace. The raw data must already have the filter byte in front of each row, as nothing
    // here adds it.
    test::ByteWriter header(true);
    header.u32(width).u32(height).bytes({static_cast<unsigned>(depth), static_cast<unsigned>(colourType), 0, 0, 0});
    // qCompress puts the length before the zlib stream.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + test::pngChunkBytes("IHDR", header.data())
           + test::pngChunkBytes("IDAT", qCompress(raw, 9).mid(4)) + test::pngChunkBytes("IEND", {});
}

TEST_F(PngCodecTest, HeaderDeclaringFarMoreThanTheDataCanFillIsRefusedBeforeAllocating)
{
    // Under this limit a reader that allocated first would fail with the size error instead.
    const ScopedPixelAllocationLimit limit(100000);
    struct Case {
        const char* what;
        std::uint32_t width;
        std::uint32_t height;
        int depth;
        int colourType;
    };
    // Deflate can expand its input by little more than a thousand to one, so 64 zero bytes are far
    // from the roughly 2.1 billion, 1.25 billion and 320 million bytes that these headers call
    // for.
    const Case cases[] = {
        {"46000 × 46000 grey", 46000, 46000, 8, 0},
        {"bilevel", 100000, 100000, 1, 0},
        {"RGBA of 16 bits", 20000, 2000, 16, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic graphic;
        EXPECT_EQ(readError(pngFile(c.width, c.height, c.depth, c.colourType, QByteArray(64, '\0')), graphic),
                  "PNG: Unexpected end of file");
    }
    // Rows of zeros deflated near the densest ratio pass, to meet the gate.
    const QByteArray plausible = pngFile(1000, 1000, 8, 0, QByteArray(1000 * 1001, '\0'));
    // The raw data is 1000 rows of one filter byte and 1000 grey bytes, complete and very small
    // once deflated. The header is therefore believable, and the picture fails later, at the limit
    // of 100000.
    PixelGraphic graphic;
    EXPECT_THROW(read(plausible, graphic), InvalidSizeError) << plausible.size() << " bytes";
}

TEST_F(PngCodecTest, TwoBitSamplesLandInFourBitPixels)
{
    PixelGraphic graphic;
    read(suiteFile("basn0g02"), graphic);
    std::set<std::uint32_t> values;
    for (int y = 0; y < graphic.GetHeight(); ++y) {
        for (int x = 0; x < graphic.GetWidth(); ++x)
            values.insert(graphic.GetPixelValue(x, y));
    }
    // The samples are stored as they are and not stretched to 0..15; the four-entry palette
    // supplies the grey levels.
    EXPECT_EQ(values, (std::set<std::uint32_t>{0, 1, 2, 3}));
}

TEST_F(PngCodecTest, GammaIsHandedToTheLoadRoad)
{
    // Serves as the fallback: the third file below has no gAMA chunk and must come out with this
    // value.
    PGDisplayGamma = 1.8L;
    struct Case {
        QByteArray file;
        ExtendedFloat gamma;
    };
    PixelGraphic noGamma;
    noGamma.SetSize(2, 2, ColorResolution::Bits24);
    // Must be set before the table below is built, since that is where noGamma is written.
    PGPNGWriteGamma = false;
    const Case cases[] = {{suiteFile("g25n2c08"), 0.4L}, {suiteFile("basn2c08"), 1.0L}, {write(noGamma), 1.8L}};
    for (const Case& c : cases) {
        PixelGraphic graphic;
        // 3.0 is none of the expected values, so a gamma the reader failed to set would be
        // noticed.
        graphic.SetGamma(3.0L);
        read(c.file, graphic);
        // The picture's gamma is the reciprocal of the one in the file: 2.5 stored gives 0.4. The
        // comparison leaves room because the chunk holds whole hundred-thousandths.
        EXPECT_NEAR(static_cast<double>(graphic.GetGamma()), static_cast<double>(c.gamma), 1e-6);
    }
}

TEST_F(PngCodecTest, TransparencyIsComposedOnTheFilesBackgroundOrTheImagesOwn)
{
    const Color red = makeColor(255, 0, 0);
    const QByteArray file = suiteFile("bgwn6a08"); // RGBA with a white bKGD; pixel (0, 0) is transparent
    PixelGraphic onFile;
    onFile.SetBackgroundColor(red);
    read(file, onFile);
    // The background stored in the file replaces the red set before the read, and the transparent
    // pixel takes on the same colour.
    EXPECT_EQ(onFile.GetBackgroundColor(), clWhite);
    EXPECT_EQ(onFile.GetPixelColor(0, 0), clWhite);

    // From here on the bKGD chunk is ignored, so the same file is composed on the red of the
    // picture.
    PGPNGUseBackground = false;
    PixelGraphic onOwn;
    onOwn.SetBackgroundColor(red);
    read(file, onOwn);
    EXPECT_EQ(onOwn.GetBackgroundColor(), red);
    EXPECT_EQ(onOwn.GetPixelColor(0, 0), red);
}

TEST_F(PngCodecTest, SixteenBitBackgroundsAreScaledToEightBits)
{
    PixelGraphic grey; // grey with alpha, bKGD 0xAB84
    read(suiteFile("bggn4a16"), grey);
    // The high byte of 0xAB84 is 0xAB, which is 171.
    EXPECT_EQ(grey.GetBackgroundColor(), makeColor(171, 171, 171));
    PixelGraphic yellow; // RGBA, bKGD 0xFFFF 0xFFFF 0x0000
    read(suiteFile("bgyn6a16"), yellow);
    EXPECT_EQ(yellow.GetBackgroundColor(), makeColor(255, 255, 0));
    EXPECT_EQ(yellow.GetPixelColor(0, 0), makeColor(255, 255, 0));
}

TEST_F(PngCodecTest, TransparentPaletteEntriesCarryTheComposedColour)
{
    const Color green = makeColor(0, 200, 0);
    PixelGraphic graphic; // palette entry 0 fully transparent, no bKGD
    graphic.SetBackgroundColor(green);
    read(suiteFile("tp1n3p08"), graphic);
    // The colour is worked into the palette entry itself, so pixels that use the entry need no
    // change. With no bKGD in the file, the picture's own green is the background and stays so.
    EXPECT_EQ(graphic.GetPaletteColor(0), green);
    EXPECT_EQ(graphic.GetBackgroundColor(), green);
}

TEST_F(PngCodecTest, InterlacedFilesReportEveryPass)
{
    PixelGraphic graphic;
    ProgressLog log;
    log.attach(graphic);
    read(suiteFile("basi0g08"), graphic);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.sender, &reader);
    // Interlacing takes seven passes, and each reports all 32 rows: 224 steps, numbered from 0 to
    // 223 across the passes.
    ASSERT_EQ(log.steps.size(), 32u * 7);
    EXPECT_EQ(log.steps.front(), std::make_pair(0, 224));
    EXPECT_EQ(log.steps.back(), std::make_pair(223, 224));
}

TEST_F(PngCodecTest, AnAbortEndsQuietlyWithTheRowsReadSoFar)
{
    PixelGraphic whole;
    read(suiteFile("basn2c08"), whole);
    PixelGraphic graphic;
    ProgressLog log;
    // The log asks for the abort at its fifth step, when rows 0 to 4 are in place.
    log.attach(graphic, 5);
    read(suiteFile("basn2c08"), graphic);
    // The read above came back without an exception: an abort through the progress callback is no
    // error, and the end is still reported once.
    EXPECT_EQ(log.steps.size(), 5u);
    EXPECT_EQ(log.ends, 1);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(graphic.GetPixelValue(x, 4), whole.GetPixelValue(x, 4));
    // The rows never reached hold zeros and not leftover memory.
    EXPECT_EQ(graphic.GetPixelValue(0, 5), 0u);
}

TEST_F(PngCodecTest, ASequentialStreamIsReadInPieces)
{
    PixelGraphic whole;
    read(suiteFile("basi2c08"), whole);
    // The device is sequential, so the reader cannot seek or count on a known size, and must go on
    // asking when it gets less than it wanted.
    test::TrickleDevice pipe(suiteFile("basi2c08"));
    PixelGraphic piecewise;
    reader.Read(pipe, piecewise, 0);
    // Sizes are asserted before the comparison, because std::equal reads that many bytes from both
    // pictures.
    ASSERT_EQ(piecewise.GetImageSize(), whole.GetImageSize());
    EXPECT_TRUE(std::equal(whole.GetBits(), whole.GetBits() + whole.GetImageSize(), piecewise.GetBits()));
}

TEST_F(PngCodecTest, EmptyAndTruncatedFilesEndWithAnError)
{
    PixelGraphic graphic;
    // An empty stream counts as cut short, not as a foreign file. The text in the last check is
    // longer than eight bytes, so there the signature itself is judged.
    EXPECT_EQ(readError(QByteArray(), graphic), "PNG: Unexpected end of file");
    const QByteArray file = suiteFile("basn2c08");
    EXPECT_EQ(readError(file.left(file.size() / 2), graphic), "PNG: Unexpected end of file");
    EXPECT_EQ(readError(QByteArray("not a png file at all"), graphic), "PNG: Not a PNG file");
}

TEST_F(PngCodecTest, WarningsFollowTheWarningAction)
{
    // gAMA is an ancillary chunk, so a bad checksum in it is a warning and the picture can still
    // be read.
    const QByteArray file = test::withBrokenCrc(suiteFile("basn0g08"), "gAMA");
    struct Case {
        WarningAction action;
        PromptAnswer answer;
        const char* error;
        std::size_t boxes;
    };
    const Case cases[] = {
        {pgwaIgnore, PromptAnswer::Ok, "(no error)", 0},
        {pgwaRaise, PromptAnswer::Ok, "PNG: gAMA: CRC error", 0},
        {pgwaOKBox, PromptAnswer::Ok, "(no error)", 1},
        {pgwaOKCancelBox, PromptAnswer::Ok, "(no error)", 1},
        {pgwaOKCancelBox, PromptAnswer::Cancel, "PNG: Operation aborted on user request", 1},
    };
    for (const Case& c : cases) {
        // Created anew in each round, so the count of boxes starts at zero. The answer is queued
        // even for the actions that open no box, where it goes unused.
        ScopedScriptedPrompts prompts;
        prompts.script().queue(c.answer);
        PixelGraphic graphic;
        graphic.SetReadWarningAction(c.action);
        // "(no error)" is what the helper gives for a read that went through.
        EXPECT_EQ(readError(file, graphic), c.error);
        ASSERT_EQ(prompts.script().asked().size(), c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(prompts.script().asked().front().caption, "PNG Warning");
            EXPECT_EQ(prompts.script().asked().front().text, "gAMA: CRC error");
            EXPECT_EQ(prompts.script().asked().front().icon, PromptIcon::Warning);
        }
    }
    // Reading the information involves no picture and thus no warning action; the broken chunk
    // must not prevent the description.
    EXPECT_EQ(info(file).SubFormat, "GrayScale");
}

TEST_F(PngCodecTest, ColourProfilesAreNotLookedAt)
{
    // The length 15 is given because of the two zero bytes inside: 6 + 2 + 7. Without it the chunk
    // would end after "broken".
    const QByteArray file = test::withPngChunk(suiteFile("basn2c08"), "iCCP", QByteArray("broken\0\0garbage", 15));
    PixelGraphic graphic;
    // Under this action a warning about the profile would turn into an error, so "(no error)"
    // shows that there was none.
    graphic.SetReadWarningAction(pgwaRaise);
    EXPECT_EQ(readError(file, graphic), "(no error)");
    EXPECT_EQ(graphic.GetWidth(), 32);
}

TEST_F(PngCodecTest, AnExceptionInAWarningBoxComesOutAsItIs)
{
    // Stands before installPrompts so that its destructor removes the throwing prompts when the
    // test ends, also when a check fails.
    ScopedScriptedPrompts restoreAfterwards;
    installPrompts(std::make_unique<ThrowingPrompts>());
    PixelGraphic graphic;
    graphic.SetReadWarningAction(pgwaOKBox);
    EXPECT_THROW(read(test::withBrokenCrc(suiteFile("basn0g08"), "gAMA"), graphic), std::runtime_error);
}

// A picture of every stored value a resolution can hold, with its palette.
void fillRoundTripImage(PixelGraphic& graphic, ColorResolution resolution, PaletteKind ident)
{
    graphic.SetSize(13, 7, resolution);
    if (resolution != ColorResolution::Bits24)
        graphic.SetPaletteIdent(ident);
    // The palette has to be set by now, because its size is the limit for the stored values.
    const int values = resolution == ColorResolution::Bits24 ? 1 << 24 : graphic.GetPaletteCount();
    for (int y = 0; y < 7; ++y) {
        // The product wraps at 32 bits and the remainder keeps it below the number of values. With
        // 256 entries, pixel (1, 0) gets 7 × 2654435761 mod 256 = 215.
        for (int x = 0; x < 13; ++x)
            graphic.SetPixelValue(x, y, static_cast<std::uint32_t>((x * 7 + y * 31) * 2654435761u % values));
    }
}

TEST_F(PngCodecTest, EveryResolutionRoundTrips)
{
    struct Case {
        ColorResolution resolution;
        PaletteKind ident;
        const char* subFormat;
        int bitCount;
    };
    // Of the palette pictures, the one of 8 bits with the full grey palette goes out as GrayScale.
    // The grey palettes of 1 and 4 bits are written as ordinary palettes.
    const Case cases[] = {
        {ColorResolution::Bits1, pBlackWhite, "palette", 1}, {ColorResolution::Bits4, pGray16, "palette", 4},
        {ColorResolution::Bits4, pSys16, "palette", 4},      {ColorResolution::Bits8, pGray256, "GrayScale", 8},
        {ColorResolution::Bits8, pSpecial216, "palette", 8}, {ColorResolution::Bits24, pTrueColor, "RGB", 24},
    };
    for (const Case& c : cases) {
        PixelGraphic original;
        fillRoundTripImage(original, c.resolution, c.ident);
        const QByteArray file = write(original);
        const ImageInfo described = info(file);
        EXPECT_EQ(described.SubFormat, c.subFormat);
        EXPECT_EQ(described.BitCount, c.bitCount);
        PixelGraphic loaded;
        read(file, loaded);
        ASSERT_EQ(loaded.GetColorResolution(), c.resolution);
        ASSERT_EQ(loaded.GetWidth(), 13);
        ASSERT_EQ(loaded.GetHeight(), 7);
        // Pixel values below 24 bits are palette indices, so equal values mean equal colours only
        // if the palettes agree as well.
        EXPECT_TRUE(std::ranges::equal(loaded.GetPaletteEntries(), original.GetPaletteEntries()));
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(loaded.GetPixelValue(x, y), original.GetPixelValue(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(PngCodecTest, GammaChunkHoldsTheImagesGamma)
{
    PixelGraphic graphic;
    graphic.SetSize(2, 2, ColorResolution::Bits24);
    const test::PngChunk* gamma = nullptr;
    const auto chunks = test::pngChunks(write(graphic));
    // The result points into chunks, which is why the list is kept in a variable of its own.
    gamma = test::findPngChunk(chunks, "gAMA");
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->data, QByteArray::fromHex("0000b18f")); // 45455: 1 / 2.2

    graphic.SetGamma(1.0L);
    const auto linear = test::pngChunks(write(graphic));
    ASSERT_TRUE(test::findPngChunk(linear, "gAMA"));
    // 0x000186a0 is 100000, the stored form of 1 / 1.0.
    EXPECT_EQ(test::findPngChunk(linear, "gAMA")->data, QByteArray::fromHex("000186a0"));

    PGPNGWriteGamma = false;
    EXPECT_FALSE(test::findPngChunk(test::pngChunks(write(graphic)), "gAMA"));
}

TEST_F(PngCodecTest, WriterProgressNeverHasAnEmptyMaximum)
{
    PixelGraphic graphic;
    // One row is the edge case: a maximum of height - 1 would be 0 here. The log asks for an abort
    // at that single step, and the file can still be described afterwards.
    graphic.SetSize(5, 1, ColorResolution::Bits24);
    ProgressLog log;
    log.attach(graphic, 1);
    const QByteArray file = write(graphic);
    EXPECT_EQ(log.sender, &writer);
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps.front(), std::make_pair(1, 1));
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(info(file).Height, 1);
}

TEST_F(PngCodecTest, WriterFailuresAreReported)
{
    PixelGraphic noPalette;
    // The size is set but no palette, which an indexed picture needs before it can be written.
    // Just the prefix of the message is checked.
    noPalette.SetSize(4, 4, ColorResolution::Bits8);
    EXPECT_TRUE(writeError(noPalette).startsWith("PNG: "));

    PixelGraphic empty;
    // libpng may warn about the zero width and height before it gives up; ignoring warnings lets
    // the final error through without a box.
    empty.SetReadWarningAction(pgwaIgnore);
    EXPECT_EQ(writeError(empty), "PNG: Invalid IHDR data");

    PixelGraphic graphic;
    graphic.SetSize(4, 4, ColorResolution::Bits24);
    QBuffer readOnly;
    // The buffer accepts no bytes, so the failure comes from the device and has to surface as the
    // codec's own error.
    readOnly.open(QIODevice::ReadOnly);
    try {
        writer.Write(readOnly, graphic);
        ADD_FAILURE() << "write to a read-only stream succeeded";
    } catch (const PngCodecError& error) {
        EXPECT_EQ(error.message(), "PNG: Write Error");
    }
}

TEST(PngLibraryCheck, ReleasesAreComparedByTheLibrariesOwnRules)
{
    struct Case {
        const char* builtPng;
        const char* linkedPng;
        const char* builtZlib;
        const char* linkedZlib;
        bool compatible;
    };
    // For libpng the major and minor numbers must agree, so 1.6.43 fits 1.6.39 while 1.5.30 and
    // 1.16.0 do not. For zlib the major number is enough: 1.3.1 fits 1.2.13, 2.0.0 does not. A
    // linked version that is null counts as incompatible.
    const Case cases[] = {
        {"1.6.39", "1.6.43", "1.2.13", "1.3.1", true},  {"1.6.39", "1.6.39", "1.2.13", "1.2.13", true},
        {"1.6.39", "1.5.30", "1.2.13", "1.2.13", false}, {"1.6.39", "1.16.0", "1.2.13", "1.2.13", false},
        {"1.6.39", "1.6.39", "1.2.13", "2.0.0", false},  {"1.6.39", nullptr, "1.2.13", "1.2.13", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(png::librariesCompatible(c.builtPng, c.linkedPng, c.builtZlib, c.linkedZlib), c.compatible)
            << c.linkedPng << " " << c.linkedZlib;
    // The same rule applied to the libraries this test program really runs with.
    EXPECT_NO_THROW(png::checkLinkedLibraries());
}

TEST_F(PngCodecTest, RegistrationAddsOneReaderAndOneWriter)
{
    // A registry of its own, so that the counts below cover this one registration and nothing the
    // library has registered elsewhere.
    FormatRegistry registry;
    registerPngFormat(registry);
    ASSERT_EQ(registry.readers().size(), 1u);
    ASSERT_EQ(registry.writers().size(), 1u);
    EXPECT_EQ(registry.readers()[0]->Extension(), "png");
    EXPECT_EQ(registry.readers()[0]->Description(), "Portable Network Graphics");
    EXPECT_TRUE(registry.readers()[0]->HasSignature());
    EXPECT_TRUE(registry.writers()[0]->Listed());
    EXPECT_EQ(registry.writers()[0]->CanWriteResolutions(), AllSaveColorResolutions);
}

} // namespace
} // namespace quiv

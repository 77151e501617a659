/*
 * Holds the JPEG reader and writer against the library's own results: encodeJpeg makes the input
 * files or the wanted output, decodeJpeg the wanted samples. Most tests go through the fixture's
 * helpers, where read and write let exceptions pass and readError and writeError turn them into
 * text to compare. Further tests cover what surrounds the decoding: warnings, message boxes,
 * progress, aborts, size limits and registration. The quality, DCT method and gamma in use come
 * from global PG settings, which the tests set before they read or write.
 */
#include "CodecFixture.h"
#include "JpegTestFiles.h"
#include "imaging/SequentialStream.h"

#include "imaging/FormatRegistry.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/JpegGlue.h"
#include "imaging/formats/JpegCodec.h"
#include "platform/Prompts.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quiv {
namespace {

using test::ProgressLog;
using test::RawImage;
using test::ThrowingPrompts;

class JpegCodecTest
    : public test::CodecFixture<JpgFileReader, JpgFileWriter, JpegCodecError> {
protected:
    // Several tests count on the 64x48 size: 48 progress steps, and 64 * 3 samples in a row.
    static QByteArray colourFile(bool progressive = false)
    {
        return test::encodeJpeg(test::testPattern(64, 48, 3), {.progressive = progressive});
    }
};

TEST_F(JpegCodecTest, SignatureIsTheStartOfImageMarker)
{
    // All bytes start as zero, and the second check changes only byte 1, so both marker bytes are
    // shown to matter.
    FileFormatReader::Header header{};
    EXPECT_FALSE(reader.CheckSignature(header));
    header[0] = 0xFF;
    header[1] = 0xD8;
    EXPECT_TRUE(reader.CheckSignature(header));
    header[1] = 0xD9;
    EXPECT_FALSE(reader.CheckSignature(header));
}

struct DecodeCase {
    const char* name;
    int components;
    test::JpegEncoding encoding;
    int expectedBitCount;
};

class JpegDecodeTable : public JpegCodecTest, public testing::WithParamInterface<DecodeCase> {};

TEST_P(JpegDecodeTable, EqualsTheLibrarysOwnDecode)
{
    const DecodeCase& c = GetParam();
    // Neither 37 nor 23 is a multiple of 8, so the right and bottom edges end in partly used
    // blocks.
    const QByteArray file = test::encodeJpeg(test::testPattern(37, 23, c.components), c.encoding);
    PGDisplayGamma = 2.0L;
    PixelGraphic graphic;
    // Starts from a gamma other than the display gamma, so that the check below proves the read
    // has replaced it.
    graphic.SetGamma(1.0L);
    read(file, graphic);
    EXPECT_EQ(graphic.GetBitCount(), c.expectedBitCount);
    EXPECT_EQ(graphic.GetGamma(), 2.0L);
    // A one-component file must arrive as 8-bit grey with the standard grey palette, not as 24-bit
    // colour.
    if (c.expectedBitCount == 8) {
        EXPECT_EQ(graphic.GetPaletteIdent(), pGray256);
    }
    EXPECT_TRUE(test::sameImage(test::samplesOf(graphic), test::decodeJpeg(file)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegDecodeTable,
    testing::Values(DecodeCase{"Baseline", 3, {}, 24}, DecodeCase{"Progressive", 3, {.progressive = true}, 24},
                    DecodeCase{"Grey", 1, {.inputSpace = JCS_GRAYSCALE}, 8},
                    DecodeCase{"GreyProgressive", 1, {.inputSpace = JCS_GRAYSCALE, .progressive = true}, 8},
                    DecodeCase{"RgbWithoutTransform", 3, {.fileSpace = JCS_RGB}, 24}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST_F(JpegCodecTest, ASequentialStreamIsReadInPieces)
{
    const QByteArray file = colourFile(true);
    // Passes the device straight to the reader, as the read helper takes only the bytes of a file.
    test::TrickleDevice pipe(file);
    PixelGraphic graphic;
    reader.Read(pipe, graphic, 0);
    EXPECT_TRUE(test::sameImage(test::samplesOf(graphic), test::decodeJpeg(file)));
}

TEST_F(JpegCodecTest, DctMethodFollowsFastLoadAndTheReadOption)
{
    const QByteArray file = colourFile();
    PixelGraphic fast;
    fast.SetFastLoad(true);
    // The option stays at JDCT_FLOAT for both reads, so the first one shows that fast load
    // overrides it and the second that it counts otherwise.
    PGJPEGReadDCTMethod = JDCT_FLOAT;
    read(file, fast);
    EXPECT_TRUE(test::sameImage(test::samplesOf(fast), test::decodeJpeg(file, {.dctMethod = JDCT_IFAST})));

    PixelGraphic exact;
    read(file, exact);
    EXPECT_TRUE(test::sameImage(test::samplesOf(exact), test::decodeJpeg(file, {.dctMethod = JDCT_FLOAT})));
}

TEST_F(JpegCodecTest, AnImageBeyondTheAllocationLimitIsRefusedWithTheSizeError)
{
    // 64 * 48 = 3072 pixels lie above this limit.
    ScopedPixelAllocationLimit limit(1000);
    PixelGraphic graphic;
    EXPECT_THROW(read(colourFile(true), graphic), InvalidSizeError);
    EXPECT_TRUE(graphic.GetEmpty());
}

// A copy of a JPEG file whose frame header declares another size.
QByteArray withFrameSize(QByteArray file, int width, int height)
{
    // Searches byte by byte for FF C0 (baseline) or FF C2 (progressive), starting after the two
    // bytes of the start marker. The marker is followed by two length bytes and the precision, so
    // height and width begin at offsets 5 and 7. The bound keeps the last write, at offset 8,
    // inside the file.
    for (qsizetype at = 2; at + 9 < file.size(); ++at) {
        const auto marker = static_cast<std::uint8_t>(file[at + 1]);
        if (static_cast<std::uint8_t>(file[at]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // JPEG stores numbers high byte first: 46000 is 0xB3B0 and goes in as B3 B0.
            file[at + 5] = static_cast<char>(height >> 8);
            file[at + 6] = static_cast<char>(height & 0xFF);
            file[at + 7] = static_cast<char>(width >> 8);
            file[at + 8] = static_cast<char>(width & 0xFF);
            return file;
        }
    }
    // The file is returned unchanged, but the test that asked for it has already been marked as
    // failed.
    ADD_FAILURE() << "no frame header";
    return file;
}

TEST_F(JpegCodecTest, HeaderDeclaringFarMoreBlocksThanTheDataCanCodeIsRefusedBeforeAllocating)
{
    // Under this limit a reader that allocated first would fail with the size error instead.
    ScopedPixelAllocationLimit limit(100000);
    const QByteArray grey = test::encodeJpeg(test::testPattern(16, 16, 1), {.inputSpace = JCS_GRAYSCALE});
    struct Case {
        const char* what;
        QByteArray file;
    };
    const Case cases[] = {
        {"sequential colour", withFrameSize(colourFile(), 46000, 46000)},
        {"progressive colour", withFrameSize(colourFile(true), 46000, 46000)},
        {"sequential grey", withFrameSize(grey, 4000, 4000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The refusal is an error and not a warning, so ignoring warnings must not let the file
        // through.
        for (const WarningAction action : {pgwaIgnore, pgwaRaise}) {
            PixelGraphic graphic;
            graphic.SetReadWarningAction(action);
            EXPECT_EQ(readError(c.file, graphic), "JPG: Unexpected end of file");
            EXPECT_TRUE(graphic.GetEmpty());
        }
    }
    // A real file codes its blocks with far more than two bits each: declaring
    // sixteen times its blocks, it is still read on to the gate.
    const ScopedPixelAllocationLimit small(1000);
    PixelGraphic graphic;
    graphic.SetReadWarningAction(pgwaIgnore);
    const QByteArray real = test::encodeJpeg(test::testPattern(64, 64, 1), {.inputSpace = JCS_GRAYSCALE});
    // The file holds 8 * 8 = 64 blocks and now declares 32 * 32 = 1024. The size error proves that
    // the reader got past the check on the amount of data.
    EXPECT_THROW(read(withFrameSize(real, 256, 256), graphic), InvalidSizeError);
}

// Reading stops with an error, but asking for information works, so a caller can still show what
// the file is.
TEST_F(JpegCodecTest, FourComponentFilesAreRefusedButDescribed)
{
    for (J_COLOR_SPACE fileSpace : {JCS_CMYK, JCS_YCCK}) {
        const QByteArray file =
            test::encodeJpeg(test::testPattern(16, 16, 4), {.inputSpace = JCS_CMYK, .fileSpace = fileSpace});
        PixelGraphic graphic;
        EXPECT_EQ(readError(file, graphic), "JPG: Not supported subformat");
        const ImageInfo described = info(file);
        EXPECT_EQ(described.SubFormat, fileSpace == JCS_CMYK ? "Adope, CMYK" : "Adope, YCbCrK");
        // 2 to the power 32 is 4294967296; the text cuts the digits off and does not round up to
        // 4295.0M.
        EXPECT_EQ(described.Colors, "4294.9M");
        EXPECT_EQ(described.BitCount, 32);
    }
}

TEST_F(JpegCodecTest, InfoNamesColourSpaceMarkersAndProgression)
{
    struct Case {
        int components;
        test::JpegEncoding encoding;
        const char* subFormat;
        const char* colors;
    };
    // The parts have a fixed order: markers, colour space, then progression. An RGB file carries
    // the Adobe marker in place of the JFIF one, because the library writes JFIF only for YCbCr
    // and grey.
    const Case cases[] = {
        {3, {}, "JFIF, YCbCr", "16.7M"},
        {3, {.progressive = true}, "JFIF, YCbCr, Progressive", "16.7M"},
        {3, {.adobeMarker = true}, "JFIF, Adope, YCbCr", "16.7M"},
        {3, {.fileSpace = JCS_RGB}, "Adope, RGB", "16.7M"},
        {1, {.inputSpace = JCS_GRAYSCALE}, "JFIF, GrayScale", "256"},
    };
    for (const Case& c : cases) {
        const ImageInfo described = info(test::encodeJpeg(test::testPattern(21, 13, c.components), c.encoding));
        EXPECT_EQ(described.SubFormat, c.subFormat);
        EXPECT_EQ(described.Colors, c.colors);
        EXPECT_EQ(described.BitCount, 8 * c.components);
        EXPECT_EQ(described.Width, 21);
        EXPECT_EQ(described.Height, 13);
        EXPECT_EQ(described.ImageCount, 1);
        EXPECT_TRUE(described.Details.isEmpty());
    }
}

TEST_F(JpegCodecTest, OnlyTheFirstImageExists)
{
    PixelGraphic graphic;
    // Reading and describing refuse the same index with different texts; both are checked word for
    // word.
    EXPECT_EQ(readError(colourFile(), graphic, 1), "JPG: Index invalid");
    QBuffer buffer;
    buffer.setData(colourFile());
    buffer.open(QIODevice::ReadOnly);
    ImageInfo described;
    try {
        reader.ReadInfo(buffer, 1, described);
        ADD_FAILURE() << "index 1 accepted";
    } catch (const JpegCodecError& error) {
        EXPECT_EQ(error.message(), "JPG: Invalid value for Index");
    }
}

TEST_F(JpegCodecTest, EmptyAndTruncatedFilesGiveTheLibrarysTexts)
{
    PixelGraphic graphic;
    EXPECT_EQ(readError(QByteArray(), graphic), "JPG: Empty input file");

    const QByteArray file = colourFile();
    // The cut falls inside the coded picture data: the headers are intact, so the library only
    // warns, and pgwaRaise turns that warning into the error.
    const QByteArray cut = file.left(file.size() * 3 / 5);
    graphic.SetReadWarningAction(pgwaRaise);
    EXPECT_EQ(readError(cut, graphic), "JPG: Premature end of JPEG file");
}

TEST_F(JpegCodecTest, IgnoredPrematureEndLoadsWhatThereIs)
{
    const QByteArray file = colourFile();
    PixelGraphic graphic;
    graphic.SetReadWarningAction(pgwaIgnore);
    read(file.left(file.size() * 3 / 5), graphic);
    // The graphic keeps the full declared size although part of the data is missing.
    ASSERT_EQ(graphic.GetWidth(), 64);
    ASSERT_EQ(graphic.GetHeight(), 48);
    const RawImage whole = test::decodeJpeg(file);
    const RawImage loaded = test::samplesOf(graphic);
    // The first rows lie wholly before the cut (later ones borrow colour from below).
    const std::size_t topRows = 8 * 64 * 3;
    EXPECT_TRUE(std::equal(loaded.samples.begin(), loaded.samples.begin() + topRows, whole.samples.begin()));
}

TEST_F(JpegCodecTest, WarningBoxesFollowTheAnswer)
{
    const QByteArray file = colourFile();
    const QByteArray cut = file.left(file.size() / 2);
    struct Case {
        WarningAction action;
        PromptAnswer answer;
        const char* error;
        PromptButtons buttons;
    };
    // A box with only an OK button lets the load go on; with a Cancel button the answer decides.
    const Case cases[] = {
        {pgwaOKBox, PromptAnswer::Ok, "(no error)", PromptButtons::Ok},
        {pgwaOKCancelBox, PromptAnswer::Ok, "(no error)", PromptButtons::OkCancel},
        {pgwaOKCancelBox, PromptAnswer::Cancel, "JPG: Operation aborted on user request", PromptButtons::OkCancel},
    };
    for (const Case& c : cases) {
        // Each case gets its own script, so no answer or recorded question is carried over to the
        // next.
        ScopedScriptedPrompts prompts;
        prompts.script().queue(c.answer);
        PixelGraphic graphic;
        graphic.SetReadWarningAction(c.action);
        EXPECT_EQ(readError(cut, graphic), c.error);
        // One damaged file must ask exactly once, however many rows are missing.
        ASSERT_EQ(prompts.script().asked().size(), 1u);
        const PromptRequest& asked = prompts.script().asked().front();
        EXPECT_EQ(asked.caption, "JPG Warning");
        EXPECT_EQ(asked.text, "Premature end of JPEG file");
        EXPECT_EQ(asked.icon, PromptIcon::Warning);
        EXPECT_EQ(asked.buttons, c.buttons);
    }
}

TEST_F(JpegCodecTest, AnExceptionInAWarningBoxComesOutAsItIs)
{
    ScopedScriptedPrompts restoreAfterwards;
    installPrompts(std::make_unique<ThrowingPrompts>());
    const QByteArray file = colourFile();
    PixelGraphic graphic;
    graphic.SetReadWarningAction(pgwaOKBox);
    // The file is cut in half to cause a warning, since a whole file would never open the box. The
    // exception has to keep its type on its way out through the library's callback.
    EXPECT_THROW(read(file.left(file.size() / 2), graphic), std::runtime_error);
}

TEST_F(JpegCodecTest, HeaderWarningsDoNotHideALoadableFile)
{
    QByteArray file = colourFile();
    ASSERT_EQ(file.mid(6, 4), "JFIF");
    // The start marker, the APP0 marker and the segment length take 6 bytes and "JFIF" with its
    // zero 5 more, so byte 11 is the major revision. The minor one stays 1.
    file[11] = 2; // JFIF revision 2.01, which the library warns about
    // Describing the file passes over the warning; only the read below obeys the chosen warning
    // action.
    EXPECT_EQ(info(file).SubFormat, "JFIF, YCbCr");
    PixelGraphic graphic;
    graphic.SetReadWarningAction(pgwaRaise);
    EXPECT_EQ(readError(file, graphic), "JPG: Warning: unknown JFIF revision number 2.01");
}

TEST_F(JpegCodecTest, ProgressCountsRowsAndAnAbortEndsTheReadWithAnError)
{
    const QByteArray file = colourFile();
    PixelGraphic whole;
    ProgressLog log;
    log.attach(whole);
    read(file, whole);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.sender, &reader);
    ASSERT_EQ(log.steps.size(), 48u);
    // Rows are counted from 1 here, so the last step equals the total.
    EXPECT_EQ(log.steps.front(), std::make_pair(1, 48));
    EXPECT_EQ(log.steps.back(), std::make_pair(48, 48));

    PixelGraphic aborted;
    ProgressLog abortLog;
    abortLog.attach(aborted, 10);
    // Unlike a cut file, an abort ends in an error even though the data is good. The tenth report
    // is the last one, and the end is still reported.
    EXPECT_EQ(readError(file, aborted), "JPG: Application transferred too few scanlines");
    EXPECT_EQ(abortLog.steps.size(), 10u);
    EXPECT_EQ(abortLog.ends, 1);
    const RawImage expected = test::decodeJpeg(file);
    const RawImage loaded = test::samplesOf(aborted);
    // The rows decoded before the abort stay in the graphic: 10 * 64 * 3 = 1920 samples are
    // compared.
    const std::size_t rowsRead = 10 * 64 * 3;
    EXPECT_TRUE(std::equal(loaded.samples.begin(), loaded.samples.begin() + rowsRead, expected.samples.begin()));
}

TEST_F(JpegCodecTest, AbortIsHonouredWhileAProgressiveFileIsReadIn)
{
    PixelGraphic graphic;
    ProgressLog log;
    log.attach(graphic, 1);
    EXPECT_EQ(readError(colourFile(true), graphic), "JPG: Application transferred too few scanlines");
    ASSERT_EQ(log.steps.size(), 1u);
    // A progressive file is taken in scan by scan before the first row comes out. The step
    // therefore reports row 0, and the handler can already stop the read there.
    EXPECT_EQ(log.steps.front(), std::make_pair(0, 48));
    EXPECT_EQ(log.ends, 1);
}

TEST_F(JpegCodecTest, AnExceptionInAProgressHandlerComesOutAsItIs)
{
    PixelGraphic graphic;
    // Throws at the first report, which for a progressive file comes before any row is delivered.
    graphic.SetOnProgress([](const void*, int, int, bool&) { throw std::runtime_error("handler failed"); });
    int ends = 0;
    graphic.SetOnProgressEnd([&ends](const void*) { ++ends; });
    EXPECT_THROW(read(colourFile(true), graphic), std::runtime_error);
    // The end must be reported even when the handler itself throws, or whoever displays the
    // progress would never be told to finish.
    EXPECT_EQ(ends, 1);
}

TEST_F(JpegCodecTest, WriterOutputIsTheLibrarysOwnEncoding)
{
    struct Case {
        int components;
        bool progressive;
        int quality;
    };
    for (const Case c : {Case{3, false, 80}, Case{3, true, 55}, Case{1, false, 95}, Case{1, true, 30}}) {
        // 29x17 leaves partly used blocks at both edges, so the writer has to fill them just as
        // the library's own encoding does.
        const RawImage pattern = test::testPattern(29, 17, c.components);
        PixelGraphic graphic;
        test::fillGraphic(graphic, pattern);
        PGJPEGQuality = static_cast<std::uint8_t>(c.quality);
        PGJPEGProgressive = c.progressive;
        PGJPEGWriteDCTMethod = JDCT_ISLOW;
        const QByteArray written = write(graphic);
        const QByteArray expected =
            test::encodeJpeg(pattern, {.inputSpace = c.components == 1 ? JCS_GRAYSCALE : JCS_RGB,
                                       .progressive = c.progressive,
                                       .quality = c.quality});
        // Compares the files byte for byte, so any difference in settings, markers or padding
        // fails, not only a visible one.
        EXPECT_EQ(written, expected) << c.components << " components, progressive " << c.progressive;
        EXPECT_EQ(info(written).SubFormat.endsWith(", Progressive"), c.progressive);
    }
}

TEST_F(JpegCodecTest, GreyImageRoundTripsAsAOneComponentFile)
{
    PixelGraphic grey;
    test::fillGraphic(grey, test::testPattern(16, 8, 1));
    const QByteArray file = write(grey);
    EXPECT_EQ(info(file).BitCount, 8);
    PixelGraphic loaded;
    read(file, loaded);
    EXPECT_EQ(loaded.GetBitCount(), 8);
    // The palette must come back as the standard grey one, which shows that the image was not
    // widened to colour on the way.
    EXPECT_EQ(loaded.GetPaletteIdent(), pGray256);
}

TEST_F(JpegCodecTest, WriterRefusesOtherResolutionsAndPalettes)
{
    // Four bits are refused even with a grey palette, and 8 bits are refused when the palette is
    // not grey; both give the same text.
    PixelGraphic fourBit;
    fourBit.SetSize(8, 8, ColorResolution::Bits4);
    fourBit.SetPaletteIdent(pGray16);
    EXPECT_EQ(writeError(fourBit), "JPG: Invalid value for BitCount");

    PixelGraphic colours;
    colours.SetSize(8, 8, ColorResolution::Bits8);
    colours.SetPaletteIdent(pSpecial216);
    EXPECT_EQ(writeError(colours), "JPG: Invalid value for BitCount");

    PixelGraphic empty;
    // For an image without size the message comes from the library, not from the check of the
    // resolution.
    EXPECT_EQ(writeError(empty), "JPG: Empty JPEG image (DNL not supported)");
}

TEST_F(JpegCodecTest, WriterReportsEveryRowAndIgnoresAbort)
{
    PixelGraphic graphic;
    test::fillGraphic(graphic, test::testPattern(10, 5, 3));
    ProgressLog log;
    // Asks for an abort at the first report; all five rows must still be written, and the file
    // must decode to its full height.
    log.attach(graphic, 1);
    const QByteArray file = write(graphic);
    EXPECT_EQ(log.sender, &writer);
    ASSERT_EQ(log.steps.size(), 5u);
    EXPECT_EQ(log.steps.front(), std::make_pair(1, 5));
    EXPECT_EQ(log.steps.back(), std::make_pair(5, 5));
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(test::decodeJpeg(file).height, 5);
}

TEST_F(JpegCodecTest, AFailingStreamGivesTheLibrarysWriteError)
{
    PixelGraphic graphic;
    test::fillGraphic(graphic, test::testPattern(64, 64, 3));
    QBuffer readOnly;
    // Every write to a buffer opened this way fails, which stands in for a full disk.
    readOnly.open(QIODevice::ReadOnly);
    try {
        writer.Write(readOnly, graphic);
        ADD_FAILURE() << "write to a read-only stream succeeded";
    } catch (const JpegCodecError& error) {
        EXPECT_EQ(error.message(), "JPG: Output file write error --- out of disk space?");
    }
}

TEST_F(JpegCodecTest, AnotherLibraryInterfaceIsRefused)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // Takes a callable because the error comes from a constructor: creating the object has to
    // happen inside the try block.
    auto expectRefused = [](auto&& create) {
        try {
            create();
            ADD_FAILURE() << "library accepted";
        } catch (const JpegCodecError& error) {
            EXPECT_EQ(error.message(), "JPG: Invalid library version");
        }
    };
    expectRefused([&] { jpeg::Decompressor(buffer, pgwaRaise, JPEG_LIB_VERSION - 1); });
    // The version is right here and only the structure size is wrong. Both are compared, as a
    // program built with other headers would lay out the structure differently.
    expectRefused([&] { jpeg::Decompressor(buffer, pgwaRaise, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct) - 8); });
    expectRefused([&] { jpeg::Compressor(buffer, pgwaRaise, JPEG_LIB_VERSION + 1); });
}

TEST_F(JpegCodecTest, RegistrationAddsThreeExtensionsEach)
{
    FormatRegistry registry;
    registerJpegFormat(registry);
    ASSERT_EQ(registry.readers().size(), 3u);
    ASSERT_EQ(registry.writers().size(), 3u);
    const char* extensions[] = {"jpg", "jpeg", "jif"};
    // Readers and writers are registered in the same order, so one index serves both lists.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(registry.readers()[i]->Extension(), extensions[i]);
        EXPECT_TRUE(registry.readers()[i]->HasSignature());
        EXPECT_EQ(registry.readers()[i]->Description(), "JPEG (JFIF compliant)");
        const FileFormatWriter& w = *registry.writers()[i];
        EXPECT_EQ(w.Extension(), extensions[i]);
        // All three writers exist, but only the one for "jpg" is listed, so the format shows up
        // once.
        EXPECT_EQ(w.Listed(), i == 0);
        EXPECT_EQ(w.CanWriteResolutions(), SaveColorResolutions{0xA0});
    }
    EXPECT_EQ(registry.readers()[1]->ClassName(), "TJPEGFileFormatReader");
    EXPECT_EQ(registry.writers()[2]->ClassName(), "TJIFFileFormatWriter");

    QBuffer buffer;
    buffer.setData(colourFile());
    buffer.open(QIODevice::ReadOnly);
    ImageInfo described;
    ASSERT_TRUE(registry.imageStreamInfo(buffer, QString(), 0, described));
    EXPECT_EQ(described.FormatName, "JPEG (JFIF compliant)");
    EXPECT_EQ(described.Width, 64);
}

} // namespace
} // namespace quiv

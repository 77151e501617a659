/*
 * Checks how PixelGraphic loads and saves: the choice of reader or writer, the conversion to a
 * depth the writer accepts, the warnings, the gamma correction and what remains after a failure.
 * Many tests replace the library's registry for a while with one holding test writers or readers,
 * which shows exactly what was handed over. Images are described by save codes 0 to 7;
 * makeImageOfSaveCode builds one from a code, and saveCodeOf tells the code of what a writer
 * received. Scripted prompts answer the warning boxes and keep them for inspection.
 */
#include "imaging/FormatRegistry.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/BmpCodec.h"

#include "DIBTestSupport.h"
#include "ImageTestSupport.h"
#include "common/TestSupport.h"
#include "platform/Prompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace quiv {
namespace {

// What a writer was given to write.
struct WrittenImage {
    int bitCount = 0;
    PaletteKind ident = pNone;
    int paletteCount = 0;
    // Colours row by row, looked up through the palette, so images of different depths can be
    // compared.
    std::vector<Color> colors;
};

// A writer of the given save codes that records the image it gets and writes
// a few bytes; it can also fail or ask to stop half-way.
class RecordingWriter : public FileFormatWriter {
public:
    // ThrowHalfWay raises an error between the two halves; AbortHalfWay reports progress there and
    // leaves it to the image's progress handler to ask for a stop.
    enum class Fault { None, ThrowHalfWay, AbortHalfWay };

    // The class name and the description turn up in messages: the first when the writer has no
    // resolutions, the second when a warning names the format.
    RecordingWriter(const char* ext, SaveColorResolutions codes, Fault fault = Fault::None)
        : FileFormatWriter(QStringLiteral("TRecordingWriter"), QString::fromLatin1(ext), QStringLiteral("Recorded"),
                            true, codes),
          fault_(fault)
    {
    }

    void Write(QIODevice& stream, const PixelGraphic& graphic) const override
    {
        WrittenImage record{graphic.GetBitCount(), graphic.GetPaletteIdent(), graphic.GetPaletteCount(), {}};
        for (int y = 0; y < graphic.GetHeight(); ++y)
            for (int x = 0; x < graphic.GetWidth(); ++x)
                record.colors.push_back(graphic.GetPixelColor(x, y));
        // Recorded before the first byte is written, so an image is listed even when the fault
        // strikes afterwards.
        written.push_back(record);
        stream.write("new content, first half;");
        // The stream already holds the first half, so a save that wrote straight into the target
        // file would leave it damaged.
        if (fault_ == Fault::ThrowHalfWay)
            throw PixelGraphicError(QStringLiteral("disk gone"));
        // When the handler asks for a stop, the call ends in an exception and the second half is
        // not written; without a stop the write completes.
        if (fault_ == Fault::AbortHalfWay)
            graphic.DoProgress(1, 2);
        stream.write(" second half");
    }

    // Write is const but has to add its record, hence mutable.
    mutable std::vector<WrittenImage> written;

private:
    Fault fault_;
};

// The library's registry holding one recording writer while this lives.
class OneWriterRegistry {
public:
    OneWriterRegistry(const char* ext, SaveColorResolutions codes,
                      RecordingWriter::Fault fault = RecordingWriter::Fault::None)
        : registry_([&](FormatRegistry& r) {
              auto owned = std::make_unique<RecordingWriter>(ext, codes, fault);
              // The registry takes ownership below; this plain pointer is for looking at the
              // records while the registry holds the writer.
              writer_ = owned.get();
              r.addWriter(std::move(owned));
          })
    {
    }

    RecordingWriter* writer() const { return writer_; }

private:
    // Must be declared before registry_. Members are initialised in this order, and the
    // initialiser of registry_ runs the lambda that fills writer_; the other way round, the
    // nullptr here would wipe the pointer out again.
    RecordingWriter* writer_ = nullptr;
    test::ScopedFormatRegistry registry_;
};

// Each code is a position in the set: codes({5, 7}) allows 256 greys and true colour.
SaveColorResolutions codes(std::initializer_list<int> list)
{
    SaveColorResolutions set;
    for (int code : list)
        set.set(static_cast<std::size_t>(code));
    return set;
}

// One image for each save code: 0 black and white, 1 two colours, 2 16 greys,
// 3 16 system colours, 4 16 colours, 5 256 greys, 6 256 colours, 7 true colour.
void makeImageOfSaveCode(PixelGraphic& image, int code)
{
    // Both tables are indexed by the save code, so code must lie between 0 and 7. pUnknown marks
    // the images that get a palette of their own below.
    static constexpr ColorResolution resolutions[] = {
        ColorResolution::Bits1, ColorResolution::Bits1, ColorResolution::Bits4, ColorResolution::Bits4,
        ColorResolution::Bits4, ColorResolution::Bits8, ColorResolution::Bits8, ColorResolution::Bits24};
    static constexpr PaletteKind idents[] = {pBlackWhite, pUnknown, pGray16, pSys16,
                                               pUnknown,    pGray256, pUnknown, pTrueColor};
    image.SetSize(5, 3, resolutions[code]);
    if (idents[code] == pUnknown) {
        // One bit has room for two entries. Codes 4 and 6 get three coloured ones, so their
        // palettes are not grey ones.
        image.SetPaletteCount(code == 1 ? 2 : 3);
        image.SetPaletteColor(0, makeColor(200, 10, 10));
        image.SetPaletteColor(1, makeColor(10, 10, 200));
        if (code != 1)
            image.SetPaletteColor(2, makeColor(10, 200, 10));
    } else {
        image.SetPaletteIdent(idents[code]);
    }
    // Paletted images become a chequerboard of indices 0 and 1, which leaves a third entry unused.
    // In true colour the last pixel, (4, 2), is (160, 160, 100).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetPixelValue(x, y, code == 7 ? makeColor(40 * x, 80 * y, 100) : std::uint32_t((x + y) % 2));
}

// The save code a written image has, told by its depth and palette.
int saveCodeOf(const WrittenImage& image)
{
    // Below 24 bits the depth fits several codes and the palette kind decides: 4 bits with pSys16
    // is code 3, with pGray16 code 2 and with another palette code 4.
    switch (image.bitCount) {
    case 1:
        return image.ident == pBlackWhite ? 0 : 1;
    case 4:
        return image.ident == pSys16 ? 3 : image.ident == pGray16 ? 2 : 4;
    case 8:
        return image.ident == pGray256 ? 5 : 6;
    default:
        return 7;
    }
}

QString codeName(int code)
{
    // Relies on the eight resolution names having consecutive message numbers in the order of the
    // save codes, so BlackAndWhite + 0 names code 0 and BlackAndWhite + 7 names true colour.
    return lookUpMessage(static_cast<ImagingMessage>(static_cast<int>(ImagingMessage::BlackAndWhite) + code));
}

class LoadSave : public testing::Test {
protected:
    void SetUp() override { InitializeImageLibrary(); }
    // The codec options are global; a display gamma set in one test would otherwise reach the
    // next.
    void TearDown() override { resetCodecOptions(); }

    // Saves image through a registry holding only writer; the codes of what it wrote.
    static std::vector<int> savedCodes(PixelGraphic& image, RecordingWriter* writer)
    {
        // The bytes go into a buffer and are dropped, as the writer's record is what counts. The
        // result covers all images this writer has received so far, not just the last one.
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        image.SaveToStreamExt(sink, writer->Extension());
        std::vector<int> result;
        for (const WrittenImage& w : writer->written)
            result.push_back(saveCodeOf(w));
        return result;
    }

    QTemporaryDir folder;
};

// Row 1, for instance, begins with 1 itself and needs no box; with 1 taken out the choice is 4,
// then 6, then 7, until 5 is the one code left.
TEST_F(LoadSave, EachCodeFallsBackInTheOrderOfItsRow)
{
    // Taking the chosen code out of the writer's set each time walks the row;
    // the warning box names the code chosen, and the writer gets its depth.
    const int rows[8][8] = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {1, 4, 6, 7, 3, 0, 2, 5}, {2, 4, 5, 6, 7, 3, 0, 1}, {3, 4, 6, 7, 2, 5, 0, 1},
        {4, 6, 7, 3, 2, 5, 0, 1}, {5, 6, 7, 2, 4, 3, 0, 1}, {6, 7, 4, 3, 5, 2, 0, 1}, {7, 6, 4, 3, 5, 2, 0, 1},
    };
    const int bitCounts[8] = {1, 1, 4, 4, 4, 8, 8, 24};
    for (int current = 0; current < 8; ++current) {
        SaveColorResolutions allowed = AllSaveColorResolutions;
        for (const int expected : rows[current]) {
            SCOPED_TRACE(testing::Message() << "current " << current << ", expected " << expected);
            const OneWriterRegistry registry("rec", allowed);
            RecordingWriter* const writer = registry.writer();
            ScopedScriptedPrompts prompts;
            PixelGraphic image;
            makeImageOfSaveCode(image, current);
            // The OK box is recorded but asks for no decision, so the save goes on and both the
            // text and the written image can be checked.
            image.SetSaveColorResWarningAction(pgwaOKBox);
            QBuffer sink;
            sink.open(QIODevice::WriteOnly);
            image.SaveToStreamExt(sink, QStringLiteral("rec"));
            ASSERT_EQ(writer->written.size(), 1u);
            EXPECT_EQ(writer->written.front().bitCount, bitCounts[expected]);
            const std::vector<PromptRequest>& boxes = prompts.script().asked();
            if (expected == current) {
                EXPECT_TRUE(boxes.empty());
            } else {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes.front().text, lookUpMessage(ImagingMessage::SaveResolutionWarning, QStringLiteral("Recorded"),
                                                        codeName(current), codeName(expected)));
            }
            // Comes after the checks, so that the next round builds a writer without this code and
            // the row's following code has to win.
            allowed.reset(static_cast<std::size_t>(expected));
        }
    }
}

// Code 2 would prefer 2 and then 4, which this writer lacks, so it takes 5 before 7. The image has
// no warning action set, which means the box with OK and Cancel; the queued Ok lets the save
// proceed.
TEST_F(LoadSave, SixteenGreysGoToTwoHundredFiftySixGreysAfterTheWarning)
{
    const OneWriterRegistry registry("jpg", codes({5, 7}));
    RecordingWriter* const writer = registry.writer();
    ScopedScriptedPrompts prompts;
    prompts.script().queue(PromptAnswer::Ok);
    PixelGraphic image;
    makeImageOfSaveCode(image, 2);
    EXPECT_EQ(savedCodes(image, writer), std::vector<int>{5});
    ASSERT_EQ(prompts.script().asked().size(), 1u);
    const PromptRequest& box = prompts.script().asked().front();
    EXPECT_EQ(box.caption, lookUpMessage(ImagingMessage::Warning));
    EXPECT_EQ(box.text, lookUpMessage(ImagingMessage::SaveResolutionWarning, QStringLiteral("Recorded"), codeName(2), codeName(5)));
    EXPECT_EQ(box.buttons, PromptButtons::OkCancel);
    // The greys keep their values.
    EXPECT_EQ(writer->written.front().colors.front(), image.GetPixelColor(0, 0));
}

// A code the writer accepts comes first in its own row, so nothing is converted although 6 is
// allowed as well. The last recorded colour belongs to pixel (4, 2).
TEST_F(LoadSave, TrueColourGoesUnchangedWithoutABox)
{
    const OneWriterRegistry registry("tga", codes({6, 7}));
    RecordingWriter* const writer = registry.writer();
    ScopedScriptedPrompts prompts;
    PixelGraphic image;
    makeImageOfSaveCode(image, 7);
    EXPECT_EQ(savedCodes(image, writer), std::vector<int>{7});
    EXPECT_TRUE(prompts.script().asked().empty());
    EXPECT_EQ(writer->written.front().colors.back(), image.GetPixelColor(4, 2));
}

TEST_F(LoadSave, BlackAndWhiteIsWidenedForATrueColourWriterAfterNamingBothResolutions)
{
    const OneWriterRegistry registry("ppm", codes({7}));
    RecordingWriter* const writer = registry.writer();
    ScopedScriptedPrompts prompts;
    PixelGraphic image;
    makeImageOfSaveCode(image, 0);
    image.SetSaveColorResWarningAction(pgwaOKBox);
    EXPECT_EQ(savedCodes(image, writer), std::vector<int>{7});
    ASSERT_EQ(prompts.script().asked().size(), 1u);
    const PromptRequest& box = prompts.script().asked().front();
    EXPECT_TRUE(box.text.contains(QStringLiteral("black and white")));
    EXPECT_TRUE(box.text.contains(QStringLiteral("16.7 million colors")));
    EXPECT_EQ(box.buttons, PromptButtons::Ok);
    // The first two pixels have indices 0 and 1 and must arrive as the colours of the black and
    // white palette.
    EXPECT_EQ(writer->written.front().colors.front(), clBlack);
    EXPECT_EQ(writer->written.front().colors[1], clWhite);
}

// The two ways to refuse differ in the box: Cancel answers one, while pgwaRaise shows none. Both
// must take effect before the writer runs and before the target is created, so that a refusal
// leaves no empty file behind.
TEST_F(LoadSave, ARefusedConversionRaisesAndCreatesNoFile)
{
    struct Case {
        WarningAction action;
        std::optional<PromptAnswer> answer;
        std::size_t boxes;
    };
    const Case cases[] = {{pgwaOKCancelBox, PromptAnswer::Cancel, 1}, {pgwaRaise, std::nullopt, 0}};
    for (const Case& c : cases) {
        const OneWriterRegistry registry("ppm", codes({7}));
        RecordingWriter* const writer = registry.writer();
        ScopedScriptedPrompts prompts;
        if (c.answer)
            prompts.script().queue(*c.answer);
        PixelGraphic image;
        makeImageOfSaveCode(image, 6);
        image.SetSaveColorResWarningAction(c.action);
        const QString target = folder.filePath(QStringLiteral("refused.ppm"));
        try {
            image.SaveToFile(target);
            ADD_FAILURE() << "the save went on";
        } catch (const CannotWriteColorResolutionError& error) {
            EXPECT_EQ(error.message(), lookUpMessage(ImagingMessage::CannotSaveResolution, QStringLiteral("Recorded"), codeName(6)));
        }
        EXPECT_EQ(prompts.script().asked().size(), c.boxes);
        EXPECT_TRUE(writer->written.empty());
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST_F(LoadSave, SaveRoadRefusalsNameTheirCause)
{
    PixelGraphic image;
    makeImageOfSaveCode(image, 7);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    {
        // An empty registry, confined to this block so that it is gone before the next one is
        // installed.
        const test::ScopedFormatRegistry none([](FormatRegistry&) {});
        EXPECT_THROW(image.SaveToStreamExt(sink, QStringLiteral("bmp")), NoFileFormatWritersError);
    }
    const test::ScopedFormatRegistry registry([](FormatRegistry& r) {
        r.addWriter(std::make_unique<RecordingWriter>("non", SaveColorResolutions{}));
        r.addWriter(std::make_unique<RecordingWriter>("rec", AllSaveColorResolutions));
    });
    try {
        // The dot is dropped and the letters are lowered before the search, as "xyz" in the
        // message shows. In the same way "NON" below finds the writer for "non".
        image.SaveToStreamExt(sink, QStringLiteral(".XYZ"));
        ADD_FAILURE() << "unknown extension written";
    } catch (const UnknownExtensionError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unknown file extension \"xyz\""));
    }
    try {
        image.SaveToStreamExt(sink, QStringLiteral("NON"));
        ADD_FAILURE() << "written without resolutions";
    } catch (const NoWritableResolutionsError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("TRecordingWriter.CanWriteResolutions is empty"));
    }
    PixelGraphic withoutPalette;
    // The image has indices but no palette entries, so there are no colours to save, even though
    // this writer accepts every resolution.
    withoutPalette.SetSize(2, 2, ColorResolution::Bits8);
    EXPECT_THROW(withoutPalette.SaveToStreamExt(sink, QStringLiteral("rec")), NoPaletteError);
    // The four refusals share this buffer, so a byte written by one of them would show here.
    EXPECT_TRUE(sink.data().isEmpty());
}

// Files in a folder, with their contents.
std::map<QString, QByteArray> folderContents(const QString& path)
{
    std::map<QString, QByteArray> contents;
    // Hidden files are listed too, so that a helper file left behind does not go unnoticed.
    for (const QString& name : QDir(path).entryList(QDir::Files | QDir::Hidden))
        contents[name] = test::readFile(path + "/" + name);
    return contents;
}

TEST_F(LoadSave, AFailedOrStoppedSaveLeavesTheOldFileAndNothingElse)
{
    struct Case {
        const char* what;
        RecordingWriter::Fault fault;
        int imageCode;
        int stopAtProgressCall;
        const char* message;
    };
    // The writer accepts code 7 alone. An image of code 7 needs no conversion, so progress call 0
    // is the writer's own; an image of code 6 is converted first, and call 0 falls into that
    // conversion. A stop at -1 matches no call.
    const Case cases[] = {
        {"writer fails", RecordingWriter::Fault::ThrowHalfWay, 7, -1, "disk gone"},
        {"stopped while writing", RecordingWriter::Fault::AbortHalfWay, 7, 0, "Operation aborted on user request"},
        {"stopped while converting", RecordingWriter::Fault::None, 6, 0, "Operation aborted on user request"},
    };
    const QByteArray old = "old content";
    for (const Case& c : cases) {
        const OneWriterRegistry registry("rec", codes({7}), c.fault);
        const QString existing = folder.filePath(QStringLiteral("existing.rec"));
        const QString fresh = folder.filePath(QStringLiteral("fresh.rec"));
        test::writeFile(existing, old);
        for (const QString& target : {existing, fresh}) {
            PixelGraphic image;
            makeImageOfSaveCode(image, c.imageCode);
            // No prompts are scripted here, so the warning about code 6 must pass without a box.
            image.SetSaveColorResWarningAction(pgwaIgnore);
            int calls = 0;
            // The counter is compared before it is raised, so calls are numbered from 0.
            image.SetOnProgress([&](const void*, int, int, bool& abort) { abort = calls++ == c.stopAtProgressCall; });
            try {
                image.SaveToFile(target);
                ADD_FAILURE() << c.what << ": reported as saved";
            } catch (const PixelGraphicError& error) {
                EXPECT_EQ(error.message(), QString::fromLatin1(c.message)) << c.what;
            }
        }
        // Comparing the whole folder covers three things at once: the old file keeps its bytes,
        // fresh.rec does not exist, and no helper file remains.
        EXPECT_EQ(folderContents(folder.path()), (std::map<QString, QByteArray>{{"existing.rec", old}})) << c.what;
    }
}

// After a complete save both halves are there, the old text is gone and no second file is left in
// the folder. A path through a missing folder must raise an error and is not created on the way.
TEST_F(LoadSave, ACompleteSaveReplacesTheFileAndAMissingFolderIsReported)
{
    const OneWriterRegistry registry("rec", AllSaveColorResolutions);
    PixelGraphic image;
    makeImageOfSaveCode(image, 7);
    const QString target = folder.filePath(QStringLiteral("picture.rec"));
    test::writeFile(target, "old content");
    image.SaveToFile(target);
    EXPECT_EQ(folderContents(folder.path()),
              (std::map<QString, QByteArray>{{"picture.rec", "new content, first half; second half"}}));

    const QString nowhere = folder.filePath(QStringLiteral("missing/picture.rec"));
    EXPECT_THROW(image.SaveToFile(nowhere), PixelGraphicError);
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A reader of the test format "GAMMA": a 2 × 1 picture, 24-bit or paletted,
// whose gamma is the value set here.
ExtendedFloat readerGamma = 1.8L;

class GammaReader : public FileFormatReader {
public:
    GammaReader() : FileFormatReader(QStringLiteral("TGammaReader"), QStringLiteral("gam"), QStringLiteral("Gamma"), true) {}

    bool CheckSignature(const Header& header) const noexcept override
    {
        // Tests the first five bytes; what comes after them in the data selects the case in Read.
        return std::equal(header.begin(), header.begin() + 5, "GAMMA");
    }

    void Read(QIODevice& stream, PixelGraphic& graphic, int) const override
    {
        const QByteArray content = stream.readAll();
        if (content.endsWith("broken")) {
            // The size is set before the throw so that a partly built image is left, which the
            // test of failed loads looks for.
            graphic.SetSize(1, 1, ColorResolution::Bits24);
            throw PixelGraphicError(QStringLiteral("broken"));
        }
        if (content.endsWith("paletted")) {
            // One entry is enough, as both pixels have index 0. The colour equals that of the
            // true-colour case, so one expectation serves both.
            test::makePaletted(graphic, 2, 1, ColorResolution::Bits8, {makeColor(64, 128, 192)});
        } else {
            graphic.SetSize(2, 1, ColorResolution::Bits24);
            graphic.SetPixelValue(0, 0, makeColor(64, 128, 192));
        }
        graphic.SetGamma(readerGamma);
    }
};

class LoadRoad : public LoadSave {
protected:
    // Returns the text of the error, or nothing on success, so ASSERT_FALSE(load(...)) demands
    // that the load worked.
    std::optional<QString> load(PixelGraphic& image, const QByteArray& content, const QString& ext = {})
    {
        QBuffer buffer;
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        try {
            image.LoadFromStreamExt(buffer, ext);
        } catch (const PixelGraphicError& error) {
            return error.message();
        }
        return std::nullopt;
    }

    void SetUp() override
    {
        // The library is initialised first and its registry exchanged afterwards; TearDown undoes
        // the two steps in reverse order.
        LoadSave::SetUp();
        registry_.emplace([](FormatRegistry& r) {
            r.addReader(std::make_unique<GammaReader>());
            registerBmpFormat(r);
        });
    }
    void TearDown() override
    {
        registry_.reset();
        LoadSave::TearDown();
    }

private:
    // Optional, so that the exchange can begin in SetUp and end in TearDown instead of following
    // the life of the fixture.
    std::optional<test::ScopedFormatRegistry> registry_;
};

int corrected(int value, ExtendedFloat exponent)
{
    // The channel is scaled to 0..1, raised to the exponent and rounded to the nearest whole
    // number. For 64 and the exponent 1.9 / 1.8 this is about 255 * 0.2324 = 59.27, so 59.
    return static_cast<int>(std::nearbyintl(255 * std::pow(value / 255.0L, exponent)));
}

// 1.85 / 1.8 is about 1.028 and lies within five per cent, while 1.9 / 1.8 is about 1.056 and does
// not. Zero, negative, NaN and infinite gammas give no usable exponent, so the colours must stay
// as they are.
TEST_F(LoadRoad, GammaIsCorrectedOnlyBeyondFivePerCentAndOnlyWhenUsable)
{
    PGDisplayGamma = 1.8L;
    struct Case {
        ExtendedFloat fileGamma;
        bool corrects;
    };
    const ExtendedFloat nan = std::numeric_limits<ExtendedFloat>::quiet_NaN();
    const ExtendedFloat infinity = std::numeric_limits<ExtendedFloat>::infinity();
    const Case cases[] = {{1.85L, false}, {1.9L, true}, {1.0L, true}, {1.8L, false},
                          {0.0L, false},  {-2.2L, false}, {nan, false}, {infinity, false}};
    for (const Case& c : cases) {
        for (const char* kind : {"true colour", "paletted"}) {
            SCOPED_TRACE(testing::Message() << static_cast<double>(c.fileGamma) << ", " << kind);
            readerGamma = c.fileGamma;
            PixelGraphic image;
            ASSERT_FALSE(load(image, QByteArray("GAMMA ") + kind));
            const ExtendedFloat exponent = c.fileGamma / 1.8L;
            const Color want = c.corrects ? makeColor(corrected(64, exponent), corrected(128, exponent),
                                                       corrected(192, exponent))
                                           : makeColor(64, 128, 192);
            EXPECT_EQ(image.GetPixelColor(0, 0), want);
            // After a correction the image carries the display's gamma, otherwise the one from the
            // file. Values that are not finite are left out, as NaN does not even equal itself.
            if (c.corrects) {
                EXPECT_EQ(image.GetGamma(), 1.8L);
            } else if (std::isfinite(c.fileGamma)) {
                EXPECT_EQ(image.GetGamma(), c.fileGamma);
            }
        }
    }
    // A file gamma of 1.0 was corrected above; with the switch off the same picture keeps its
    // colours.
    PGCorrectGamma = false;
    readerGamma = 1.0L;
    PixelGraphic untouched;
    ASSERT_FALSE(load(untouched, "GAMMA true colour"));
    EXPECT_EQ(untouched.GetPixelColor(0, 0), makeColor(64, 128, 192));
}

// Without a matching reader the image ends up empty and at 24 bits. A reader that fails half-way
// leaves what it had built, here an image of width 1. Both cases raise one change each.
TEST_F(LoadRoad, FailuresLeaveAnEmptyOrPartImageAndSignalOneChange)
{
    PixelGraphic image;
    makeImageOfSaveCode(image, 6);
    int changes = 0;
    // Attached once the image is built, so that building it is not counted.
    image.SetOnChange([&](const void*) { ++changes; });
    EXPECT_EQ(load(image, "neither format"), lookUpMessage(ImagingMessage::UnknownFileFormat));
    EXPECT_TRUE(image.GetEmpty());
    EXPECT_EQ(image.GetColorResolution(), ColorResolution::Bits24);
    EXPECT_EQ(changes, 1);

    EXPECT_EQ(load(image, "GAMMA broken"), QStringLiteral("broken"));
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(changes, 2);

    EXPECT_THROW(image.LoadFromFile(folder.filePath(QStringLiteral("missing.bmp"))), PixelGraphicError);
}

TEST_F(LoadRoad, AReaderWithoutSignatureIsNotNeededForASignedFormat)
{
    // "BM" finds the BMP reader whatever the extension says.
    PixelGraphic source;
    makeImageOfSaveCode(source, 7);
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    source.SaveToStream(bmp);
    PixelGraphic image;
    // The registry has no reader for "jpg", so the load can succeed through the signature alone.
    ASSERT_FALSE(load(image, bmp.data(), QStringLiteral("jpg")));
    EXPECT_EQ(test::rawValues(image), test::rawValues(source));
}

TEST_F(LoadSave, StreamedDataRestoreTheImageAndEndWhereTheyBegan)
{
    PixelGraphic image;
    makeImageOfSaveCode(image, 4);
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // "lead" and "tail" enclose the image: writing must begin at the current position, and reading
    // must stop at the image's own end instead of running on to the end of the stream.
    stream.write("lead");
    image.WriteData(stream);
    // The 4 added to BMPStreamSize() below is the length of "lead", as the position counts from
    // the start of the stream.
    const qint64 end = stream.pos();
    stream.write("tail");
    // The length field and the BMP file: 4 + 54 + 4 × PaletteCount + ImageSize.
    EXPECT_EQ(end, 4 + image.BMPStreamSize());

    stream.seek(4);
    PixelGraphic copy;
    copy.ReadData(stream);
    EXPECT_EQ(stream.pos(), end);
    EXPECT_EQ(test::rawValues(copy), test::rawValues(image));
    EXPECT_TRUE(std::ranges::equal(copy.GetPaletteEntries(), image.GetPaletteEntries()));
}

// The listed writer claims the extension "bmp", yet SaveToStream turns to the default BMP writer.
// If that default is missing the save fails, even with the BMP format registered.
TEST_F(LoadSave, StreamsAreBitmapsWhateverTheRegistryHolds)
{
    PixelGraphic image;
    makeImageOfSaveCode(image, 7);
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    {
        RecordingWriter* listed = nullptr;
        const test::ScopedFormatRegistry registry([&](FormatRegistry& r) {
            auto owned = std::make_unique<RecordingWriter>("bmp", AllSaveColorResolutions);
            listed = owned.get();
            r.addWriter(std::move(owned));
            r.setDefaultBMPWriter(std::make_unique<BmpFileWriter>());
        });
        image.SaveToStream(stream);
        EXPECT_TRUE(stream.data().startsWith("BM"));
        // Has to be read inside the block, since the registry owns the writer that listed points
        // to.
        EXPECT_TRUE(listed->written.empty());
    }
    const test::ScopedFormatRegistry withoutDefault([](FormatRegistry& r) {
        registerBmpFormat(r);
        r.setDefaultBMPWriter(nullptr);
    });
    EXPECT_THROW(image.SaveToStream(stream), NoFileFormatWritersError);
}

TEST_F(LoadSave, QtImagesConvertBothWays)
{
    // The round trip is judged by colours and not by raw values, so a different index or depth on
    // the way is accepted as long as each pixel looks the same.
    for (const int code : {0, 1, 3, 5, 6, 7}) {
        SCOPED_TRACE(code);
        PixelGraphic image;
        makeImageOfSaveCode(image, code);
        QImage bitmap;
        image.SaveToBitmap(bitmap);
        ASSERT_EQ(bitmap.size(), QSize(5, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(rgbToColor(bitmap.pixel(x, y)), image.GetPixelColor(x, y));
        PixelGraphic back;
        back.LoadFromBitmap(bitmap);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(back.GetPixelColor(x, y), image.GetPixelColor(x, y));
    }
    // The format has an alpha channel, but every pixel is filled with alpha 255; what is checked
    // is the step from 32 to 24 bits with the colour unchanged.
    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 20, 30, 255));
    PixelGraphic image;
    image.LoadFromBitmap(translucent);
    EXPECT_EQ(image.GetColorResolution(), ColorResolution::Bits24);
    EXPECT_EQ(image.GetPixelColor(1, 0), makeColor(10, 20, 30));
}

} // namespace
} // namespace quiv

#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"

#include "SequentialStream.h"
#include "common/TestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quiv {
namespace {

// A reader that claims streams starting with its magic bytes and reports the
// stream's first byte as its width; "broken" readers fail half-way through.
class TestReader : public FileFormatReader {
public:
    // An empty magic passes false as the last argument, marking the reader as one without a
    // signature. CheckSignature can't tell this by itself, since comparing an empty range succeeds
    // for any header.
    TestReader(const char* ext, QByteArray magic, bool broken = false)
        : FileFormatReader("TTestReader", ext, QStringLiteral("Test %1").arg(ext), !magic.isEmpty()),
          magic_(std::move(magic)), broken_(broken)
    {
    }

    bool CheckSignature(const Header& header) const noexcept override
    {
        // The cast is needed where char is signed: 0xFF would otherwise compare as -1 against 255.
        // The header must be at least as long as the magic, as the three-iterator form of
        // std::equal doesn't check the second range.
        return std::equal(magic_.begin(), magic_.end(), header.begin(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    }

    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override
    {
        FileFormatReader::ReadInfo(stream, index, info);
        char first = 0;
        stream.read(&first, 1);
        // Moves the stream well past the header, so the tests notice if the registry fails to
        // restore the position.
        stream.read(64);
        info.Width = first;
        info.SubFormat = QStringLiteral("sub");
        // Thrown after Width and SubFormat are set but before Height, so a test can tell which
        // values were written before the failure.
        if (broken_)
            throw PixelGraphicError("broken");
        info.Height = 7;
    }

private:
    QByteArray magic_;
    bool broken_;
};

class TestWriter : public FileFormatWriter {
public:
    TestWriter(const char* ext, bool listed = true)
        : FileFormatWriter("TTestWriter", ext, "Test", listed, AllSaveColorResolutions)
    {
    }
};

// The filler makes the data longer than the longest magic, 17 bytes, so no zeros stand in for
// missing bytes. "XY" followed by 'z' doesn't match the xyz reader, while a bare "XY" does.
QByteArray padded(QByteArray bytes)
{
    bytes.append(QByteArray(32, 'z'));
    return bytes;
}

class FormatRegistryTest : public testing::Test {
protected:
    // All additions must come before seal(). Three readers share the magic "BM", and the first of
    // them is the one a look-up returns.
    void SetUp() override
    {
        // Registration order of the library, with the test codecs standing in.
        for (const char* ext : {"bmp", "dib", "rle"})
            registry.addReader(std::make_unique<TestReader>(ext, "BM"));
        registry.addReader(std::make_unique<TestReader>("jpg", "\xFF\xD8"));
        registry.addReader(std::make_unique<TestReader>("pcx", "\x0A"));
        registry.addReader(std::make_unique<TestReader>("tga", ""));
        // The length is given because a QByteArray built from a plain literal stops at the first
        // zero byte.
        registry.addReader(std::make_unique<TestReader>("tif", QByteArray("II*\0", 4)));
        registry.addReader(std::make_unique<TestReader>("xyz", QByteArray("XY\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 17)));
        registry.addReader(std::make_unique<TestReader>("bad", "BAD!", true));
        // The string_view makes this a comparison of text; two const char pointers would be
        // compared by address. Only "tiff" is registered as unlisted.
        for (const char* ext : {"bmp", "jpg", "jpeg", "tga", "tif", "tiff"})
            registry.addWriter(std::make_unique<TestWriter>(ext, std::string_view(ext) != "tiff"));
        registry.seal();
    }

    const FileFormatReader* find(const QByteArray& bytes, const QString& ext)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // The reader belongs to the registry, so the pointer stays valid after the local buffer is
        // gone.
        return registry.findReader(buffer, ext);
    }

    QString foundExtension(const QByteArray& bytes, const QString& ext)
    {
        const FileFormatReader* reader = find(bytes, ext);
        return reader ? reader->Extension() : QStringLiteral("(none)");
    }

    FormatRegistry registry;
};

TEST_F(FormatRegistryTest, ReadersAreFoundBySignatureFirstThenByExtension)
{
    struct Case {
        QByteArray bytes;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        {padded("BM"), "jpg", "bmp"},             // content wins over the name
        {padded("BM"), "rle", "bmp"},             // the first of the "BM" readers in order
        {padded("\xFF\xD8"), "", "jpg"},
        {padded("\x01\x02"), "tga", "tga"},       // no signature: by extension only
        {padded("\x01\x02"), ".TGA", "tga"},
        {padded("\x01\x02"), "bin", "(none)"},
        {padded("\x01\x02"), "", "(none)"},
        {padded("\x0A\x01"), "tga", "pcx"},       // a Targa file starting with 0x0A
        {padded("XXXX"), "bmp", "(none)"},        // a damaged ".bmp" file is not found
        {QByteArray("XY"), "", "xyz"},            // a short stream is tested with zeros
        {QByteArray(), "", "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(foundExtension(c.bytes, c.ext), c.expected) << c.bytes.left(4).toHex().constData() << " " << c.ext;
}

TEST_F(FormatRegistryTest, ListsAreSortedOnceWhenSealed)
{
    QStringList readers;
    for (const auto& reader : registry.readers())
        readers << reader->Extension();
    EXPECT_EQ(readers, QStringList({"bad", "bmp", "dib", "jpg", "pcx", "rle", "tga", "tif", "xyz"}));
    QStringList writers;
    for (const auto& writer : registry.writers())
        writers << writer->Extension();
    EXPECT_EQ(writers, QStringList({"bmp", "jpeg", "jpg", "tga", "tif", "tiff"}));
    // The registry was sealed in SetUp, so a late addition is refused instead of upsetting the
    // sorted lists.
    EXPECT_THROW(registry.addReader(std::make_unique<TestReader>("abc", "A")), std::logic_error);
    EXPECT_THROW(registry.addWriter(std::make_unique<TestWriter>("abc")), std::logic_error);
}

TEST(FormatRegistrySorting, SortsOnlyWhenOutOfOrder)
{
    FormatRegistry::Readers readers;
    for (const char* ext : {"tga", "BMP", "png"})
        readers.push_back(std::make_unique<TestReader>(ext, ""));
    // The result tells whether anything had to be moved: true for the shuffled list, false on the
    // second call. Extension() gives "bmp" although the reader was made with "BMP".
    EXPECT_TRUE(SortFileFormatReaders(readers));
    EXPECT_EQ(readers.front()->Extension(), "bmp");
    EXPECT_FALSE(SortFileFormatReaders(readers));
}

TEST_F(FormatRegistryTest, WritersAreFoundByExtensionWithoutCaseOrDot)
{
    for (const char* ext : {"tif", "TIF", ".tif", ".TiF"}) {
        FileFormatWriter* writer = registry.findWriter(ext);
        ASSERT_NE(writer, nullptr) << ext;
        EXPECT_EQ(writer->Extension(), "tif");
    }
    // Being unlisted doesn't hide a writer from a look-up by extension.
    EXPECT_FALSE(registry.findWriter("tiff")->Listed());
    EXPECT_EQ(registry.findWriter("png"), nullptr);
    EXPECT_EQ(registry.findWriter(""), nullptr);
}

TEST_F(FormatRegistryTest, StreamPositionIsKeptThroughLookUpAndInfo)
{
    QBuffer buffer;
    // Three parts in a row: 4 bytes of lead-in, 34 bytes for the "BM" picture and then the broken
    // one at offset 38. Starting at 4 shows that signatures are read from the current position and
    // not from the start of the stream.
    buffer.setData(QByteArray("head") + padded("BM") + padded("BAD!"));
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(4);
    EXPECT_EQ(registry.findReader(buffer, "")->Extension(), "bmp");
    EXPECT_EQ(buffer.pos(), 4);
    ImageInfo info;
    EXPECT_TRUE(registry.imageStreamInfo(buffer, "", 0, info));
    EXPECT_EQ(buffer.pos(), 4);
    buffer.seek(4 + 34);
    EXPECT_FALSE(registry.imageStreamInfo(buffer, "", 0, info)); // the broken reader
    // The position must come back even though the reader threw half-way.
    EXPECT_EQ(buffer.pos(), 4 + 34);
}

TEST_F(FormatRegistryTest, SequentialStreamsAreGivenBackUnread)
{
    test::SequentialStream stream(padded("BM"));
    ImageInfo info;
    ASSERT_TRUE(registry.imageStreamInfo(stream, "", 0, info));
    EXPECT_EQ(info.Width, 'B');
    // A sequential device can't seek, so bytes used for the look-up and by ReadInfo have to be
    // handed back in another way. Reading "BM" again shows that none were lost.
    EXPECT_EQ(stream.read(2), QByteArray("BM"));
}

TEST_F(FormatRegistryTest, StreamInfoTellsTheFormatWithoutThrowing)
{
    QBuffer buffer;
    buffer.setData(padded("BM"));
    buffer.open(QIODevice::ReadOnly);
    ImageInfo info;
    // Left over on purpose: the call must clear fields that the reader doesn't set.
    info.Colors = "stale";
    ASSERT_TRUE(registry.imageStreamInfo(buffer, "", 0, info));
    EXPECT_EQ(info.FormatName, "Test bmp");
    EXPECT_EQ(info.SubFormat, "sub");
    EXPECT_EQ(info.Width, 'B');
    EXPECT_EQ(info.Height, 7);
    EXPECT_EQ(info.ImageCount, 1);
    EXPECT_TRUE(info.Colors.isEmpty());

    QBuffer broken;
    broken.setData(padded("BAD!"));
    broken.open(QIODevice::ReadOnly);
    EXPECT_FALSE(registry.imageStreamInfo(broken, "", 0, info));
    EXPECT_EQ(info.FormatName, "Test bad"); // what was set before the failure stays
    EXPECT_EQ(info.SubFormat, "sub");
    // The info still held Height 7 from the first call, so 0 shows that it was reset before the
    // broken reader ran.
    EXPECT_EQ(info.Height, 0);
}

TEST_F(FormatRegistryTest, FileInfoLeavesValuesAloneForAMissingFile)
{
    QTemporaryDir folder;
    ImageInfo info;
    info.FormatName = "untouched";
    info.Width = 5;
    EXPECT_FALSE(registry.imageFileInfo(folder.filePath("missing.bmp"), 0, info));
    EXPECT_EQ(info.FormatName, "untouched");
    EXPECT_EQ(info.Width, 5);
    // A path ending in a slash names a folder and counts as a file that can't be read, so the
    // values stay as they were.
    EXPECT_FALSE(registry.imageFileInfo(folder.path() + "/", 0, info));
    EXPECT_EQ(info.FormatName, "untouched");

    const QString unknown = folder.filePath("data.bin");
    test::writeFile(unknown, padded("\x01\x02"));
    EXPECT_FALSE(registry.imageFileInfo(unknown, 0, info));
    // This file exists but no reader takes it. Here the info is cleared, unlike for a missing
    // file, so a caller can't count on old values after a false result.
    EXPECT_TRUE(info.FormatName.isEmpty());
    EXPECT_EQ(info.Width, 0);
    EXPECT_EQ(info.ImageCount, 0);

    const QString targa = folder.filePath("picture.TGA");
    test::writeFile(targa, padded("\x05\x02"));
    ASSERT_TRUE(registry.imageFileInfo(targa, 0, info));
    EXPECT_EQ(info.FormatName, "Test tga");
    // No signature matches, so the upper-case extension decides. Width is the first byte, 0x05,
    // and can't be the earlier 5, which the call before had set to 0.
    EXPECT_EQ(info.Width, 5);
}

TEST(FileExtensions, ComeFromTheLastDotOfTheFileName)
{
    EXPECT_EQ(GetFileExtension("/a/b/Picture.JPG"), "jpg");
    // A dot in a folder name doesn't count; the search stays within the part after the last slash.
    EXPECT_EQ(GetFileExtension("/a/b.c/noext"), "");
    EXPECT_EQ(GetFileExtension("archive.tar.gz"), "gz");
    EXPECT_EQ(GetFileExtension("trailing."), "");
    EXPECT_EQ(GetFileExtension(""), "");
}

TEST(FileExtensions, CompareWithoutCase)
{
    const TestWriter bmp("bmp"), upperBmp("BMP"), png("png");
    EXPECT_EQ(CompareFileFormatExtensions(bmp, upperBmp), 0);
    // The results are exactly -1, 0 and 1, not just negative or positive.
    EXPECT_EQ(CompareFileFormatExtensions(bmp, png), -1);
    EXPECT_EQ(CompareFileFormatExtensions(png, bmp), 1);
}

} // namespace
} // namespace quiv

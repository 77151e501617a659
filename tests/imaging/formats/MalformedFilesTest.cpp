// Malformed files of tests/fixtures/<format>/malformed/, read on every road under a lowered limit.
#include "imaging/FormatRegistry.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"

#include "common/TestSupport.h"
#include "imaging/SequentialStream.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <set>

namespace quiv {
namespace {

using namespace quiv::test;

// What a file may give: the library's refusal, an image without pixels, or
// a picture drawn at a bounded size.
enum class Outcome { Refused, NoPixels, Drawn };

struct MalformedFile {
    const char* path;
    int index;
    Outcome outcome;
    int width = 0; // of a drawn picture
    int height = 0;
};

// The image number each file was found with, and what reading it must give.
const MalformedFile KeptFiles[] = {
    {"bmp/malformed/zero-width-huge-height-16bit.bmp", 0, Outcome::NoPixels},
    {"bmp/malformed/zero-width-huge-height-bitfields.bmp", 0, Outcome::NoPixels},
    {"bmp/malformed/zero-width-huge-top-down-height-8bit.bmp", 0, Outcome::NoPixels},
    {"bmp/malformed/huge-width-zero-height-24bit.bmp", 0, Outcome::Refused},
    {"bmp/malformed/rle8-6000-square-end-of-bitmap-only.bmp", 0, Outcome::Refused},
    {"bmp/malformed/rle8-40000-square-end-of-bitmap-only.bmp", 0, Outcome::Refused},
    {"wmf/malformed/frame-200-units-at-one-an-inch.wmf", 0, Outcome::Drawn, 4096, 4096},
    {"wmf/malformed/box-16000-units-at-96-an-inch.wmf", 0, Outcome::Drawn, 4096, 4096},
    {"emf/malformed/frame-five-metres.emf", 0, Outcome::Drawn, 4096, 4096},
};

// No header may make a reader hold more than this for pixels.
constexpr std::int64_t LoweredAllocationLimit = 64 << 20;

// Reads through load, returning the refusal's text or an empty text; what was
// read must be what the file's row in the table says.
template <typename Load>
QString outcomeOf(const MalformedFile& file, PixelGraphic& image, Load load)
{
    try {
        load();
    } catch (const PixelGraphicError& refusal) {
        return refusal.message().isEmpty() ? QStringLiteral("(empty refusal)") : refusal.message();
    }
    if (file.outcome == Outcome::Drawn) {
        EXPECT_EQ(image.GetWidth(), file.width);
        EXPECT_EQ(image.GetHeight(), file.height);
    } else {
        EXPECT_EQ(image.GetImageSize(), 0);
    }
    return QString();
}

class MalformedFiles : public testing::Test {
protected:
    void SetUp() override { InitializeImageLibrary(); }
    void TearDown() override { resetCodecOptions(); }

    // As a member it exists before SetUp runs and until after TearDown, so the limit of 67,108,864
    // bytes covers the whole test body.
    ScopedPixelAllocationLimit limit{LoweredAllocationLimit};
};

TEST_F(MalformedFiles, AreRefusedOrReadWithoutPixelsOnEveryRoad)
{
    for (const MalformedFile& file : KeptFiles) {
        SCOPED_TRACE(file.path);
        const QString path = fixturePath(QString::fromLatin1(file.path));
        const QByteArray bytes = readFile(path);
        ASSERT_FALSE(bytes.isEmpty());

        PixelGraphic fromFile;
        fromFile.SetReadWarningAction(pgwaIgnore);
        const QString fileRefusal = outcomeOf(file, fromFile, [&] { fromFile.LoadFromFileIndex(path, file.index); });

        PixelGraphic fromStream;
        fromStream.SetReadWarningAction(pgwaIgnore);
        SequentialStream stream(bytes);
        const QString streamRefusal = outcomeOf(file, fromStream, [&] {
            fromStream.LoadFromStreamIndex(stream, GetFileExtension(path), file.index);
        });

        if (file.outcome == Outcome::Refused) {
            EXPECT_FALSE(fileRefusal.isEmpty());
            EXPECT_FALSE(streamRefusal.isEmpty());
        } else {
            EXPECT_EQ(fileRefusal, QString());
            EXPECT_EQ(streamRefusal, QString());
        }
        ImageInfo info;
        GetImageFileInfo(path, file.index, info);
    }
}

// Guards the opposite direction to the test above, which goes from table to disk. A file added to
// a malformed folder without a table entry would otherwise never be read; here it fails by name.
TEST_F(MalformedFiles, EveryKeptFileIsInTheTable)
{
    std::set<QString> listed;
    for (const MalformedFile& file : KeptFiles)
        listed.insert(QString::fromLatin1(file.path));
    const QString root = fixturePath(QString());
    QDirIterator kept(root, QDir::Files, QDirIterator::Subdirectories);
    while (kept.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(kept.next());
        // Notes in .md files may lie beside the samples without being listed. The leading slash in
        // the pattern means the folder must sit below another one, as in bmp/malformed/.
        if (relative.contains(QStringLiteral("/malformed/")) && !relative.endsWith(QStringLiteral(".md"))) {
            EXPECT_TRUE(listed.count(relative)) << relative.toStdString();
        }
    }
}

} // namespace
} // namespace quiv

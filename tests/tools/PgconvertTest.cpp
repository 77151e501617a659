// The pgconvert program, run as a separate process.

#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include "common/TestSupport.h"
#include "imaging/formats/MetafileBytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <sys/resource.h>

namespace quiv {
namespace {

// The defaults describe a run that did not finish, so a timeout fails each test's check of crashed
// without further handling.
struct ProgramRun {
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// Runs the program, with its largest writable file limited to `fileSizeLimit`
// bytes when one is given.
ProgramRun pgconvert(const QStringList& arguments, std::optional<rlim_t> fileSizeLimit = std::nullopt)
{
    QProcess process;
    if (fileSizeLimit) {
        // The modifier runs in the child process before the program is started, so the limit binds
        // pgconvert and not the test program. The limit is captured by value.
        process.setChildProcessModifier([limit = *fileSizeLimit] {
            const rlimit bound{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &bound);
        });
    }
    process.start(QStringLiteral(QUIV_BIN_DIR "/pgconvert"), arguments);
    ProgramRun run;
    // False after 60 seconds without an end, and also when the program could not be started. The
    // second wait lets the killed process end before the QProcess object is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString suitePath(const QString& relative)
{
    return test::fixturePath(QStringLiteral("bmpsuite/") + relative);
}

// Lists the pixels row by row from y = 0, so images can be compared by visible colour however they
// are stored. The list does not carry the shape: a 2 by 3 and a 3 by 2 image can give equal lists,
// which is why width and height are compared as well.
std::vector<Color> colorsOf(const PixelGraphic& image)
{
    std::vector<Color> colors;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            colors.push_back(image.GetPixelColor(x, y));
    return colors;
}

class Pgconvert : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests load images in their own process to check the program's results, so the
        // library has to be initialised here too.
        InitializeImageLibrary();
        ASSERT_TRUE(QFile::exists(QStringLiteral(QUIV_BIN_DIR "/pgconvert"))) << "pgconvert is not built";
    }

    QTemporaryDir folder;
};

TEST_F(Pgconvert, EveryValidSuiteFileRoundTripsThroughBitmap)
{
    const QStringList files = QDir(suitePath(QStringLiteral("g"))).entryList({QStringLiteral("*.bmp")}, QDir::Files);
    // With no files found, the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString input = suitePath(QStringLiteral("g/") + name);
        const QString output = folder.filePath(name);
        const ProgramRun run = pgconvert({input, output});
        ASSERT_FALSE(run.crashed);
        PixelGraphic original;
        try {
            // Loading the same file in this process decides what is expected of the program: an
            // exception here means it must refuse the file, success means it must convert it.
            original.LoadFromFile(input);
        } catch (const PixelGraphicError& error) {
            // A file the library does not read is refused with the same message.
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(error.message())) << run.err.toStdString();
            // A refused input must not leave an output file behind.
            EXPECT_FALSE(QFile::exists(output));
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        PixelGraphic converted;
        converted.LoadFromFile(output);
        EXPECT_EQ(converted.GetWidth(), original.GetWidth());
        EXPECT_EQ(converted.GetHeight(), original.GetHeight());
        // The conversion has to keep the colour depth, not just the visible colours.
        EXPECT_EQ(converted.GetBitCount(), original.GetBitCount());
        EXPECT_EQ(colorsOf(converted), colorsOf(original));
    }
}

TEST_F(Pgconvert, MetafilesBecomeBitmaps)
{
    const QString wmf = folder.filePath(QStringLiteral("picture.wmf"));
    const QString emf = folder.filePath(QStringLiteral("picture.emf"));
    // Both metafiles draw the same red rectangle, from (20, 10) to (60, 40), so one set of checks
    // serves for both.
    test::writeFile(wmf, test::WmfBuilder().solidFill(test::metafileRed).rectangle(20, 10, 60, 40).placeable(0, 0, 100, 50));
    test::writeFile(emf, test::EmfBuilder().solidFill(test::metafileRed).rectangle(20, 10, 60, 40).build());
    for (const QString& input : {wmf, emf}) {
        SCOPED_TRACE(input.toStdString());
        const QString output = input + QStringLiteral(".bmp");
        const ProgramRun run = pgconvert({input, output});
        ASSERT_FALSE(run.crashed);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        PixelGraphic converted;
        converted.LoadFromFile(output);
        EXPECT_EQ(converted.GetWidth(), 100);
        EXPECT_EQ(converted.GetHeight(), 50);
        // The point (40, 25) lies inside the rectangle and must be red; (5, 5) lies outside it and
        // shows the white background.
        EXPECT_EQ(converted.GetPixelColor(40, 25), makeColor(255, 0, 0));
        EXPECT_EQ(converted.GetPixelColor(5, 5), clWhite);
    }
}

TEST_F(Pgconvert, InfoPrintsOneFieldALine)
{
    const ProgramRun run = pgconvert({QStringLiteral("--info"), suitePath(QStringLiteral("g/pal8topdown.bmp"))});
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so the order of the fields, the space after the empty Details
    // and the final line break all count. The height of a top-down bitmap is printed as a negative
    // number.
    EXPECT_EQ(run.out, QStringLiteral("FormatName: Bitmap\n"
                                      "SubFormat: Windows, RGB, Top-Down\n"
                                      "Details: \n"
                                      "Width: 127\n"
                                      "Height: -64\n"
                                      "Colors: 256\n"
                                      "BitCount: 8\n"
                                      "ImageCount: 1\n"));
}

TEST_F(Pgconvert, FailuresPrintTheMessageAndExitWithOne)
{
    const QString valid = suitePath(QStringLiteral("g/pal1.bmp"));
    const QString unknown = folder.filePath(QStringLiteral("note.txt"));
    test::writeFile(unknown, "not a picture");
    struct Case {
        const char* what;
        QStringList arguments;
        QString message;
    };
    // Each case pairs arguments with a piece of the expected message. Images are counted from
    // zero, so index 1 is already past the end of a bitmap, which holds one image.
    const Case cases[] = {
        {"missing input", {folder.filePath(QStringLiteral("missing.bmp")), folder.filePath(QStringLiteral("x.bmp"))},
         QStringLiteral("Cannot open file")},
        {"unknown format", {unknown, folder.filePath(QStringLiteral("x.bmp"))}, QStringLiteral("Unknown file format")},
        {"broken file", {suitePath(QStringLiteral("b/shortfile.bmp")), folder.filePath(QStringLiteral("x.bmp"))},
         QStringLiteral("BMP: Unexpected end of file")},
        {"unknown output", {valid, folder.filePath(QStringLiteral("x.xyz"))},
         QStringLiteral("Unknown file extension \"xyz\"")},
        {"missing output folder", {valid, folder.filePath(QStringLiteral("none/x.bmp"))},
         QStringLiteral("Cannot create file")},
        {"second image of a bitmap", {QStringLiteral("--index"), QStringLiteral("1"), valid, folder.filePath("x.bmp")},
         QStringLiteral("BMP: Index invalid")},
        {"info of a broken file", {QStringLiteral("--info"), suitePath(QStringLiteral("b/badplanes.bmp"))},
         QStringLiteral("BMP: BitmapInfoHeader.biPlanes invalid")},
        {"info of a missing file", {QStringLiteral("--info"), folder.filePath(QStringLiteral("missing.bmp"))},
         QStringLiteral("Cannot open file")},
        {"no output", {valid}, QStringLiteral("usage: pgconvert")},
        {"bad index", {QStringLiteral("--index"), QStringLiteral("x"), valid, folder.filePath("x.bmp")},
         QStringLiteral("usage: pgconvert")},
    };
    for (const Case& c : cases) {
        const ProgramRun run = pgconvert(c.arguments);
        EXPECT_FALSE(run.crashed) << c.what;
        EXPECT_EQ(run.exitCode, 1) << c.what;
        // The message is looked for inside the error output, so other text may stand around it,
        // such as the rest of the usage line.
        EXPECT_TRUE(run.err.contains(c.message)) << c.what << ": " << run.err.toStdString();
        // Standard output stays empty on failure, so a caller that reads it does not take an error
        // for a result.
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
    }
    // Several cases name this same output file, so one check after the loop covers them all.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x.bmp"))));
}

TEST_F(Pgconvert, AWriteStoppedByTheFileSizeLimitIsReportedAndKeepsTheOldOutput)
{
    const QString output = folder.filePath(QStringLiteral("out.bmp"));
    // An output with known content is put in place first, so that a lost or half-written file
    // would show.
    const QByteArray old = "the old output";
    test::writeFile(output, old);
    // The 24-bit suite file needs about 24 KB, four times the limit.
    const ProgramRun run = pgconvert({suitePath(QStringLiteral("g/rgb24.bmp")), output}, 6000);
    // Writing past the limit raises SIGXFSZ, which ends a process by default. Only a program that
    // ignores or handles the signal sees the write itself fail and can report it, which the exit
    // code and message below confirm.
    EXPECT_FALSE(run.crashed) << "killed by the file-size signal";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Stream write error"))) << run.err.toStdString();
    EXPECT_EQ(test::readFile(output), old);
    // A partly written file under another name would turn up here as a second entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.bmp")});
}

// Whether such a file is converted or refused is left open. What counts is that the program ends
// by itself with 0 or 1 and that its exit code agrees with the disk.
TEST_F(Pgconvert, EveryInvalidSuiteFileEndsCleanly)
{
    for (const QString& name :
         QDir(suitePath(QStringLiteral("b"))).entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        const ProgramRun run = pgconvert({suitePath(QStringLiteral("b/") + name), folder.filePath(name)});
        EXPECT_FALSE(run.crashed) << name.toStdString();
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << name.toStdString();
        // Works in both directions: an output must exist after exit code 0 and must not exist
        // after 1. The file shortfile.bmp, for one, is refused with 1 and so may leave nothing.
        EXPECT_EQ(QFile::exists(folder.filePath(name)), run.exitCode == 0) << name.toStdString();
    }
}

} // namespace
} // namespace quiv

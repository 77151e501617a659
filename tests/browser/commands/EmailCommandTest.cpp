// E-mail: which pictures get smaller JPEG copies and of what size, the copies' names, and the message handed to the mail program.
#include "browser/commands/EmailCopies.h"

#include "browser/listing/BrowseList.h"
#include "browser/support/CommandRoads.h"
#include "browser/support/MainWindowFixture.h"
#include "common/ScopedEnvironment.h"
#include "common/TestSupport.h"
#include "dialogs/output/EmailFile.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "platform/MailProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

namespace quiv {
namespace {

// A picture of fine random detail, which compresses as badly as a photo.
void writeDetailedPicture(const QString& path, int width, int height, const char* format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // The seed depends on the size alone, so a picture of given dimensions has the same pixels in
    // each run; 40x30 always starts from 310.
    QRandomGenerator random(width * 7 + height);
    for (int y = 0; y < height; ++y) {
        // RGB32 stores one 32-bit value per pixel, which lets a row be filled as QRgb. The format
        // expects the top byte to be 0xff, hence the mask below.
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate() | 0xff000000u;
    }
    ASSERT_TRUE(picture.save(path, format, 95));
}

// Reads the file with the program's own loader, so a copy that cannot be decoded does not pass as
// a good one.
QSize pictureSize(const QString& path)
{
    PixelGraphic image;
    image.LoadFromFile(path);
    return {image.GetWidth(), image.GetHeight()};
}

// Each test gets a new fixture object and with it an empty temporary folder, while the image
// library is set up once before the first test of the suite.
class EmailCopiesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }
    QString path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(EmailCopiesTest, JpegNamesAreKnownByTheirExtensionInAnyCase)
{
    for (const char* name : {"a.jpg", "b.JPEG", "c.Jpe"})
        EXPECT_TRUE(IsJPEGFileName(QLatin1String(name))) << name;
    // Only the last extension counts, so "c.jpg.png" is no JPEG, and a bare "jpg" has no extension
    // at all.
    for (const char* name : {"a.png", "b.jif", "jpg", "c.jpg.png"})
        EXPECT_FALSE(IsJPEGFileName(QLatin1String(name))) << name;
}

TEST_F(EmailCopiesTest, PicturesAreCopiedOrSentAsTheyAreByTheirSizeAndType)
{
    writeDetailedPicture(path(QStringLiteral("photo.png")), 300, 200, "PNG");
    writeDetailedPicture(path(QStringLiteral("photo.jpg")), 300, 200, "JPEG");
    writeDetailedPicture(path(QStringLiteral("big.jpg")), 2048, 1536, "JPEG");
    writeDetailedPicture(path(QStringLiteral("small.jpg")), 120, 90, "JPEG");
    writeDetailedPicture(path(QStringLiteral("middle.png")), 500, 300, "PNG");
    // These two checks guard the table below: its 100 KB threshold only tells the two JPEG files
    // apart if they really lie on either side of it.
    ASSERT_GT(QFileInfo(path(QStringLiteral("big.jpg"))).size(), 100 * 1024);
    ASSERT_LT(QFileInfo(path(QStringLiteral("small.jpg"))).size(), 100 * 1024);

    // A PNG is converted even with no limits, whereas a JPEG within the limits goes unchanged. The
    // big picture shrinks by 640 / 2048 = 0.3125, which turns 1536 into 480. The 500x300 picture
    // already fits 640x480 and is not enlarged. In the last row a width limit without a height
    // limit yields a copy at full size.
    const struct {
        const char* name;
        int minKB, maxWidth, maxHeight;
        QSize copySize; // empty: sent as it is
    } cases[] = {
        {"photo.png", 0, 0, 0, {300, 200}},     {"photo.jpg", 0, 0, 0, {}},
        {"big.jpg", 100, 640, 480, {640, 480}}, {"small.jpg", 100, 640, 480, {}},
        {"middle.png", 1, 640, 480, {500, 300}}, {"big.jpg", 0, 1000, 0, {2048, 1536}},
    };
    for (const auto& c : cases) {
        const QString source = path(QLatin1String(c.name));
        const QString sent = MakeSendableCopy(source, c.minKB, c.maxWidth, c.maxHeight, 75);
        if (c.copySize.isEmpty()) {
            EXPECT_EQ(sent, source) << c.name;
            continue;
        }
        // This has to be fatal: the removal below would otherwise delete the source picture.
        // Removing the copy also matters because big.jpg is converted twice.
        ASSERT_NE(sent, source) << c.name;
        EXPECT_TRUE(IsJPEGFileName(sent)) << c.name;
        EXPECT_EQ(pictureSize(sent), c.copySize) << c.name;
        EXPECT_TRUE(QFile::remove(sent));
    }
}

TEST_F(EmailCopiesTest, ALimitOnOneSideOnlyShrinksByThatSide)
{
    writeDetailedPicture(path(QStringLiteral("wide.png")), 800, 200, "PNG");
    // Here -1 stands for no limit on the height. The width halves from 800 to 400, and the height
    // follows from 200 to 100.
    ASSERT_TRUE(ResizeAndSaveImage(path(QStringLiteral("wide.png")), path(QStringLiteral("wide.jpg")), 400, -1, 80));
    EXPECT_EQ(pictureSize(path(QStringLiteral("wide.jpg"))), QSize(400, 100));
}

TEST_F(EmailCopiesTest, CopiesOfEqualNamesGetNumberedNamesAndABrokenPictureNone)
{
    // Saving a picture does not create folders, so both must exist first. They allow two sources
    // with the same file name.
    QDir().mkpath(path(QStringLiteral("one")));
    QDir().mkpath(path(QStringLiteral("two")));
    writeDetailedPicture(path(QStringLiteral("one/holiday.png")), 40, 30, "PNG");
    writeDetailedPicture(path(QStringLiteral("two/holiday.png")), 40, 30, "PNG");
    const QString first = MakeSendableCopy(path(QStringLiteral("one/holiday.png")), 0, 0, 0, 75);
    const QString second = MakeSendableCopy(path(QStringLiteral("two/holiday.png")), 0, 0, 0, 75);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("holiday.jpg"));
    // Both copies go into one folder, and the first still exists when the second is made, so the
    // second takes the suffix _2 instead of overwriting it.
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("holiday_2.jpg"));
    EXPECT_EQ(QFileInfo(first).path(), QFileInfo(second).path());

    test::writeFile(path(QStringLiteral("broken.png")), "not a picture");
    // A picture that cannot be read gives an empty name, which callers must tell apart from a
    // path, and leaves no half-made JPEG among the copies.
    EXPECT_TRUE(MakeSendableCopy(path(QStringLiteral("broken.png")), 0, 0, 0, 75).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(first).path() + QStringLiteral("/broken.jpg")));
    QFile::remove(first);
    QFile::remove(second);
}

// A stand-in for xdg-email on PATH that writes its arguments, one a line, into a file.
class FakeMailProgram {
public:
    FakeMailProgram()
    {
        // The script writes its records beside itself, through $0. The arguments go to a temporary
        // name and are then renamed, so a reader that sees the .args file finds it complete. The
        // run is counted before that, so recorded arguments imply a counted run.
        test::writeScript(bin.filePath(QStringLiteral("xdg-email")),
                          "#!/bin/sh\necho run >> \"$0.runs\"\n"
                          "printf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
        // The folder comes first so that this script wins over an installed xdg-email. The old
        // PATH stays behind it because the script needs mv.
        environment.set("PATH", bin.path() + u':' + qEnvironmentVariable("PATH"));
    }

    // The arguments of the one run, once it has ended.
    QStringList arguments() const
    {
        const QString record = bin.filePath(QStringLiteral("xdg-email.args"));
        // The program runs as a separate process, so its record appears some time after the
        // sending call. After ten seconds without one the list is empty, and the caller's
        // comparison fails instead of hanging.
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000))
            return {};
        QString text = QString::fromUtf8(test::readFile(record));
        // Drops the final newline, which would otherwise add an empty argument at the end of the
        // list.
        text.chop(1);
        return text.split(u'\n');
    }

    // How many times the program was started, up to now.
    int runs() const { return int(test::readFile(bin.filePath(QStringLiteral("xdg-email.runs"))).count('\n')); }

    // Members are destroyed in reverse order, so the environment object goes before the folder
    // that PATH points to.
    QTemporaryDir bin;
    test::ScopedEnvironment environment;
};

TEST(EmailSendingTest, TheMessageCarriesTheFilesWithTheSubjectNamingThem)
{
    // A single file gives its name without the folder; several give their number.
    EXPECT_EQ(emailSubject({QStringLiteral("/p/a.png")}), QStringLiteral("a.png"));
    EXPECT_EQ(emailSubject({QStringLiteral("/p/a.png"), QStringLiteral("/p/b.png"), QStringLiteral("/q/c.jpg")}),
              QStringLiteral("3 Files"));
    ScopedScriptedPrompts prompts;
    FakeMailProgram mail;
    // The names test the argument passing: the space must not split a path in two, and the file
    // name beginning with dashes must arrive as an attachment with its folder in front.
    SendFilesByEmail({QStringLiteral("/p/a b.png"), QStringLiteral("/q/--c.jpg")});
    EXPECT_EQ(mail.arguments(), (QStringList{"--utf8", "--subject", "2 Files", "--body", " ", "--attach", "/p/a b.png",
                                             "--attach", "/q/--c.jpg"}));
    EXPECT_TRUE(prompts.script().asked().empty());
}

TEST(EmailSendingTest, AMissingMailProgramIsReportedAsNotStarted)
{
    ScopedScriptedPrompts prompts;
    QTemporaryDir emptyBin;
    test::ScopedEnvironment environment;
    // PATH is replaced, not extended, so an xdg-email installed on the machine cannot be found
    // either.
    environment.set("PATH", emptyBin.path());
    SendFilesByEmail({QStringLiteral("/p/a.png")});
    ASSERT_EQ(prompts.script().asked().size(), 1u);
    EXPECT_EQ(prompts.script().asked().front().text,
              QStringLiteral("Could not start the mail program.  Your e-mail was not sent!"));
    // With no files there is nothing to send: the count stays at 1, although starting the program
    // would have failed again and added a message.
    SendFilesByEmail({});
    EXPECT_EQ(prompts.script().asked().size(), 1u);
}

class EmailCommandTest : public test::MainWindowFixture {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    // The pictures must already be on disk, because the folder is listed here. Selecting all comes
    // last, so the command works on the whole list and not just on the first entry made current.
    void listAndSelectAll()
    {
        window->setFolderTreePath(pics());
        window->SetDirectory(pics(), true, false);
        window->fileList()->setCurrentIndex(0);
        window->takeCurrentListFile();
        window->fileList()->setAllSelected(true);
    }
};

TEST_F(EmailCommandTest, TheSelectedPicturesAreSentAsCopiesThatGoAtTheEnd)
{
    writeDetailedPicture(pic(QStringLiteral("a.png")), 64, 48, "PNG");
    writeDetailedPicture(pic(QStringLiteral("b.jpg")), 64, 48, "JPEG");
    // With both numbers at 0 the PNG is still converted, while the JPEG is attached as it is.
    window->settings().setNumber(Setting::ConvertEmailFiles, 0);
    window->settings().setNumber(Setting::ConvertEmailSizeX, 0);
    listAndSelectAll();
    FakeMailProgram mail;
    ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, "mkemail"}));
    const QStringList arguments = mail.arguments();
    // Five arguments carry the options, subject and body, and each file adds two, so 5 + 2 * 2 =
    // 9. The attached paths are therefore at 6 and 8.
    ASSERT_EQ(arguments.size(), 9);
    EXPECT_EQ(arguments[2], QStringLiteral("2 Files"));
    const QString copy = arguments[6];
    EXPECT_NE(copy, pic(QStringLiteral("a.png")));
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("a.jpg"));
    EXPECT_EQ(arguments[8], pic(QStringLiteral("b.jpg")));
    // Showing a picture must not remove the copy, which the mail program may still be reading. It
    // goes only when the window closes.
    window->ShowImage(true, true);
    EXPECT_TRUE(QFileInfo::exists(copy));
    window->close();
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(EmailCommandTest, AFailedCopyAsksAndNoSendsNothing)
{
    // The broken picture sorts first, so the question comes up before the good one has been
    // converted.
    test::writeFile(pic(QStringLiteral("a.png")), "broken");
    writeDetailedPicture(pic(QStringLiteral("b.png")), 64, 48, "PNG");
    window->settings().setNumber(Setting::ConvertEmailFiles, 0);
    listAndSelectAll();
    const QString question = QStringLiteral("An error was encountered converting an image to JPEG for "
                                            "sending.  Do you want to continue converting the images?");
    FakeMailProgram mail;
    prompts.script().queue(PromptAnswer::No);
    ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, "mkemail"}));
    EXPECT_EQ(askedTexts().back(), question);

    // A mail program wrongly started by the "No" would have started before
    // this one, so once this run is recorded the earlier one is too.
    prompts.script().queue(PromptAnswer::Yes);
    ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, "mkemail"}));
    EXPECT_EQ(askedTexts().back(), question);
    const QStringList arguments = mail.arguments();
    ASSERT_EQ(arguments.size(), 9);
    // After "Yes" the picture that failed is attached in its original form, and the conversion
    // goes on with the next one.
    EXPECT_EQ(arguments[6], pic(QStringLiteral("a.png")));
    EXPECT_EQ(QFileInfo(arguments[8]).fileName(), QStringLiteral("b.jpg"));
    // One run in total proves that the earlier "No" stopped the whole message, not just the broken
    // picture.
    EXPECT_EQ(mail.runs(), 1);
}

} // namespace
} // namespace quiv

// The text list of the current list: its exact bytes, skipped items, descriptions, picture information and a stop.
#include "browser/exports/TextListExport.h"

#include "browser/listing/BrowseList.h"
#include "common/TestSupport.h"
#include "dialogs/files/DescriptionStore.h"
#include "foundation/text/CommaText.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Stops the export once it has stepped a given number of times.
class StoppingProgress : public ExportProgress {
public:
    // Counts down from stepsBeforeStop, so a value of 1 lets one step() pass: left_ drops to 0 and
    // stopRequested() turns true. A start value of 0 asks for a stop before any step.
    explicit StoppingProgress(int stepsBeforeStop) : left_(stepsBeforeStop) {}
    void step() override { --left_; }
    bool stopRequested() const override { return left_ <= 0; }

private:
    int left_;
};

// The fixture gives a test two listed files in pics: a.bmp, a real 4x3 picture, and empty.jpg, a
// file of zero bytes that has a picture's extension but nothing to decode.
class TextListExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    // A fatal assertion here keeps the test body from running, so no test works on a folder that
    // could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("pics"))));
        PixelGraphic picture;
        picture.SetSize(4, 3, ColorResolution::Bits24);
        picture.SaveToFile(file("a.bmp"));
        test::writeFile(file("empty.jpg"), QByteArray());
        list.setItems({file("a.bmp"), file("empty.jpg")});
    }

    QString file(const QString& name) const { return root.filePath(QStringLiteral("pics/") + name); }
    // Fills the source for folder mode, with the heading made from the pics folder. A test that
    // wants favourites mode changes favouritesMode in the returned value; the heading then still
    // names pics.
    TextListSource source(ExportProgress* progress = nullptr) const
    {
        return {list, false, GetModeHeading(false, root.filePath(QStringLiteral("pics")), QString()), descriptions,
                progress};
    }

    // Must stay above descriptions: members are initialised in declaration order and the path of
    // descrip.dat comes from root. Destruction runs backwards, so the folder outlives the store.
    QTemporaryDir root;
    BrowseList list;
    DescriptionStore descriptions{root.filePath(QStringLiteral("descrip.dat"))};
    ScopedScriptedPrompts prompts;
};

TEST_F(TextListExportTest, TheFileListHasHeaderInfoAndDescriptionsInExactBytes)
{
    // The description holds two entries, and the first has a line break inside. The export has to
    // keep one line per picture, so CR and LF turn into one space apiece and the entries are
    // joined by a space: "first  line second".
    ASSERT_TRUE(descriptions.storeDescription(file("a.bmp"), toCommaText({"first\r\nline", "second"})));
    TextListOptions options;
    options.descriptions = true;
    options.info = true;
    options.header = true;
    options.separator = QStringLiteral(",");
    const QString target = root.filePath(QStringLiteral("list.csv"));
    ASSERT_EQ(ExportTextList(source(), options, target), ExportOutcome::Done);

    // The 90 bytes can be worked out: 4 pixels of 3 bytes make a 12-byte row, which needs no
    // padding, 3 rows make 36, and the bitmap headers add 54. empty.jpg has no description, so its
    // line goes straight to the information, which is "Unavailable!" because there is no picture
    // to read.
    const QByteArray expected = "Quiv Viewer image list: All images in \"pics\"\r\n"
                                "\r\n" +
                                file("a.bmp").toUtf8() + ",first  line second, Info: 4x3x24bit; 90 bytes\r\n" +
                                file("empty.jpg").toUtf8() + ", Info: Unavailable!\r\n";
    EXPECT_EQ(test::readFile(target), expected);
}

TEST_F(TextListExportTest, LinesFollowTheOptions)
{
    ASSERT_TRUE(descriptions.storeDescription(file("empty.jpg"), toCommaText({"shown"})));
    // The blank item appears in no expected result. gone.jpg was never written to disk: folder
    // mode still lists it, while favourites mode leaves it out.
    list.setItems({file("a.bmp"), QString(), file("gone.jpg"), file("empty.jpg")});
    // Index 3 is empty.jpg, the one line expected when all is false.
    list.setSelected(3, true);
    struct Case {
        bool all;
        bool favourites;
        bool descriptions;
        QStringList lines;
    } cases[] = {
        {true, false, false, {file("a.bmp"), file("gone.jpg"), file("empty.jpg")}},
        {true, true, false, {file("a.bmp"), file("empty.jpg")}},
        {false, false, true, {file("empty.jpg") + "#shown"}},
        {true, true, true, {file("a.bmp"), file("empty.jpg") + "#shown"}},
    };
    // The separator is written only in front of a description: in the last case a.bmp has none and
    // stands without a "#", while empty.jpg becomes "empty.jpg#shown".
    for (const Case& c : cases) {
        TextListOptions options;
        options.all = c.all;
        options.descriptions = c.descriptions;
        options.separator = QStringLiteral("#");
        TextListSource from = source();
        from.favouritesMode = c.favourites;
        QStringList lines;
        EXPECT_EQ(exportTextListLines(from, options, lines), ExportOutcome::Done);
        EXPECT_EQ(lines, c.lines) << c.all << c.favourites << c.descriptions;
    }
}

TEST_F(TextListExportTest, ModeHeadings)
{
    // The heading takes the last folder of the path, and the trailing slash does not turn it into
    // an empty name.
    EXPECT_EQ(GetModeHeading(false, QStringLiteral("/home/me/My Pictures/"), QString()),
              QStringLiteral("All images in \"My Pictures\""));
    EXPECT_EQ(GetModeHeading(true, QString(), QStringLiteral("Holiday")), QStringLiteral("All images in \"Holiday\""));
    // The list name "<default>" is not quoted in the heading but swapped for a fixed text.
    EXPECT_EQ(GetModeHeading(true, QString(), QStringLiteral("<default>")), QStringLiteral("Selected Bookmarks"));
}

TEST_F(TextListExportTest, AStoppedExportLeavesTheTargetAsItWas)
{
    const QString target = root.filePath(QStringLiteral("list.csv"));
    test::writeFile(target, "the old list\r\n");
    // The list has two items and the stop comes after the first step, so the export ends part way.
    // The old target must survive with its bytes unchanged.
    StoppingProgress progress(1);
    TextListOptions options;
    options.separator = QStringLiteral(",");
    EXPECT_EQ(ExportTextList(source(&progress), options, target), ExportOutcome::Cancelled);
    EXPECT_EQ(test::readFile(target), QByteArray("the old list\r\n"));
    // A stop is an answer from the user, so it gives Cancelled without a message.
    EXPECT_TRUE(prompts.script().asked().empty());
}

TEST_F(TextListExportTest, AnUnwritableTargetIsReportedAndGivesFailed)
{
    // The parent folder does not exist, so the target cannot be created there.
    const QString target = root.filePath(QStringLiteral("missing folder/list.csv"));
    TextListOptions options;
    EXPECT_EQ(ExportTextList(source(), options, target), ExportOutcome::Failed);
    // Has to be fatal, because the next check indexes the first prompt.
    ASSERT_EQ(prompts.script().asked().size(), 1u);
    EXPECT_EQ(prompts.script().asked()[0].text,
              QStringLiteral("Quiv Viewer encountered an error whilst saving the file, ") + target +
                  QStringLiteral(" to disk.  The disk may be full or you may not have write access to it"));
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
} // namespace quiv

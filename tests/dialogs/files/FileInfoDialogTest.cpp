// The "Image Information" dialog: the facts it shows, and when its OK writes the description store.
#include "dialogs/files/FileInfoDialog.h"

#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"
#include "dialogs/files/DescriptionStore.h"
#include "imaging/ImageLibrary.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Works on a copy of a real PNG in a temporary folder. folder has to stay the first member, as
// store and picture take their paths from it.
class FileInfoDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    QTemporaryDir folder;
    ScopedScriptedPrompts prompts;
    DescriptionStore store{folder.filePath(QStringLiteral("descrip.dat"))};
    // Not const, because a test points it at a missing file.
    QString picture = folder.filePath(QStringLiteral("pics/harbour.png"));

    void SetUp() override
    {
        // The entry of another picture shows whether a save leaves the rest of the store alone.
        test::writeFile(store.path(), "[Descriptions]\r\n/elsewhere/b.jpg=>sun<\r\n");
        test::writeFile(picture, test::readFile(test::fixturePath(QStringLiteral("pngsuite/png/basn2c08.png"))));
    }
    QByteArray stored() const { return test::readFile(store.path()); }

    // Opens the dialog, lets edit change it, and presses OK or Cancel.
    void runDialog(const std::function<void(FileInfoDialog&)>& edit, bool ok)
    {
        // A new dialog for each call, so what it shows comes from the store as the call before
        // left it.
        FileInfoDialog dialog(picture, store);
        dialog.show();
        edit(dialog);
        (ok ? dialog.okButton() : dialog.cancelButton())->click();
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
};

TEST_F(FileInfoDialogTest, ShowsTheFactsOfThePicture)
{
    FileInfoDialog dialog(picture, store);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image Information"));
    EXPECT_EQ(dialog.fileLabel()->text(), QStringLiteral("harbour.png"));
    EXPECT_EQ(dialog.pathCaptionLabel()->text(), QStringLiteral("Location: "));
    EXPECT_EQ(dialog.pathLabel()->toolTip(), QFileInfo(picture).absolutePath());
    EXPECT_EQ(dialog.fileSizeLabel()->text(), QStringLiteral("%1 bytes").arg(QFileInfo(picture).size()));
    EXPECT_TRUE(dialog.typeLabel()->text().startsWith(QStringLiteral("Portable Network Graphics, ")));
    EXPECT_EQ(dialog.dimensionsLabel()->text(), QStringLiteral("32 (w) x 32 (h)"));
    // Only the ending is compared; the colour count in front of it is left open.
    EXPECT_TRUE(dialog.colorsLabel()->text().endsWith(QStringLiteral(" (24 bits/pixel)"))) << dialog.colorsLabel()->text().toStdString();
    EXPECT_EQ(dialog.imageCountLabel()->text(), QStringLiteral("1"));
    EXPECT_NE(dialog.modifiedDateLabel()->text(), QStringLiteral("Unknown"));
    EXPECT_TRUE(dialog.txtDescription()->toPlainText().isEmpty());
    EXPECT_FALSE(dialog.descriptionChangedCheckBox()->isChecked());
}

TEST_F(FileInfoDialogTest, AnUnreadableFileStillOpensWithWhatCanBeFound)
{
    // Set after SetUp, so the dialog gets a path where no file exists. It has to open all the same
    // and fill in fallback texts.
    picture = folder.filePath(QStringLiteral("missing.jpg"));
    FileInfoDialog dialog(picture, store);
    dialog.show();
    EXPECT_EQ(dialog.fileLabel()->text(), QStringLiteral("missing.jpg"));
    EXPECT_EQ(dialog.creationDateLabel()->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(dialog.optionsLabel()->text(), QStringLiteral("None"));
}

TEST_F(FileInfoDialogTest, OkWithoutEditsLeavesTheStoreUntouched)
{
    const QByteArray before = stored();
    // The time is compared as well as the bytes, because a rewrite with the same contents would
    // escape the byte check alone.
    const QDateTime written = QFileInfo(store.path()).lastModified();
    runDialog([](FileInfoDialog&) {}, true);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(QFileInfo(store.path()).lastModified(), written);
    EXPECT_TRUE(prompts.script().asked().empty());
}

TEST_F(FileInfoDialogTest, AnEditedDescriptionIsSavedOnOkOnlyAndReadBackWithTheFocusInTheMemo)
{
    const QByteArray before = stored();
    // Cancel drops the edit.
    runDialog([](FileInfoDialog& dialog) { dialog.txtDescription()->setPlainText(QStringLiteral("lost")); }, false);
    EXPECT_EQ(stored(), before);

    runDialog(
        [](FileInfoDialog& dialog) {
            EXPECT_EQ(dialog.focusWidget(), dialog.okButton());
            dialog.txtDescription()->setPlainText(QStringLiteral("by the sea\n1999\n"));
            EXPECT_TRUE(dialog.descriptionChangedCheckBox()->isChecked());
        },
        true);
    // The new entry goes after the existing one. encodeName gives the path as the bytes of the
    // file system, the form in which the store writes its keys.
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n/elsewhere/b.jpg=>sun<\r\n") + QFile::encodeName(picture)
                            + "=>\"by the sea\",1999<\r\n");

    runDialog(
        [](FileInfoDialog& dialog) {
            EXPECT_EQ(dialog.txtDescription()->toPlainText(), QStringLiteral("by the sea\n1999"));
            EXPECT_EQ(dialog.focusWidget(), dialog.txtDescription());
            // Filling the memo from the store must not count as an edit, or a plain OK would
            // rewrite the store.
            EXPECT_FALSE(dialog.descriptionChangedCheckBox()->isChecked());
            // An emptied memo removes the entry, which brings the store back to its starting
            // bytes.
            dialog.txtDescription()->clear();
        },
        true);
    EXPECT_EQ(stored(), before);

    // The starting focus follows the previous dialog and not the description: this one has none to
    // show, yet begins in the memo because the last OK saved a change. It is closed without an
    // edit, so the next begins on the OK button. The order of these calls therefore matters.
    runDialog([](FileInfoDialog& dialog) { EXPECT_EQ(dialog.focusWidget(), dialog.txtDescription()); }, true);
    runDialog([](FileInfoDialog& dialog) { EXPECT_EQ(dialog.focusWidget(), dialog.okButton()); }, true);
}

TEST_F(FileInfoDialogTest, TheMemoHoldsAtMost255Characters)
{
    // 300 letters go in and the first 255 are kept. A run of x needs no quotes, so the comma text
    // has the same length as the memo's text.
    runDialog([](FileInfoDialog& dialog) { dialog.txtDescription()->setPlainText(QString(300, u'x')); }, true);
    EXPECT_EQ(store.commaText(picture), QString(kDescriptionLimit, u'x'));
}

TEST(DescriptionMemoTest, MemoLinesAndCommaTextMeet)
{
    // A last line break closes its line: "a\n" is one item, "a\n\n" is a and an empty one. A lone
    // "\n" is one empty item, written as a pair of quotes to differ from no items at all. Quotes
    // inside an item are doubled.
    const struct {
        const char* memo;
        const char* commaText;
    } cases[] = {
        {"", ""},
        {"one", "one"},
        {"two words", "\"two words\""},
        {"a\nb", "a,b"},
        {"a\n", "a"},
        {"a\n\n", "a,"},
        {"\n", "\"\""},
        {"say \"hi\"\nx,y", "\"say \"\"hi\"\"\",\"x,y\""},
    };
    for (const auto& c : cases) {
        QPlainTextEdit memo;
        memo.setPlainText(QString::fromUtf8(c.memo));
        EXPECT_EQ(readMemoAsCommaText(memo), QString::fromUtf8(c.commaText)) << c.memo;
        QPlainTextEdit back;
        // Old text in the second memo shows that filling replaces the contents and does not add to
        // them.
        back.setPlainText(QStringLiteral("old text"));
        fillMemoFromCommaText(back, readMemoAsCommaText(memo));
        EXPECT_EQ(readMemoAsCommaText(back), QString::fromUtf8(c.commaText)) << c.memo;
    }
}

} // namespace
} // namespace quiv

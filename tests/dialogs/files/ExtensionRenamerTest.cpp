// The extension renamer: hiding and restoring extensions, collisions, refusals, stopping, and the "Send to" shortcut.
#include "dialogs/files/ExtensionRenamerDialog.h"
#include "dialogs/output/SendToShortcut.h"

#include "browser/support/MainWindowFixture.h"
#include "common/FileSystemSupport.h"
#include "common/DesktopFileValidate.h"
#include "common/ScopedXdgTree.h"
#include "common/TestSupport.h"
#include "imaging/ImageLibrary.h"
#include "platform/DesktopEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>

namespace quiv {
namespace {

// The format's full descriptive name is what counts: the bare "JPEG" gives no extension, just like
// an empty name.
TEST(RealExtensionTest, EachReadableFormatNamesItsExtension)
{
    const struct {
        const char* formatName;
        const char* extension;
    } cases[] = {
        {"JPEG (JFIF compliant)", ".jpg"}, {"Portable Network Graphics", ".png"}, {"Windows Icon", ".ico"},
        {"Portable Pixelmap", ".ppm"},     {"Tagged Image File Format", ".tif"},  {"Enhanced Metafile", ".emf"},
        {"JPEG", ""},                      {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(realExtensionOf(QLatin1String(c.formatName)), QLatin1String(c.extension)) << c.formatName;
}

// Numbering starts at 2 and goes up until a name is free.
TEST(FreeNumberedNameTest, TheNumberGoesBeforeTheExtensionAndSkipsTakenNames)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    test::writeFile(photo, "a");
    EXPECT_EQ(freeNumberedName(photo), folder.filePath(QStringLiteral("photo2.jpg")));
    test::writeFile(folder.filePath(QStringLiteral("photo2.jpg")), "b");
    // The link points to a file that does not exist. QFileInfo::exists follows links and would
    // call photo3.jpg free, so the link itself has to count as taken, which makes photo4.jpg the
    // answer.
    ASSERT_TRUE(test::makeSymlink(folder.filePath(QStringLiteral("gone")), folder.filePath(QStringLiteral("photo3.jpg"))));
    EXPECT_EQ(freeNumberedName(photo), folder.filePath(QStringLiteral("photo4.jpg")));
    // Without an extension the number goes at the end. No file called notes exists here and the
    // result is still notes2: the function gives a numbered name without asking whether the plain
    // one is free.
    EXPECT_EQ(freeNumberedName(folder.filePath(QStringLiteral("notes"))), folder.filePath(QStringLiteral("notes2")));
}

// Runs the renamer on real files in the fixture's pictures folder and compares the folder's
// contents and the texts asked before and after.
class ExtensionRenamerTest : public test::MainWindowFixture {
protected:
    // Runs once before the first test of the suite, since the tests need picture formats to be
    // recognised.
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    // The format is passed to save() explicitly, so the contents do not depend on the name. That
    // lets a test put PNG data into a file called a.klv. A failed ASSERT in here leaves this
    // helper, not the calling test.
    void writePicture(const QString& name, const char* format = "PNG")
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(pic(name), format));
    }

    // Prepares a dialog as a user would fill it in, without showing it. The indexes are rows of
    // the two combo boxes; what a row means depends on hidePictures, as the two modes offer
    // different choices.
    std::unique_ptr<ExtensionRenamerDialog> renamer(bool hidePictures, int from, int to)
    {
        auto dialog = std::make_unique<ExtensionRenamerDialog>(*window, hidePictures);
        dialog->fromExtensionComboBox()->setCurrentIndex(from);
        dialog->toExtensionComboBox()->setCurrentIndex(to);
        dialog->folderEdit()->setText(pics());
        return dialog;
    }

    // Sorted by name, so that it compares directly with a literal list. Folders and hidden files
    // are not included.
    QStringList picsContent() const { return QDir(pics()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(ExtensionRenamerTest, TheChoicesFollowWhetherPicturesAreHiddenOrRestored)
{
    // Both modes are built from the same window and differ in the flag alone, which selects the
    // proposed extensions.
    const ExtensionRenamerDialog hide(*window, true);
    EXPECT_EQ(hide.windowTitle(), QStringLiteral("File Renamer"));
    EXPECT_EQ(hide.fromExtensionComboBox()->currentText(), QStringLiteral("All images"));
    EXPECT_EQ(hide.toExtensionComboBox()->currentText(), QStringLiteral(".klv"));
    // By default a clash leads to a numbered name instead of an overwrite, and subfolders are left
    // out.
    EXPECT_TRUE(hide.renameOnCollisionCheckBox()->isChecked());
    EXPECT_FALSE(hide.subfoldersCheckBox()->isChecked());
    const ExtensionRenamerDialog restore(*window, false);
    EXPECT_EQ(restore.fromExtensionComboBox()->currentText(), QStringLiteral(".klv"));
    EXPECT_EQ(restore.toExtensionComboBox()->currentText(), QStringLiteral("Original Ext"));
}

TEST_F(ExtensionRenamerTest, HidingRenamesPicturesOnlyAndRestoringGivesBackTheRealExtensionWithTheDescription)
{
    writePicture(QStringLiteral("a.png"));
    writePicture(QStringLiteral("b.jpg"), "JPEG");
    // A file that is no picture, to show that "All images" passes it by in both directions.
    test::writeFile(pic(QStringLiteral("notes.txt")), "text");
    // Stored under the full path, so the renamer has to move the description along with the file
    // or it would be lost.
    ASSERT_TRUE(window->descriptions().storeDescription(pic(QStringLiteral("a.png")), QStringLiteral("Harbour")));

    auto hide = renamer(true, ExtensionRenamerDialog::AllImages, ExtensionRenamerDialog::ToKlv);
    hide->renameFolderFiles();
    EXPECT_EQ(hide->result(), QDialog::Accepted);
    EXPECT_EQ(picsContent(), (QStringList{"a.klv", "b.klv", "notes.txt"}));
    EXPECT_EQ(window->descriptions().commaText(pic(QStringLiteral("a.klv"))), QStringLiteral("Harbour"));

    // Both files now end in .klv, so the name no longer tells them apart. The extension has to
    // come from the contents: PNG data gives a.png and JPEG data b.jpg.
    auto restore = renamer(false, ExtensionRenamerDialog::FromKlv, ExtensionRenamerDialog::OriginalExt);
    restore->renameFolderFiles();
    EXPECT_EQ(picsContent(), (QStringList{"a.png", "b.jpg", "notes.txt"}));
    EXPECT_EQ(window->descriptions().commaText(pic(QStringLiteral("a.png"))), QStringLiteral("Harbour"));
    // The description was moved back, not copied: the key of the hidden name is gone.
    EXPECT_TRUE(window->descriptions().commaText(pic(QStringLiteral("a.klv"))).isEmpty());
    EXPECT_EQ(askedTexts().back(), QStringLiteral("File renaming is complete"));
}

// b.jpg holds JPEG data, so its new name equals its old one. This must not count as a collision
// with itself, which would give b2.jpg and a notice.
TEST_F(ExtensionRenamerTest, AFileAlreadyCarryingItsRealExtensionIsLeftAsItIs)
{
    writePicture(QStringLiteral("b.jpg"), "JPEG");
    auto restore = renamer(false, ExtensionRenamerDialog::FromJpeg, ExtensionRenamerDialog::OriginalExt);
    restore->renameFolderFiles();
    EXPECT_EQ(picsContent(), QStringList{"b.jpg"});
    EXPECT_EQ(askedTexts(), QStringList{"File renaming is complete"});
}

TEST_F(ExtensionRenamerTest, ACollisionGetsANumberedNameAndAllSilencesTheNotice)
{
    // All six files hold PNG data, the .klv ones too. Each .klv file would therefore become a .png
    // whose name is taken, which makes three collisions.
    for (const char* name : {"a.png", "a.klv", "b.png", "b.klv", "c.png", "c.klv"})
        writePicture(QLatin1String(name));
    // Ok answers the notice for a and All the one for b. The clash of c is then settled without a
    // notice, so the texts are two notices and the closing message.
    prompts.script().queue(PromptAnswer::Ok);
    prompts.script().queue(PromptAnswer::All);
    auto restore = renamer(false, ExtensionRenamerDialog::FromKlv, ExtensionRenamerDialog::OriginalExt);
    restore->renameFolderFiles();
    // The .png files that were there keep their names and the restored ones take the number 2.
    EXPECT_EQ(picsContent(), (QStringList{"a.png", "a2.png", "b.png", "b2.png", "c.png", "c2.png"}));
    EXPECT_EQ(askedTexts(), (QStringList{
                                QStringLiteral("A file of the name, ") + pic(QStringLiteral("a.png"))
                                    + QStringLiteral(" already exists, so the file was renamed to ") + pic(QStringLiteral("a2.png")),
                                QStringLiteral("A file of the name, ") + pic(QStringLiteral("b.png"))
                                    + QStringLiteral(" already exists, so the file was renamed to ") + pic(QStringLiteral("b2.png")),
                                QStringLiteral("File renaming is complete"),
                            }));
}

TEST_F(ExtensionRenamerTest, WithoutNewNamesAnExistingTargetIsReplacedOnlyWhenTheUserSaysSo)
{
    // Plain text in the targets makes it visible afterwards whether a picture has replaced them.
    test::writeFile(pic(QStringLiteral("a.x")), "old a");
    test::writeFile(pic(QStringLiteral("b.x")), "old b");
    writePicture(QStringLiteral("a.png"));
    writePicture(QStringLiteral("b.png"));
    // Read before the run, because a.png is gone once it has been renamed.
    const QByteArray picture = test::readFile(pic(QStringLiteral("a.png")));
    // The answers are used in the order of the questions: a.x may be overwritten, b.x may not.
    prompts.script().queue(PromptAnswer::Ok);
    prompts.script().queue(PromptAnswer::Cancel);
    // Row 4 of the target box is the .x extension here.
    auto hide = renamer(true, ExtensionRenamerDialog::AllImages, 4);
    hide->renameOnCollisionCheckBox()->setChecked(false);
    hide->renameFolderFiles();
    EXPECT_EQ(test::readFile(pic(QStringLiteral("a.x"))), picture);
    EXPECT_EQ(test::readFile(pic(QStringLiteral("b.x"))), QByteArray("old b"));
    // The refused overwrite leaves both sides: b.png keeps its name and b.x its old text.
    EXPECT_EQ(picsContent(), (QStringList{"a.x", "b.png", "b.x"}));
    EXPECT_EQ(askedTexts().front(), QStringLiteral("A file already exists by the name, ") + pic(QStringLiteral("a.x"))
                                        + QStringLiteral(".  Are you sure you want to overwrite it?"));
}

// A refusal warns and returns before any file is renamed, so the user can correct the entries in
// the same window.
TEST_F(ExtensionRenamerTest, RefusalsTouchNothingAndKeepTheWindowOpen)
{
    writePicture(QStringLiteral("a.x"));
    // The refusals in turn: .x to .x, all images to their original extension, a folder name of
    // blanks, and a folder with no files to rename.
    const struct {
        int from;
        int to;
        QString folder;
        QString warning;
    } cases[] = {
        {4, 4, pics(), QStringLiteral("You are attempting to rename files to their current extension")},
        {ExtensionRenamerDialog::AllImages, ExtensionRenamerDialog::OriginalExt, pics(),
         QStringLiteral("You are attempting to rename files to their current extension")},
        {4, ExtensionRenamerDialog::OriginalExt, QStringLiteral("  "), QStringLiteral("You have not selected a directory.")},
        {4, ExtensionRenamerDialog::OriginalExt, path(QStringLiteral("bin")),
         QStringLiteral("There are no files in the folder, ") + path(QStringLiteral("bin/"))},
    };
    for (const auto& c : cases) {
        auto dialog = renamer(false, c.from, c.to);
        // Replaces the pictures folder that renamer() has filled in.
        dialog->folderEdit()->setText(c.folder);
        dialog->renameFolderFiles();
        EXPECT_EQ(askedTexts().back(), c.warning);
        // Rejected is also the value a QDialog starts with, so this shows that accept() was not
        // reached.
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.warning.toStdString();
        EXPECT_EQ(picsContent(), QStringList{"a.x"});
    }
}

TEST_F(ExtensionRenamerTest, AnUnknownFileTypeAsksAndCancelStopsTheRunAtOnce)
{
    QDir().mkpath(pic(QStringLiteral("sub")));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Text instead of picture data, so that no format can be found for these files. b-good.klv
    // below holds a real PNG.
    for (const char* name : {"a-broken.klv", "c-broken.klv", "sub/d-broken.klv"})
        test::writeFile(pic(QLatin1String(name)), "no picture in here");
    ASSERT_TRUE(picture.save(pic(QStringLiteral("b-good.klv")), "PNG"));

    // The texts pile up over both rounds. seen counts those of earlier rounds, so that mid(seen)
    // leaves the texts of the current one.
    qsizetype seen = 0;
    // The second round works on the files the first left in place. It makes no claim about
    // b-good.klv, so the order in which folders are visited stays open.
    for (const bool subFolders : {false, true}) {
        prompts.script().queue(PromptAnswer::Cancel);
        auto restore = renamer(false, ExtensionRenamerDialog::FromKlv, ExtensionRenamerDialog::OriginalExt);
        restore->subfoldersCheckBox()->setChecked(subFolders);
        restore->renameFolderFiles();
        const QStringList asked = askedTexts().mid(seen);
        seen += asked.size();
        // One question and the closing message. Had the run gone on after Cancel, c-broken.klv
        // would have asked a second time.
        ASSERT_EQ(asked.size(), 2) << subFolders;
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("An error was encountered renaming the file, ")));
        EXPECT_TRUE(asked[0].endsWith(
            QStringLiteral(" because its file type could not be determined.  Do you want to continue scanning?")));
        EXPECT_EQ(asked[1], QStringLiteral("File renaming is complete"));
        // Stopping early still ends the dialog as accepted, unlike the refusals before the run.
        EXPECT_EQ(restore->result(), QDialog::Accepted);
        for (const char* name : {"a-broken.klv", "c-broken.klv", "sub/d-broken.klv"})
            EXPECT_TRUE(QFileInfo::exists(pic(QLatin1String(name)))) << name;
        // The folder's list goes in name order: the stop at its first file left the second alone.
        if (!subFolders) {
            EXPECT_TRUE(QFileInfo::exists(pic(QStringLiteral("b-good.klv"))));
        }
    }
}

// The files lie at three depths, and each has to keep its folder and change its extension alone.
TEST_F(ExtensionRenamerTest, WithSubFoldersEveryMatchingFileIsRenamed)
{
    QDir().mkpath(pic(QStringLiteral("one/two")));
    for (const char* name : {"a.png", "one/b.png", "one/two/c.png"})
        writePicture(QLatin1String(name));
    auto hide = renamer(true, ExtensionRenamerDialog::AllImages, ExtensionRenamerDialog::ToKlv);
    hide->subfoldersCheckBox()->setChecked(true);
    hide->renameFolderFiles();
    for (const char* name : {"a.klv", "one/b.klv", "one/two/c.klv"})
        EXPECT_TRUE(QFileInfo::exists(pic(QLatin1String(name)))) << name;
    // The old names must be gone as well, otherwise a copy would pass for a rename.
    for (const char* name : {"a.png", "one/b.png", "one/two/c.png"})
        EXPECT_FALSE(QFileInfo::exists(pic(QLatin1String(name)))) << name;
}

// createSendToShortcut takes no folder. The scoped XDG tree decides where the shortcut lands, so
// it has to be alive during the call; applications() is the same place seen from the test.
class SendToShortcutTest : public ::testing::Test {
protected:
    QString applications() const { return xdg.data(QStringLiteral("applications")); }

    test::ScopedXdgTree xdg;
    ScopedScriptedPrompts prompts;
};

TEST_F(SendToShortcutTest, TheShortcutOffersThePicturesWithoutAMenuEntry)
{
    // Blanks, double quotes and a dollar sign all need quoting in an Exec line. The %f after the
    // quoted program stands for the one file to open.
    const DesktopEntry entry = sendToEntry(QStringLiteral("/opt/my \"best\" $HOME viewer/quivview"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")),
              desktopExecArgument(QStringLiteral("/opt/my \"best\" $HOME viewer/quivview")) + QStringLiteral(" %f"));
    // NoDisplay keeps the entry out of the menus, while its MimeType list still lets it be offered
    // for pictures.
    EXPECT_EQ(entry.value(QStringLiteral("NoDisplay")), QStringLiteral("true"));
    EXPECT_TRUE(entry.value(QStringLiteral("MimeType")).contains(QStringLiteral("image/jpeg;")));
    // The id is built from the program's file name without its folder.
    EXPECT_EQ(sendToFileId(QStringLiteral("/opt/quiv/quivview")), QStringLiteral("quivview-sendto.desktop"));
}

TEST_F(SendToShortcutTest, TheShortcutIsCreatedAndReplacedBesideTheAssociationsEntry)
{
    const QString program = QStringLiteral("/opt/quiv/quivview");
    const QString shortcut = applications() + QStringLiteral("/quivview-sendto.desktop");
    ASSERT_TRUE(createSendToShortcut(program));
    // Overwritten with other text, so that the second call has to replace the contents and cannot
    // pass by finding a file there.
    test::writeFile(shortcut, "stale");
    ASSERT_TRUE(createSendToShortcut(program));
    EXPECT_EQ(test::readFile(shortcut), sendToEntry(program).text());
    EXPECT_TRUE(prompts.script().asked().empty());
    test::expectValidDesktopEntry(shortcut);
}

TEST_F(SendToShortcutTest, AShortcutThatCannotBeWrittenIsReported)
{
    // A regular file takes the place of the folder, so the folder cannot be made, whatever rights
    // the user has.
    test::writeFile(applications(), "a file where the folder belongs");
    EXPECT_FALSE(createSendToShortcut(QStringLiteral("/opt/quiv/quivview")));
    // A program path with a line break, which would split the Exec line of the entry.
    EXPECT_FALSE(createSendToShortcut(QStringLiteral("/opt/bad\nname")));
    EXPECT_EQ(test::readFile(applications()), QByteArray("a file where the folder belongs"));
    // One message for each of the two failed calls.
    ASSERT_EQ(prompts.script().asked().size(), 2u);
    EXPECT_EQ(prompts.script().asked().front().text, QStringLiteral("Error encountered building your associations!"));
}

} // namespace
} // namespace quiv

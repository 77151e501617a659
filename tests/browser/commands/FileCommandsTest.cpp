// The file commands of a running main window: deleting one file with its
// questions, the delete command, moving and copying, saving under another
// name, and the rename command single and in a batch.

#include "browser/commands/FileCommands.h"

#include "browser/commands/Favourites.h"
#include "browser/listing/BrowseList.h"
#include "browser/support/CommandRoads.h"
#include "browser/support/ImageDisplayFixture.h"
#include "browser/thumbnails/ThumbnailProvider.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/FileSystemSupport.h"
#include "common/FolderSnapshot.h"
#include "common/TestSupport.h"
#include "dialogs/files/RenameDialog.h"
#include "dialogs/files/OverwriteDialog.h"
#include "platform/Trash.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace quiv {
namespace {

// The rename test compares this text whole, so a change to the dialog's wording must be made here
// as well.
const char* const kPlainNameRule =
    "A file name cannot be \".\" or \"..\" and cannot contain \"/\".  Please enter a new name.";

// Some tests call FileCommands directly and check its results and flags; others go through the
// menu or a key and check files, lists and descriptions. Ordinary questions and overwrite
// questions are answered from two separate scripts.
class FileCommandsTest : public test::ImageDisplayFixture {
protected:
    ScopedScriptedOverwrite overwrite;

    FileCommands& files() { return window->fileCommands(); }
    ScriptedPrompts& script() { return prompts.script(); }

    // Lists the pictures' folder with the given one shown, the others of
    // `selected` selected with it.
    void browse(const QString& shown, const QStringList& selected = {})
    {
        // Showing the file fills the list, so it must come before indexOf() looks up the others.
        // They are added to the selection and the shown file stays in it.
        showFile(shown);
        BrowseList* list = window->fileList();
        for (const QString& file : selected)
            list->setSelected(list->indexOf(file), true);
    }
};

// ---- deleteFiles -----------------------------------------------------------------

TEST_F(FileCommandsTest, DeletingOneFileFollowsItsQuestions)
{
    struct Case {
        const char* name;
        bool exists;
        bool readOnly;
        bool confirm;
        // Empty where no answer is queued: either nothing is asked, or the box just reports that
        // the file is missing.
        std::optional<PromptAnswer> answer;
        bool result;
        // Whether the path is free afterwards, which is also true for the row whose file never
        // existed.
        bool gone;
        // Part of the expected text, or null where no box may appear at all.
        const char* asked;
    };
    // The two read-only rows turn the confirmation off and still expect a question, so a protected
    // file is asked about in either case.
    const Case cases[] = {
        {"missing file", false, false, true, std::nullopt, false, true, "Unable to locate the file, "},
        {"yes deletes", true, false, true, PromptAnswer::Yes, true, true, "Are you sure you want to delete the file, "},
        {"all deletes", true, false, true, PromptAnswer::All, true, true, "Are you sure you want to delete the file, "},
        {"no keeps", true, false, true, PromptAnswer::No, false, false, "Are you sure you want to delete the file, "},
        {"closed box keeps", true, false, true, PromptAnswer::Cancel, false, false, "Are you sure"},
        {"read-only asks anyway", true, true, false, PromptAnswer::Yes, true, true, "  This file is marked READ ONLY!"},
        {"read-only refused", true, true, false, PromptAnswer::No, false, false, "  This file is marked READ ONLY!"},
        {"no question", true, false, false, std::nullopt, true, true, nullptr},
    };
    for (const Case& c : cases) {
        const QString file = pic(QStringLiteral("victim.bmp"));
        // Rows that keep the file leave it behind, so it is removed before the next row sets up
        // its own.
        QFile::remove(file);
        if (c.exists)
            test::writeFile(file, "BM");
        if (c.readOnly)
            QFile::setPermissions(file, QFileDevice::ReadOwner);
        // Answering All sets overwriteAll, which would otherwise carry over into the rows that
        // follow.
        files().flags() = {};
        const auto before = script().asked().size();
        if (c.answer)
            script().queue(*c.answer);
        // With the third argument false this asks the plain delete question; the next test passes
        // true and gets the overwrite question instead.
        EXPECT_EQ(files().deleteFiles(file, c.confirm, false, DeleteMethod::Direct), c.result) << c.name;
        EXPECT_EQ(!QFileInfo::exists(file), c.gone) << c.name;
        EXPECT_EQ(files().flags().overwriteAll, c.answer == PromptAnswer::All) << c.name;
        const QStringList texts = askedTexts().mid(qsizetype(before));
        // A null text is dealt with first, because searching for an empty string would succeed in
        // any message.
        if (!c.asked) {
            EXPECT_TRUE(texts.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(texts.size(), 1) << c.name;
        EXPECT_TRUE(texts.front().contains(QLatin1String(c.asked))) << c.name << ": " << texts.front().toStdString();
        // A refused deletion leaves the file read-only. Its write permission is given back so that
        // the next row can replace it.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(FileCommandsTest, TheOverwriteQuestionsAnswersDecideWhatHappens)
{
    struct Case {
        OverwriteAnswer answer;
        bool result;
        bool gone;
        bool overwriteAll;
        bool cancelAll;
    };
    // Skip and Cancel both keep the file and return false; cancelAll is what tells a caller to
    // stop the whole batch. Renamed returns true although the old file stays, because the caller
    // can go on under the new name.
    const Case cases[] = {
        {OverwriteAnswer::OverwriteAll, true, true, true, false},
        {OverwriteAnswer::Overwrite, true, true, false, false},
        {OverwriteAnswer::Renamed, true, false, false, false},
        {OverwriteAnswer::Skip, false, false, false, false},
        {OverwriteAnswer::Cancel, false, false, false, true},
    };
    const QString target = pic(QStringLiteral("target.bmp"));
    const QString renamed = pic(QStringLiteral("Copy of target.bmp"));
    for (const Case& c : cases) {
        test::writeFile(target, "BM old");
        files().flags() = {};
        // Set after the flags are cleared, since clearing them wipes it. The question shows this
        // path as its source.
        files().flags().overwriteSource = pic(QStringLiteral("incoming.bmp"));
        // The new path is passed with every answer for simplicity and checked just for Renamed.
        overwrite.script().queue(c.answer, renamed);
        EXPECT_EQ(files().deleteFiles(target, true, true, DeleteMethod::Direct), c.result) << int(c.answer);
        EXPECT_EQ(!QFileInfo::exists(target), c.gone) << int(c.answer);
        EXPECT_EQ(files().flags().overwriteAll, c.overwriteAll) << int(c.answer);
        EXPECT_EQ(files().flags().cancelAll, c.cancelAll) << int(c.answer);
        if (c.answer == OverwriteAnswer::Renamed) {
            // The new name travels back to the caller through the flags, as the return value says
            // no more than whether to go on.
            EXPECT_EQ(files().flags().overwriteTarget, renamed);
        }
        ASSERT_FALSE(overwrite.script().asked().empty());
        EXPECT_EQ(overwrite.script().asked().back().target, target);
        EXPECT_EQ(overwrite.script().asked().back().source, pic(QStringLiteral("incoming.bmp")));
    }
    // Confirmation was requested in every call, yet the overwrite question took the place of the
    // delete question.
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

TEST_F(FileCommandsTest, TrashDeletionMovesTheFileIntoTheTrash)
{
    const QString file = pic(QStringLiteral("old.bmp"));
    test::writeFile(file, "BM trash me");
    // The recycle bin setting is turned on as well as asking for DeleteMethod::Trash.
    window->settings().setFlag(Setting::MoveToRecycleBin, true);
    ASSERT_TRUE(files().deleteFiles(file, false, false, DeleteMethod::Trash));
    EXPECT_FALSE(QFileInfo::exists(file));
    // Searched by pattern, since a trash folder may store a file under a changed name when its own
    // is taken.
    const QStringList trashed = QDir(homeTrashFolder() + QStringLiteral("/files")).entryList({QStringLiteral("old*")});
    ASSERT_FALSE(trashed.isEmpty());
    // The bytes are compared too, so the file must have been moved whole and not just recreated by
    // name.
    EXPECT_EQ(test::readFile(homeTrashFolder() + QStringLiteral("/files/") + trashed.front()), QByteArray("BM trash me"));
}

TEST_F(FileCommandsTest, ThumbnailSideFileGoesOnlyWhenItIsAThumbnailPicture)
{
    const QString picture = writePicture(QStringLiteral("photo.png"), 8, 8);
    const QString ownThumb = pic(QStringLiteral("photo.thb"));
    // The length is given outright: four leading bytes and the ten characters of " thumbnail" make
    // 14.
    test::writeFile(ownThumb, QByteArray("\xFF\xD8\xFF\xE0 thumbnail", 14));
    window->deleteThumbnail(picture);
    EXPECT_FALSE(QFileInfo::exists(ownThumb));

    // The same path as before, now holding plain text. The file is judged by its contents, so a
    // stranger's file that merely shares the name and extension survives.
    const QString notes = pic(QStringLiteral("photo.thb"));
    test::writeFile(notes, "someone else's notes");
    window->deleteThumbnail(picture);
    EXPECT_TRUE(QFileInfo::exists(notes));
}

TEST_F(FileCommandsTest, SupportedFormatsAndSaveableOnes)
{
    // Name, whether it can be viewed, whether it can be saved. Capital letters in the extension
    // make no difference, a name without one is refused, and GIF and PCX can be viewed but not
    // saved. No such files are created, so the name alone decides.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"photo.gif", true, false}, {"photo.x", true, false},   {"photo.JPG", true, true},
        {"photo.png", true, true},  {"photo.pcx", true, false}, {"photo.txt", false, false},
        {"photo", false, false},    {"photo.tiff", true, true},
    };
    for (const auto& [name, viewable, saveable] : cases) {
        EXPECT_EQ(MainWindow::isSupportedFormat(QLatin1String(name), false), viewable) << name;
        EXPECT_EQ(MainWindow::isSupportedFormat(QLatin1String(name), true), saveable) << name;
    }
}

// ---- The delete command ---------------------------------------------------------------

TEST_F(FileCommandsTest, DeletingThreeFilesLeavesNoCacheFilesOrDescriptionsBehind)
{
    // Chosen before the pictures are listed, so that their thumbnails are stored in the test's own
    // folder.
    window->thumbnails().SetDiskCacheDirectory(path(QStringLiteral("cache")));
    QStringList pictures;
    for (const char* name : {"a.png", "b.png", "c.png", "keep.png"})
        pictures << writePicture(QLatin1String(name), 64, 48);
    for (const QString& file : pictures)
        ASSERT_TRUE(window->descriptions().storeDescription(file, QStringLiteral("seen")));
    // The first picture is shown and the next two are selected with it, which makes three;
    // keep.png stays unselected.
    browse(pictures[0], pictures.mid(1, 2));
    // All four thumbnails must be in the cache before anything is deleted. Otherwise the final
    // count of one could come from thumbnails that had not been stored yet.
    ASSERT_TRUE(waitUntil([&] { return window->thumbnails().diskCache().indexedFiles().size() >= 4; }));

    script().queue(PromptAnswer::Yes);
    ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, "mkDelete"}));
    settle();

    // One question covers the three files; they are not asked about one by one.
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Are you sure you want to delete these 3 files?")});
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(QFileInfo::exists(pictures[i]));
        EXPECT_TRUE(window->descriptions().entry(pictures[i]).isEmpty());
    }
    // entry() gives the stored form with its marks around the text, unlike lines(), which other
    // tests use to read the plain text.
    EXPECT_EQ(window->descriptions().entry(pictures[3]), QStringLiteral(">seen<"));
    EXPECT_EQ(window->fileList()->items(), QStringList{pictures[3]});
    EXPECT_EQ(window->thumbnails().diskCache().indexedFiles().size(), 1u);
}

TEST_F(FileCommandsTest, RefusingTheSingleDeleteQuestionKeepsFileAndList)
{
    const QString one = writePicture(QStringLiteral("one.png"), 32, 32);
    const QString two = writePicture(QStringLiteral("two.png"), 32, 32);
    browse(one);
    script().queue(PromptAnswer::No);
    ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, "mkDelete"}));
    settle();
    EXPECT_TRUE(QFileInfo::exists(one));
    // Both pictures stay listed in their order, so the refused deletion has not taken the entry
    // out early.
    EXPECT_EQ(window->fileList()->items(), (QStringList{one, two}));
}

TEST_F(FileCommandsTest, ADeleteAskedForDuringALoadDeletesTheFilesSelectedThen)
{
    // Large enough that the load is still running when the command is given; the assertion on
    // loading() confirms it.
    const QString big = writePicture(QStringLiteral("big.png"), 3000, 2000);
    const QString other = writePicture(QStringLiteral("other.png"), 32, 32);
    // No question is asked, so nothing but the running load can hold the deletion up.
    window->settings().setFlag(Setting::ConfirmDeleteFile, false);
    window->showFileInItsFolder(big);
    ASSERT_TRUE(window->loading());
    ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, "mkDelete"}));
    // The selection moves on while the load ends; the file asked for goes.
    window->fileList()->setAllSelected(false);
    // If the selection were read only when the load ended, other.png would be deleted instead of
    // big.png.
    window->fileList()->setSelected(window->fileList()->indexOf(other), true);
    settle();
    // The command was given during the load and the file may go some time after it, so the test
    // waits for that instead of checking at once.
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(big); }));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(window->KeyPreview());
}

TEST_F(FileCommandsTest, DeletingTheFileBeingLoadedEndsTheLoadFirst)
{
    const QString big = writePicture(QStringLiteral("big.png"), 3000, 2000);
    window->showFileInItsFolder(big);
    ASSERT_TRUE(window->loading());
    // Called directly, so the load has to be ended before this returns. The next lines check that
    // without letting further events run.
    EXPECT_TRUE(files().deleteFiles(big, false, false, DeleteMethod::Direct));
    EXPECT_FALSE(window->loading());
    EXPECT_FALSE(QFileInfo::exists(big));
    EXPECT_TRUE(window->shownPictureFile().isEmpty());
    // Leftovers of the ended load get their chance to run here; none of them may complain about
    // the missing file.
    settle();
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

// ---- Moving, copying and saving ---------------------------------------------------------

TEST_F(FileCommandsTest, AFailedMoveLeavesTheDescriptionWithTheSource)
{
    const QString source = writePicture(QStringLiteral("walk.png"), 16, 16);
    const QString locked = path(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // Stored with quotation marks and read back below without them.
    ASSERT_TRUE(window->descriptions().storeDescription(source, QStringLiteral("\"a walk\"")));
    {
        const QString blocker = locked + QStringLiteral("/walk.png");
        test::writeFile(blocker, "occupied");
        // Lives just to the end of this block, so the hold on the blocking file ends before the
        // second move.
        test::UndeletableFile undeletable(blocker);
        // Where the file cannot be protected the failure cannot be brought about, so the test is
        // skipped instead of passing without proof.
        if (!undeletable.active())
            GTEST_SKIP() << "no way to make a file undeletable here";
        // The target cannot be replaced, so the move fails. Had the description been moved before
        // the file, the source would have lost it by now.
        EXPECT_FALSE(window->MoveCopyFile(source, blocker, true, false));
        EXPECT_EQ(test::readFile(blocker), QByteArray("occupied"));
    }
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(window->descriptions().lines(source), QStringList{QStringLiteral("a walk")});

    const QString moved = path(QStringLiteral("walk.png"));
    // The same move to a free path succeeds, and now the description goes along and leaves the
    // source without one.
    ASSERT_TRUE(window->MoveCopyFile(source, moved, true, false));
    EXPECT_EQ(window->descriptions().lines(moved), QStringList{QStringLiteral("a walk")});
    EXPECT_TRUE(window->descriptions().entry(source).isEmpty());
}

TEST_F(FileCommandsTest, AFailedSaveAsLeavesTheOldTargetIntact)
{
    const QString shown = writePicture(QStringLiteral("shown.png"), 40, 30);
    const QString target = path(QStringLiteral("old.bmp"));
    test::writeFile(target, "the old target");
    showFile(shown);
    // Protected after its contents are written and before the save tries to replace it.
    test::UndeletableFile undeletable(target);
    if (!undeletable.active())
        GTEST_SKIP() << "no way to make a file undeletable here";
    // The user agrees to the overwrite, so the failure comes from the file system and not from a
    // refusal.
    overwrite.script().queue(OverwriteAnswer::Overwrite);
    EXPECT_FALSE(files().saveAsTo(target));
    // The old contents must still be whole, which rules out emptying the target before it is
    // certain that it can be replaced.
    EXPECT_EQ(test::readFile(target), QByteArray("the old target"));
    EXPECT_TRUE(window->KeyPreview());
}

TEST_F(FileCommandsTest, SaveAsOverTheSameFileByAnotherPathSavesInPlace)
{
    const QString shown = writePicture(QStringLiteral("shown.png"), 40, 30);
    const QString link = path(QStringLiteral("link.png"));
    // The two paths differ as text but lead to one file, so a comparison of names alone would take
    // this for an overwrite.
    ASSERT_TRUE(test::makeSymlink(shown, link));
    showFile(shown);
    EXPECT_TRUE(files().saveAsTo(link));
    // Asking whether to overwrite the shown picture with itself would make no sense, and deleting
    // the target first would delete the source.
    EXPECT_TRUE(overwrite.script().asked().empty());
    // The save must go through the link to the picture and not put an ordinary file in the link's
    // place.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_GT(QFileInfo(shown).size(), 0);
}

// ---- Renaming ------------------------------------------------------------------------------

TEST_F(FileCommandsTest, BatchRenameGivesNumberedNamesAndTheDescriptionsFollow)
{
    QStringList pictures;
    for (const char* name : {"x.jpg", "y.jpg", "z.jpg"})
        pictures << writePicture(QLatin1String(name), 24, 24);
    ASSERT_TRUE(window->descriptions().storeDescription(pictures[1], QStringLiteral("second")));
    // The selection includes the shown picture, so three files are renamed in list order.
    browse(pictures[0], pictures);
    // Set up before the command, because the dialog runs inside it.
    answerNextDialog<RenameDialog>([](RenameDialog& dialog) {
        dialog.renameTabs()->setCurrentWidget(dialog.Tabbatch());
        dialog.batchStemEdit()->setText(QStringLiteral("Holiday"));
        // Three digits at least, so the counter gives 001, 002 and 003.
        dialog.minDigitsSpinBox()->setValue(3);
        dialog.okButton()->click();
        // Changing the stem after the first file changes nothing.
        dialog.batchStemEdit()->setText(QStringLiteral("Other"));
    });
    ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, "mkRename"}));
    settle();
    const QStringList expected{pic(QStringLiteral("Holiday001.jpg")), pic(QStringLiteral("Holiday002.jpg")),
                               pic(QStringLiteral("Holiday003.jpg"))};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(QFileInfo::exists(pictures[i])) << i;
        EXPECT_TRUE(QFileInfo::exists(expected[i])) << i;
    }
    // The description belonged to y.jpg, the second file, and has to arrive at Holiday002.jpg and
    // leave the old name.
    EXPECT_EQ(window->descriptions().lines(expected[1]), QStringList{QStringLiteral("second")});
    EXPECT_TRUE(window->descriptions().entry(pictures[1]).isEmpty());
    EXPECT_EQ(window->fileList()->items(), expected);
}

TEST_F(FileCommandsTest, SingleRenameCarriesFavouritesEntryAndLabel)
{
    const QString file = writePicture(QStringLiteral("a.JPG"), 24, 24);
    window->favourites().addFile(file);
    // In favourites mode the rename works on the entry selected in that list, so the mode is
    // changed before the entry is selected and taken as current.
    window->modeTabs()->setCurrentIndex(1);
    window->changeBrowseMode(nullptr);
    window->favouriteFilesList()->setSelected(0, true);
    window->takeCurrentListFile();
    answerNextDialog<RenameDialog>([](RenameDialog& dialog) {
        dialog.newNameEdit()->setText(QStringLiteral("b"));
        // JPG to jpg differs in case alone, but still counts as a change of extension and brings
        // the question answered below.
        dialog.newExtensionEdit()->setText(QStringLiteral("jpg"));
        dialog.okButton()->click();
    });
    script().queue(PromptAnswer::Yes); // the extension's case changes
    ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, "mkRename"}));
    settle();
    EXPECT_TRUE(QFileInfo::exists(pic(QStringLiteral("b.jpg"))));
    EXPECT_EQ(window->favouriteFilesList()->items(), QStringList{pic(QStringLiteral("b.jpg"))});
    // The new path has altered the list, so it now counts as unsaved.
    EXPECT_EQ(window->favourites().unsavedName(), QStringLiteral("<default>"));
    EXPECT_TRUE(askedTexts().front().startsWith(QStringLiteral("Are you sure you want to change the file extension.")));
}

// F2 on a thumbnail, a name typed into the real dialog and OK clicked: a
// name that leads out of the file's folder is refused, the dialog stays open
// and no file anywhere changes.
TEST_F(FileCommandsTest, ARenameToAPathOrADotNameIsRefusedAndTouchesNoFile)
{
    struct Case {
        const char* name;
        bool batch;
        const char* typed;
        const char* extension;
    };
    // Single names are tried with their extension, since either field could carry a slash. Batch
    // rows test the stem, where an empty one is refused too.
    const Case cases[] = {
        {"into the parent", false, "../img1up", "jpg"},  {"a sub-folder", false, "sub/img1", "jpg"},
        {"dot-dot", false, "..", ""},                     {"dot", false, ".", ""},
        {"a slash in the extension", false, "img1", "/x"}, {"a NUL", false, "img\\0", "jpg"},
        {"empty stem", true, "", "jpg"},                  {"stem into the parent", true, "../img", "jpg"},
        {"dot-dot stem", true, "..", "jpg"},
    };
    const QString first = writePicture(QStringLiteral("img1.jpg"), 24, 24);
    const QString second = writePicture(QStringLiteral("img2.jpg"), 24, 24);
    // These two files lie exactly where "../img1up" and "sub/img1" would lead, so a rename that
    // got through would overwrite or meet one of them and change the snapshot.
    test::writeFile(path(QStringLiteral("img1up.jpg")), "the parent's own file");
    QDir().mkpath(pic(QStringLiteral("sub")));
    test::writeFile(pic(QStringLiteral("sub/img1.jpg")), "the sub-folder's own file");
    // F2 is sent as a real key press, which needs an active window and, further down, the focus on
    // the thumbnails.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Taken once everything is set up, over the whole temporary folder, so a file that landed
    // outside the pictures' folder is seen too.
    const auto before = test::folderSnapshot(root.path());
    for (const Case& c : cases) {
        browse(first, c.batch ? QStringList{first, second} : QStringList{});
        window->ThumbGrid()->setFocus();
        const auto askedBefore = askedTexts().size();
        bool stayedOpen = false;
        answerNextDialog<RenameDialog>([&c, &stayedOpen](RenameDialog& dialog) {
            QString typed = QString::fromUtf8(c.typed);
            // The table writes NUL as a backslash and a zero, because a real one would end the C
            // string early. Here the pair becomes the actual character.
            typed.replace(QStringLiteral("\\0"), QString(QChar(0)));
            if (c.batch) {
                dialog.renameTabs()->setCurrentWidget(dialog.Tabbatch());
                dialog.batchStemEdit()->setText(typed);
            } else {
                dialog.newNameEdit()->setText(typed);
            }
            dialog.newExtensionEdit()->setText(QLatin1String(c.extension));
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            // Read straight after the click and before reject(), which closes the dialog in any
            // case so that the command can finish.
            stayedOpen = dialog.isVisible();
            dialog.reject();
        });
        QTest::keyClick(window->ThumbGrid(), Qt::Key_F2);
        settle();
        EXPECT_TRUE(stayedOpen) << c.name;
        const QStringList told = askedTexts().mid(askedBefore);
        // Exactly one message per attempt, also in a batch of two files: the name is refused
        // before the files are taken in turn.
        EXPECT_EQ(told, QStringList{QString::fromLatin1(kPlainNameRule)}) << c.name;
        EXPECT_EQ(test::folderSnapshot(root.path()), before) << c.name;
    }
}

TEST_F(FileCommandsTest, ACaseOnlyRenameRenamesTheFile)
{
    const QString file = writePicture(QStringLiteral("Beach.png"), 24, 24);
    browse(file);
    RenameDialog dialog(*window);
    // Fills in the current name, so only the stem has to be typed and the extension stays png.
    dialog.proposeCurrentName();
    dialog.newNameEdit()->setText(QStringLiteral("beach"));
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The folder listing is compared because it shows the stored spelling. On a file system that
    // ignores case, asking whether beach.png exists would succeed even without a rename.
    EXPECT_EQ(QDir(pics()).entryList({QStringLiteral("*.png")}), QStringList{QStringLiteral("beach.png")});
    // On such a file system the new name already seems to be taken, by the file itself; that must
    // not bring up a question.
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

TEST_F(FileCommandsTest, CounterPadding)
{
    // The digits are a minimum: 7 with three becomes 007, while 1234 with three is kept whole and
    // not cut.
    const std::tuple<int, int, const char*> cases[] = {{7, 3, "007"}, {7, 1, "7"}, {1234, 3, "1234"}, {0, 2, "00"}};
    for (const auto& [counter, digits, text] : cases)
        EXPECT_EQ(RenameDialog::PadCounter(counter, digits), QLatin1String(text));
}

} // namespace
} // namespace quiv

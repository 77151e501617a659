// Every command that changes files, reached the way a user reaches it (menu, toolbar, right-click menu, key),
// with its real dialogs answered by clicks, and checked on disk byte for byte and in the thumbnail list.

#include "browser/listing/BrowseList.h"
#include "browser/support/CommandRoads.h"
#include "browser/support/ImageDisplayFixture.h"
#include "common/FolderSnapshot.h"
#include "common/TestSupport.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/files/MoveDialog.h"
#include "dialogs/files/OpenDirectoryDialog.h"
#include "dialogs/files/RenameDialog.h"
#include "dialogs/files/OverwriteDialog.h"
#include "imaging/filedialogs/PreviewDialogs.h"
#include "platform/Trash.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace quiv {
namespace {

using test::Road;
using test::RoadKind;

// Drops the '&' mnemonic marks before comparing, so "&OK" is found as "OK", and skips buttons that
// are hidden. The search covers nested children too. Returns null when no visible button carries
// the caption.
QPushButton* buttonCaptioned(QWidget& dialog, const QString& caption)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove(u'&') == caption && button->isVisible())
            return button;
    return nullptr;
}

class CommandRoadsTest : public test::ImageDisplayFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines after it already work on the window.
        test::ImageDisplayFixture::SetUp();
        // Deleting must go through the trash here, since the delete tests look for the file there
        // afterwards.
        window->settings().setFlag(Setting::MoveToRecycleBin, true);
        window->activateWindow();
        // Qt fires shortcuts only in an active window, so the key roads would do nothing if the
        // test ran on before activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // An older first.png left in the trash would make the next one arrive under another name,
        // and the tests look for the exact name.
        QDir(homeTrashFolder()).removeRecursively();
    }

    // Two pictures listed, the first shown and current in the grid, and the grid focused.
    void listTwoPictures()
    {
        // The two pictures differ in colour, so their bytes differ and a mix-up shows. The size is
        // not square, so a quarter turn can be told from the untouched picture.
        first = writePicture(QStringLiteral("first.png"), 40, 30, makeColor(200, 40, 20));
        second = writePicture(QStringLiteral("second.png"), 40, 30, makeColor(20, 40, 200));
        // The bytes are read back from disk before any command runs; the later checks compare
        // against these.
        firstBytes = test::readFile(first);
        secondBytes = test::readFile(second);
        showFile(first);
        window->ThumbGrid()->setFocus();
    }

    // mkpath also succeeds on a folder that already exists, so a second call with the same name
    // just gives the path again.
    QString destination(const QString& name = QStringLiteral("dest"))
    {
        const QString folder = path(name);
        QDir().mkpath(folder);
        return folder;
    }

    // Reaches the command and lets everything it started run out.
    void run(const Road& road)
    {
        // A failed ASSERT returns from this helper only. The calling test goes on, and its own
        // checks then report what is missing.
        ASSERT_TRUE(test::reach(*window, road));
        settle();
    }

    // The move/copy dialog answered with a typed destination and a click on OK.
    test::DialogAnswer<MoveDialog> answerMoveDialog(const QString& folder)
    {
        // The folder is captured by value because the lambda runs later, inside the command. The
        // caller has to keep the returned answer in a local until run() is over.
        return test::DialogAnswer<MoveDialog>([folder](MoveDialog& dialog) {
            dialog.destinationEdit()->setText(folder);
            test::click(dialog.okButton());
        });
    }

    QStringList listed() const { return window->fileList()->items(); }

    // A fixture member, so it holds from before SetUp until the fixture is destroyed, and the
    // dialogs met by these tests are the real ones.
    test::ScopedRealDialogs realDialogs;
    QString first;
    QString second;
    QByteArray firstBytes;
    QByteArray secondBytes;
};

// Menu, toolbar and thumbnail menu roads name their item. A key road has none, so its name is
// empty and the key follows.
const Road kDeleteRoads[] = {
    {RoadKind::Menu, "mkDelete"},
    {RoadKind::Toolbar, "Deletebtn"},
    {RoadKind::ThumbnailMenu, "pukdelete"},
    {RoadKind::Key, "", Qt::Key_Delete},
};

TEST_F(CommandRoadsTest, DeleteSendsTheShownPictureToTheTrashOnEveryRoad)
{
    // One window serves all rounds, so each round writes its pictures anew and clears up after
    // itself at the end.
    for (const Road& road : kDeleteRoads) {
        SCOPED_TRACE(test::describe(road));
        listTwoPictures();
        // The script's record grows from round to round, so its length before the run is the index
        // of the first question this run asks. Should no question come, value() gives an empty
        // text and the check fails without reading out of range.
        const auto askedBefore = qsizetype(prompts.script().asked().size());
        // The question comes up inside run(), so its answer must be queued beforehand.
        prompts.script().queue(PromptAnswer::Yes);
        run(road);
        EXPECT_EQ(askedTexts().value(askedBefore), QStringLiteral("Are you sure you want to delete the file, ") + first + u'?');
        EXPECT_FALSE(QFileInfo::exists(first));
        // The desktop trash keeps the deleted files themselves in its "files" subfolder. Comparing
        // bytes shows that the picture was moved there whole.
        EXPECT_EQ(test::readFile(homeTrashFolder() + QStringLiteral("/files/first.png")), firstBytes);
        EXPECT_EQ(test::readFile(second), secondBytes);
        EXPECT_EQ(listed(), QStringList{second});
        QFile::remove(second);
        // The next round deletes another first.png and expects it under that very name, so the
        // trash has to be empty again.
        QDir(homeTrashFolder()).removeRecursively();
    }
}

const Road kRenameRoads[] = {
    {RoadKind::Menu, "mkRename"},
    {RoadKind::Toolbar, "Renamebtn"},
    {RoadKind::ThumbnailMenu, "pukrename"},
    {RoadKind::Key, "", Qt::Key_F2},
    {RoadKind::Key, "", Qt::Key_R},
};

TEST_F(CommandRoadsTest, RenameGivesTheShownPictureTheNameTypedInTheRenameDialog)
{
    for (const Road& road : kRenameRoads) {
        SCOPED_TRACE(test::describe(road));
        listTwoPictures();
        test::DialogAnswer<RenameDialog> answer([](RenameDialog& dialog) {
            // Typed without an extension: the file is expected as renamed.png, so the old
            // extension has to be kept.
            dialog.newNameEdit()->setText(QStringLiteral("renamed"));
            test::click(dialog.okButton());
        });
        run(road);
        // Shows that the dialog really came up. Without this check, a command that skipped it
        // would only show up through its effects.
        EXPECT_TRUE(answer.answered());
        const QString renamed = pic(QStringLiteral("renamed.png"));
        EXPECT_FALSE(QFileInfo::exists(first));
        EXPECT_EQ(test::readFile(renamed), firstBytes);
        EXPECT_EQ(test::readFile(second), secondBytes);
        EXPECT_EQ(listed(), (QStringList{renamed, second}));
        QFile::remove(renamed);
        QFile::remove(second);
    }
}

// Pairs a road with the outcome to check: after a move the source is gone, after a copy it stays.
struct TransferRoad {
    Road road;
    bool move;
};

const TransferRoad kTransferRoads[] = {
    {{RoadKind::Menu, "mkCopyFiles"}, false},
    {{RoadKind::Toolbar, "btnCopy"}, false},
    {{RoadKind::Key, "", Qt::Key_C}, false},
    {{RoadKind::Menu, "mkMoveFiles"}, true},
    {{RoadKind::Toolbar, "btnMove"}, true},
    {{RoadKind::Key, "", Qt::Key_M}, true},
};

TEST_F(CommandRoadsTest, CopyToAndMoveToTakeTheShownPictureIntoTheFolderTypedInTheirDialog)
{
    for (const TransferRoad& transfer : kTransferRoads) {
        SCOPED_TRACE(test::describe(transfer.road));
        listTwoPictures();
        const QString folder = destination();
        auto answer = answerMoveDialog(folder);
        run(transfer.road);
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(test::readFile(folder + QStringLiteral("/first.png")), firstBytes);
        // For mkMoveFiles move is true, so first.png must be gone and only second.png listed. For
        // mkCopyFiles both files stay on disk and in the list.
        EXPECT_EQ(QFileInfo::exists(first), !transfer.move);
        EXPECT_EQ(listed(), transfer.move ? QStringList{second} : (QStringList{first, second}));
        QDir(folder).removeRecursively();
        // After a move the file is no longer there; remove() then just returns false, so both
        // cases share this clean-up.
        QFile::remove(first);
        QFile::remove(second);
    }
}

// The overwrite dialog itself, clicked: Skip keeps the older picture; "Rename
// the file to.." refuses a name that a dangling link holds and takes a free one.
TEST_F(CommandRoadsTest, ANameTakenAtTheDestinationIsSettledInTheOverwriteDialog)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        listTwoPictures();
        const QString folder = destination();
        test::writeFile(folder + QStringLiteral("/first.png"), "an older picture of that name");
        // The link's target does not exist, so QFileInfo::exists() would report taken.png as
        // absent although the name is in use. Only a check that looks at the link itself finds it.
        ASSERT_TRUE(QFile::link(QStringLiteral("nowhere.png"), folder + QStringLiteral("/taken.png")));
        const auto before = test::folderSnapshot(folder);

        // One run brings up two dialogs, first the destination and then the overwrite question, so
        // both answers must be in place before it starts.
        auto skipped = answerMoveDialog(folder);
        test::DialogAnswer<OverwriteDialog> skip([](OverwriteDialog& dialog) { test::click(dialog.skipButton()); });
        run({RoadKind::Key, "", move ? Qt::Key_M : Qt::Key_C});
        EXPECT_TRUE(skip.answered());
        // Skip must leave the whole folder as it was, the link included, and the source must stay
        // even when moving.
        EXPECT_EQ(test::folderSnapshot(folder), before);
        EXPECT_EQ(test::readFile(first), firstBytes);

        bool refusedTheLinksName = false;
        auto renamed = answerMoveDialog(folder);
        test::DialogAnswer<OverwriteDialog> rename([&](OverwriteDialog& dialog) {
            test::click(dialog.renameCheckBox());
            dialog.newNameEdit()->setText(QStringLiteral("taken"));
            // The refusal of "taken" comes with a prompt that opens during the click on OK, so its
            // answer is queued just before.
            prompts.script().queue(PromptAnswer::Ok);
            test::click(dialog.okButton());
            // An accepted dialog would have closed by now. Still being visible means that the name
            // was refused and another one can be typed.
            refusedTheLinksName = dialog.isVisible();
            dialog.newNameEdit()->setText(QStringLiteral("fresh"));
            test::click(dialog.okButton());
        });
        run({RoadKind::Key, "", move ? Qt::Key_M : Qt::Key_C});
        EXPECT_TRUE(rename.answered());
        EXPECT_TRUE(refusedTheLinksName);
        const auto after = test::folderSnapshot(folder);
        EXPECT_EQ(test::readFile(folder + QStringLiteral("/fresh.png")), firstBytes);
        EXPECT_EQ(after.value(QStringLiteral("first.png")), before.value(QStringLiteral("first.png")));
        // The snapshot records a link by its target text and does not follow it, so a link that
        // was overwritten or written through would show here.
        EXPECT_EQ(after.value(QStringLiteral("taken.png")), QStringLiteral("link:nowhere.png"));
        // The renamed picture is the one new entry; a leftover temporary file would raise the
        // count further.
        EXPECT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(QFileInfo::exists(first), !move);
        QDir(folder).removeRecursively();
        QFile::remove(first);
        QFile::remove(second);
    }
}

TEST_F(CommandRoadsTest, QuickMoveAndQuickCopyTakeThePictureToARecentFolder)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "Quick Move" : "Quick Copy");
        listTwoPictures();
        const QString folder = destination(QStringLiteral("recent"));
        // Set before the menu is reached, because the road looks for this folder among the entries
        // of the submenu.
        window->folderLists().setRecent({folder});
        // The road is given a pointer into this byte array, so the array stays in a local that
        // outlives the run.
        const QByteArray caption = window->GetFolderDisplayName(folder).toUtf8();
        run({RoadKind::ThumbnailMenu, caption.constData(), 0, Qt::NoModifier, move ? "mkmoveto" : "mkcopyto"});
        EXPECT_EQ(test::readFile(folder + QStringLiteral("/first.png")), firstBytes);
        EXPECT_EQ(QFileInfo::exists(first), !move);
        QDir(folder).removeRecursively();
        QFile::remove(first);
        QFile::remove(second);
    }
}

const Road kSaveRoads[] = {
    {RoadKind::Menu, "mkSave"},
    {RoadKind::Toolbar, "btnSave"},
    {RoadKind::Key, "", Qt::Key_S, Qt::ControlModifier},
};

TEST_F(CommandRoadsTest, SaveWritesTheEditedPictureOverItsFile)
{
    for (const Road& road : kSaveRoads) {
        SCOPED_TRACE(test::describe(road));
        listTwoPictures();
        // The menu item is a toggle and the window lasts through all rounds. Choosing it again in
        // the second round would hide the toolbar that holds the rotate button.
        if (!window->action(QStringLiteral("mkEditingToolbar"))->isChecked())
            run({RoadKind::Menu, "mkEditingToolbar"});
        run({RoadKind::Toolbar, "btnrotate90"});
        // Without a pending change the save would have nothing to prove, so the round stops here
        // if the rotation did not take.
        ASSERT_TRUE(window->imageChanged());
        run(road);
        PixelGraphic saved;
        saved.LoadFromFile(first);
        // The file is loaded afresh from disk: 40 x 30 turned by 90 degrees must come back as 30 x
        // 40.
        EXPECT_EQ(saved.GetWidth(), 30);
        EXPECT_EQ(saved.GetHeight(), 40);
        EXPECT_EQ(test::readFile(second), secondBytes);
        QFile::remove(first);
        QFile::remove(second);
    }
}

const Road kSaveAsRoads[] = {
    {RoadKind::Menu, "mkConvertImage"},
    {RoadKind::ThumbnailMenu, "pukConvert"},
};

TEST_F(CommandRoadsTest, SaveAsWritesTheShownPictureUnderTheNameTypedInItsDialog)
{
    for (const Road& road : kSaveAsRoads) {
        SCOPED_TRACE(test::describe(road));
        listTwoPictures();
        const QString copy = destination() + QStringLiteral("/copy.png");
        test::DialogAnswer<ImageSaveDialog> answer([copy](ImageSaveDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The dialog selects the shown file again once it has read its folder.
            auto* model = dialog.findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            const QString folder = QFileInfo(dialog.directory().absolutePath()).absoluteFilePath();
            // QFileSystemModel fills its rows from a worker thread. Two rows mean that both
            // pictures have been read; a name typed earlier could be replaced when the dialog
            // selects the shown file.
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) >= 2; }, 10000));
            // Lets that late selection run now, before the name is typed.
            QCoreApplication::processEvents();
            name->setText(copy);
            QTest::keyClick(name, Qt::Key_Return);
        });
        run(road);
        EXPECT_TRUE(answer.answered());
        // copy.png is a free name in each round, so no question may come up. The record covers the
        // rounds before as well.
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
        ASSERT_TRUE(QFileInfo::exists(copy));
        PixelGraphic saved;
        saved.LoadFromFile(copy);
        EXPECT_EQ(saved.GetWidth(), 40);
        EXPECT_EQ(saved.GetHeight(), 30);
        EXPECT_EQ(test::readFile(first), firstBytes);
        EXPECT_EQ(test::readFile(second), secondBytes);
        // Takes copy.png away with its folder, so that the next round does not meet a taken name.
        QDir(destination()).removeRecursively();
        QFile::remove(first);
        QFile::remove(second);
    }
}

TEST_F(CommandRoadsTest, TheWindowClosesWithItsRightClickMenuOpen)
{
    listTwoPictures();
    ThumbnailGrid* grid = window->ThumbGrid();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->cellRect(grid->GetCurrentIndex()).center());
    // Reaching this line already shows that the menu opens without blocking, as the click had to
    // return first.
    ASSERT_TRUE(window->fileListMenu()->isVisible());
    // Destroys the window while the menu is still up. Getting past this line without a crash is
    // the main check.
    window.reset();
    EXPECT_EQ(test::readFile(first), firstBytes);
}

// ---- The folder tree's right-click menu ----------------------------------------------------

class FolderRoadsTest : public CommandRoadsTest {
protected:
    // An album with a small tree in it, chosen in the folder tree.
    QString chooseAlbum()
    {
        const QString album = pic(QStringLiteral("album"));
        test::makeSampleTree(album);
        window->setFolderTreePath(album);
        settle();
        // Taken before any command runs, as the state that the folder must still have at its new
        // place.
        tree = test::folderSnapshot(album);
        return album;
    }

    test::DialogAnswer<OpenDirectoryDialog> answerChooser(const QString& folder)
    {
        return test::DialogAnswer<OpenDirectoryDialog>([folder](OpenDirectoryDialog& chooser) {
            chooser.folderEdit()->setText(folder);
            test::click(chooser.okButton());
        });
    }

    // Maps paths relative to the snapshot's root to a description of each entry, such as "dir" for
    // a folder. Being relative, it can be compared with the same tree under another name or
    // parent.
    QMap<QString, QString> tree;
};

TEST_F(FolderRoadsTest, RenameFolderTakesTheNameTypedInTheInputBox)
{
    const QString album = chooseAlbum();
    test::DialogAnswer<InputDialog> answer([](InputDialog& box) {
        box.valueEdit()->setText(QStringLiteral("holiday"));
        test::click(buttonCaptioned(box, QStringLiteral("OK")));
    });
    run({RoadKind::FolderMenu, "RenameDirectory1"});
    EXPECT_TRUE(answer.answered());
    EXPECT_FALSE(QFileInfo::exists(album));
    EXPECT_EQ(test::folderSnapshot(pic(QStringLiteral("holiday"))), tree);
}

TEST_F(FolderRoadsTest, DeleteFolderSendsTheFolderToTheTrash)
{
    const QString album = chooseAlbum();
    // The folder question is answered with Ok, where the one for a picture takes Yes.
    prompts.script().queue(PromptAnswer::Ok);
    run({RoadKind::FolderMenu, "puDeleteDir"});
    EXPECT_FALSE(QFileInfo::exists(album));
    EXPECT_EQ(test::folderSnapshot(homeTrashFolder() + QStringLiteral("/files/album")), tree);
}

TEST_F(FolderRoadsTest, MoveAndCopyFolderTakeTheTreeToTheChosenFolder)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        const QString album = chooseAlbum();
        const QString target = destination(QStringLiteral("target"));
        auto answer = answerChooser(target);
        run({RoadKind::FolderMenu, move ? "mkMoveDir" : "mkCopyDir"});
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(test::folderSnapshot(target + QStringLiteral("/album")), tree);
        EXPECT_EQ(QFileInfo::exists(album), !move);
        QDir(target).removeRecursively();
        // A copy leaves the album behind and a move does not. Removing it in both cases lets
        // chooseAlbum() build the same tree for the next round.
        QDir(album).removeRecursively();
    }
}

TEST_F(FolderRoadsTest, CreateSubFolderMakesTheFolderNamedInTheInputBox)
{
    const QString album = chooseAlbum();
    test::DialogAnswer<InputDialog> answer([](InputDialog& box) {
        box.valueEdit()->setText(QStringLiteral("new one"));
        test::click(buttonCaptioned(box, QStringLiteral("OK")));
    });
    run({RoadKind::FolderMenu, "puCreateSubDir"});
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(QFileInfo(album + QStringLiteral("/new one")).isDir());
    auto expected = tree;
    // The old tree plus exactly one folder, so a change to anything else in the album fails the
    // comparison too.
    expected[QStringLiteral("new one")] = QStringLiteral("dir");
    EXPECT_EQ(test::folderSnapshot(album), expected);
}

// The guarded roots: every command that would change them is greyed, so no
// road reaches it.
TEST_F(FolderRoadsTest, TheHomeFolderCannotBeRenamedMovedCopiedOrDeleted)
{
    window->setFolderTreePath(QDir::homePath());
    settle();
    // Sets the items' enabled state without opening the menu, so the state can be read directly.
    window->prepareFolderMenu();
    for (const char* name : {"RenameDirectory1", "mkMoveDir", "mkCopyDir", "puDeleteDir"}) {
        QAction* item = window->PopDir()->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << name;
    }
}

} // namespace
} // namespace quiv

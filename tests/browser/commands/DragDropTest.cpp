// Drag and drop on a running main window: drops onto the grid, the tree and the window made of synthetic events, drags of
// its own staged through the drag runner, the favourites drop and the auto-scroll.
#include "browser/commands/DragDrop.h"

#include "browser/listing/BrowseList.h"
#include "browser/support/MainWindowFixture.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/FileSystemSupport.h"
#include "common/FolderSnapshot.h"
#include "common/TestSupport.h"
#include "dialogs/files/OverwriteDialog.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <memory>

namespace quiv {
namespace {

class DragDropTest : public test::MainWindowFixture {
protected:
    // Dropped files start in a folder of their own, apart from the listed pictures, so both may
    // hold a file of the same name.
    QString src(const QString& name) const { return path(QStringLiteral("src/") + name); }

    void listPictures(const QStringList& names)
    {
        // The content says where a file came from: "listed a.jpg" here, "dropped a.jpg" from
        // sources(). After a clash of names the bytes tell which of the two survived.
        for (const QString& name : names)
            test::writeFile(pic(name), QByteArray("listed ") + name.toUtf8());
        // Tree and list are both set to the pictures folder, and only after the files exist. An
        // empty list of names just shows the folder.
        window->setFolderTreePath(pics());
        window->SetDirectory(pics(), true, false);
    }

    QStringList sources(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names) {
            test::writeFile(src(name), QByteArray("dropped ") + name.toUtf8());
            paths << src(name);
        }
        return paths;
    }

    // Sends a drag that enters, moves over and drops onto the widget; the
    // drop action the target reported, or IgnoreAction when it refused.
    static Qt::DropAction dropOn(QWidget* target, QPoint at, const QStringList& files, Qt::KeyboardModifiers keys = {},
                                 Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
    {
        // The three events hold only a pointer to this data, so it has to live until the drop has
        // been handled.
        const std::unique_ptr<QMimeData> data(fileDragData(files));
        QDragEnterEvent enter(at, offered, data.get(), Qt::LeftButton, keys);
        QCoreApplication::sendEvent(target, &enter);
        // Qt sends no moves and no drop to a widget that refused the enter, so the staged drag
        // ends here as well.
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(at, offered, data.get(), Qt::LeftButton, keys);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(at, offered, data.get(), Qt::LeftButton, keys);
        QCoreApplication::sendEvent(target, &drop);
        // The action of a drop that was not accepted means nothing, so it is reported as
        // IgnoreAction.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    // A scroll area receives its drag events on the viewport, so they are sent there and points
    // are measured in its coordinates.
    QWidget* grid() const { return window->ThumbGrid()->viewport(); }
    QTreeView* tree() const { return window->DirBox(); }
    QString label() const { return window->fileLabel()->text(); }

    // The point of a folder's node in the tree's viewport, once it shows.
    QPoint treePoint(const QString& folder)
    {
        const auto* model = qobject_cast<QFileSystemModel*>(tree()->model());
        const QModelIndex node = model->index(folder);
        // Also expands the parents of the node. An index that is not laid out has an invalid
        // rectangle, hence the wait of up to five seconds while the model reads the folder.
        tree()->scrollTo(node);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree()->visualRect(node).isValid(); }, 5000));
        return tree()->visualRect(node).center();
    }

    void toFavourites(const QStringList& entries)
    {
        window->modeTabs()->setCurrentIndex(1);
        // The tests that use this helper depend on mode 4, which the second tab switches to; the
        // check stops the helper if the tabs change their order.
        ASSERT_EQ(window->browseMode(), 4);
        window->favouriteFilesList()->setItems(entries);
        // The grid has to show the new entries before cellPoint() can give the place of one of
        // them.
        window->UpdateThumbGrid();
    }

    QPoint cellPoint(int index) const { return window->ThumbGrid()->cellRect(index).center(); }

    // Answers overwrite questions from a script and records them, so a test can also prove that
    // none was asked.
    ScopedScriptedOverwrite overwrite;
};

TEST_F(DragDropTest, AGridDropMovesWithinOneFileSystemAndCopiesWithCtrl)
{
    listPictures({QStringLiteral("here.jpg")});
    const QStringList moved = sources({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    // The move is made here; the other program hears of a copy, so that it deletes nothing.
    EXPECT_EQ(dropOn(grid(), {5, 5}, moved), Qt::CopyAction);
    // No answer is queued, and the move goes ahead on the script's default answer.
    EXPECT_EQ(askedTexts().value(0), QStringLiteral("Are you sure you want to move these 2 files to ") + pics()
                                         + QStringLiteral("?"));
    EXPECT_EQ(test::readFile(pic(QStringLiteral("a.jpg"))), QByteArray("dropped a.jpg"));
    EXPECT_FALSE(QFileInfo::exists(moved[0]));
    EXPECT_FALSE(QFileInfo::exists(moved[1]));
    EXPECT_EQ(label(), QStringLiteral("2 file(s) were moved."));
    // here.jpg and the two files moved in: 1 + 2 = 3.
    EXPECT_EQ(window->fileList()->count(), 3);

    const QStringList copied = sources({QStringLiteral("c.jpg")});
    // Ctrl turns the same drop into a copy, so the source must still exist afterwards.
    EXPECT_EQ(dropOn(grid(), {5, 5}, copied, Qt::ControlModifier), Qt::CopyAction);
    EXPECT_EQ(askedTexts().value(1), QStringLiteral("Are you sure you want to copy the file, ") + copied[0]
                                         + QStringLiteral(" to ") + pics() + QStringLiteral("?"));
    EXPECT_TRUE(QFileInfo::exists(copied[0]));
    EXPECT_EQ(test::readFile(pic(QStringLiteral("c.jpg"))), QByteArray("dropped c.jpg"));
    EXPECT_EQ(label(), QStringLiteral("1 file(s) were copied."));
    EXPECT_TRUE(window->dragDrop().rememberedTreeFolder().isEmpty());
}

TEST_F(DragDropTest, ACancelledQuestionOrOverwriteLeavesEverything)
{
    listPictures({QStringLiteral("a.jpg")});
    const QStringList dropped = sources({QStringLiteral("a.jpg")});
    // Cancelling the first question ends the drop before any name is compared, so the overwrite
    // script must stay untouched.
    prompts.script().queue(PromptAnswer::Cancel);
    EXPECT_EQ(dropOn(grid(), {5, 5}, dropped), Qt::IgnoreAction);
    EXPECT_TRUE(overwrite.script().asked().empty());

    // This time the first question passes and the overwrite question is cancelled. Both files keep
    // their bytes, and the label counts 0 moved files.
    overwrite.script().queue(OverwriteAnswer::Cancel);
    EXPECT_EQ(dropOn(grid(), {5, 5}, dropped), Qt::IgnoreAction);
    ASSERT_EQ(overwrite.script().asked().size(), 1u);
    EXPECT_EQ(overwrite.script().asked()[0].target, pic(QStringLiteral("a.jpg")));
    EXPECT_EQ(test::readFile(pic(QStringLiteral("a.jpg"))), QByteArray("listed a.jpg"));
    EXPECT_EQ(test::readFile(dropped[0]), QByteArray("dropped a.jpg"));
    EXPECT_EQ(label(), QStringLiteral("0 file(s) were moved."));

    // The counterpart to the two cancelled drops: the listed bytes give way to the dropped ones,
    // and the source stays because Ctrl asks for a copy.
    overwrite.script().queue(OverwriteAnswer::Overwrite);
    EXPECT_EQ(dropOn(grid(), {5, 5}, dropped, Qt::ControlModifier), Qt::CopyAction);
    EXPECT_EQ(test::readFile(pic(QStringLiteral("a.jpg"))), QByteArray("dropped a.jpg"));
    EXPECT_TRUE(QFileInfo::exists(dropped[0]));
}

TEST_F(DragDropTest, AFileDroppedOntoItsOwnFolderThroughALinkStaysIntact)
{
    listPictures({QStringLiteral("a.jpg")});
    ASSERT_TRUE(test::makeSymlink(pics(), path(QStringLiteral("alias"))));
    // The same file as the listed a.jpg under a second path. Comparing path texts would see two
    // folders, and a file moved or copied onto itself could be lost.
    const QString viaLink = path(QStringLiteral("alias/a.jpg"));
    // Without Ctrl the drop is a move, with Ctrl a copy. Each has its own message, and both are
    // looked for below.
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}}) {
        EXPECT_EQ(dropOn(grid(), {5, 5}, {viaLink}, keys), Qt::IgnoreAction);
        EXPECT_EQ(test::readFile(pic(QStringLiteral("a.jpg"))), QByteArray("listed a.jpg"));
    }
    const QStringList texts = askedTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Cannot move file as the destination folder is the same as the source!")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Cannot copy file as the destination folder is the same as the source!")));
}

TEST_F(DragDropTest, OnlyLocalFilesAreTaken)
{
    listPictures({QStringLiteral("a.jpg")});
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/b.jpg"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    // Sent although the enter was refused, to show that the drop handler turns web addresses away
    // by itself.
    QCoreApplication::sendEvent(grid(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(DragDropTest, ATreeDropGoesIntoTheFolderUnderThePointerAndTheTreeReturns)
{
    // Made before the folder is shown, so that the tree has a node for it.
    QDir().mkpath(pic(QStringLiteral("sub")));
    listPictures({QStringLiteral("a.jpg")});
    const QStringList dropped = sources({QStringLiteral("b.jpg")});
    const QPoint sub = treePoint(pic(QStringLiteral("sub")));
    window->setFolderTreePath(pics());
    // Makes sure that the point still lies on "sub" once the tree is back at the pictures folder;
    // the drop below relies on it.
    EXPECT_EQ(window->dragDrop().GetFolderAt(sub), pic(QStringLiteral("sub")));
    EXPECT_EQ(dropOn(tree()->viewport(), sub, dropped), Qt::CopyAction);
    // The target of a tree drop is named with a slash at its end, unlike the grid's target.
    EXPECT_EQ(askedTexts().value(0), QStringLiteral("Are you sure you want to move the file, ") + dropped[0]
                                         + QStringLiteral(" to ") + pic(QStringLiteral("sub/")) + QStringLiteral("?"));
    EXPECT_EQ(test::readFile(pic(QStringLiteral("sub/b.jpg"))), QByteArray("dropped b.jpg"));
    EXPECT_EQ(label(), QStringLiteral("1 file(s) were moved."));
    EXPECT_EQ(window->folderTreePath(), pics());
    EXPECT_TRUE(window->dragDrop().rememberedTreeFolder().isEmpty());

    // A folder dropped onto itself does nothing.
    EXPECT_EQ(dropOn(tree()->viewport(), sub, {pic(QStringLiteral("sub"))}), Qt::IgnoreAction);
    EXPECT_TRUE(QFileInfo(pic(QStringLiteral("sub/b.jpg"))).exists());
    // Still the one question from the first drop: the folder on itself was turned away without
    // asking.
    EXPECT_EQ(askedTexts().size(), 1);
}

TEST_F(DragDropTest, AFolderIsNeverDroppedIntoItselfNorOverOneOfItsName)
{
    test::writeFile(pic(QStringLiteral("sub/inner/x.jpg")), "x");
    test::writeFile(path(QStringLiteral("other/sub/y.jpg")), "y");
    DragDrop& drops = window->dragDrop();
    // The second argument is the full target path with the folder's own name in it, and the last
    // one chooses move over copy. This target lies inside the source, so the move would have no
    // end.
    EXPECT_FALSE(drops.moveOrCopyDropped(pic(QStringLiteral("sub")), pic(QStringLiteral("sub/inner/sub")), true));
    // Here other/sub already exists. A folder is not merged into one of the same name, whether
    // moved or copied.
    EXPECT_FALSE(drops.moveOrCopyDropped(pic(QStringLiteral("sub")), path(QStringLiteral("other/sub")), true));
    EXPECT_FALSE(drops.moveOrCopyDropped(pic(QStringLiteral("sub")), path(QStringLiteral("other/sub")), false));
    EXPECT_EQ(test::readFile(pic(QStringLiteral("sub/inner/x.jpg"))), QByteArray("x"));
    EXPECT_EQ(test::readFile(path(QStringLiteral("other/sub/y.jpg"))), QByteArray("y"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("other/sub/inner"))));
    // One message for each of the three refusals; the overwrite question is meant for files and
    // must not appear.
    EXPECT_EQ(askedTexts().size(), 3);
    EXPECT_TRUE(overwrite.script().asked().empty());

    // Only the parent is made. With third/sub still free, the same call goes through.
    QDir().mkpath(path(QStringLiteral("third")));
    EXPECT_TRUE(drops.moveOrCopyDropped(pic(QStringLiteral("sub")), path(QStringLiteral("third/sub")), true));
    EXPECT_EQ(test::readFile(path(QStringLiteral("third/sub/inner/x.jpg"))), QByteArray("x"));
}

// A folder dropped onto a tree node that is a link into the folder itself.
TEST_F(DragDropTest, AFolderDroppedOntoALinkIntoItselfIsRefused)
{
    test::writeFile(pic(QStringLiteral("album/sub/x.jpg")), "x");
    // Dropping album onto L would lead to album/sub/album, inside the folder being moved. The path
    // of L itself does not show this; the link has to be resolved.
    ASSERT_TRUE(test::makeSymlink(pic(QStringLiteral("album/sub")), pic(QStringLiteral("L"))));
    listPictures({});
    // Covers the whole test root, so a partial copy left anywhere in it would be noticed.
    const auto before = test::folderSnapshot(root.path());
    const QPoint link = treePoint(pic(QStringLiteral("L")));
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}}) {
        dropOn(tree()->viewport(), link, {pic(QStringLiteral("album"))}, keys);
        EXPECT_EQ(test::folderSnapshot(root.path()), before);
        EXPECT_TRUE(askedTexts().back().endsWith(
            QStringLiteral("A folder cannot be moved or copied into itself or into a folder inside it.")))
            << askedTexts().join(u'|').toStdString();
    }
}

TEST_F(DragDropTest, AnOwnDragTurnsItsOwnTargetsOffAndReportsTheMove)
{
    QDir().mkpath(pic(QStringLiteral("sub")));
    listPictures({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    const QPoint sub = treePoint(pic(QStringLiteral("sub")));
    window->setFolderTreePath(pics());
    // The list is a.jpg, b.jpg, so index 1 is b.jpg, the file the runner expects to be handed.
    window->ThumbGrid()->SelectItem(1);
    int drags = 0;
    // Stands in for the drag loop, which would need a real mouse. Its body runs in the middle of
    // the drag, the only time the switched-off targets can be seen.
    ScopedDragRunner runner([&](const QStringList& files, Qt::DropActions types) {
        ++drags;
        EXPECT_EQ(files, QStringList{pic(QStringLiteral("b.jpg"))});
        EXPECT_EQ(types, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        // The grid and the window refuse drops while their own file is being dragged, but the tree
        // stays open so that the file can go to another folder.
        EXPECT_FALSE(grid()->acceptDrops());
        EXPECT_FALSE(window->acceptDrops());
        EXPECT_TRUE(tree()->viewport()->acceptDrops());
        return dropOn(tree()->viewport(), sub, files);
    });
    const QPoint press = cellPoint(1);
    window->notePressInGrid(press);
    // Nine pixels on both axes start nothing, though they add up to 18; ten on one axis are
    // enough. The distance counts for each axis by itself, from 10 on.
    window->startGridDragOnMove(Qt::LeftButton, press + QPoint(9, 9));
    EXPECT_EQ(drags, 0);
    window->startGridDragOnMove(Qt::LeftButton, press + QPoint(0, 10));
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(test::readFile(pic(QStringLiteral("sub/b.jpg"))), QByteArray("listed b.jpg"));
    EXPECT_EQ(label(), QStringLiteral("Moved successfully"));
    // The moved picture must leave the list without a reload by the test.
    EXPECT_EQ(window->fileList()->items(), QStringList{pic(QStringLiteral("a.jpg"))});
    EXPECT_TRUE(grid()->acceptDrops());
    EXPECT_TRUE(window->acceptDrops());
    // (-1, -1) stands for no press. The drag has used up the press, so the next mouse move cannot
    // start a second one.
    EXPECT_EQ(window->dragDrop().pressPoint(), QPoint(-1, -1));

    // No press, no drag.
    window->startGridDragOnMove(Qt::LeftButton, press + QPoint(40, 40));
    EXPECT_EQ(drags, 1);
}

TEST_F(DragDropTest, TheTreesFolderIsDraggedWithOneButtonAlone)
{
    listPictures({QStringLiteral("a.jpg")});
    QStringList dragged;
    ScopedDragRunner runner([&](const QStringList& files, Qt::DropActions) {
        dragged = files;
        EXPECT_FALSE(window->acceptDrops());
        // Only reports a move; nothing changes on disk, and the label must still announce it.
        return Qt::MoveAction;
    });
    window->notePressInTree({5, 5});
    // The pointer has gone 35 pixels, far enough, so only the second button holds the drag back.
    // The press stays noted, and the next call starts from it.
    window->startTreeDragOnMove(Qt::LeftButton | Qt::RightButton, {5, 40});
    EXPECT_TRUE(dragged.isEmpty());
    window->startTreeDragOnMove(Qt::RightButton, {5, 40});
    EXPECT_EQ(dragged, QStringList{pics()});
    EXPECT_EQ(label(), QStringLiteral("Moved successfully"));
    EXPECT_TRUE(window->acceptDrops());
}

TEST_F(DragDropTest, TheRememberedTreeFolderEndsWithEveryDrag)
{
    listPictures({QStringLiteral("a.jpg")});
    const std::unique_ptr<QMimeData> data(fileDragData(sources({QStringLiteral("b.jpg")})));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid(), &enter);
    // Entering the grid stores the folder chosen in the tree. Leaving must clear it just as a drop
    // does, or the next drag would find an old folder.
    EXPECT_EQ(window->dragDrop().rememberedTreeFolder(), pics());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(grid(), &leave);
    EXPECT_TRUE(window->dragDrop().rememberedTreeFolder().isEmpty());
}

TEST_F(DragDropTest, AFileDroppedOnTheWindowIsShown)
{
    listPictures({QStringLiteral("a.jpg")});
    const QStringList dropped = {pic(QStringLiteral("b.jpg"))};
    // Written after the list was made, so showing it means that the window had to take up a file
    // it did not list yet.
    test::writeFile(dropped[0], "b");
    EXPECT_EQ(dropOn(window.get(), {5, 5}, dropped, {}, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(window->getCurrentListFile(), dropped[0]);
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(DragDropTest, FavouritesDropsInsertAndReorderAtThePointer)
{
    const QString a = pic(QStringLiteral("a.jpg")), b = pic(QStringLiteral("b.jpg")), c = pic(QStringLiteral("c.jpg")),
                  d = pic(QStringLiteral("d.jpg")), e = pic(QStringLiteral("e.jpg"));
    for (const QString& file : {a, b, c, d, e})
        test::writeFile(file, "x");
    // Far below the last entry, so the point meets no cell.
    const QPoint below(5, 5000);
    // "selected" is the index at which the dropped entry ends up. Taking a from {a, b, c, d} and
    // dropping it on index 2 gives {b, c, a, d}: it is removed first and then put in at 2.
    const struct {
        const char* name;
        QStringList before;
        QString dropped;
        int onItem; // -1: below the entries
        QStringList after;
        int selected;
    } cases[] = {
        {"an entry onto an earlier one", {a, b, c, d}, c, 0, {c, a, b, d}, 0},
        {"an entry onto a later one", {a, b, c, d}, a, 2, {b, c, a, d}, 2},
        {"an entry below the entries", {a, b, c, d}, a, -1, {b, c, d, a}, 3},
        {"a new file onto an entry", {a, b, c, d}, e, 1, {a, e, b, c, d}, 1},
        {"a new file below the entries", {a, b}, e, -1, {a, b, e}, 2},
        {"a file onto an empty list", {}, e, -1, {e}, 0},
    };
    // Inside this loop c is the case and hides the path of the same name.
    for (const auto& c : cases) {
        toFavourites(c.before);
        const QPoint at = c.onItem < 0 ? below : cellPoint(c.onItem);
        // Noting a press marks the drag as begun in the list, even for e, which is not an entry
        // yet.
        window->notePressInGrid(at);
        EXPECT_EQ(dropOn(grid(), at, {c.dropped}), Qt::LinkAction) << c.name;
        // Runs the click handling after the drop; order and selection are checked after it, so it
        // must not disturb them.
        window->showClickedListItem(Qt::LeftButton);
        EXPECT_EQ(window->favouriteFilesList()->items(), c.after) << c.name;
        EXPECT_EQ(window->favouriteFilesList()->selectedIndexes(), QList<int>{c.selected}) << c.name;
    }
    // Drags that began in the list ask nothing.
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();

    toFavourites({a});
    // No press is noted this time, so the files count as coming from outside and a question is
    // asked. Of the three only b is added; the text file and the folder each bring a message.
    EXPECT_EQ(dropOn(grid(), below, {b, pic(QStringLiteral("notes.txt")), pics()}, {}, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(window->favouriteFilesList()->items(), QStringList({a, b}));
    const QStringList texts = askedTexts();
    ASSERT_EQ(texts.size(), 3);
    // The two blanks after "add" are expected: the description of the files begins with a blank of
    // its own.
    EXPECT_EQ(texts[0], QStringLiteral("Are you sure you want to add  these 3 files to your favorites?"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("The file that you have dropped is not a supported format")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Folders cannot be dropped in Favorites mode.")));
}

TEST_F(DragDropTest, DraggingNearTheGridsEdgesScrollsTheFavouritesRowByRow)
{
    QStringList entries;
    for (int i = 0; i < 200; ++i) {
        entries << pic(QStringLiteral("f%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        test::writeFile(entries.back(), "x");
    }
    toFavourites(entries);
    ThumbnailGrid* thumbs = window->ThumbGrid();
    // The highest possible top row is the row count less the visible rows. It has to be above 3,
    // or scrolling to row 3 would stop short.
    ASSERT_GT(thumbs->rowCount(), thumbs->visibleRowCount() + 3);
    thumbs->ScrollToRow(3);
    ASSERT_EQ(thumbs->topRow(), 3);
    DragDrop& drops = window->dragDrop();
    const std::unique_ptr<QMimeData> data(fileDragData({entries[0]}));
    QDragEnterEvent enter(QPoint(5, grid()->height() / 2), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    const auto dragOver = [&](int y) {
        QDragMoveEvent move(QPoint(5, y), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &move);
    };
    // 19 pixels from the top is just inside the scrolling edge; further down, 20 no longer starts
    // the timer.
    dragOver(19);
    EXPECT_TRUE(drops.scrollTimer()->isActive());
    EXPECT_EQ(drops.scrollTimer()->interval(), 100);
    for (int expected : {2, 1, 0}) {
        // Called directly instead of waiting 100 ms for each tick, so the rows can be checked one
        // at a time.
        window->scrollGridStep();
        EXPECT_EQ(thumbs->topRow(), expected);
    }
    EXPECT_TRUE(drops.scrollTimer()->isActive());
    // Arriving at row 0 leaves the timer running. Only the next step, which finds nothing left to
    // scroll, stops it.
    window->scrollGridStep();
    EXPECT_EQ(thumbs->topRow(), 0);
    EXPECT_FALSE(drops.scrollTimer()->isActive());

    // The bottom edge works the same way: 19 pixels above it, one step takes the top row from 0 to
    // 1.
    dragOver(grid()->height() - 19);
    EXPECT_TRUE(drops.scrollTimer()->isActive());
    window->scrollGridStep();
    EXPECT_EQ(thumbs->topRow(), 1);
    dragOver(grid()->height() / 2);
    EXPECT_FALSE(drops.scrollTimer()->isActive());
    dragOver(20);
    EXPECT_FALSE(drops.scrollTimer()->isActive());

    dragOver(5);
    // A click ends the scrolling too, so the timer does not run on when the drag closes without a
    // leave or a drop.
    window->showClickedListItem(Qt::LeftButton);
    EXPECT_FALSE(drops.scrollTimer()->isActive());
}

TEST_F(DragDropTest, PluralTexts)
{
    // The file is put on disk first, so that the path can be told from a folder when it is
    // described.
    test::writeFile(pic(QStringLiteral("a.jpg")), "a");
    EXPECT_EQ(DragDrop::describePaths({pic(QStringLiteral("a.jpg"))}), QStringLiteral(" the file, ") + pic(QStringLiteral("a.jpg")));
    EXPECT_EQ(DragDrop::describePaths({pics()}), QStringLiteral(" the folder, ") + pics());
    // Two or more paths are only counted: the same folder given twice makes 2, and the word is
    // "files" even for folders.
    EXPECT_EQ(DragDrop::describePaths({pics(), pics()}), QStringLiteral(" these 2 files"));
}

} // namespace
} // namespace quiv

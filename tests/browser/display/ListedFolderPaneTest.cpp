// The image pane and the grid follow the list that is shown: a list with
// nothing in it leaves nothing of the last one in the pane, and a listed
// folder renamed elsewhere takes the listing to where the tree goes.

#include "browser/support/ImageDisplayFixture.h"

#include "browser/display/ImagePicture.h"
#include "browser/listing/BrowseList.h"
#include "common/TestSupport.h"

#include <QFileInfo>
#include <QTabWidget>
#include <QTreeView>

namespace quiv {
namespace {

class ListedFolderPaneTest : public test::ImageDisplayFixture {
protected:
    bool listingHoldsOnly(const QString& folder) const
    {
        for (const QString& item : window->fileList()->items()) {
            if (QFileInfo(item).absolutePath() != folder || !QFileInfo::exists(item))
                return false;
        }
        return true;
    }
};

TEST_F(ListedFolderPaneTest, AListingWithNothingInItEmptiesThePane)
{
    struct Case {
        const char* folder;
        bool vanishes;
    };
    for (const Case& c : {Case{"no-pictures", false}, Case{"vanished", true}}) {
        SCOPED_TRACE(c.folder);
        showFile(writePicture(QStringLiteral("shown.png"), 40, 30));
        ASSERT_FALSE(window->pictureUnavailable());
        const QString other = path(QLatin1String(c.folder));
        QDir().mkpath(other);
        test::writeFile(other + QStringLiteral("/notes.txt"), "no picture");
        if (c.vanishes) {
            window->setFolderTreePath(other);
            ASSERT_TRUE(QDir(other).removeRecursively());
            window->SetDirectory(QString(), true, true);
            EXPECT_TRUE(askedTexts().contains(QStringLiteral("An error was encountered changing to the folder, ") + other
                                              + QStringLiteral(".  It may no longer be available!")));
        } else {
            window->SetDirectory(other, true, true);
            settle();
        }
        // Looked at before the tree hears of a vanished folder and moves on,
        // when the listing follows it.
        EXPECT_TRUE(window->fileList()->isEmpty());
        EXPECT_TRUE(window->Image()->isEmpty());
        EXPECT_TRUE(window->shownPictureFile().isEmpty());
        EXPECT_TRUE(window->pictureUnavailable());
    }
}

TEST_F(ListedFolderPaneTest, AnEmptyFavoritesListLeavesNothingOfTheFolderInThePane)
{
    showFile(writePicture(QStringLiteral("shown.png"), 40, 30));
    ASSERT_FALSE(window->pictureUnavailable());
    window->modeTabs()->setCurrentIndex(1);
    settle();
    ASSERT_EQ(window->browseMode(), 4);
    EXPECT_TRUE(window->Image()->isEmpty());
    EXPECT_TRUE(window->shownPictureFile().isEmpty());
}

// Whichever way the folder came to be listed (a click in the tree, a picture
// opened from outside), once another program renames or removes it the grid
// lists the folder the tree moved to and the pane holds nothing of the old one.
TEST_F(ListedFolderPaneTest, AListedFolderRenamedOrRemovedElsewhereTakesTheListingWhereTheTreeGoes)
{
    struct Case {
        const char* name;
        bool openedAsFile;
        bool removed;
    };
    const Case cases[] = {
        {"clicked, renamed", false, false},
        {"clicked, removed", false, true},
        {"opened, renamed", true, false},
        {"opened, removed", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tree = path(QString::fromLatin1(c.name).replace(u' ', u'_').remove(u','));
        const QString one = tree + QStringLiteral("/one");
        const QString two = tree + QStringLiteral("/two");
        QDir().mkpath(one);
        QDir().mkpath(two);
        const QString shown = one + QStringLiteral("/a.png");
        writePicture(QStringLiteral("../") + shown.mid(root.path().size() + 1), 20, 20);
        writePicture(QStringLiteral("../") + two.mid(root.path().size() + 1) + QStringLiteral("/b.png"), 20, 20);
        if (c.openedAsFile) {
            showFile(shown);
        } else {
            window->setFolderTreePath(one);
            QTreeView* tree = window->DirBox();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->currentIndex()).center());
        }
        ASSERT_TRUE(waitUntil([&] { return window->fileList()->count() == 1 && listingHoldsOnly(one); }));
        settle();
        ASSERT_EQ(window->shownPictureFile(), shown);

        if (c.removed)
            ASSERT_TRUE(QDir(one).removeRecursively());
        else
            ASSERT_TRUE(QDir().rename(one, tree + QStringLiteral("/elsewhere")));
        ASSERT_TRUE(waitUntil([&] { return window->folderTreePath() != one; }));
        EXPECT_TRUE(waitUntil([this] {
            const QString folder = window->folderTreePath();
            return listingHoldsOnly(folder)
                   && window->fileList()->count() == QDir(folder).entryList({QStringLiteral("*.png")}).size();
        })) << window->folderTreePath().toStdString();
        settle();
        const QString nowShown = window->shownPictureFile();
        EXPECT_TRUE(nowShown.isEmpty() || QFileInfo(nowShown).absolutePath() == window->folderTreePath())
            << nowShown.toStdString();
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
    }
}

} // namespace
} // namespace quiv

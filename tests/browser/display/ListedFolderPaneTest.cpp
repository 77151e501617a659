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

// Changes the listing under a picture that is already shown and checks what the pane holds
// afterwards. The tests drive the main window of ImageDisplayFixture: they first show a picture so
// that the pane has something to lose, then switch the folder, the mode or the disk contents, and
// let the window settle before looking. The rename test also waits for the window to notice a
// change made behind its back.
class ListedFolderPaneTest : public test::ImageDisplayFixture {
protected:
    // True if each listed item lies directly in the folder and still exists on disk. An empty
    // listing passes too, so a caller that needs content must check the count as well.
    bool listingHoldsOnly(const QString& folder) const
    {
        for (const QString& item : window->lbxDirectory()->items()) {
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
            // The tree is pointed at the folder while it still exists. SetDirectory is then called
            // without a path, and the message has to name the folder the tree was on.
            window->setFolderTreePath(other);
            ASSERT_TRUE(QDir(other).removeRecursively());
            window->SetDirectory(QString(), true, true);
            EXPECT_TRUE(askedTexts().contains(QStringLiteral("An error was encountered changing to the folder, ") + other
                                              + QStringLiteral(".  It may no longer be available!")));
        } else {
            window->SetDirectory(other, true, true);
        }
        settle();
        EXPECT_TRUE(window->lbxDirectory()->isEmpty());
        EXPECT_TRUE(window->Image()->isEmpty());
        EXPECT_TRUE(window->shownPictureFile().isEmpty());
        EXPECT_TRUE(window->pictureUnavailable());
    }
}

TEST_F(ListedFolderPaneTest, AnEmptyFavoritesListLeavesNothingOfTheFolderInThePane)
{
    showFile(writePicture(QStringLiteral("shown.png"), 40, 30));
    ASSERT_FALSE(window->pictureUnavailable());
    window->pgcModes()->setCurrentIndex(1);
    settle();
    // Switching the tab must itself bring mode 4, or the checks below would look at the folder
    // listing instead of the favorites.
    ASSERT_EQ(window->browseMode(), 4);
    EXPECT_TRUE(window->Image()->isEmpty());
    EXPECT_TRUE(window->shownPictureFile().isEmpty());
}

TEST_F(ListedFolderPaneTest, AListedFolderRenamedElsewhereTakesTheListingWhereTheTreeGoes)
{
    const QString one = path(QStringLiteral("tree/one"));
    const QString two = path(QStringLiteral("tree/two"));
    QDir().mkpath(one);
    QDir().mkpath(two);
    // Names are relative to the pictures folder, so the leading dots climb out of it to reach the
    // tree folders made above.
    writePicture(QStringLiteral("../tree/one/a.png"), 20, 20);
    writePicture(QStringLiteral("../tree/two/b.png"), 20, 20);
    window->setFolderTreePath(one);
    window->DirBoxClick();
    ASSERT_TRUE(waitUntil([this, &one] { return window->lbxDirectory()->count() == 1 && listingHoldsOnly(one); }));
    settle();
    ASSERT_EQ(window->shownPictureFile(), one + QStringLiteral("/a.png"));

    // The rename goes straight to the disk, not through the window, which has to find out by
    // itself.
    ASSERT_TRUE(QDir().rename(one, path(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(waitUntil([this, &one] { return window->folderTreePath() != one; }));
    // The listing may be empty for a moment or already follow the tree. Both are accepted, because
    // the tree's new place is not fixed by this test.
    ASSERT_TRUE(waitUntil([this] {
        return window->lbxDirectory()->items().isEmpty() || listingHoldsOnly(window->folderTreePath());
    }));
    settle();
    EXPECT_TRUE(listingHoldsOnly(window->folderTreePath()));
    // The slash keeps a sibling whose name merely begins with the same letters from counting as
    // the old folder.
    EXPECT_FALSE(window->shownPictureFile().startsWith(one + QLatin1Char('/')));
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

} // namespace
} // namespace quiv

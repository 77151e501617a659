// End to end: a folder of a few hundred pictures is listed in the main
// window, and every visible cell gets its thumbnail from the workers while
// the window keeps taking clicks.

#include "browser/support/MainWindowFixture.h"
#include "browser/support/ThumbnailTestImages.h"

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailProvider.h"
#include "browser/thumbnails/ThumbnailGrid.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QScrollBar>

#include <chrono>
#include <thread>

namespace quiv {
namespace {

// Each test starts with a fresh set of pictures and asks the window's own grid and provider for
// the state. Nothing is faked, so the waits below depend on real workers and real painting.
class ThumbnailBrowsingTest : public test::MainWindowFixture {
protected:
    static constexpr int kPictures = 200;

    void SetUp() override
    {
        // The base fixture goes first, since the lines after it already use window.
        MainWindowFixture::SetUp();
        // Numbers are padded to three digits, so img007 comes before img010 and name order equals
        // number order.
        for (int i = 0; i < kPictures; ++i)
            test::writeGradientImage(pic(QStringLiteral("img%1.jpg").arg(i, 3, 10, QLatin1Char('0'))), 160, 120);
        window->changeThumbnailMode(2);
        thumbnails().SetDiskCacheDirectory(path(QStringLiteral("cache")));
    }

    ThumbnailGrid& grid() const { return *window->ThumbGrid(); }
    ThumbnailProvider& thumbnails() const { return window->thumbnails(); }

    bool everyVisibleCellHasItsThumbnail() const
    {
        const int first = grid().firstVisibleIndex();
        const int last = grid().lastVisibleIndex();
        // A negative first index counts as "not ready". A grid that shows nothing yet can't pass
        // as complete, and the loop never asks for item -1.
        if (first < 0)
            return false;
        for (int index = first; index <= last; ++index) {
            // Only the memory cache counts, where find gives a negative number for a miss. A
            // thumbnail that exists on disk alone leaves its cell unfinished.
            if (thumbnails().memoryCache().find(window->fileList()->item(index)) < 0)
                return false;
        }
        return true;
    }

    bool waitForVisibleThumbnails() const
    {
        // qWaitFor runs the event loop between checks, so the workers' results can be delivered
        // meanwhile. After 30 seconds it gives up and returns false.
        return QTest::qWaitFor([this] { return everyVisibleCellHasItsThumbnail(); }, 30000);
    }
};

TEST_F(ThumbnailBrowsingTest, EveryVisibleCellGetsItsThumbnailWhileTheWindowTakesClicks)
{
    int arrived = 0;
    // Connected before the folder is set, so that no arrival goes uncounted.
    QObject::connect(&thumbnails(), &ThumbnailProvider::thumbnailArrived, &thumbnails(), [&arrived] { ++arrived; });
    window->SetDirectory(pics(), true, false);
    ASSERT_EQ(window->fileList()->count(), kPictures);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid()));
    // The click below aims at cell 1, which has to be in view.
    ASSERT_GE(grid().lastVisibleIndex(), 1);

    // A click on the second cell is handled at once, thumbnails or not.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(1).center());
    EXPECT_EQ(window->fileList()->selectedIndexes(), QList<int>({1}));
    EXPECT_EQ(window->fileList()->currentIndex(), 1);
    EXPECT_EQ(window->selectionLabel()->text(), QStringLiteral("Selected: 1 of 200"));

    ASSERT_TRUE(waitForVisibleThumbnails());
    // Both ends are included: cells 0 to 11 in view make 12. More thumbnails than that may have
    // arrived, hence only a lower bound.
    const int visible = grid().lastVisibleIndex() - grid().firstVisibleIndex() + 1;
    EXPECT_GE(arrived, visible);

    // Further down the list, the newly visible cells get theirs too.
    grid().ScrollToRow(grid().rowCount() - 1);
    // The two pages must not overlap, or the disk count below would be too low. With 12 cells in
    // view at first (0 to 11), the new page has to start at 13 or later.
    ASSERT_GT(grid().firstVisibleIndex(), visible);
    ASSERT_TRUE(waitForVisibleThumbnails());
    // The pool may still be at work when the last visible cell is served, so the disk cache is
    // counted only once it is idle.
    ASSERT_TRUE(QTest::qWaitFor([this] { return thumbnails().idle(); }, 30000));

    // Memory is bounded by the memory cache, not by the folder.
    EXPECT_LE(thumbnails().memoryCache().slotCount(), std::max(100, 2 * visible));
    const int onDisk = int(thumbnails().diskCache().indexedFiles().size());
    EXPECT_GE(onDisk, 2 * visible);
    // Scrolling from the top to the end must not have made the pictures in between as well.
    EXPECT_LT(onDisk, kPictures);
}

TEST_F(ThumbnailBrowsingTest, AFolderVisitedBeforeIsShownFromTheDiskCache)
{
    window->SetDirectory(pics(), true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid()));
    ASSERT_TRUE(waitForVisibleThumbnails());
    ASSERT_TRUE(QTest::qWaitFor([this] { return thumbnails().idle(); }, 30000));
    const QStringList indexed = thumbnails().diskCache().indexedFiles();
    ASSERT_FALSE(indexed.isEmpty());

    // Only memory is emptied. The disk cache keeps its entries and is the source for the second
    // round.
    thumbnails().ClearMemoryCache();
    EXPECT_FALSE(everyVisibleCellHasItsThumbnail());
    ASSERT_TRUE(waitForVisibleThumbnails());
    ASSERT_TRUE(QTest::qWaitFor([this] { return thumbnails().idle(); }, 30000));
    QStringList again = thumbnails().diskCache().indexedFiles();
    // Reading a thumbnail moves its entry to the end of the index, so both lists are sorted and
    // compared as sets.
    again.sort();
    QStringList before = indexed;
    before.sort();
    EXPECT_EQ(again, before) << "nothing was made a second time";
}

// The cells scrolled into view are being made at once, while the GUI thread
// is still busy (painting, or decoding the shown picture) and has not gone
// back to its event loop.
TEST_F(ThumbnailBrowsingTest, CellsScrolledIntoViewAreMadeBeforeTheWindowIsFreeAgain)
{
    window->SetDirectory(pics(), true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid()));
    ASSERT_TRUE(waitForVisibleThumbnails());
    ASSERT_TRUE(QTest::qWaitFor([this] { return thumbnails().idle(); }, 30000));

    grid().verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    const int first = grid().firstVisibleIndex();
    const int last = grid().lastVisibleIndex();
    // With 12 cells in view the first must be beyond 24, which leaves out the first page and
    // another page's worth after it.
    ASSERT_GT(first, 2 * (last - first + 1)) << "the cells now in view were not made before";
    // The disk cache is asked because it can fill while this thread stays out of its event loop.
    const auto allInTheDiskCache = [&] {
        for (int index = first; index <= last; ++index) {
            if (!thumbnails().diskCache().contains(window->fileList()->item(index)))
                return false;
        }
        return true;
    };
    const QDeadlineTimer deadline(30000);
    // A plain sleep, not qWaitFor: that would process events and so free the window, which is the
    // very thing this test rules out.
    while (!allInTheDiskCache() && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(allInTheDiskCache());
}

TEST_F(ThumbnailBrowsingTest, ChangingTheBoxSizeMakesThumbnailsOfTheNewSize)
{
    window->SetDirectory(pics(), true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid()));
    ASSERT_TRUE(waitForVisibleThumbnails());
    grid().SetThumbnailHeight(60);
    grid().SetThumbnailWidth(60);
    ASSERT_TRUE(waitForVisibleThumbnails());
    // The pictures are 160 x 120, so a 60 x 60 box scales them by 0.375 to 60 x 45. A thumbnail
    // kept from the old box would show here by its size.
    const QImage thumbnail = thumbnails().memoryCache().lookup(window->fileList()->item(0));
    EXPECT_EQ(thumbnail.size(), QSize(60, 45));
}

} // namespace
} // namespace quiv

// The slideshow and the multishow in the main window: order, rounds, the
// end of the list, hide-all around a show and the multishow's tiles.

#include "browser/support/ImageDisplayFixture.h"

#include "browser/listing/BrowseList.h"
#include "imaging/view/ImageView.h"

#include <QAction>
#include <QFileInfo>
#include <QSlider>
#include <QTimer>

#include <memory>
#include <random>
#include <set>
#include <string>

namespace quiv {
namespace {

// Walks the slideshow and the multishow through small folders of generated pictures and checks
// which item is on display after each move. A test lists its pictures, picks an order button,
// starts the show through its checkable button and then takes each step itself instead of waiting
// for the timer. An index into the list of written paths stands for a picture, and the file the
// window shows is turned back into that index. The order has to be chosen before the start,
// because starting already moves from the listed picture to the next one of the show.
class SlideshowTest : public test::ImageDisplayFixture {
protected:
    // Entry i is the path of picture p(i). listPictures() appends, so a test that lists again
    // inside a loop clears this first to keep one entry for each picture.
    QStringList files;

    void SetUp() override
    {
        test::ImageDisplayFixture::SetUp();
        // A long delay: the tests take each step themselves.
        window->DelayTrack()->setValue(20);
        window->settings().setFlag(Setting::WarningFullScreen, false);
    }

    // Pictures named p0 … p(n-1), shown from the first.
    void listPictures(int count)
    {
        // The colour identifies the item: item 0 is (0, 255, 90) and item 3 is (120, 135, 90). The
        // channels stay within 0 to 255 up to item 6. The multishow test repeats this formula to
        // recognise its tiles.
        for (int i = 0; i < count; ++i)
            files << writePicture(QStringLiteral("p%1.png").arg(i), 16, 12, makeColor(40 * i, 255 - 40 * i, 90));
        showFile(files.first());
    }

    QAction* command(const char* name) const { return window->action(QLatin1String(name)); }

    void chooseOrder(const char* button, bool loop)
    {
        command(button)->setChecked(true);
        // Set both ways, since an earlier round in the same window may have left looping on.
        command("loopbtn")->setChecked(loop);
    }

    void startSlideshow()
    {
        // QAction::setChecked() does not emit triggered(), so the new state is applied by the
        // explicit call that follows.
        command("btnSlideshow")->setChecked(true);
        window->applySlideshowButton();
        settle();
    }

    // Gives -1 when the window shows nothing or a file that is not in the list.
    int shownItem() const { return int(files.indexOf(window->shownPictureFile())); }

    // One step of the show, the picture loaded.
    int step()
    {
        window->advanceSlideshow();
        // The picture is still loading when advanceSlideshow() returns, so the shown item is read
        // only after settling.
        settle();
        return shownItem();
    }
};

// Both shows begin with item 0 on display. Forward goes to 1 and then 2; reverse goes round from 0
// to 3, the last of four, and then to 2.
TEST_F(SlideshowTest, TheSequentialButtonGoesForwardAndTheReverseButtonBack)
{
    struct Case {
        const char* button;
        int firstShown;
        int secondShown;
    };
    for (const Case& c : {Case{"btnssup", 1, 2}, Case{"btnssdown", 3, 2}}) {
        SCOPED_TRACE(c.button);
        files.clear();
        listPictures(4);
        chooseOrder(c.button, true);
        startSlideshow();
        EXPECT_EQ(shownItem(), c.firstShown);
        EXPECT_EQ(step(), c.secondShown);
        window->StopSlideshow();
        EXPECT_FALSE(window->slideshowTimer()->isActive());
    }
    EXPECT_EQ(command("btnssup")->toolTip(), QStringLiteral("Show files in a sequential order"));
    EXPECT_EQ(command("btnssdown")->toolTip(), QStringLiteral("Show files in reverse order"));
}

// With three pictures the start shows item 1 and the first step item 2. The second step runs past
// the end: it either ends the show and releases the button, or wraps to item 0.
TEST_F(SlideshowTest, AShowWithoutLoopingStopsAtTheEndAndALoopingOneWraps)
{
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        files.clear();
        listPictures(3);
        chooseOrder("btnssup", loop);
        startSlideshow();
        EXPECT_EQ(shownItem(), 1);
        EXPECT_EQ(step(), 2);
        step();
        EXPECT_EQ(window->isSlideshowRunning(), loop);
        EXPECT_EQ(command("btnSlideshow")->isChecked(), loop);
        if (loop) {
            EXPECT_EQ(shownItem(), 0);
        }
        window->StopSlideshow();
    }
}

// While the delay runs, the next picture of the show is decoded: the one
// the show moves to, none after the last of a show that does not loop.
TEST_F(SlideshowTest, ThePictureDecodedWhileTheDelayRunsIsTheNextOfTheShow)
{
    struct Case {
        const char* button;
        bool loop;
        int firstAhead;  // after the first step of the show
        int secondAhead; // after the second; -1: none
    };
    // Starting forward from item 0 shows 1 and decodes 2. The step then shows 2, with nothing to
    // follow or, when looping, item 0. In reverse the start shows 2 and decodes 1, and the step
    // shows 1 and decodes 0.
    for (const Case& c : {Case{"btnssup", false, 2, -1}, Case{"btnssup", true, 2, 0}, Case{"btnssdown", true, 1, 0}}) {
        SCOPED_TRACE(std::string(c.button) + (c.loop ? " looping" : ""));
        files.clear();
        listPictures(3);
        chooseOrder(c.button, c.loop);
        startSlideshow();
        EXPECT_EQ(window->fileDecodedAhead(), files[c.firstAhead]);
        step();
        EXPECT_EQ(window->fileDecodedAhead(), c.secondAhead < 0 ? QString() : files[c.secondAhead]);
        window->StopSlideshow();
    }
}

// The random choice has to be made when the picture is decoded ahead and kept until the step.
// Drawing again at the step would show another picture than the decoded one.
TEST_F(SlideshowTest, ARandomShowMovesToThePictureItDecodedAhead)
{
    listPictures(5);
    // Shared, so that copies of the callback draw from one sequence and the engine lives as long
    // as they do. The fixed seed makes the order repeatable.
    auto engine = std::make_shared<std::mt19937>(3);
    window->setSlideshowRandom(
        [engine](std::uint32_t bound) { return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(*engine); });
    chooseOrder("btnssrandom", true);
    startSlideshow();
    // The picture shown by the start counts as the first, so nine more steps make ten displays:
    // two rounds of five, with each item twice.
    std::multiset<int> shown{shownItem()};
    for (int i = 1; i < 10; ++i) {
        const QString ahead = window->fileDecodedAhead();
        ASSERT_FALSE(ahead.isEmpty());
        EXPECT_EQ(files[step()], ahead);
        shown.insert(shownItem());
    }
    for (int item = 0; item < 5; ++item)
        EXPECT_EQ(shown.count(item), 2u) << "two whole rounds, item " << item;
    window->StopSlideshow();
}

// The delay is set in seconds and the timer runs in milliseconds. The timer rests while a picture
// loads and starts again once it is displayed, so a slow load does not shorten the time the
// picture stays up.
TEST_F(SlideshowTest, TheDelayCountsFromTheEndOfEachDisplay)
{
    window->DelayTrack()->setValue(3);
    EXPECT_EQ(window->slideshowTimer()->interval(), 3000);
    // Back to the long delay, so the timer cannot run out while the test looks at it.
    window->DelayTrack()->setValue(20);
    listPictures(3);
    chooseOrder("btnssup", true);
    startSlideshow();
    EXPECT_TRUE(window->slideshowTimer()->isActive());
    // Called directly, because step() also settles and would pass over the moment of loading.
    window->advanceSlideshow();
    EXPECT_FALSE(window->slideshowTimer()->isActive()) << "while the next picture loads";
    settle();
    EXPECT_TRUE(window->slideshowTimer()->isActive());
    window->StopSlideshow();
}

TEST_F(SlideshowTest, ARandomRoundShowsEveryItemOnceThenStopsOrStartsANewRound)
{
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        files.clear();
        listPictures(5);
        auto engine = std::make_shared<std::mt19937>(loop ? 11 : 5);
        window->setSlideshowRandom(
            [engine](std::uint32_t bound) { return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(*engine); });
        chooseOrder("btnssrandom", loop);
        startSlideshow();
        std::set<int> shown{shownItem()};
        for (int i = 1; i < 5; ++i)
            shown.insert(step());
        // Five displays with five different items mean that nothing was repeated within the round.
        // The step after this is the one that ends the show or opens a new round.
        EXPECT_EQ(shown.size(), 5u);
        step();
        EXPECT_EQ(window->isSlideshowRunning(), loop);
        window->StopSlideshow();
    }
}

TEST_F(SlideshowTest, ItemsRemovedDuringARandomShowAreNeverVisited)
{
    listPictures(5);
    chooseOrder("btnssrandom", true);
    startSlideshow();
    // Removing index 3 moves the last item down into its place, so removing it twice drops items 3
    // and 4 and leaves 0 to 2. The eight steps that follow run beyond the round that was under
    // way.
    for (int i = 3; i < 5; ++i)
        window->fileList()->removeAt(3);
    for (int i = 0; i < 8; ++i) {
        const int item = step();
        EXPECT_GE(item, 0);
        EXPECT_LT(item, 3);
    }
    window->StopSlideshow();
}

TEST_F(SlideshowTest, AShowOnAnEmptyFolderReleasesItsButtonAndDoesNothing)
{
    window->SetDirectory(pics(), true, true);
    settle();
    ASSERT_TRUE(window->fileList()->isEmpty());
    for (const char* button : {"btnSlideshow", "btnMultiShow"}) {
        command(button)->setChecked(true);
        window->ActivateSlideshow(true);
        EXPECT_FALSE(window->isSlideshowRunning());
        EXPECT_FALSE(command(button)->isChecked());
    }
}

TEST_F(SlideshowTest, AFullScreenSlideshowHidesAllOnlyWhenItSwitchedItOn)
{
    listPictures(3);
    window->settings().setFlag(Setting::FullScreenSlideshow, true);
    startSlideshow();
    EXPECT_TRUE(window->hideAll());
    EXPECT_TRUE(window->fullScreen());
    window->StopSlideshow();
    settle();
    EXPECT_FALSE(window->hideAll());
    EXPECT_FALSE(window->fullScreen());

    // Here hide-all was already on before the show, so stopping must leave it on. In the first
    // half the show switched it on itself and had to undo it.
    window->setHideAll(true);
    settle();
    startSlideshow();
    window->StopSlideshow();
    settle();
    EXPECT_TRUE(window->hideAll());
    window->setHideAll(false);
}

// Two columns in one row give two tiles. The start puts item 1 in tile 0, the next step item 2 in
// tile 1, and the third picture replaces tile 0 while tile 1 keeps its own.
TEST_F(SlideshowTest, TheMultishowFillsTheTilesInTurnAndWrapsToTheFirst)
{
    window->settings().setNumber(Setting::SSMultiHorz, 2);
    window->settings().setNumber(Setting::SSMultiVert, 1);
    listPictures(4);
    chooseOrder("btnssup", true);
    command("btnMultiShow")->setChecked(true);
    window->applyMultishowButton();
    ASSERT_TRUE(window->multishowMode());
    ImageView* view = window->slideshowView();
    ASSERT_TRUE(view->isVisible());
    // Samples the middle of a tile, at a quarter of the image width for tile 0 and three quarters
    // for tile 1. The mask drops the low four bits of each channel, so slight differences from
    // scaling seldom matter.
    const auto tileColour = [&](int tile) {
        const PixelGraphic* image = view->GetPixelGraphic();
        const int tileWidth = image->GetWidth() / 2;
        return image->GetPixelColor(tileWidth * tile + tileWidth / 2, image->GetHeight() / 2) & 0xF0F0F0;
    };
    const auto pictureColour = [](int item) { return makeColor(40 * item, 255 - 40 * item, 90) & 0xF0F0F0; };
    EXPECT_EQ(tileColour(0), pictureColour(1));
    // Nothing settles before the tiles are compared, so a multishow step has to have drawn its
    // picture by the time it returns.
    window->advanceSlideshow();
    EXPECT_EQ(tileColour(1), pictureColour(2));
    window->advanceSlideshow();
    EXPECT_EQ(tileColour(0), pictureColour(3));
    EXPECT_EQ(tileColour(1), pictureColour(2));
    command("btnMultiShow")->setChecked(false);
    window->applyMultishowButton();
    settle();
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(window->pictureUnavailable());
}

// With nothing to show, both the full screen button and a direct request for hide-all are refused,
// and the button does not stay pressed.
TEST_F(SlideshowTest, FullScreenWithAnEmptyListDoesNothing)
{
    window->SetDirectory(pics(), true, true);
    settle();
    command("FullScreenbtn")->setChecked(true);
    window->applyFullScreenButton();
    EXPECT_FALSE(window->fullScreen());
    EXPECT_FALSE(command("FullScreenbtn")->isChecked());
    window->setHideAll(true);
    EXPECT_FALSE(window->hideAll());
}

} // namespace
} // namespace quiv

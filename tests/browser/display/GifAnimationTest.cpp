// GIF animation: the frame table, frames composed on the logical screen,
// the speed keys and the timing file, and the animation in the image pane.

#include "browser/display/GifAnimation.h"
#include "browser/display/GifFrameTable.h"
#include "browser/display/GifTiming.h"
#include "browser/display/ImagePicture.h"
#include "browser/support/GifWriter.h"
#include "browser/support/ImageDisplayFixture.h"

#include "imaging/ImageLibrary.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

using test::GifTestFrame;
using test::solidFrame;

// The span only points into the byte array and must not outlive it. A temporary may be passed
// because it lives until the end of the full expression, by which time the table has been read.
std::span<const std::uint8_t> spanOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// The screen as letters: K black, R red, G green, B blue, W white, ? other.
QString screenText(const PixelGraphic& screen)
{
    // Rows run from top to bottom with a slash between them, so a 4 × 3 screen gives three groups
    // of four letters. Colours must match exactly; a shade that is slightly off becomes a question
    // mark.
    QString text;
    for (int y = 0; y < screen.GetHeight(); ++y) {
        if (y > 0)
            text += QLatin1Char('/');
        for (int x = 0; x < screen.GetWidth(); ++x) {
            switch (screen.GetPixelColor(x, y)) {
            case makeColor(0, 0, 0): text += QLatin1Char('K'); break;
            case makeColor(255, 0, 0): text += QLatin1Char('R'); break;
            case makeColor(0, 255, 0): text += QLatin1Char('G'); break;
            case makeColor(0, 0, 255): text += QLatin1Char('B'); break;
            case makeColor(255, 255, 255): text += QLatin1Char('W'); break;
            default: text += QLatin1Char('?'); break;
            }
        }
    }
    return text;
}

// Five frames on a 4 × 3 screen: a red ground, a green and see-through
// pair cleared to the background afterwards, a blue dot that stays, a green
// dot whose place is restored afterwards, and a last blue dot.
std::vector<GifTestFrame> disposalFrames()
{
    // The arguments are left, top, width, height and colour index, where 1 is red, 2 green and 3
    // blue.
    GifTestFrame ground = solidFrame(0, 0, 4, 3, 1);
    GifTestFrame pair = solidFrame(1, 1, 2, 1, 2);
    // One green pixel, then one with index 0, which the next line makes transparent.
    pair.pixels = {2, 0};
    pair.transparent = 0;
    // In the GIF format, disposal 2 clears the frame's area to the background and 3 brings back
    // what was there before the frame was drawn.
    pair.disposal = 2;
    GifTestFrame stays = solidFrame(3, 2, 1, 1, 3);
    GifTestFrame restored = solidFrame(0, 0, 1, 1, 2);
    restored.disposal = 3;
    GifTestFrame last = solidFrame(3, 0, 1, 1, 3);
    return {ground, pair, stays, restored, last};
}

class GifAnimationTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite() { InitializeImageLibrary(); }
    // Each test gets its own folder, which is removed together with the fixture object.
    QTemporaryDir folder;
    QString file(const QString& name) const { return folder.filePath(name); }
};

TEST_F(GifAnimationTest, TheFrameTableHoldsEachFramesPlaceDisposalAndTransparency)
{
    const QByteArray bytes = test::gifBytes(4, 3, disposalFrames());
    const GifFrameTable table = readGifFrameTable(spanOf(bytes));
    EXPECT_EQ(table.screenWidth, 4);
    EXPECT_EQ(table.screenHeight, 3);
    ASSERT_EQ(table.frames.size(), 5u);
    EXPECT_EQ(table.frames[1].area, QRect(1, 1, 2, 1));
    EXPECT_EQ(table.frames[1].disposal, GifDisposal::RestoreBackground);
    EXPECT_EQ(table.frames[1].transparentIndex, 0);
    // 0 is a valid colour index, as the frame checked above shows, so a frame without transparency
    // is marked with -1.
    EXPECT_EQ(table.frames[0].transparentIndex, -1);
    EXPECT_EQ(table.frames[3].disposal, GifDisposal::RestorePrevious);
    EXPECT_EQ(table.frames[2].disposal, GifDisposal::Keep);

    // Cut inside the last frame's descriptor: the frames before it stay.
    const qsizetype lastDescriptor = bytes.lastIndexOf(QByteArray("\x21\xF9", 2)) + 8;
    // 2C is the byte that starts an image descriptor; checking it proves the offset right before
    // the data is cut there.
    ASSERT_EQ(bytes[lastDescriptor], char(0x2C));
    // Four of the descriptor's ten bytes remain, too few to give the frame a place, so that frame
    // is dropped and the other four are kept.
    const GifFrameTable cut = readGifFrameTable(spanOf(bytes.left(lastDescriptor + 4)));
    EXPECT_EQ(cut.frames.size(), 4u);
    EXPECT_TRUE(readGifFrameTable(spanOf(QByteArray("not a gif at all"))).frames.empty());
}

TEST_F(GifAnimationTest, FramesAreComposedOnTheScreenAsTheirDisposalSays)
{
    const QString gif = file(QStringLiteral("disposal.gif"));
    ASSERT_TRUE(test::writeGif(gif, 4, 3, disposalFrames()));
    GifAnimation animation;
    // prepare returns the first frame itself, so the calls to nextFrame below begin with the
    // second. White is passed as the background, which is why cleared places read as W.
    const std::unique_ptr<PixelGraphic> first = animation.prepare(gif, 5, makeColor(255, 255, 255));
    ASSERT_TRUE(first);
    EXPECT_EQ(screenText(*first), QStringLiteral("RRRR/RRRR/RRRR"));
    const char* const expected[] = {
        "RRRR/RGRR/RRRR", // the pair, its see-through pixel showing the ground
        "RRRR/RWWR/RRRB", // the pair cleared to the background, the blue dot
        "GRRR/RWWR/RRRB", // the green dot
        "RRRB/RWWR/RRRB", // the green dot's place restored
        "RRRR/RRRR/RRRR", // the first frame again on an empty screen
        "RRRR/RGRR/RRRR",
    };
    // A frame's disposal shows only when the next one is drawn: the pair is cleared in the same
    // step that adds the blue dot. The fifth call wraps round to the first frame, and the sixth
    // shows that the second one is composed as before.
    for (const char* screen : expected) {
        const std::unique_ptr<PixelGraphic> frame = animation.nextFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(screenText(*frame), QLatin1String(screen)) << animation.frameIndex();
    }
}

TEST_F(GifAnimationTest, TheSpeedKeysChangeTheIntervalByATenthWithinTheirRange)
{
    struct Case {
        int from;
        int shorter;
        int longer;
    };
    // The result is cut to a whole number, not the tenth: 12 becomes 10.8 and then 10, or 13.2 and
    // then 13. The range is applied as well, so 11 does not fall to 9 and 99999 does not rise
    // above 100000.
    for (const Case& c : {Case{500, 450, 550}, Case{11, 10, 12}, Case{10, 10, 11}, Case{12, 10, 13},
                          Case{100000, 90000, 100000}, Case{99999, 89999, 100000}}) {
        EXPECT_EQ(giftiming::shorterInterval(c.from), c.shorter) << c.from;
        EXPECT_EQ(giftiming::longerInterval(c.from), c.longer) << c.from;
    }
    int interval = 500;
    // The top is reached after about sixty presses; the remaining ones show that the interval
    // stays there.
    for (int press = 0; press < 200; ++press)
        interval = giftiming::longerInterval(interval);
    EXPECT_EQ(interval, 100000);
}

TEST_F(GifAnimationTest, TheTimingFileKeepsAnIntervalPerPathEvenWithAwkwardCharacters)
{
    const QString timing = giftiming::timingFile(folder.path());
    EXPECT_EQ(timing, file(QStringLiteral("giftiming.ini")));
    // No file has been written yet, and that reads as no stored interval, not as an error.
    EXPECT_FALSE(giftiming::storedInterval(timing, QStringLiteral("/pics/a.gif")));
    // The equals sign, semicolon and brackets all have a meaning of their own in ini files, so a
    // path written as it stands could be split or taken for a comment or a section.
    const QString awkward = QStringLiteral("/pics/a=b;[c].gif");
    ASSERT_TRUE(giftiming::storeInterval(timing, awkward, 450));
    ASSERT_TRUE(giftiming::storeInterval(timing, QStringLiteral("/pics/a.gif"), 700));
    EXPECT_EQ(giftiming::storedInterval(timing, awkward), 450);
    EXPECT_EQ(giftiming::storedInterval(timing, QStringLiteral("/pics/a.gif")), 700);
    // This is what would be left of the awkward path if it were cut short, and it must not be
    // found as a key.
    EXPECT_FALSE(giftiming::storedInterval(timing, QStringLiteral("/pics/a=b")));

    QFile broken(timing);
    // Opening for writing only empties the file, so the two intervals stored above are gone.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[Timing]\r\n/pics/zero.gif=0\r\n/pics/word.gif=fast\r\n");
    broken.close();
    // A number below the range is raised to the shortest interval, while a value that is no number
    // counts as not stored.
    EXPECT_EQ(giftiming::storedInterval(timing, QStringLiteral("/pics/zero.gif")), giftiming::kShortestInterval);
    EXPECT_FALSE(giftiming::storedInterval(timing, QStringLiteral("/pics/word.gif")));
}

// ---- In the image pane --------------------------------------------------------------

class GifPaneTest : public test::ImageDisplayFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the next line already uses the window.
        test::ImageDisplayFixture::SetUp();
        window->settings().setFlag(Setting::WarningGIFAnim, false);
    }

    // Frames of one colour each, cycling red, green, blue.
    QString writeCycle(const QString& name, int frames)
    {
        std::vector<GifTestFrame> list;
        // The colour index runs 1, 2, 3 and then starts again, so frame i shows the letter at i %
        // 3 in "RGB".
        for (int i = 0; i < frames; ++i)
            list.push_back(solidFrame(0, 0, 3, 2, std::uint8_t(1 + i % 3)));
        const QString gif = pic(name);
        EXPECT_TRUE(test::writeGif(gif, 3, 2, list));
        return gif;
    }

    // The test takes the ticks itself: the timer's own come far too late to interfere.
    void useLongestGifInterval() { window->settings().setNumber(Setting::AnimGIFDefault, giftiming::kLongestInterval); }

    // Each frame has a single colour, so the first letter stands for the whole picture.
    QString paneColour() const { return screenText(*window->Image()->picture()).left(1); }

    QString timingFile() const { return giftiming::timingFile(window->findDataFolder()); }
};

TEST_F(GifPaneTest, ThreeFramesAreShownInTurnAndStartOverAfterTheLast)
{
    // Set before the file is shown, because the animation takes its interval when it starts.
    useLongestGifInterval();
    showFile(writeCycle(QStringLiteral("three.gif"), 3));
    ASSERT_TRUE(window->gifAnimating());
    EXPECT_EQ(window->gifAnimation().interval(), giftiming::kLongestInterval);
    EXPECT_EQ(paneColour(), QStringLiteral("R"));
    QString shown;
    for (int tick = 0; tick < 4; ++tick) {
        window->showNextGifFrame();
        shown += paneColour();
    }
    // The red first frame is already in the pane, so four ticks give green, blue, red after the
    // wrap, and green again.
    EXPECT_EQ(shown, QStringLiteral("GBRG"));
}

TEST_F(GifPaneTest, AGifOfThreeHundredFramesAnimatesEveryFrame)
{
    useLongestGifInterval();
    // 300 frames are more than a one-byte counter can hold, so an index that wrapped at 256 would
    // fail the checks below.
    showFile(writeCycle(QStringLiteral("long.gif"), 300));
    ASSERT_TRUE(window->gifAnimating());
    EXPECT_EQ(window->gifAnimation().frameCount(), 300);
    for (int tick = 1; tick < 300; ++tick) {
        window->showNextGifFrame();
        // ASSERT stops at the first wrong frame; otherwise one slip would be reported again for
        // nearly every later tick.
        ASSERT_EQ(window->gifAnimation().frameIndex(), tick);
        ASSERT_EQ(paneColour(), QString(QLatin1Char("RGB"[tick % 3]))) << tick;
    }
    window->showNextGifFrame();
    EXPECT_EQ(window->gifAnimation().frameIndex(), 0);
}

TEST_F(GifPaneTest, AGifOfOneImageIsNotAnimated)
{
    showFile(writeCycle(QStringLiteral("one.gif"), 1));
    // A single image is still shown as a picture, so the missing animation is not the result of a
    // failed load.
    EXPECT_FALSE(window->pictureUnavailable());
    EXPECT_FALSE(window->gifAnimating());
}

TEST_F(GifPaneTest, AChangedSpeedIsKeptForTheFileAndTheDefaultIsNeverWritten)
{
    const QString gif = writeCycle(QStringLiteral("kept.gif"), 3);
    const QString other = writePicture(QStringLiteral("other.png"), 20, 20);
    showFile(gif);
    // Nothing is stored for this file yet and the test sets no default of its own, so the interval
    // is the built-in default.
    EXPECT_EQ(window->gifAnimation().interval(), 500);
    window->changeGifSpeed(true);
    EXPECT_EQ(window->selectionLabel()->text(), QStringLiteral("450 ms"));
    // Showing another file ends the animation, and the changed interval is looked up in the timing
    // file only after that.
    showFile(other);
    EXPECT_FALSE(window->gifAnimating());
    EXPECT_EQ(giftiming::storedInterval(timingFile(), gif), 450);

    showFile(gif);
    ASSERT_TRUE(window->gifAnimating());
    EXPECT_EQ(window->gifAnimation().interval(), 450);
    // Back at the default, the interval is not written when the file is left, so the 450 stored
    // earlier stays in place.
    window->gifAnimation().setInterval(500);
    showFile(other);
    EXPECT_EQ(giftiming::storedInterval(timingFile(), gif), 450);
}

} // namespace
} // namespace quiv

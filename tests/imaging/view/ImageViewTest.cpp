// The view control offscreen: ownership, layout, autosize, loading, the paint thread, painting, selection.
#include "imaging/view/ImageView.h"

#include "common/TestSupport.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImageTestSupport.h"
#include "imaging/ImagingErrors.h"
#include "imaging/view/PaintThread.h"
#include "imaging/view/ViewCursors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace quiv {
namespace {

// Drives an ImageView through its public interface and checks what it shows, reading pixels from
// an image filled by PaintTo or from a grabbed viewport. Apart from two tests that build their own
// view per case, a fixture test starts with sized(), which fixes the view's size and measures the
// scroll bar width used in expected positions. Time and mouse are driven by hand: ticks are direct
// calls and mouse events come from QTest. Tests that use the mouse show the view first.
constexpr Color Green = 0x00FF00;
constexpr Color Red = 0x0000FF;

// Returns a 24-bit image owned by the caller. Each row starts from its own ScanLine pointer, so
// padding between rows does not matter; within a row a pixel takes three bytes in the order blue,
// green, red.
std::unique_ptr<PixelGraphic> filledImage(int width, int height, Color color)
{
    auto image = std::make_unique<PixelGraphic>();
    image->SetSize(width, height, ColorResolution::Bits24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = image->ScanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = static_cast<std::uint8_t>(colorBlue(color));
            p[1] = static_cast<std::uint8_t>(colorGreen(color));
            p[2] = static_cast<std::uint8_t>(colorRed(color));
        }
    }
    return image;
}

QRgb qtColor(Color color)
{
    return qRgb(colorRed(color), colorGreen(color), colorBlue(color));
}

// Cursors made from a pixmap share the shape Qt::BitmapCursor, so hot spot and pixels have to tell
// them apart.
bool sameCursor(const QCursor& a, const QCursor& b)
{
    return a.shape() == b.shape() && a.hotSpot() == b.hotSpot()
           && a.pixmap().toImage() == b.pixmap().toImage();
}

// A frameless view of the given size.
struct ViewFixture : testing::Test {
    ImageView view;
    // Scroll bar width in the current style, 0 until sized() has run. Expected positions use it
    // because the style decides it.
    int bar = 0;

    static void SetUpTestSuite() { InitializeImageLibrary(); }

    void sized(int width, int height)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.resize(width, height);
        bar = view.verticalScrollBar()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                             view.verticalScrollBar());
    }

    QImage rendered()
    {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        view.PaintTo(painter, image.rect());
        return image;
    }
};

TEST_F(ViewFixture, StretchModesSizeThePictureBox)
{
    sized(200, 200);
    int zoomChanges = 0;
    view.SetOnZoomFactorChange([&](const void*) { ++zoomChanges; });
    // The temporary image dies at the end of this statement, so AssignPixelGraphic has to take a
    // copy; SetPixelGraphic takes over the object instead.
    view.AssignPixelGraphic(filledImage(400, 300, Green).get());
    EXPECT_EQ(view.GetPictureBox()->size(), QSize(400, 300));
    view.SetStretch(sAlwaysKAR);
    // The tighter side sets the factor: 200 / 400 = 0.5 against 200 / 300 = 0.67, so the height is
    // 300 * 0.5 = 150.
    EXPECT_EQ(view.GetPictureBox()->size(), QSize(200, 150));
    EXPECT_EQ(view.GetCurrentZoomFactor(), 0.5);
    view.SetStretch(sAlways);
    EXPECT_EQ(view.GetPictureBox()->size(), QSize(200, 200));
    EXPECT_EQ(view.GetCurrentZoomFactor(), -1);
    EXPECT_EQ(zoomChanges, 2);
    view.SetStretch(sZoomKAR);
    view.SetZoomFactor(0.25);
    EXPECT_EQ(view.GetPictureBox()->size(), QSize(100, 75));
    // Three calls follow the count of 2 yet add two reports: a call that leaves the factor
    // unchanged must stay silent.
    view.SetZoomFactor(0.25);
    EXPECT_EQ(zoomChanges, 4);
}

TEST_F(ViewFixture, CentredNarrowHighPictureScrollsToItsMiddle)
{
    sized(200, 200);
    view.SetCenter(true);
    view.AssignPixelGraphic(filledImage(150, 300, Green).get());
    EXPECT_EQ(view.GetPictureBox()->width(), 150);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.verticalScrollBar()->value(), (300 - 200) / 2);
    // The vertical bar takes its width before the picture is centred: with a bar of 16, x is (200
    // - 16 - 150) / 2 = 17.
    EXPECT_EQ(view.GetPictureBox()->geometry().topLeft(), QPoint((200 - bar - 150) / 2, -(300 - 200) / 2));
}

TEST_F(ViewFixture, ResizingKeepsTheScrollRangesRightAndAnImageOfTheSameSizeKeepsThePosition)
{
    sized(100, 100);
    view.SetPixelGraphic(filledImage(300, 300, Green));
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 300 - (100 - bar));
    view.horizontalScrollBar()->setValue(40);
    view.SetPixelGraphic(filledImage(300, 300, Red));
    EXPECT_EQ(view.horizontalScrollBar()->value(), 40);
    EXPECT_EQ(view.GetPictureBox()->x(), -40);
    view.horizontalScrollBar()->setValue(0);
    // Qt holds back the resize event of a hidden widget until it is shown, so the view has to be
    // visible for the new ranges to be there right after the resize.
    view.show();
    view.resize(200, 150);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 300 - (200 - bar));
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 300 - (150 - bar));
}

TEST_F(ViewFixture, AutoSizeEventOnEveryImageChange)
{
    sized(100, 100);
    std::vector<std::pair<int, int>> sizes;
    int changes = 0;
    view.SetOnNewAutoSize([&](const void*, int w, int h) { sizes.emplace_back(w, h); });
    view.SetOnPixelGraphicChange([&](const void*) { ++changes; });
    view.SetAutoSizeMaxWidth(300);
    view.AssignPixelGraphic(filledImage(400, 300, Green).get());
    ASSERT_EQ(sizes.size(), 1u);
    // The width is cut from 400 to 300, which calls for a horizontal bar, and the bar's height is
    // added so that all 300 rows still fit.
    EXPECT_EQ(sizes.back(), std::make_pair(300, 300 + bar));
    EXPECT_EQ(view.size(), QSize(100, 100)) << "AutoSize is off";
    view.SetAutoSize(true);
    EXPECT_EQ(view.size(), QSize(300, 300 + bar));
    view.SetAutoSize(true);
    EXPECT_EQ(sizes.size(), 3u) << "setting AutoSize to its value still re-evaluates";
    // Changing the image through its own pointer has to reach the view, which depends on the view
    // listening to the image it shows.
    view.GetPixelGraphic()->SetSize(20, 10, ColorResolution::Bits24);
    EXPECT_EQ(view.size(), QSize(20, 10)) << "a change of the shown image re-evaluates";
    EXPECT_EQ(changes, int(sizes.size()));
}

TEST_F(ViewFixture, HandingBackTheShownImageOnlyReEvaluates)
{
    sized(100, 100);
    view.SetPixelGraphic(filledImage(30, 20, Green));
    PixelGraphic* shown = view.GetPixelGraphic();
    // Assigning the image to itself must be recognised, as clearing the target first would wipe
    // the source.
    view.AssignPixelGraphic(shown);
    // The view already owns this pointer, so the temporary unique_ptr is a second owner. The view
    // must take it over without deleting the image, or the checks below would read freed memory
    // and the image would later be deleted twice.
    view.SetPixelGraphic(std::unique_ptr<PixelGraphic>(shown));
    ASSERT_EQ(view.GetPixelGraphic(), shown);
    EXPECT_EQ(shown->GetPixelColor(5, 5), Green);
    EXPECT_EQ(view.GetPictureBox()->size(), QSize(30, 20));
    view.SetPixelGraphic(nullptr);
    EXPECT_EQ(view.GetPixelGraphic(), nullptr);
    EXPECT_EQ(view.GetPictureBox()->size(), QSize(0, 0));
}

TEST_F(ViewFixture, CorruptFileLeavesTheViewEmptyWithTheCursorRestored)
{
    sized(100, 100);
    view.SetPixelGraphic(filledImage(30, 20, Green));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.png"));
    // The 8-byte PNG signature and 17 bytes of text make the 25: the start looks like a PNG, the
    // rest cannot be decoded.
    test::writeFile(path, QByteArray("\x89PNG\r\n\x1a\n-not-really-a-png", 25));
    EXPECT_THROW(view.LoadFromFile(path), PixelGraphicError);
    EXPECT_EQ(view.GetPixelGraphic(), nullptr);
    EXPECT_TRUE(view.GetFileName().isEmpty());
    // Null means the stack of override cursors is empty, so a cursor set for the load has to be
    // taken off on the exception path as well.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(view.GetPictureBox()->size(), QSize(0, 0));

    const QString folderPath = folder.path() + QLatin1Char('/');
    // A path ending in a slash names no file: the view ends up empty without an exception but
    // keeps the path as its file name.
    view.LoadFromFile(folderPath);
    EXPECT_EQ(view.GetPixelGraphic(), nullptr);
    EXPECT_EQ(view.GetFileName(), folderPath);
}

TEST_F(ViewFixture, SavingAndLoadingThroughTheLibrary)
{
    sized(100, 100);
    try {
        view.SaveToFile(QStringLiteral("unused.bmp"));
        FAIL() << "saving an empty view must fail";
    } catch (const EmptyImageError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("PixelGraphic is empty"));
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("green.bmp"));
    view.SetPixelGraphic(filledImage(12, 7, Green));
    view.SaveToFile(path);
    EXPECT_EQ(view.GetFileName(), path);
    ImageView other;
    other.SetFileName(path);
    ASSERT_NE(other.GetPixelGraphic(), nullptr);
    EXPECT_EQ(other.GetPixelGraphic()->GetWidth(), 12);
    EXPECT_EQ(other.GetPixelGraphic()->GetPixelColor(11, 6), Green);
}

TEST_F(ViewFixture, SmoothStretchingDrawsACopyAtTheBoxSize)
{
    sized(200, 200);
    view.SetStretch(sAlwaysKAR);
    // Without a worker thread UpdateDisplayCopy returns with the copy built, so it can be examined
    // at once.
    view.SetUseThread(false);
    view.AssignPixelGraphic(filledImage(400, 300, Green).get());
    EXPECT_FALSE(view.UpdateDisplayCopy()) << "fast stretching draws the image itself";
    view.SetStretchMode(smMedium);
    EXPECT_TRUE(view.UpdateDisplayCopy());
    ASSERT_NE(view.GetDisplayCopy(), nullptr);
    EXPECT_EQ(view.GetDisplayCopy()->GetWidth(), 200);
    // The 4:3 picture now gets a box of 100 by 75, which makes the 200 pixel copy stale; the next
    // update has to replace it. Pixel (50, 30) lies inside the new box.
    view.SetBounds(0, 0, 100, 100);
    EXPECT_TRUE(view.UpdateDisplayCopy());
    ASSERT_NE(view.GetDisplayCopy(), nullptr);
    EXPECT_EQ(view.GetDisplayCopy()->GetWidth(), 100);
    EXPECT_EQ(rendered().pixel(50, 30), qtColor(Green));
}

TEST_F(ViewFixture, FewerScreenColoursGetACopyInTheScreensDepth)
{
    sized(100, 100);
    view.SetUseThread(false);
    PixelGraphic picture;
    test::fillTrueColor(picture, 40, 30, [](int x, int y) { return makeColor(x * 6, y * 8, 90); });
    view.AssignPixelGraphic(&picture);
    struct Case {
        int depth;
        PaletteKind palette24;
        int bitCount;
        PaletteKind ident;
    } const cases[] = {
        {8, pOptimized252Sys16, 8, pUnknown},
        {8, pGray256, 8, pGray256},
        {4, pOptimized252Sys16, 4, pSys16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " palette " << int(c.palette24));
        view.SetScreenDepthOverride(c.depth);
        view.SetPaletteFor24BitImages(c.palette24);
        ASSERT_TRUE(view.UpdateDisplayCopy());
        const PixelGraphic* copy = view.GetDisplayCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetBitCount(), c.bitCount);
        EXPECT_EQ(copy->GetWidth(), 40) << "fast stretching keeps the image size";
        // pUnknown marks the optimised palette in the table; its ident is not compared, and the
        // limit of 252 entries is checked instead.
        if (c.ident != pUnknown)
            EXPECT_EQ(copy->GetPaletteIdent(), c.ident);
        else
            EXPECT_LE(copy->GetPaletteCount(), 252);
    }
    view.SetScreenDepthOverride(24);
    EXPECT_FALSE(view.UpdateDisplayCopy());
    EXPECT_EQ(view.GetDisplayCopy(), nullptr);
}

TEST_F(ViewFixture, CopyThatCannotBeAllocatedFallsBackToTheImage)
{
    sized(200, 200);
    view.SetStretch(sAlwaysKAR);
    view.SetStretchMode(smPrecise);
    view.AssignPixelGraphic(filledImage(40, 20, Green).get());
    // Allows 2500 bytes: the 40 by 20 image takes 2400, but the copy for the 200 by 100 box would
    // take 60000. Threading keeps its default here, so the failure has to be known when
    // UpdateDisplayCopy returns.
    ScopedPixelAllocationLimit limit(40 * 20 * 3 + 100);
    EXPECT_FALSE(view.UpdateDisplayCopy());
    EXPECT_EQ(view.GetDisplayCopy(), nullptr);
    // Inside the 200 by 100 box but outside the image's own 40 by 20, which shows that the image
    // itself is drawn stretched.
    EXPECT_EQ(rendered().pixel(150, 50), qtColor(Green));
}

// A new image while the worker builds a copy of the old one, or after it
// posted that copy: the old picture must never be drawn again.
TEST_F(ViewFixture, NewImageDuringACopyBuildNeverShowsTheOldPicture)
{
    // The 6000 by 4000 image takes 72 million bytes, so its copy is likely still being built when
    // the red image arrives; the 64 by 48 one has time to be finished and posted.
    struct Case {
        int oldWidth;
        int oldHeight;
        bool letTheWorkerPost;
    } const cases[] = {{6000, 4000, false}, {64, 48, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oldWidth << "x" << c.oldHeight);
        ImageView view;
        view.setFrameShape(QFrame::NoFrame);
        view.resize(600, 400);
        view.SetStretch(sAlwaysKAR);
        view.SetStretchMode(smMedium);
        view.SetKeepOldPaintPixelGraphic(true);
        view.SetPixelGraphic(filledImage(c.oldWidth, c.oldHeight, Green));
        EXPECT_TRUE(view.UpdateDisplayCopy());
        // Sleeping runs no event loop, so a copy posted meanwhile waits in the queue and is
        // delivered after the image has been replaced.
        if (c.letTheWorkerPost)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        view.SetPixelGraphic(filledImage(60, 40, Red));
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool redShown = false;
        while (!redShown && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            image.fill(Qt::gray);
            QPainter painter(&image);
            view.PaintTo(painter, image.rect());
            // Checked after each painting, not just at the end, as the old picture might flash up
            // once; grey is accepted while the red copy is pending.
            ASSERT_NE(image.pixel(300, 200), qtColor(Green));
            redShown = image.pixel(300, 200) == qtColor(Red);
        }
        EXPECT_TRUE(redShown);
    }
}

TEST_F(ViewFixture, MirroredTilesAroundAPicture)
{
    // The picture at the top left; tiles to the right and below. Many tiles use
    // mirrored copies, a few are mirrored while drawn.
    for (const QSize client : {QSize(40, 40), QSize(8, 4)}) {
        SCOPED_TRACE(testing::Message() << client.width() << "x" << client.height());
        ImageView view;
        view.setFrameShape(QFrame::NoFrame);
        view.resize(client);
        PixelGraphic picture;
        // Eight pixels with eight colours, so a tile drawn in the wrong place or direction gives a
        // wrong colour. The 40 by 40 client takes 200 tiles of this size, the 8 by 4 one takes 4.
        test::fillTrueColor(picture, 4, 2, [](int x, int y) { return makeColor(40 * x, 100 * y, 7); });
        view.AssignPixelGraphic(&picture);
        view.SetTiling(tMirror);
        QImage image(client, QImage::Format_RGB32);
        QPainter painter(&image);
        view.PaintTo(painter, image.rect());
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const QRgb colour = qtColor(picture.GetPixelColor(x, y));
                EXPECT_EQ(image.pixel(x, y), colour);
                EXPECT_EQ(image.pixel(7 - x, y), colour) << "mirrored left to right";
                EXPECT_EQ(image.pixel(x, 3 - y), colour) << "mirrored top to bottom";
                EXPECT_EQ(image.pixel(7 - x, 3 - y), colour) << "mirrored both ways";
            }
        }
        // The flip combines with the mirroring: tile column 0 starts with picture column 3, while
        // tile column 1 is flipped twice and so starts with picture column 0.
        view.SetFlipHorizontal(true);
        QImage flipped(client, QImage::Format_RGB32);
        QPainter flippedPainter(&flipped);
        view.PaintTo(flippedPainter, flipped.rect());
        EXPECT_EQ(flipped.pixel(0, 0), qtColor(picture.GetPixelColor(3, 0)));
        EXPECT_EQ(flipped.pixel(4, 0), qtColor(picture.GetPixelColor(0, 0)));
    }
}

TEST_F(ViewFixture, PaintingARegionTouchesOnlyItsRectangles)
{
    sized(100, 100);
    view.SetPixelGraphic(filledImage(100, 100, Green));
    int paintings = 0;
    view.SetOnPainting([&](const void*) { ++paintings; });
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    // Both points checked as grey lie within the bounding box of the two rectangles, 10 to 89 in x
    // and y, so painting that box instead of the region would be caught.
    view.PaintTo(painter, QRegion(10, 10, 5, 80) + QRegion(60, 10, 30, 2));
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(image.pixel(12, 50), qtColor(Green));
    EXPECT_EQ(image.pixel(89, 11), qtColor(Green));
    EXPECT_EQ(image.pixel(30, 11), QColor(Qt::gray).rgb()) << "between the rectangles";
    EXPECT_EQ(image.pixel(70, 50), QColor(Qt::gray).rgb());
}

TEST_F(ViewFixture, MarchingFrameMovesItsStripesOnEveryTick)
{
    sized(100, 100);
    view.SetPixelGraphic(filledImage(60, 60, Green));
    view.SetActionMode(amMoveSelection);
    view.SetSelectionRect(10, 10, 20, 20);
    view.SetSelection(true);
    const QRgb first = QColor(Qt::white).rgb();
    const QRgb second = QColor(Qt::red).rgb();
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(testing::Message() << "phase " << view.GetFramePhase());
        const QImage box = view.viewport()->grab().toImage();
        // The stripes start from the selection's left plus top and move by the phase: (0 + 10 +
        // 10) % 8 = 4, then 5, then 6.
        const int brush = (view.GetFramePhase() + 10 + 10) % 8;
        // The frame runs one pixel outside the selection, on row 9 from column 9; eight
        // neighbouring pixels cover one full period of the pattern.
        for (int x = 9; x < 17; ++x)
            EXPECT_EQ(box.pixel(x, 9), stripeIsFirstColor(x % 8, 9 % 8, brush) ? first : second) << x;
        EXPECT_EQ(box.pixel(20, 20), qtColor(Green)) << "only the frame is drawn over the picture";
        view.MarchingTick();
    }
    EXPECT_EQ(view.GetFramePhase(), 3);

    view.SetSelectionColor1(Qt::blue);
    view.MarchingTick();
    const QImage recoloured = view.viewport()->grab().toImage();
    const int brush = (view.GetFramePhase() + 20) % 8;
    for (int x = 9; x < 17; ++x)
        EXPECT_EQ(recoloured.pixel(x, 9), stripeIsFirstColor(x % 8, 1, brush) ? QColor(Qt::blue).rgb() : second);
}

TEST_F(ViewFixture, SelectionChangesAreReportedOnce)
{
    sized(100, 100);
    int changes = 0;
    view.SetOnSelectionChange([&](const void*) { ++changes; });
    view.SetSelectionLeft(0);
    EXPECT_EQ(changes, 0) << "unchanged";
    view.SetSelectionLeft(4);
    EXPECT_EQ(changes, 1);
    view.SetSelection(true);
    view.SetSelection(true);
    EXPECT_EQ(changes, 2);
    // The selection already has left 4, top 0 and its initial size of 1 by 1, so nothing changes
    // and no event is due.
    view.SetSelectionRect(4, 0, 1, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(view.GetSelectionRect(), (SelectionRect{4, 0, 1, 1}));
}

TEST_F(ViewFixture, DragBeyondTheEdgeScrollsFivePixelsATickAndFollowsTheMouse)
{
    sized(100, 100);
    view.show();
    view.SetPixelGraphic(filledImage(300, 300, Green));
    view.SetActionMode(amCreateSelection);
    PictureBox* box = view.GetPictureBox();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    ASSERT_EQ(view.GetMouseState(), DragState::Creating);
    // AutoScrollTick is given no position, so the real cursor is placed 30 pixels to the right of
    // the 100 pixel view.
    QCursor::setPos(view.viewport()->mapToGlobal(QPoint(130, 40)));
    if (view.viewport()->mapFromGlobal(QCursor::pos()) != QPoint(130, 40))
        GTEST_SKIP() << "this platform does not move the cursor";
    view.AutoScrollTick();
    view.AutoScrollTick();
    EXPECT_EQ(view.horizontalScrollBar()->value(), 10);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    // Ten scrolled pixels put picture column 130 + 10 = 140 under the mouse. Both ends count: 50
    // to 140 is 91 columns and 40 to 50 is 11 rows, with the top moved up to 40.
    EXPECT_EQ(view.GetSelectionRect(), (SelectionRect{50, 40, 91, 11})) << "to the picture under the mouse";
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(140, 40));
}

TEST_F(ViewFixture, ClickCreatesAOnePixelSelectionInHandlerOrder)
{
    sized(100, 100);
    view.show();
    view.SetPixelGraphic(filledImage(50, 50, Green));
    view.SetActionMode(amMoveResizeCreateSelection);
    std::vector<std::string> calls;
    PictureBox* box = view.GetPictureBox();
    // The handlers record the drag state they find: the view has already begun the selection when
    // the press handler runs, but ends it after the release handler, and reports the selection as
    // made last of all.
    box->SetOnMouseDown([&](PictureBox&, QMouseEvent&) {
        calls.push_back(view.GetMouseState() == DragState::Creating ? "down after internal" : "down first");
    });
    box->SetOnMouseUp([&](PictureBox&, QMouseEvent&) {
        calls.push_back(view.GetMouseState() == DragState::Creating ? "up first" : "up after internal");
    });
    view.SetOnSelectionMade([&](const void*) { calls.push_back("made"); });
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(12, 17));
    EXPECT_EQ(calls, (std::vector<std::string>{"down after internal", "up first", "made"}));
    EXPECT_TRUE(view.GetSelection());
    EXPECT_EQ(view.GetSelectionRect(), (SelectionRect{12, 17, 1, 1}));
}

TEST_F(ViewFixture, DragOnAFittingPictureDoesNothing)
{
    sized(100, 100);
    view.show();
    view.SetPixelGraphic(filledImage(50, 50, Green));
    // A 50 pixel picture in a 100 pixel view leaves nothing to scroll, so the press starts no drag
    // and the hand cursors, which would promise one, must not appear.
    QTest::mousePress(view.GetPictureBox(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(view.GetMouseState(), DragState::None);
    EXPECT_FALSE(sameCursor(view.GetPictureBox()->cursor(), grabbingHandCursor()));
    EXPECT_FALSE(sameCursor(view.GetPictureBox()->cursor(), openHandCursor()));
    QTest::mouseRelease(view.GetPictureBox(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}

TEST_F(ViewFixture, DraggingALargePictureScrollsIt)
{
    sized(100, 100);
    view.show();
    view.SetPixelGraphic(filledImage(300, 300, Green));
    PictureBox* box = view.GetPictureBox();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(view.GetMouseState(), DragState::MovingPicture);
    QTest::mouseMove(box, QPoint(30, 40));
    EXPECT_EQ(view.horizontalScrollBar()->value(), 20);
    EXPECT_EQ(view.verticalScrollBar()->value(), 10);
    EXPECT_EQ(box->pos(), QPoint(-20, -10));
    // Positions are relative to the box, which has moved by (-20, -10): its point (50, 50) lies
    // where the mouse already is, at (30, 40) in the view.
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(view.GetMouseState(), DragState::None);
}

TEST_F(ViewFixture, CursorsFollowTheDragAndTheHandlerMayReplaceThem)
{
    sized(100, 100);
    view.show();
    view.SetPixelGraphic(filledImage(300, 300, Green));
    PictureBox* box = view.GetPictureBox();
    QTest::mouseMove(box, QPoint(40, 40));
    EXPECT_TRUE(sameCursor(box->cursor(), openHandCursor()));
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_TRUE(sameCursor(box->cursor(), grabbingHandCursor()));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_TRUE(sameCursor(box->cursor(), openHandCursor()));

    // The handler gets the cursor by reference and swaps the cross hair alone; the move and resize
    // cursors below pass through unchanged.
    view.SetPictureBoxOnSetCursor([](const void*, QCursor& cursor) {
        if (sameCursor(cursor, crossHairCursor()))
            cursor = QCursor(Qt::PointingHandCursor);
    });
    view.SetActionMode(amMoveResizeCreateSelection);
    view.SetSelectionRect(10, 10, 20, 20);
    view.SetSelection(true);
    QTest::mouseMove(box, QPoint(80, 80));
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(box, QPoint(20, 20));
    EXPECT_TRUE(sameCursor(box->cursor(), moveCursor()));
    // The selection ends at 29, so the grip responds outside it too, at least to 35.
    QTest::mouseMove(box, QPoint(35, 35));
    EXPECT_EQ(box->cursor().shape(), Qt::SizeFDiagCursor) << "on the bottom-right grip";
}

TEST(ViewCursors, SizesAndHotSpots)
{
    const struct {
        const QCursor& cursor;
        QPoint hotSpot;
    } cursors[] = {{openHandCursor(), {16, 12}}, {grabbingHandCursor(), {16, 12}}, {crossHairCursor(), {15, 15}},
                   {moveCursor(), {16, 15}}};
    for (const auto& c : cursors) {
        EXPECT_EQ(c.cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(c.cursor.hotSpot(), c.hotSpot);
    }
    EXPECT_NE(openHandCursor().pixmap().toImage(), grabbingHandCursor().pixmap().toImage());
    // The right arm starts 4 pixels from the hot spot at 15: still transparent at 18, black at 19,
    // white at 21. The vertical arm has black at row 0 and white at row 3.
    const QImage cross = crossHairCursor().pixmap().toImage();
    EXPECT_EQ(qAlpha(cross.pixel(15, 15)), 0) << "open around the hot spot";
    EXPECT_EQ(qAlpha(cross.pixel(18, 15)), 0);
    EXPECT_EQ(cross.pixel(19, 15), qRgb(0, 0, 0));
    EXPECT_EQ(cross.pixel(21, 15), qRgb(255, 255, 255));
    EXPECT_EQ(cross.pixel(15, 0), qRgb(0, 0, 0));
    EXPECT_EQ(cross.pixel(15, 3), qRgb(255, 255, 255));
}

} // namespace
} // namespace quiv

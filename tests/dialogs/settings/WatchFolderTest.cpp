// The watch folder: which added name is shown, waiting for a file to be complete, the dialog's rules and the main window's command.
#include "dialogs/settings/WatchFolderDialog.h"

#include "browser/support/MainWindowFixture.h"
#include "common/TestSupport.h"
#include "imaging/ImageLibrary.h"
#include "imaging/Color.h"
#include "imaging/PixelGraphic.h"
#include "browser/display/ImagePicture.h"
#include "platform/FolderChangeNotifier.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace quiv {
namespace {

// The lists are compared position by position, and a name counts as added only when the listing is
// longer than the snapshot. With {a, c} against {a, b, c} they part at position 1, which gives
// b.jpg; when they agree to the end of the snapshot, the last listed name is taken. A rename from
// b.jpg to d.jpg keeps the length and gives an empty name. Case matters: A.jpg differs from a.jpg.
TEST(AddedFileNameTest, TheFirstDifferingPositionOrTheLastNameIsTheAddedFile)
{
    const struct {
        QStringList snapshot;
        QStringList listing;
        QString added;
    } cases[] = {
        {{"a.jpg", "c.jpg"}, {"a.jpg", "b.jpg", "c.jpg"}, "b.jpg"},
        {{"a.jpg", "b.jpg"}, {"a.jpg", "b.jpg", "c.jpg"}, "c.jpg"},
        {{}, {"a.jpg"}, "a.jpg"},
        {{"a.jpg", "b.jpg", "c.jpg"}, {"a.jpg", "c.jpg"}, ""},
        {{"a.jpg", "b.jpg"}, {"a.jpg", "d.jpg"}, ""},
        {{"A.jpg"}, {"a.jpg", "b.jpg"}, "a.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addedFileName(c.snapshot, c.listing), c.added) << c.listing.join(u',').toStdString();
}

// A call of complete() is one look at the file, and the number given to start() is how many
// unchanged looks are wanted. Here that is 3, so the two looks before the append are not enough.
TEST(CompleteFileWaitTest, AFileIsCompleteOnceItStaysTheSameForTheQuietLooksAndAGoneFileEndsTheWait)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("growing.jpg"));
    test::writeFile(file, "first part");
    CompleteFileWait wait;
    wait.start(file, 3);
    EXPECT_FALSE(wait.complete());
    EXPECT_FALSE(wait.complete());
    QFile growing(file);
    ASSERT_TRUE(growing.open(QIODevice::Append));
    growing.write(" and more, after a pause");
    growing.flush();
    // The first look after the append sees the change and starts the count again; the next two are
    // unchanged looks one and two, and the fourth call makes three.
    for (const bool complete : {false, false, false, true})
        EXPECT_EQ(wait.complete(), complete);

    // Once the file is gone the wait drops its name, so a caller can tell an ended wait from one
    // still running, though complete() gives false for both.
    wait.start(file, 3);
    QFile::remove(file);
    EXPECT_FALSE(wait.complete());
    EXPECT_TRUE(wait.file().isEmpty());
}

class WatchFolderTest : public test::MainWindowFixture {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    void writePicture(const QString& name)
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(pic(name), "JPEG"));
    }

    QString shownFile() const { return static_cast<const IdleActions&>(*window).currentFile(); }

    // PNG loses nothing, so the centre pixel can be compared exactly, and having the bytes in
    // memory lets a test write them in two halves.
    static QByteArray pictureBytes(Qt::GlobalColor colour)
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }

    Color shownCentre() const
    {
        const PixelGraphic* shown = window->Image()->picture();
        // Masked colours lie between 0 and 0xFFFFFF, so Color(-1) matches no expected colour and a
        // wait on shownCentre() goes on until loading is over.
        if (shown == nullptr || window->loading())
            return Color(-1);
        return shown->GetPixelColor(shown->GetWidth() / 2, shown->GetHeight() / 2) & 0xFFFFFFu;
    }

    // A dialog watching the pictures folder, as OK leaves it.
    std::unique_ptr<WatchFolderDialog> watching()
    {
        auto dialog = std::make_unique<WatchFolderDialog>(*window, window.get());
        dialog->watchFolderCheckBox()->setChecked(true);
        dialog->watchFolderEdit()->setText(pics());
        // This step takes the snapshot: pictures written before watching() is called count as old,
        // later ones as added.
        dialog->applyWatchChoice();
        return dialog;
    }
};

TEST_F(WatchFolderTest, OkRefusesAMissingFolderAndKeepsTheDialogOpen)
{
    const struct {
        QString folder;
        QString warning;
    } cases[] = {
        {QStringLiteral(" "), QStringLiteral("You have not entered a folder to watch!")},
        {path(QStringLiteral("gone")), QStringLiteral("The folder you have entered cannot be located!")},
    };
    for (const auto& c : cases) {
        WatchFolderDialog dialog(*window);
        // The box stays unticked here, yet the folder text is checked all the same; a lone space
        // counts as nothing entered.
        dialog.watchFolderEdit()->setText(c.folder);
        dialog.applyWatchChoice();
        EXPECT_EQ(askedTexts().back(), c.warning);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(window->watchingFolder());
    }
}

TEST_F(WatchFolderTest, OkStoresTheFolderAndTakesASnapshotOfItsPictures)
{
    // The content is just "x", so the names decide what is a picture: the extension is matched
    // whatever its case, and notes.txt stays out of the snapshot.
    for (const char* name : {"b.JPG", "a.png", "notes.txt"})
        test::writeFile(pic(QLatin1String(name)), "x");
    WatchFolderDialog dialog(*window);
    EXPECT_FALSE(dialog.watchFolderEdit()->isEnabled());
    dialog.watchFolderCheckBox()->setChecked(true);
    EXPECT_TRUE(dialog.watchFolderEdit()->isEnabled());
    dialog.watchFolderEdit()->setText(pics());
    dialog.applyWatchChoice();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(window->watchingFolder());
    EXPECT_EQ(window->settings().text(Setting::WatchDirectoryDirectory), pics());
    EXPECT_EQ(dialog.snapshot(), (QStringList{"a.png", "b.JPG"}));
}

TEST_F(WatchFolderTest, ACopiedPictureIsShownAndADeletionOnlyRefreshesTheSnapshot)
{
    writePicture(QStringLiteral("a.jpg"));
    writePicture(QStringLiteral("c.jpg"));
    const auto dialog = watching();
    ASSERT_TRUE(QFile::copy(pic(QStringLiteral("a.jpg")), pic(QStringLiteral("b.jpg"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownFile() == pic(QStringLiteral("b.jpg")); }, 10000));

    // Showing a.jpg first makes a wrong reaction to the deletion visible. The listing {a, b} is
    // shorter than the snapshot {a, b, c}, so nothing counts as added, but the snapshot must still
    // follow the folder for later comparisons.
    window->showFileInItsFolder(pic(QStringLiteral("a.jpg")));
    ASSERT_TRUE(QFile::remove(pic(QStringLiteral("c.jpg"))));
    dialog->handleFolderChange();
    EXPECT_TRUE(dialog->addedFile().isEmpty());
    EXPECT_EQ(dialog->snapshot(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(shownFile(), pic(QStringLiteral("a.jpg")));
}

TEST_F(WatchFolderTest, AFileIsShownOnceItsWriterClosesItAndAgainWhenItIsRewritten)
{
    writePicture(QStringLiteral("a.jpg"));
    const auto dialog = watching();
    // The rest relies on the notifier reporting closed files; without that, a pause in the writing
    // could pass for the end of it.
    ASSERT_TRUE(dialog->FileNotify()->reportsClosedFiles());
    const QString file = pic(QStringLiteral("b.png"));
    const QByteArray green = pictureBytes(Qt::darkGreen);
    QFile slow(file);
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
    slow.write(green.left(green.size() / 2));
    slow.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->addedFile() == file; }, 10000));
    // The writer pauses far longer than the file takes to look settled.
    QTest::qWait(WatchFolderDialog::kCompleteCheckMs * 4);
    EXPECT_NE(shownFile(), file) << "not shown half written";
    slow.write(green.mid(green.size() / 2));
    slow.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownFile() == file; }, 10000));
    // The path may change before the picture has been loaded, so the colour is waited for
    // separately. Qt::darkGreen is 0, 128, 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownCentre() == (makeColor(0, 128, 0) & 0xFFFFFFu); }, 10000));

    // The name is not new this time, so comparing name lists cannot find it, and the path stays
    // the same; the red centre is what proves that the file was loaded again.
    test::writeFile(file, pictureBytes(Qt::red));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownCentre() == (makeColor(255, 0, 0) & 0xFFFFFFu); }, 10000))
        << "a file changed after it was shown is shown again";
}

TEST_F(WatchFolderTest, WhileTheWindowIsBusyNothingIsShownAndTheSnapshotWaits)
{
    writePicture(QStringLiteral("a.jpg"));
    const auto dialog = watching();
    // Turning key preview off makes the window count as busy. The snapshot then stays at {a}; had
    // it moved on to {a, c}, the later handleFolderChange() would find no difference and pass
    // c.jpg over.
    window->setKeyPreview(false);
    writePicture(QStringLiteral("c.jpg"));
    QTest::qWait(WatchFolderDialog::kCompleteCheckMs);
    EXPECT_NE(shownFile(), pic(QStringLiteral("c.jpg")));
    EXPECT_EQ(dialog->snapshot(), QStringList{"a.jpg"});
    window->setKeyPreview(true);
    dialog->handleFolderChange();
    EXPECT_EQ(shownFile(), pic(QStringLiteral("c.jpg"))) << "complete, so shown at once";
    EXPECT_EQ(dialog->snapshot(), (QStringList{"a.jpg", "c.jpg"}));
}

TEST_F(WatchFolderTest, TheFileMenusCommandKeepsAWatchingDialogAliveAndFreesItWhenWatchingEnds)
{
    window->settings().setText(Setting::WatchDirectoryDirectory, pics());
    window->settings().setFlag(Setting::AdvancedFunctionsAvailable, true);
    auto* fileMenu = window->menuBar()->findChild<QMenu*>(QStringLiteral("MenuImage"));
    ASSERT_NE(fileMenu, nullptr);
    QAction* item = window->action(QStringLiteral("mkWatchDirectory"));
    ASSERT_TRUE(fileMenu->actions().contains(item));
    for (const bool watch : {true, false}) {
        emit fileMenu->aboutToShow();
        ASSERT_TRUE(item->isVisible());
        ASSERT_TRUE(item->isEnabled());
        // trigger() does not return until the dialog is finished, so the answer is queued first
        // and runs in the dialog's event loop. The first round finds the box unticked and ticks
        // it; the second finds it ticked, because watching is on, and unticks it.
        QTimer::singleShot(0, window.get(), [&] {
            WatchFolderDialog* dialog = window->watchDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->watchFolderEdit()->text(), pics());
            EXPECT_EQ(dialog->watchFolderCheckBox()->isChecked(), !watch);
            dialog->watchFolderCheckBox()->setChecked(watch);
            dialog->applyWatchChoice();
        });
        item->trigger();
        EXPECT_EQ(window->watchingFolder(), watch);
        EXPECT_EQ(window->watchDialog() != nullptr, watch);
        EXPECT_EQ(item->isChecked(), watch);
        EXPECT_TRUE(window->KeyPreview());
    }
}

} // namespace
} // namespace quiv

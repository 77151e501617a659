// The watch folder: which added name is shown, waiting for a file to be complete, the dialog's rules and the main window's command.
#include "dialogs/watchdir.h"

#include "browser/support/MainWindowFixture.h"
#include "common/TestSupport.h"
#include "imaging/ImageLibrary.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

namespace quiv {
namespace {

TEST(AddedFileNameTest, TheFirstDifferingPositionOrTheLastNameIsTheAddedFile)
{
    // A name is reported only when the listing is longer than the snapshot: a removal, or one name
    // replaced by another, gives an empty string. In the first row position 1 holds c.jpg before
    // and b.jpg now, so b.jpg is new; in the second the shared positions agree, so the last name
    // is. The last row shows that the comparison respects case and that one name is returned even
    // when more differ.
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

TEST(CompleteFileWaitTest, AFileIsCompleteOnceItStopsChangingAndAGoneFileEndsTheWait)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("growing.jpg"));
    test::writeFile(file, "first part");
    CompleteFileWait wait;
    wait.start(file);
    QFile growing(file);
    ASSERT_TRUE(growing.open(QIODevice::Append));
    growing.write(" and more");
    // Without the flush the added bytes could stay in QFile's buffer, and the wait would see an
    // unchanged file.
    growing.flush();
    // Each call compares the file with what the previous look found. The first sees the growth and
    // remembers the new state; the second finds nothing changed and reports the file complete,
    // although it is still open for writing here.
    EXPECT_FALSE(wait.complete());
    EXPECT_TRUE(wait.complete());

    wait.start(file);
    QFile::remove(file);
    EXPECT_FALSE(wait.complete());
    // The empty name tells the caller that there is nothing left to wait for, as opposed to a file
    // that is merely not complete yet.
    EXPECT_TRUE(wait.file().isEmpty());
}

class WatchFolderTest : public test::MainWindowFixture {
protected:
    // Runs once before the first test of this suite, so the picture formats are set up before a
    // window has to show a picture.
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on
    // running.
    void writePicture(const QString& name)
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(pic(name), "JPEG"));
    }

    QString shownFile() const { return static_cast<const IdleActions&>(*window).currentFile(); }

    // A dialog watching the pictures folder, as OK leaves it.
    std::unique_ptr<Tdlgwatchdirectory> watching()
    {
        // OK is called directly instead of running the dialog modally. It takes the snapshot, so
        // pictures that should count as already present must be written before this point. The
        // caller owns the dialog and must hold it for as long as it should watch.
        auto dialog = std::make_unique<Tdlgwatchdirectory>(*window, window.get());
        dialog->chkwatchdirectory()->setChecked(true);
        dialog->edtWatchDir()->setText(pics());
        dialog->BitBtn1Click();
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
        Tdlgwatchdirectory dialog(*window);
        dialog.edtWatchDir()->setText(c.folder);
        dialog.BitBtn1Click();
        // The questions add up over the loop, so only the latest one belongs to this case.
        EXPECT_EQ(askedTexts().back(), c.warning);
        // Rejected is also the value of a dialog that was never closed, so this shows that OK did
        // not accept it.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(window->watchingFolder());
    }
}

TEST_F(WatchFolderTest, OkStoresTheFolderAndTakesASnapshotOfItsPictures)
{
    // The files hold no picture data, so the snapshot goes by extension alone: it ignores the case
    // of .JPG and leaves out the text file.
    for (const char* name : {"b.JPG", "a.png", "notes.txt"})
        test::writeFile(pic(QLatin1String(name)), "x");
    Tdlgwatchdirectory dialog(*window);
    EXPECT_FALSE(dialog.edtWatchDir()->isEnabled());
    dialog.chkwatchdirectory()->setChecked(true);
    EXPECT_TRUE(dialog.edtWatchDir()->isEnabled());
    dialog.edtWatchDir()->setText(pics());
    dialog.BitBtn1Click();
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
    // Nothing is called by hand here: waiting runs the event loop, so the real folder notification
    // and the wait for completeness both have to work. The limit of ten seconds allows for slow
    // notifications.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownFile() == pic(QStringLiteral("b.jpg")); }, 10000));

    // Going back to a.jpg makes a wrongly shown b.jpg visible in the last check. The listing is
    // now shorter than the snapshot, so no name counts as added, but the snapshot must still drop
    // c.jpg or later comparisons would be off.
    window->directshow(pic(QStringLiteral("a.jpg")));
    ASSERT_TRUE(QFile::remove(pic(QStringLiteral("c.jpg"))));
    dialog->FileNotifyNotify();
    EXPECT_TRUE(dialog->addedFile().isEmpty());
    EXPECT_EQ(dialog->snapshot(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(shownFile(), pic(QStringLiteral("a.jpg")));
}

TEST_F(WatchFolderTest, AFileStillBeingWrittenIsShownOnceItIsComplete)
{
    writePicture(QStringLiteral("a.jpg"));
    const auto dialog = watching();
    const QByteArray picture = test::readFile(pic(QStringLiteral("a.jpg")));
    QFile slow(pic(QStringLiteral("b.jpg")));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
    // The first 100 bytes stand for a copy in progress; the name is already in the folder, so the
    // dialog picks it up but must not show it yet.
    slow.write(picture.left(100));
    slow.flush();
    dialog->FileNotifyNotify();
    EXPECT_EQ(dialog->addedFile(), pic(QStringLiteral("b.jpg")));
    slow.write(picture.mid(100));
    slow.close();
    // The size has changed since the wait began, so this check only notes the new state; the next
    // one finds it unchanged and shows the picture. The direct calls keep the test independent of
    // timing.
    dialog->checkAddedFile();
    EXPECT_NE(shownFile(), pic(QStringLiteral("b.jpg")));
    dialog->checkAddedFile();
    EXPECT_EQ(shownFile(), pic(QStringLiteral("b.jpg")));
}

TEST_F(WatchFolderTest, WhileTheWindowIsBusyNothingIsShownAndTheSnapshotWaits)
{
    writePicture(QStringLiteral("a.jpg"));
    const auto dialog = watching();
    // With KeyPreview off the main window counts as busy.
    window->setKeyPreview(false);
    writePicture(QStringLiteral("c.jpg"));
    dialog->FileNotifyNotify();
    EXPECT_TRUE(dialog->addedFile().isEmpty());
    // The old snapshot is what lets the later notification find c.jpg. Had it been refreshed while
    // the window was busy, the new picture would have been taken for an old one and never shown.
    EXPECT_EQ(dialog->snapshot(), QStringList{"a.jpg"});
    window->setKeyPreview(true);
    dialog->FileNotifyNotify();
    EXPECT_EQ(dialog->addedFile(), pic(QStringLiteral("c.jpg")));
    EXPECT_EQ(dialog->snapshot(), (QStringList{"a.jpg", "c.jpg"}));
}

TEST_F(WatchFolderTest, TheCommandKeepsAWatchingDialogAliveAndFreesItWhenWatchingEnds)
{
    window->settings().setText(Setting::WatchDirectoryDirectory, pics());
    QAction* item = window->action(QStringLiteral("mkWatchDirectory"));
    // The first round starts unticked and turns watching on, which keeps the dialog alive. The
    // second meets the box still ticked, clears it, and so ends watching and frees the dialog.
    for (const bool watch : {true, false}) {
        // Queued before the command because mkWatchdirectoryClick does not return until the dialog
        // is closed; the lambda runs inside that call, so its references to the loop's variables
        // are still valid.
        QTimer::singleShot(0, window.get(), [&] {
            Tdlgwatchdirectory* dialog = window->watchDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->edtWatchDir()->text(), pics());
            EXPECT_EQ(dialog->chkwatchdirectory()->isChecked(), !watch);
            dialog->chkwatchdirectory()->setChecked(watch);
            dialog->BitBtn1Click();
        });
        window->mkWatchdirectoryClick();
        EXPECT_EQ(window->watchingFolder(), watch);
        EXPECT_EQ(window->watchDialog() != nullptr, watch);
        EXPECT_EQ(item->isChecked(), watch);
        // Key preview must be back on after the command, since the dialog takes a window without
        // it for busy and would then ignore new files.
        EXPECT_TRUE(window->KeyPreview());
    }
}

} // namespace
} // namespace quiv

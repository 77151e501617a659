// The preview file dialogs on screen: the resting wait before a preview loads and the save dialog's names.
#include "imaging/ImageLibrary.h"
#include "imaging/filedialogs/PreviewDialogs.h"
#include "imaging/filedialogs/PreviewFilters.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// The pixels are left as SetSize makes them, because the tests look only at sizes and at whether a
// preview exists.
void writePicture(const QString& path, int width, int height)
{
    PixelGraphic picture;
    picture.SetSize(width, height, ColorResolution::Bits24);
    picture.SaveToFile(path);
}

TEST(PreviewOpenDialog, SteppingFasterThanTheRestingWaitLoadsOnePreview)
{
    InitializeImageLibrary();
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << dir.filePath(QStringLiteral("picture%1.bmp").arg(i));
        // Each picture has its own width, 400 to 409, so the width reported later tells which file
        // was loaded.
        writePicture(files.last(), 400 + i, 100);
    }
    ImageOpenDialog dialog;
    for (const QString& file : files) {
        dialog.SelectionChanged(file);
        // Lets timers and posted events run between two selections, giving a load for an earlier
        // file the chance to start if the wait were not restarted.
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY_WITH_TIMEOUT(dialog.Preview() != nullptr, 20000);
    // One load for ten selections: the nine earlier files never reached the loader, and the width
    // 409 below belongs to the tenth.
    EXPECT_EQ(dialog.LoadsStarted(), 1);
    EXPECT_TRUE(dialog.InfoValid());
    EXPECT_EQ(dialog.Info().Width, 409);
    EXPECT_LE(dialog.Preview()->GetWidth(), 152);
}

TEST(PreviewOpenDialog, ClosingDuringALoadDropsItsPreview)
{
    InitializeImageLibrary();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.bmp"));
    // Large enough that loading takes noticeable time, which the check for a missing preview after
    // the load has started relies on.
    writePicture(file, 3000, 2000);
    ImageOpenDialog dialog;
    bool closedDuringTheLoad = false;
    // Queued before Execute, so it runs inside the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.SelectionChanged(file);
        closedDuringTheLoad = QTest::qWaitFor([&] { return dialog.LoadsStarted() == 1; }, 20000)
                              && dialog.Preview() == nullptr;
        dialog.reject();
    });
    EXPECT_FALSE(dialog.Execute());
    // Confirms that the dialog was closed between the start of the load and its preview; otherwise
    // the checks below would prove nothing.
    EXPECT_TRUE(closedDuringTheLoad);

    // Closing waits for the loader, so whatever it posted is already queued.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Preview(), nullptr);
    EXPECT_EQ(dialog.LoadsStarted(), 1);
}

TEST(PreviewOpenDialog, ANewSelectionDropsTheEarlierPreview)
{
    InitializeImageLibrary();
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.bmp"));
    const QString second = dir.filePath(QStringLiteral("second.txt"));
    writePicture(first, 80, 60);
    test::writeFile(second, "no picture");
    ImageOpenDialog dialog;
    dialog.SelectionChanged(first);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.Preview() != nullptr, 20000);
    // The old preview must be gone as soon as the selection changes, before any event is
    // processed. The second file holds plain text, so no new preview can take its place, and the
    // wait below leaves time for a late result to show up.
    dialog.SelectionChanged(second);
    EXPECT_EQ(dialog.Preview(), nullptr);
    QTest::qWait(300);
    EXPECT_FALSE(dialog.InfoValid());
    EXPECT_EQ(dialog.Preview(), nullptr);
}

// Runs the save dialog once without a user and returns the accepted name, or an empty string after
// a cancel. The steps are queued first and run while Execute blocks, which keeps the captured
// references valid. An empty filterPrefix or typedName skips its step.
QString driveSaveDialog(ImageSaveDialog& dialog, const QString& filterPrefix, const QString& typedName,
                        QString* shownName, bool accept)
{
    QTimer::singleShot(0, &dialog, [&] {
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!filterPrefix.isEmpty()) {
            for (const QString& filter : dialog.nameFilters())
                if (filter.startsWith(filterPrefix))
                    dialog.selectNameFilter(filter);
            dialog.TypeChanged();
        }
        // Typed after the type change, because that change may itself rewrite the name.
        if (!typedName.isEmpty() && nameBox)
            nameBox->setText(typedName);
        if (shownName && nameBox)
            *shownName = nameBox->text();
        if (accept)
            QMetaObject::invokeMethod(&dialog, "accept");
        else
            dialog.reject();
    });
    return dialog.Execute() ? dialog.FileName() : QString();
}

TEST(PreviewSaveDialog, ExtensionFollowsTheChosenType)
{
    InitializeImageLibrary();
    QTemporaryDir dir;
    ImageSaveDialog dialog;
    dialog.SetFileName(dir.filePath(QStringLiteral("photo.bmp")));
    QString shown;
    const QString chosen = driveSaveDialog(dialog, QStringLiteral("PNG"), QString(), &shown, true);
    EXPECT_EQ(shown, QStringLiteral("photo.png"));
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("photo.png")));
    // Filter numbers start at 1, and PNG is fifth among the library's writers.
    EXPECT_EQ(dialog.FilterIndex(), 5);
}

TEST(PreviewSaveDialog, StartsOnTheNamesTypeAndAddsTheTypesExtension)
{
    InitializeImageLibrary();
    QTemporaryDir dir;
    ImageSaveDialog dialog;
    dialog.SetFileName(dir.filePath(QStringLiteral("photo.jpg")));
    // No type is chosen here, so the filter must come from the .jpg of the preset name; the bare
    // name typed afterwards then receives that type's extension.
    const QString chosen = driveSaveDialog(dialog, QString(), QStringLiteral("plain"), nullptr, true);
    EXPECT_EQ(dialog.FilterIndex(), 2);
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("plain.jpg")));
}

TEST(PreviewSaveDialog, CancelChangesNothing)
{
    InitializeImageLibrary();
    QTemporaryDir dir;
    ImageSaveDialog dialog;
    const QString start = dir.filePath(QStringLiteral("photo"));
    dialog.SetFileName(start);
    // The type is switched to PNG before the cancel, so the unchanged name below shows that the
    // switch does not leak out of a cancelled dialog.
    EXPECT_EQ(driveSaveDialog(dialog, QStringLiteral("PNG"), QString(), nullptr, false), QString());
    EXPECT_EQ(dialog.FileName(), start);
}

} // namespace
} // namespace quiv

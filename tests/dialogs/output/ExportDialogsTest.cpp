// The thumbnail-sheet and file-list dialogs over a running main window.
#include "dialogs/files/FileListDialog.h"
#include "dialogs/output/ThumbnailSheetsDialog.h"

#include "browser/support/CommandRoads.h"
#include "dialogs/output/ThumbnailRunFixture.h"
#include "dialogs/editing/InsertionProgressDialog.h"
#include "foundation/widgets/ColorPickerBox.h"
#include "foundation/text/CommaText.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace quiv {
namespace {

using test::readFile;
using test::writeFile;

// Tests reach the dialogs in two ways: they build one directly on the window and click its OK
// button, or they run a window command that opens it. In the second case the call returns only
// when the dialog has closed, so whatever fills in or closes the dialog has to be queued
// beforehand. Results are read from the dialog's result, the texts of the prompts and the files
// written.
class ExportDialogsTest : public test::ThumbnailRunFixture {
protected:
    void SetUp() override
    {
        ThumbnailRunFixture::SetUp();
        // Several tests compare the complete list of asked texts, so one additional question would
        // make them fail.
        window->settings().setFlag(Setting::WarningBookmarkSelection, false);
    }

    // Triggers a Thumbnails-menu command once the menu has opened and shown it enabled.
    void launch(const char* command)
    {
        QAction* launcher = window->action(QLatin1String(command));
        // An ASSERT in a helper leaves only the helper, and the calling test carries on. Callers
        // therefore need a check of their own that the dialog really came up.
        ASSERT_NE(launcher, nullptr);
        test::openMenusOf(launcher);
        ASSERT_TRUE(launcher->isEnabled()) << command;
        launcher->trigger();
    }

    // Runs a launcher whose dialog is closed as soon as it shows. The sheets
    // command is kept but not offered in any menu, so only its handler runs it.
    template <typename Dialog>
    void openAndClose(void (MainWindow::*launcher)(), Dialog* (MainWindow::*dialog)() const)
    {
        // Queued before the launcher is called, because the launcher does not return while its
        // dialog is open; the timer fires inside the dialog's own event loop. If the getter
        // returns null, nothing is closed.
        QTimer::singleShot(0, window.get(), [this, dialog] {
            if (Dialog* shown = (window.get()->*dialog)())
                shown->reject();
        });
        (window.get()->*launcher)();
    }

    // Clicks the progress window's Cancel at the first pause of the run after
    // the window has shown (the export clears the stop flags as it starts).
    void cancelOnceTheRunHasStarted()
    {
        // The outer timer fires in the first turn of the event loop and only then queues the inner
        // one, which puts the click one turn later than a single timer would. This must be called
        // before the OK click that starts the run. Without an active progress window nothing is
        // clicked and the run goes on to its end.
        QTimer::singleShot(0, [] {
            QTimer::singleShot(0, [] {
                if (InsertionProgressDialog* progress = InsertionProgressDialog::active())
                    progress->AfterStartCancel->click();
            });
        });
    }
};

TEST_F(ExportDialogsTest, TheSheetSizeProposedIsTheScreensWithinTheSpinRange)
{
    // Width and height are limited separately to 200 to 4800: 5000x1200 becomes 4800x1200 with the
    // height untouched, and 150x100 is raised to 200x200.
    const struct {
        QSize screen, proposed;
    } cases[] = {{{1600, 1200}, {1600, 1200}}, {{5000, 1200}, {4800, 1200}}, {{150, 100}, {200, 200}}};
    for (const auto& c : cases) {
        ThumbnailSheetsDialog dialog(*window, QString(), c.screen);
        EXPECT_EQ(QSize(dialog.spnhorzres->value(), dialog.Spnvertres->value()), c.proposed);
    }
}

TEST_F(ExportDialogsTest, TheNamingReminderNamesTheFilesTheRunWrites)
{
    // The second name comes from sheetFileName itself, so the test fails if the reminder and the
    // real numbering of sheets ever differ.
    const QString second = QFileInfo(sheetFileName(QStringLiteral("yourfilename.jpg"), 2)).fileName();
    EXPECT_TRUE(ThumbnailSheetsDialog::namingReminder().contains(QStringLiteral("yourfilename.jpg, ") + second));
}

TEST_F(ExportDialogsTest, SheetsOkWithoutAFileNameStaysOpen)
{
    writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    listFolder();
    ThumbnailSheetsDialog dialog(*window, QString(), QSize(1024, 768));
    dialog.btnOK->click();
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("You have not specified a file name!")});
    // 0 is both the starting result and QDialog::Rejected, so this shows only that OK did not
    // accept; the empty output folder below shows that nothing was written either.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_F(ExportDialogsTest, SheetsOkWritesTheSheetsInTheChosenColours)
{
    writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    listFolder();
    ThumbnailSheetsDialog dialog(*window, QStringLiteral("Heading"), QSize(1024, 768));
    dialog.edtimglist->setText(outFile(QStringLiteral("sheet.png")));
    // Differs from the 1024x768 screen given to the constructor, so the size check below proves
    // that the spin boxes count and not the proposal.
    dialog.spnhorzres->setValue(1000);
    dialog.Spnvertres->setValue(1400);
    dialog.cmbbgcolour->setColorValue(Qt::white);
    dialog.cmbtextcolour->setColorValue(Qt::black);
    dialog.btnOK->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The run must hand back a usable dialog and leave no progress window behind.
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(InsertionProgressDialog::active(), nullptr);
    const QImage sheet(outFile(QStringLiteral("sheet.png")));
    // A sheet that was not written loads as a null image of size 0x0 and stops the test here,
    // before any pixel is read.
    ASSERT_EQ(sheet.size(), QSize(1000, 1400));
    EXPECT_EQ(sheet.pixelColor(2, 2), QColor(Qt::white));
    // The first probe lies in the corner margin and shows the background; this one, at (80, 220),
    // must fall inside the only thumbnail. A change to the sheet layout may mean moving it.
    EXPECT_EQ(sheet.pixelColor(10 + 70, 180 + 40), QColor(Qt::red));
}

TEST_F(ExportDialogsTest, TheSheetDialogIsKeptWithItsHeadingBetweenUses)
{
    QDir().mkpath(pic(QStringLiteral("other")));
    writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    writeSolid(QStringLiteral("other/b.png"), 30, 20, Qt::red);
    listFolder();
    openAndClose(&MainWindow::printThumbnailSheets, &MainWindow::thumbSheetsDialog);
    ThumbnailSheetsDialog* first = window->thumbSheetsDialog();
    ASSERT_NE(first, nullptr);
    const QString heading = first->edtCustomHeader->text();
    EXPECT_EQ(heading, QStringLiteral("All images in \"pics\""));

    // Both the tree and the listing move to another folder, so a heading made afresh would no
    // longer name "pics".
    window->setFolderTreePath(pic(QStringLiteral("other")));
    window->SetDirectory(pic(QStringLiteral("other")), true, false);
    openAndClose(&MainWindow::printThumbnailSheets, &MainWindow::thumbSheetsDialog);
    // The same pointer means the window kept the dialog object after it was rejected, which also
    // keeps `first` valid for the next check.
    EXPECT_EQ(window->thumbSheetsDialog(), first);
    EXPECT_EQ(first->edtCustomHeader->text(), heading);
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(ExportDialogsTest, AnEmptyListGreysTheFileListsAndTheSheetsRefuseIt)
{
    // With this on, the list command is expected to be visible, so its disabled state below can be
    // put down to the empty list.
    window->settings().setFlag(Setting::AdvancedFunctionsAvailable, true);
    listFolder();
    QAction* lists = window->action(QStringLiteral("mkCreateLists"));
    test::openMenusOf(lists);
    EXPECT_TRUE(lists->isVisible());
    EXPECT_FALSE(lists->isEnabled());
    QAction* sheets = window->action(QStringLiteral("mkThumbsheets"));
    // Hidden or disabled will do, since either keeps the command from being used in the menu.
    EXPECT_FALSE(sheets->isVisible() && sheets->isEnabled());
    // The handler is called directly and without a queued close, because with nothing listed it
    // asks its message and returns before any dialog is made.
    window->printThumbnailSheets();
    EXPECT_EQ(askedTexts(), (QStringList{QStringLiteral("There are no files for which to create thumbnail sheets!")}));
    EXPECT_EQ(window->thumbSheetsDialog(), nullptr);
    EXPECT_EQ(window->fileListDialog(), nullptr);
}

TEST_F(ExportDialogsTest, CreateFileListsFromTheMenuWritesTheList)
{
    window->settings().setFlag(Setting::AdvancedFunctionsAvailable, true);
    const QString a = writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    listFolder();
    const QString list = outFile(QStringLiteral("menu.csv"));
    // Has to exist before launch(), which returns only after the dialog has closed. The path is
    // captured by value.
    test::DialogAnswer<FileListDialog> answer([list](FileListDialog& dialog) {
        dialog.edtlist->setText(list);
        test::click(dialog.btnOK);
    });
    launch("mkCreateLists");
    // Also catches a launch() that gave up at one of its own assertions.
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(readFile(list).startsWith("\"Quiv Viewer image list: "));
    EXPECT_TRUE(QString::fromUtf8(readFile(list)).contains(a));
}

TEST_F(ExportDialogsTest, TheFileListHasTheHeadingAndOneLineForEachFile)
{
    const QString a = writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    const QString b = writeSolid(QStringLiteral("b.png"), 30, 20, Qt::red);
    listFolder();
    FileListDialog dialog(*window);
    dialog.edtlist->setText(outFile(QStringLiteral("list.csv")));
    dialog.btnOK->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QStringList lines = QString::fromUtf8(readFile(outFile(QStringLiteral("list.csv")))).split(QStringLiteral("\r\n"));
    // Four line ends give five pieces: heading, blank line, two files and the empty piece after
    // the last line end. The assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 5);
    // The heading is one quoted field, so each quote around pics is doubled, and the closing quote
    // of the field makes three in a row at the end.
    EXPECT_EQ(lines[0], QStringLiteral("\"Quiv Viewer image list: All images in \"\"pics\"\"\""));
    EXPECT_EQ(lines[1], QString());
    EXPECT_TRUE(lines[2].startsWith(a + QStringLiteral(", Info: 30x20x24bit; "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(b + QStringLiteral(","))) << lines[3].toStdString();
    EXPECT_EQ(lines[4], QString());
}

TEST_F(ExportDialogsTest, TheFileListCommandQuotesFieldsThatHoldCommasOrQuotesAsCsvReadersExpect)
{
    // One name holds a comma, one holds quotes and one holds neither, so quoting is tested for
    // each cause and for its absence.
    const QString a = writeSolid(QStringLiteral("a,1.bmp"), 4, 3, Qt::red);
    const QString b = writeSolid(QStringLiteral("b \"x\".bmp"), 4, 3, Qt::red);
    const QString c = writeSolid(QStringLiteral("c.bmp"), 4, 3, Qt::red);
    ASSERT_TRUE(window->descriptions().storeDescription(a, toCommaText({QStringLiteral("red, \"ripe\""),
                                                                           QStringLiteral("second")})));
    window->settings().setFlag(Setting::AdvancedFunctionsAvailable, true);
    listFolder();
    const QString list = outFile(QStringLiteral("list.csv"));
    // Queued ahead of trigger(), which blocks until this has clicked OK in the open dialog.
    QTimer::singleShot(0, window.get(), [this, list] {
        if (FileListDialog* dialog = window->fileListDialog()) {
            dialog->edtlist->setText(list);
            dialog->btnOK->click();
        }
    });
    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuThumbnails"));
    ASSERT_NE(menu, nullptr);
    // Sent by hand so that the commands are brought up to date without the menu really opening.
    emit menu->aboutToShow();
    QAction* command = window->action(QStringLiteral("mkCreateLists"));
    ASSERT_TRUE(command->isVisible() && command->isEnabled());
    command->trigger();

    // A row of 4 pixels at 24 bits takes 12 bytes and needs no padding; 3 rows make 36, and the 54
    // bytes of BMP headers bring the file to 90. The leading space belongs to the field.
    const QByteArray info = " Info: 4x3x24bit; 90 bytes";
    // Python's csv reader gives the heading as one field, then
    // [path, description, info] and [path, info] rows.
    const auto quoted = [](const QString& text) { return '"' + text.toUtf8().replace("\"", "\"\"") + '"'; };
    // The two description items are joined by a space into one quoted field. Files without a
    // description have no empty column in its place, so their rows are one field shorter.
    EXPECT_EQ(readFile(list), "\"Quiv Viewer image list: All images in \"\"pics\"\"\"\r\n"
                              "\r\n"
                              + quoted(a) + ",\"red, \"\"ripe\"\" second\"," + info + "\r\n"
                              + quoted(b) + "," + info + "\r\n"
                              + c.toUtf8() + "," + info + "\r\n");
}

TEST_F(ExportDialogsTest, AnExistingListIsReplacedOnlyWhenTheUserAgrees)
{
    writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    listFolder();
    const QString list = outFile(QStringLiteral("list.csv"));
    writeFile(list, "old list");
    FileListDialog dialog(*window);
    dialog.edtlist->setText(list);
    // Shown, because isVisible() could not otherwise tell a dialog that stayed open from one that
    // closed.
    dialog.show();
    // Queued before the click, as the question is asked and answered while the click is still
    // being handled.
    prompts.script().queue(PromptAnswer::No);
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("A file exists by the name of ") + list
                                        + QStringLiteral(".  Are you sure you want to overwrite it?")});
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(readFile(list), QByteArray("old list"));

    // The same dialog is used again, so a refused overwrite must leave it ready for another try.
    prompts.script().queue(PromptAnswer::Yes);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(readFile(list).startsWith("\"Quiv Viewer image list: "));
}

TEST_F(ExportDialogsTest, ACancelledFileListLeavesTheFileAsItWasAndClosesCancelled)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        writeSolid(QLatin1String(name), 30, 20, Qt::red);
    listFolder();
    const QString list = outFile(QStringLiteral("list.csv"));
    writeFile(list, "old list");
    FileListDialog dialog(*window);
    dialog.edtlist->setText(list);
    dialog.show();
    // Without this agreement the run would not start, and the old file would survive for the wrong
    // reason.
    prompts.script().queue(PromptAnswer::Yes);
    cancelOnceTheRunHasStarted();
    dialog.btnOK->click();
    // Unlike a refused overwrite, which keeps the dialog open, a cancelled run closes it.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The user had already agreed to the overwrite, so the old content survives only if the file
    // is left alone until the run is complete.
    EXPECT_EQ(readFile(list), QByteArray("old list"));
    EXPECT_TRUE(dialog.isEnabled());
}

} // namespace
} // namespace quiv

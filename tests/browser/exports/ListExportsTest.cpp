// The main window's exports: the album's pending list, the print program's list, the wallpaper and the Thumbnails menu state.
#include "browser/exports/ListExports.h"

#include "browser/listing/BrowseList.h"
#include "browser/support/ImageDisplayFixture.h"
#include "common/RecordingTool.h"
#include "common/ScopedEnvironment.h"
#include "common/TestSupport.h"
#include "foundation/desktop/Wallpaper.h"

#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace quiv {
namespace {

// Runs the main window's exports on a folder of two pictures and checks what reaches the outside
// programs and what the user is told. Scripts in a tools folder stand in for those programs, and a
// recording one leaves its calls in a log that the test reads back. Questions take their answers
// from a queue filled before the command runs, and the texts asked are compared afterwards. The
// search path and the desktop name also have to be set before a command that looks for a program.
class ListExportsTest : public test::ImageDisplayFixture {
protected:
    void SetUp() override
    {
        ImageDisplayFixture::SetUp();
        a = writePicture(QStringLiteral("a.bmp"), 64, 32);
        // Larger than the other picture, so that the wallpaper test can see it scaled down. In the
        // list a.bmp is item 0 and this one item 1.
        b = writePicture(QStringLiteral("b.bmp"), 2048, 1024);
        window->setFolderTreePath(pics());
        window->SetDirectory(pics(), true, false);
        settle();
    }

    void installTool(const QString& name, const QByteArray& script) const
    {
        test::writeScript(path(QStringLiteral("tools/") + name), script);
    }

    QList<QStringList> calls() const { return test::recordedCalls(path(QStringLiteral("calls.log"))); }

    void useFakeDesktop(const char* desktop)
    {
        installTool(QStringLiteral("gsettings"), test::kRecordingTool);
        env.set("PATH", path(QStringLiteral("tools")) + QStringLiteral(":/usr/bin:/bin"));
        env.set("FAKE_LOG", path(QStringLiteral("calls.log")));
        env.set("XDG_CURRENT_DESKTOP", QString::fromLatin1(desktop));
    }

    QString a;
    QString b;
    // A member, so that what useFakeDesktop() sets is still in force when the test body runs its
    // command.
    test::ScopedEnvironment env;
};

TEST_F(ListExportsTest, AlbumExportAppendsToAPendingListWhenAskedTo)
{
    const QString album = path(QStringLiteral("album"));
    // An empty file is enough for the album program to be found; it is not started, as the second
    // question is answered with No.
    test::writeFile(album + QStringLiteral("/NessaEdit.exe"), "");
    test::writeFile(album + QStringLiteral("/Pending.lst"), "/old/one.jpg\r\n");
    ASSERT_TRUE(window->descriptions().storeDescription(b, QStringLiteral("\"Big one\"")));
    window->settings().setText(Setting::NessaAlbumFolder, album);
    window->fileList()->setAllSelected(true);

    // Answers are used in the order queued, so these two must match the order in which the export
    // asks.
    prompts.script().queue(PromptAnswer::Yes); // add to the pending list
    prompts.script().queue(PromptAnswer::No);  // do not run the album now
    window->exportNessaList();

    // The old line stays in front. Each picture adds its path and a CRLF, with the description
    // after a # only where there is one; the quotes it was stored with are gone.
    EXPECT_EQ(test::readFile(album + QStringLiteral("/Pending.lst")),
              "/old/one.jpg\r\n" + a.toUtf8() + "\r\n" + b.toUtf8() + "#Big one\r\n");
    ASSERT_EQ(askedTexts().size(), 2);
    EXPECT_TRUE(askedTexts()[1].startsWith(QStringLiteral("Your export file list has been created.")));
}

TEST_F(ListExportsTest, MissingProgramsAreReportedAndTheirSettingCleared)
{
    struct Case {
        Setting setting;
        void (MainWindow::*command)();
        QString message;
    } cases[] = {
        {Setting::NessaAlbumFolder, &MainWindow::exportNessaList,
         QStringLiteral("Nessa Album Editor could not be located.  Please reinstall Nessa Album Editor.")},
        {Setting::ExternalPrintApp, &MainWindow::printWithExternalProgram,
         QStringLiteral("Your external print application could not be located please reinstall it.")},
    };
    for (const Case& c : cases) {
        window->settings().setText(c.setting, path(QStringLiteral("nowhere")));
        // The texts asked pile up over the cases, so each case looks only at what it adds.
        const int before = askedTexts().size();
        (window.get()->*c.command)();
        ASSERT_EQ(askedTexts().size(), before + 1);
        EXPECT_EQ(askedTexts().last(), c.message);
        // The setting is emptied as part of the report, so the stale location is not kept for the
        // next attempt.
        EXPECT_TRUE(window->settings().text(c.setting).isEmpty());
    }
}

TEST_F(ListExportsTest, ThePrintProgramGetsAListOfTheSelectedPathsAsItsArgument)
{
    // The script copies the file named by its first argument to a place beside itself, where the
    // test can read it whatever becomes of the list that was passed.
    installTool(QStringLiteral("printer"), "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/received.lst\"\n");
    window->settings().setText(Setting::ExternalPrintApp, path(QStringLiteral("tools/printer")));
    window->fileList()->setAllSelected(false);
    // Selects only b.bmp, so a list of everything shown would fail the comparison.
    window->fileList()->setSelected(1, true);
    window->printWithExternalProgram();
    const QString received = path(QStringLiteral("tools/received.lst"));
    // The program runs on its own, so its result has to be waited for. cp creates the file before
    // it fills it, hence the wait for content as well.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(received) && !test::readFile(received).isEmpty(); }));
    EXPECT_EQ(test::readFile(received), b.toUtf8() + "\r\n");
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(ListExportsTest, EachWallpaperItemGivesItsOwnDesktopStyleWithThePictureFittedToTheScreen)
{
    useFakeDesktop("GNOME");
    showFile(b);
    const struct {
        const char* item;
        const char* option;
    } cases[] = {{"mkwpCenter", "centered"}, {"mkwpTile", "wallpaper"}, {"mkwpStretch", "stretched"}};
    const QString picture = window->GetWindowsFolder() + QStringLiteral("KolvoWP.bmp");
    const QString uri = QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded);
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    for (const auto& c : cases) {
        // Starts each case with a fresh log, so that the calls compared are only its own.
        QFile::remove(path(QStringLiteral("calls.log")));
        window->action(QLatin1String(c.item))->trigger();
        // The style is set before the picture. Not every GNOME version has picture-uri-dark, so it
        // is first asked whether that key is writable, and only then set.
        const QList<QStringList> expected = {
            {"gsettings", "set", schema, "picture-options", c.option},
            {"gsettings", "set", schema, "picture-uri", uri},
            {"gsettings", "writable", schema, "picture-uri-dark"},
            {"gsettings", "set", schema, "picture-uri-dark", uri},
        };
        EXPECT_EQ(calls(), expected) << c.item;
    }
    // 2048 by 1024 comes out halved on both sides, which keeps the shape of the picture.
    EXPECT_EQ(QImageReader(picture).size(), QSize(1024, 512));
    EXPECT_TRUE(askedTexts().isEmpty());
}

// The recording gsettings is installed here too, so the empty log shows that an unknown desktop is
// turned down before any command is run, with a single message.
TEST_F(ListExportsTest, AWallpaperTheDesktopCannotTakeIsReported)
{
    useFakeDesktop("SomethingElse");
    showFile(a);
    window->DoWallpaper(kWallpaperStretched);
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Error encountered setting your file as wallpaper.")});
    EXPECT_TRUE(calls().isEmpty());
}

// Each export depends on its own condition: the album item appears once an album folder is set,
// the list item once the advanced functions are on, and a listing without pictures disables the
// exports.
TEST_F(ListExportsTest, TheThumbnailsMenuOffersTheExportsThatHaveSomethingToWorkOn)
{
    QMenu* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuThumbnails"));
    window->prepareThumbnailsMenu();
    EXPECT_TRUE(window->action(QStringLiteral("mkCreateHTML"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("mkNessaExport"))->isVisible());
    EXPECT_EQ(window->action(QStringLiteral("mkDRLExport"))->text(), QStringLiteral("Create DVD player Slideshow..."));
    EXPECT_FALSE(window->action(QStringLiteral("mkCreateLists"))->isVisible());

    window->settings().setFlag(Setting::AdvancedFunctionsAvailable, true);
    window->prepareThumbnailsMenu();
    EXPECT_TRUE(window->action(QStringLiteral("mkCreateLists"))->isVisible());
    EXPECT_TRUE(window->action(QStringLiteral("mkCreateLists"))->isEnabled());

    // Only the setting counts for the menu; this test does not create the folder.
    window->settings().setText(Setting::NessaAlbumFolder, path(QStringLiteral("album")));
    window->settings().setText(Setting::CurrentFilter, QStringLiteral("*.TGA"));
    // Uses the signal in place of a direct call, which also shows that opening the menu runs the
    // preparation.
    emit menu->aboutToShow();
    EXPECT_TRUE(window->action(QStringLiteral("mkNessaExport"))->isVisible());
    EXPECT_TRUE(window->action(QStringLiteral("mkNessaExport"))->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("mkeftga"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("mkefAllImages"))->isChecked());

    window->SetDirectory(path(QStringLiteral("bin")), true, false);
    settle();
    window->prepareThumbnailsMenu();
    // The album folder is still set at this point, so it is the listing that disables the items.
    EXPECT_FALSE(window->action(QStringLiteral("mkCreateHTML"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("mkNessaExport"))->isEnabled());
}

TEST_F(ListExportsTest, WithoutTheSlideshowProgramItsDownloadIsOfferedAndTheExportStillTried)
{
    // Only the empty tools folder is searched, so a slideshow program installed on the machine
    // cannot be found.
    env.set("PATH", path(QStringLiteral("tools")));
    window->fileList()->setAllSelected(true);
    // Declining the download does not end the export: it is still attempted, fails, and adds the
    // second message.
    prompts.script().queue(PromptAnswer::No);
    window->exportToSlideshowProgram();
    EXPECT_EQ(askedTexts(),
              (QStringList{QStringLiteral("You do not appear to have DVD Rovelo installed.  Would you like to download "
                                          "it now?"),
                           QStringLiteral("An error was encountered exporting your files to DVD Rovelo.")}));
}

TEST_F(ListExportsTest, TheExternalPrintCommandShowsBesidePrintOnceAProgramIsSet)
{
    QMenu* fileMenu = window->menuBar()->findChild<QMenu*>(QStringLiteral("MenuImage"));
    QAction* external = window->action(QStringLiteral("mkExternalPrint"));
    showFile(a);
    emit fileMenu->aboutToShow();
    EXPECT_FALSE(external->isVisible());
    // Nothing is installed at this path. The menu goes by the setting alone, and a missing program
    // is reported only when the command is used.
    window->settings().setText(Setting::ExternalPrintApp, path(QStringLiteral("tools/printer")));
    // Emitted again because the menu takes in a changed setting when it is about to show.
    emit fileMenu->aboutToShow();
    EXPECT_TRUE(window->action(QStringLiteral("mkPrint"))->isEnabled());
    EXPECT_TRUE(external->isVisible());
    EXPECT_TRUE(window->action(QStringLiteral("mkwallpaper"))->isEnabled());
}

} // namespace
} // namespace quiv

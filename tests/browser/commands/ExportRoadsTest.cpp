// The commands that write pages, lists and pictures besides the file commands, reached as a user reaches them:
// HTML thumbnails, the slideshow and album lists, the wallpaper, and rotate, resize and crop followed by Save.

#include "browser/mainwindow/WarningDialog.h"
#include "browser/support/CommandRoads.h"
#include "browser/support/ImageDisplayFixture.h"
#include "common/RecordingTool.h"
#include "common/ScopedEnvironment.h"
#include "common/TestSupport.h"
#include "dialogs/editing/CropDialog.h"
#include "dialogs/output/HtmlExportDialog.h"
#include "dialogs/editing/ResizeDialog.h"
#include "dialogs/editing/TransformDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace quiv {
namespace {

using test::Road;
using test::RoadKind;

// Same size and same colour at every point, whatever each file's format and colour space.
bool samePixels(const QImage& one, const QImage& other)
{
    // Null is tested on one side only: a null second image has an empty size, so it already fails
    // the size comparison. Two unreadable files would otherwise have equal empty sizes and count
    // as the same picture.
    if (one.isNull() || one.size() != other.size())
        return false;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (one.pixel(x, y) != other.pixel(x, y))
                return false;
    return true;
}

// Tests start from two pictures in one folder, with the first shown and the thumbnail grid
// focused. They run commands through run() and then judge them by the files on disk, the recorded
// program calls and the questions asked.
class ExportRoadsTest : public test::ImageDisplayFixture {
protected:
    void SetUp() override
    {
        ImageDisplayFixture::SetUp();
        // Wide enough for the editing toolbar's buttons to sit beside the main toolbar's, none in its overflow.
        window->resize(1024, 700);
        // Key presses sent by the tests reach shortcuts only in an active window, so activation is
        // waited for here instead of failing later in a key road.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The two pictures differ in size and colour, so a result made from the wrong one shows in
        // its measurements or pixels.
        first = writePicture(QStringLiteral("first.png"), 200, 100, makeColor(200, 40, 20));
        second = writePicture(QStringLiteral("second.png"), 50, 100, makeColor(20, 40, 200));
        window->setFolderTreePath(pics());
        settle();
        // The pictures must exist and their folder be chosen before this, and the focus comes last
        // so that loading the picture cannot leave it elsewhere.
        showFile(first);
        window->ThumbGrid()->setFocus();
    }

    void run(const Road& road)
    {
        // ASSERT_TRUE leaves this helper alone, not the calling test. After a road that cannot be
        // reached, the test goes on to its own checks and reports those failures as well.
        ASSERT_TRUE(test::reach(*window, road));
        settle();
    }

    // Select All, as the Thumbnails menu offers it.
    void selectAll() { run({RoadKind::Menu, "mkSelectall"}); }

    // A stand-in program in the test's own tools folder, the only folder of programs on PATH besides the system's.
    void installTool(const QString& name, const QByteArray& script)
    {
        test::writeScript(tools() + u'/' + name, script);
        // The tools folder comes first, so a script there wins over an installed program of the
        // same name. The system folders stay on PATH because the scripts call programs such as cp
        // and dirname.
        env.set("PATH", tools() + QStringLiteral(":/usr/bin:/bin"));
        env.set("FAKE_LOG", path(QStringLiteral("calls.log")));
    }

    QString tools() const { return path(QStringLiteral("tools")); }

    // Full paths, compared as they stand with the lines of the exported lists.
    QString first;
    QString second;
    test::ScopedEnvironment env;
};

// ---- Thumbnails menu > Create HTML Thumbnails... ----

TEST_F(ExportRoadsTest, HtmlThumbnailsGoIntoTheFolderChosenInTheirDialog)
{
    // The output folder is kept apart from the pictures' folder so that the last check can tell
    // where the thumbnails went.
    const QString web = path(QStringLiteral("web"));
    QDir().mkpath(web);
    test::DialogAnswer<WarningDialog> selectionReminder([](WarningDialog& box) { test::click(box.okButton()); });
    // These two are created inside the export dialog's callback, once that dialog is up, but are
    // held out here so that they outlive the callback and can still be asked whether they were
    // answered.
    std::unique_ptr<test::DialogAnswer<WarningDialog>> nameReminder;
    std::unique_ptr<test::DialogAnswer<QFileDialog>> chooser;
    test::DialogAnswer<HtmlExportDialog> answer([&](HtmlExportDialog& dialog) {
        nameReminder
            = std::make_unique<test::DialogAnswer<WarningDialog>>([](WarningDialog& box) { test::click(box.okButton()); });
        chooser = std::make_unique<test::DialogAnswer<QFileDialog>>([&](QFileDialog& files) {
            // fileNameEdit is the object name Qt gives the name field of its own file dialog. A
            // native dialog has no such child, which the assertion would report.
            auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(web + QStringLiteral("/index.htm"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        // The chooser opens and is answered while this click is being handled, so the next line
        // can already read the chosen path.
        test::click(dialog.btnhtmlbrowse);
        EXPECT_EQ(dialog.edtHTMLfile->text(), web + QStringLiteral("/index.htm"));
        test::click(dialog.btnOK);
    });
    run({RoadKind::Menu, "mkCreateHTML"});
    EXPECT_TRUE(selectionReminder.answered());
    EXPECT_TRUE(answer.answered());
    // The pointer stays null if the export dialog never appeared, so it is tested before use. The
    // name reminder is made just before the chooser and therefore needs no test of its own.
    ASSERT_TRUE(chooser && chooser->answered());
    EXPECT_TRUE(nameReminder->answered());
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();

    // The proportions are kept and the longer side ends at 100: 200 × 100 becomes 100 × 50, while
    // 50 × 100 keeps its size.
    EXPECT_EQ(QImageReader(web + QStringLiteral("/first_thb.jpg")).size(), QSize(100, 50));
    EXPECT_EQ(QImageReader(web + QStringLiteral("/second_thb.jpg")).size(), QSize(50, 100));
    // The chosen name gets the page number before its extension, so index.htm becomes index1.htm.
    // Two pictures fit on one page, hence no index2.htm below.
    const QString page = QString::fromUtf8(test::readFile(web + QStringLiteral("/index1.htm")));
    EXPECT_TRUE(page.contains(QStringLiteral("<img SRC=\"first_thb.jpg\" BORDER=2 ALT=\"first.png\">")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<img SRC=\"second_thb.jpg\" BORDER=2 ALT=\"second.png\">")));
    EXPECT_FALSE(QFileInfo::exists(web + QStringLiteral("/index2.htm")));
    EXPECT_FALSE(QFileInfo::exists(pic(QStringLiteral("first_thb.jpg"))));
}

// ---- Thumbnails menu > Create DVD player Slideshow... and Export to Album... ----

TEST_F(ExportRoadsTest, TheSlideshowProgramIsHandedAListOfTheSelectedPictures)
{
    // The program deletes its list once it returns, so the stand-in keeps a copy.
    installTool(QStringLiteral("rovelo"), "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/received.drl\"\n");
    // Both pictures have to be selected, since the expected list names both and not just the shown
    // one.
    selectAll();
    run({RoadKind::Menu, "mkDRLExport"});
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
    // The list holds full paths in list order, and the last line ends in CR LF like the first. A
    // missing final line end would fail here.
    EXPECT_EQ(
        test::readFile(tools() + QStringLiteral("/received.drl")), first.toUtf8() + "\r\n" + second.toUtf8() + "\r\n");
}

TEST_F(ExportRoadsTest, ExportToAlbumWritesThePendingListInTheAlbumFolder)
{
    const QString album = path(QStringLiteral("album"));
    // An empty file is enough for the album program because the question below is answered No and
    // nothing is run.
    test::writeFile(album + QStringLiteral("/NessaEdit.exe"), "");
    window->settings().setText(Setting::NessaAlbumFolder, album);
    selectAll();
    // The question comes up while the command runs, so its answer has to be queued before run().
    prompts.script().queue(PromptAnswer::No); // do not run the album program now
    run({RoadKind::Menu, "mkNessaExport"});
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts()[0].startsWith(QStringLiteral("Your export file list has been created.")));
    EXPECT_EQ(
        test::readFile(album + QStringLiteral("/Pending.lst")), first.toUtf8() + "\r\n" + second.toUtf8() + "\r\n");
}

// ---- File > Set as Wallpaper ----

TEST_F(ExportRoadsTest, EachWallpaperItemWritesThePictureInTheDataFolderAndHandsItToTheDesktop)
{
    // The recording script logs its arguments to the file named in FAKE_LOG, which is the
    // calls.log read back below.
    installTool(QStringLiteral("gsettings"), test::kRecordingTool);
    // The desktop is named to the program through this variable, so the test takes the gsettings
    // road whatever desktop it runs under.
    env.set("XDG_CURRENT_DESKTOP", QStringLiteral("GNOME"));
    const QString wallpaper = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tovane/Quiv Viewer/KolvoWP.bmp");
    // The temporary folders' names hold no character a URI escapes; the data folder's space is.
    const QString uri = QStringLiteral("file://") + QString(wallpaper).replace(u' ', QStringLiteral("%20"));
    const struct {
        const char* item;
        const char* option;
    } items[] = {{"mkwpCenter", "centered"}, {"mkwpTile", "wallpaper"}, {"mkwpStretch", "stretched"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.item);
        // Picture and log are removed before each item, or what the previous item left would
        // satisfy the checks of the next.
        QFile::remove(wallpaper);
        QFile::remove(path(QStringLiteral("calls.log")));
        // The menus are opened before the parent item's state is read, as a user would see it.
        test::openMenusOf(window->action(QLatin1String(item.item)));
        EXPECT_TRUE(window->action(QStringLiteral("mkwallpaper"))->isEnabled());
        run({RoadKind::Menu, item.item});
        // A BMP is compared with the PNG it came from, so the pixels are compared and not the
        // bytes.
        EXPECT_TRUE(samePixels(QImage(wallpaper), QImage(first)));
        const QString schema = QStringLiteral("org.gnome.desktop.background");
        const auto calls = test::recordedCalls(path(QStringLiteral("calls.log")));
        // The calls are looked for anywhere in the log, so their order and further gsettings calls
        // do not matter.
        EXPECT_TRUE(calls.contains(QStringList{"gsettings", "set", schema, "picture-options", item.option}));
        EXPECT_TRUE(calls.contains(QStringList{"gsettings", "set", schema, "picture-uri", uri}));
    }
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

// ---- Edit > Rotate... / Resize... / Crop..., then File > Save ----

// Each edit dialog answered as a user answers it, and the size the 200 × 100 picture has after it.
struct Edit {
    const char* name;
    // The parameter is a plain QDialog so that one table can serve three dialog classes. The
    // functions cast it back and fail if a road opened a different dialog.
    void (*answer)(QDialog&);
    QSize saved;
};

void rotateAQuarterTurn(QDialog& shown)
{
    auto* dialog = qobject_cast<TransformDialog*>(&shown);
    ASSERT_NE(dialog, nullptr);
    test::click(dialog->rotateRadioButton());
    // A quarter turn swaps the sides, so 200 × 100 is saved as 100 × 200.
    dialog->degreesSpinBox()->setValue(90);
    test::click(dialog->okButton());
}

void resizeToHalf(QDialog& shown)
{
    auto* dialog = qobject_cast<ResizeDialog*>(&shown);
    ASSERT_NE(dialog, nullptr);
    // Only the width is set below. The height follows to 50 because the proportions are locked, so
    // the lock is checked first.
    ASSERT_TRUE(dialog->keepAspectCheckBox()->isChecked());
    dialog->widthPercentSpinBox()->setValue(50);
    test::click(dialog->okButton());
}

void cropTheMargins(QDialog& shown)
{
    auto* dialog = qobject_cast<CropDialog*>(&shown);
    ASSERT_NE(dialog, nullptr);
    // Left and right take 1 + 3 from the width, 200 to 196; top and bottom take 2 + 1 from the
    // height, 100 to 97. The sums differ, so margins applied to the wrong axis would give 197 ×
    // 96.
    dialog->leftMarginSpinBox()->setValue(1);
    dialog->topMarginSpinBox()->setValue(2);
    dialog->rightMarginSpinBox()->setValue(3);
    dialog->bottomMarginSpinBox()->setValue(1);
    test::click(dialog->okButton());
}

const Edit kRotate{"rotate", rotateAQuarterTurn, {100, 200}};
const Edit kResize{"resize", resizeToHalf, {100, 50}};
const Edit kCrop{"crop", cropTheMargins, {196, 97}};

struct EditRoad {
    Road road;
    // A reference, so the edit must outlive the table. The three edits are constants at namespace
    // level.
    const Edit& edit;
};

// Every edit has four roads: menu, toolbar button, thumbnail menu and Alt key. Thumbnail menu rows
// go by the item's caption, and key rows leave the name empty and give key and modifier.
const EditRoad kEditRoads[] = {
    {{RoadKind::Menu, "mkRotate"}, kRotate},
    {{RoadKind::Toolbar, "btnrotate"}, kRotate},
    {{RoadKind::ThumbnailMenu, "Rotate/Flip...", 0, Qt::NoModifier, "pukEffects"}, kRotate},
    {{RoadKind::Key, "", Qt::Key_R, Qt::AltModifier}, kRotate},
    {{RoadKind::Menu, "mkResize"}, kResize},
    {{RoadKind::Toolbar, "btnresize"}, kResize},
    {{RoadKind::ThumbnailMenu, "Resize...", 0, Qt::NoModifier, "pukEffects"}, kResize},
    {{RoadKind::Key, "", Qt::Key_S, Qt::AltModifier}, kResize},
    {{RoadKind::Menu, "mkCrop"}, kCrop},
    {{RoadKind::Toolbar, "btncrop"}, kCrop},
    {{RoadKind::ThumbnailMenu, "Crop...", 0, Qt::NoModifier, "pukEffects"}, kCrop},
    {{RoadKind::Key, "", Qt::Key_C, Qt::AltModifier}, kCrop},
};

TEST_F(ExportRoadsTest, RotateResizeAndCropThenSaveWriteTheEditedPictureOnEveryRoad)
{
    // Taken before the loop, so that a save which also touched the unshown picture is noticed.
    const QByteArray secondBytes = test::readFile(second);
    // The item is a switch: running it with the toolbar already visible would hide the buttons the
    // toolbar rows need.
    if (!window->action(QStringLiteral("mkEditingToolbar"))->isChecked())
        run({RoadKind::Menu, "mkEditingToolbar"});
    for (const EditRoad& row : kEditRoads) {
        SCOPED_TRACE(std::string(row.edit.name) + " by " + test::describe(row.road));
        // The previous pass saved its edit over this file. Without a fresh 200 × 100 picture, a
        // second quarter turn would give 200 × 100 instead of 100 × 200.
        writePicture(QStringLiteral("first.png"), 200, 100, makeColor(200, 40, 20));
        showFile(first);
        window->ThumbGrid()->setFocus();
        test::DialogAnswer<QDialog> answer(row.edit.answer);
        run(row.road);
        EXPECT_TRUE(answer.answered());
        // Checked before Save, which shows that the edit first changes the picture in memory.
        EXPECT_TRUE(window->imageChanged());
        run({RoadKind::Menu, "mkSave"});
        // The size is read from the file itself, so an edit that was shown but not written fails.
        EXPECT_EQ(QImageReader(first).size(), row.edit.saved);
        EXPECT_EQ(test::readFile(second), secondBytes);
    }
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

} // namespace
} // namespace quiv

// The web thumbnail index dialog: a whole export, thumbnail names, a stopped export, the web-publishing preset and button images.
#include "dialogs/output/HtmlExportDialog.h"

#include "browser/commands/Favourites.h"
#include "browser/listing/BrowseList.h"
#include "browser/support/CommandRoads.h"
#include "browser/support/ImageDisplayFixture.h"
#include "common/TestSupport.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/output/ThumbnailPageRenderer.h"

#include "imaging/filedialogs/PreviewDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace quiv {
namespace {

// Asks to stop once the first row of five thumbnails is made.
class StopAfterFirstRow : public ExportProgress {
public:
    void step() override { ++steps; }
    // Stays true from the fifth step on, so it does not matter how many steps pass before the
    // exporter asks again.
    bool stopRequested() const override { return steps >= 5; }
    int steps = 0;
};

// Each test starts with a listed folder of two pictures and a dialog built on it. Most then change
// the dialog's controls and call exportPages() directly, which runs a real export into the test
// folders; the pages and thumbnails are read back from disk.
class HtmlExportDialogTest : public test::ImageDisplayFixture {
protected:
    void SetUp() override
    {
        ImageDisplayFixture::SetUp();
        writePicture(QStringLiteral("a.bmp"), 300, 200);
        writePicture(QStringLiteral("b.bmp"), 50, 100);
        window->setFolderTreePath(pics());
        window->SetDirectory(pics(), true, false);
        // The listing has to be complete before the dialog is built and the export goes through
        // it.
        settle();
        dialog = std::make_unique<HtmlExportDialog>(*window);
    }

    void TearDown() override
    {
        // The dialog was built on a reference to the window, so it goes first, before the base
        // fixture clears up.
        dialog.reset();
        ImageDisplayFixture::TearDown();
    }

    // Pages are numbered from 1, so the name index.htm typed in the dialog never appears on disk
    // as such: page(1) is index1.htm.
    QString page(int number) const { return pic(QStringLiteral("index%1.htm").arg(number)); }

    std::unique_ptr<HtmlExportDialog> dialog;
};

TEST_F(HtmlExportDialogTest, TheFolderGetsOnePageAndThumbnailsBesideIt)
{
    EXPECT_EQ(dialog->edtHTMLfile->text(), pics() + QStringLiteral("/index.htm"));
    dialog->exportPages();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(askedTexts().isEmpty());
    // The 300x200 picture is reduced to a width of 100, and its height of 66.7 is cut to 66. The
    // 50x100 picture already fits and keeps its size.
    EXPECT_EQ(QImageReader(pic(QStringLiteral("a_thb.jpg"))).size(), QSize(100, 66));
    EXPECT_EQ(QImageReader(pic(QStringLiteral("b_thb.jpg"))).size(), QSize(50, 100));
    const QString html = QString::fromUtf8(test::readFile(page(1)));
    EXPECT_TRUE(html.contains(QStringLiteral("<img SRC=\"a_thb.jpg\" BORDER=2 ALT=\"a.bmp\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<img SRC=\"b_thb.jpg\" BORDER=2 ALT=\"b.bmp\">")));
    EXPECT_FALSE(QFile::exists(page(2)));
    // These flags are reached through a free function and outlive the dialog, so the quality used
    // by the export can still be read here.
    EXPECT_EQ(thumbnailRunFlags().thumbnailQuality, 70);
}

TEST_F(HtmlExportDialogTest, AFileOfAThumbnailsNameThatTheRunDidNotWriteIsKept)
{
    const QString other = path(QStringLiteral("web"));
    QDir().mkpath(other);
    test::writeFile(other + QStringLiteral("/a_thb.jpg"), "the user's own picture");
    dialog->edtHTMLfile->setText(other + QStringLiteral("/index.htm"));
    dialog->exportPages();
    EXPECT_EQ(test::readFile(other + QStringLiteral("/a_thb.jpg")), QByteArray("the user's own picture"));
    // The name is taken by a file from outside the run, so the thumbnail moves on to a numbered
    // name, and the page has to link to that one.
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("/a_2_thb.jpg")));
    const QString html = QString::fromUtf8(test::readFile(other + QStringLiteral("/index1.htm")));
    EXPECT_TRUE(html.contains(QStringLiteral("<img SRC=\"a_2_thb.jpg\"")));
}

TEST_F(HtmlExportDialogTest, HaltingAtAnItemErrorWritesNoPageAndLeavesTheOldOne)
{
    window->modeTabs()->setCurrentIndex(1);
    window->changeBrowseMode(nullptr);
    // An empty path is put in front of a good file as the item that cannot be processed.
    window->favouriteFilesList()->append(QString());
    window->favourites().addFile(pic(QStringLiteral("a.bmp")));
    // Lies exactly where the first page would go, so any page written before the halt would
    // replace it.
    test::writeFile(page(1), "the old page");
    prompts.script().queue(PromptAnswer::No); // do not ignore the error
    dialog->exportPages();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // Exactly one question: after the answer No the run must not go on to ask about another item.
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts()[0].startsWith(QStringLiteral("An error was encountered whilst processing one")));
    EXPECT_EQ(test::readFile(page(1)), QByteArray("the old page"));
}

TEST_F(HtmlExportDialogTest, AStopWhileThePagesAreMadeWritesNoneOfThem)
{
    for (const char* name : {"c.bmp", "d.bmp", "e.bmp", "f.bmp"})
        writePicture(QLatin1String(name), 20, 20);
    // Listed again because SetUp had listed the folder before these four files were there. With
    // a.bmp and b.bmp that makes six images, which at five to a page need two pages.
    window->SetDirectory(pics(), true, false);
    settle();
    dialog->spnthumbno->setValue(5);
    StopAfterFirstRow progress;
    dialog->setProgress(&progress);
    dialog->exportPages();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(page(1)));
    // f.bmp is the sixth file by name, yet its thumbnail is there: thumbnails already made stay on
    // disk, and only the pages are held back.
    EXPECT_TRUE(QFile::exists(pic(QStringLiteral("f_thb.jpg"))));
}

TEST_F(HtmlExportDialogTest, TheWebPresetLinksThumbnailsBesideTheImagesRelatively)
{
    dialog->edtHTMLfile->setText(pic(QStringLiteral("site/index.htm")));
    QDir().mkpath(pic(QStringLiteral("site")));
    ScopedScriptedInput input;
    input.script().queue(QStringLiteral("home.htm"));
    // Runs the export itself after asking for the home page, so no call to exportPages() follows.
    dialog->configureForWeb();
    EXPECT_TRUE(dialog->chkrelativelink->isChecked());
    // Thumbnails now go beside the images rather than the pages, which is why the link below
    // points to a_thb.jpg in the folder above the site.
    EXPECT_FALSE(dialog->Chksavetohtmldir->isChecked());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const QString html = QString::fromUtf8(test::readFile(pic(QStringLiteral("site/index1.htm"))));
    EXPECT_TRUE(html.contains(QStringLiteral("<p><a href=\"home.htm\">Back to the Home Page</a>")));
    // The pages lie in a folder below the images: nothing there is relative.
    EXPECT_TRUE(html.contains(QStringLiteral("file://") + pic(QStringLiteral("a_thb.jpg"))));

    dialog->edtHTMLfile->setText(pic(QStringLiteral("index.htm")));
    // An empty optional instead of a text: the export must go ahead even when no home page is
    // given.
    input.script().queue(std::nullopt);
    dialog->configureForWeb();
    const QString beside = QString::fromUtf8(test::readFile(page(1)));
    // The first export left a_thb.jpg beside the images. That file is not from this run, so the
    // second export takes a_2_thb.jpg.
    EXPECT_TRUE(beside.contains(QStringLiteral("<a href=\"a.bmp\"><img SRC=\"a_2_thb.jpg\" BORDER=2 ALT=\"a.bmp\"></a>")));
    EXPECT_EQ(beside.count(QStringLiteral("file://")), 1); // the heading's link to the folder
}

TEST_F(HtmlExportDialogTest, AButtonImageAlreadyInTheHtmlFolderIsLeftAsItIs)
{
    // The bytes need not form a real picture, since they are only compared. prev.gif already lies
    // in the HTML folder, while next.gif lies elsewhere and has to be copied there.
    const QByteArray button = "GIF89a button";
    test::writeFile(pic(QStringLiteral("prev.gif")), button);
    test::writeFile(path(QStringLiteral("art/next.gif")), "GIF89a next");
    dialog->Chkusecustombuttons->setChecked(true);
    dialog->chkrelativelink->setChecked(true);
    dialog->edtpreviousfile->setText(pic(QStringLiteral("prev.gif")));
    dialog->edtnextfile->setText(path(QStringLiteral("art/next.gif")));
    dialog->exportPages();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // For prev.gif source and target are the same file, and that must not lead to an overwrite
    // question or an error.
    EXPECT_TRUE(askedTexts().isEmpty());
    EXPECT_EQ(test::readFile(pic(QStringLiteral("prev.gif"))), button);
    EXPECT_EQ(test::readFile(pic(QStringLiteral("next.gif"))), QByteArray("GIF89a next"));
}

TEST_F(HtmlExportDialogTest, WithoutAFileNameTheDialogStaysWithAMessage)
{
    // The dialog starts with a proposed name, so it has to be emptied first.
    dialog->edtHTMLfile->clear();
    dialog->exportPages();
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("You have not specified a file name!")});
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(HtmlExportDialogTest, AButtonImageIsChosenInThePreviewOpenDialog)
{
    // The two pictures differ in size, so the size the chooser reports tells which of them it
    // opened on.
    const QString named = writePicture(QStringLiteral("arrow.jpg"), 40, 20);
    const QString chosen = writePicture(QStringLiteral("left.jpg"), 30, 30);
    dialog->Chkusecustombuttons->click();
    dialog->edtpreviousfile->setText(named);
    auto* browse = dialog->findChild<QPushButton*>(QStringLiteral("btnpreviousbrowse"));
    ASSERT_NE(browse, nullptr);
    ASSERT_TRUE(browse->isEnabled());
    bool shown = false;
    // Queued before the browse click, which returns only once the chooser has closed; that is also
    // why the lambda may capture locals by reference.
    test::answerDialogOnNextTurn<ImageOpenDialog>(dialog.get(), shown, "a plain file dialog has no preview",
                                                [&](ImageOpenDialog& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Please select an image to use"));
        EXPECT_EQ(chooser.nameFilters(),
                  (QStringList{QStringLiteral("Image files (*.gif *.jpeg *.jpg)"), QStringLiteral("GIF Files (*.gif)"),
                               QStringLiteral("JPEG Files (*.jpeg *.jpg)")}));
        // The preview does not have to be there at once, so it is waited for before its
        // information is read.
        EXPECT_TRUE(waitUntil([&chooser] { return chooser.Preview() != nullptr; }));
        EXPECT_TRUE(chooser.InfoValid());
        EXPECT_EQ(QSize(chooser.Info().Width, chooser.Info().Height), QSize(40, 20));
        auto* typedName = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(typedName, nullptr);
        // Only the bare name is typed. The full path expected at the end shows that it was
        // resolved in the folder of the file named before.
        typedName->setText(QFileInfo(chosen).fileName());
        // accept() is public in QDialog, hence the cast; as it is virtual, the chooser's own
        // version still runs.
        static_cast<QDialog&>(chooser).accept();
    });
    browse->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog->edtpreviousfile->text(), chosen);
}

} // namespace
} // namespace quiv

// Showing pictures in the image pane of a running main window: the routes,
// labels and flags, failures, the save question and cancelling.

#include "browser/support/ImageDisplayFixture.h"
#include "browser/support/GifWriter.h"

#include "browser/display/ImagePicture.h"
#include "common/TestSupport.h"
#include "dialogs/editing/ConversionDialog.h"
#include "dialogs/editing/SizeText.h"
#include "dialogs/files/FileInfoDialog.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/MetafileBytes.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QProgressBar>

namespace quiv {
namespace {

// Runs a real main window over picture files written into a scratch folder, then reads back what
// the user would see: file label, tool tip, zoom, picture size, flags and questions. Loading goes
// on in the background, so a test that calls ShowImage itself has to settle before it judges the
// outcome. Whatever must happen during a call is arranged before it: answers are queued in the
// prompt script, modal dialogs are worked from a zero-delay timer, and loads are stopped from a
// handler on the progress bar. Many tests first show a good picture, so that anything left over
// from it would be noticed.
class ImageDisplayTest : public test::ImageDisplayFixture {
protected:
    // Reads size and date from the file on disk, so the file must still exist, unaltered since it
    // was shown. A 1200 x 900 harbour.png gives " harbour.png  (1200 x 900, ", then the size, the
    // creation date and ")". The leading space and the double space belong to the label.
    QString expectedLabel(const QString& file, const QString& dimensions)
    {
        std::int64_t size = 0;
        QDateTime created;
        QDateTime modified;
        EXPECT_TRUE(GetFileDetails(file, size, created, modified));
        return QLatin1Char(' ') + QFileInfo(file).fileName() + QStringLiteral("  (") + dimensions
               + QStringLiteral(", ") + formatFileSize(size, true) + QStringLiteral(", ") + DateTimeToText(created)
               + QLatin1Char(')');
    }

    QAction* command(const char* name) { return window->action(QLatin1String(name)); }

    // The mode is stored even when fast display is off, which lets a test prove that the mode
    // alone changes nothing. Callers set both before they ask for the load that is to be judged.
    void setFast(bool on, int mode)
    {
        command("btnFast")->setChecked(on);
        window->options().setDigit(OptionsString::FastMode, mode);
    }

    // Presses the stop button as soon as the load reports progress beyond
    // `percent`.
    void stopWhenBeyond(int percent)
    {
        // Must be called before the load starts. The connection lasts as long as the window, so
        // `percent` is captured by value. A threshold of -1 stops at the first change of the bar,
        // since even 0 is beyond it. The loading() test keeps changes of the bar outside a load
        // from pressing the button.
        QObject::connect(window->pbrload(), &QProgressBar::valueChanged, window.get(), [this, percent](int value) {
            if (value > percent && window->loading())
                command("btnstop")->trigger();
        });
    }

    // A 1 × 1 GIF: header, screen, a 2-entry palette, one image of one pixel.
    static QByteArray dotGif()
    {
        // The length is given because the data holds zero bytes, at which a plain C string would
        // end: 6 + 7 + 6 + 10 + 5 + 1 = 35. The single pixel can be red or black, the two palette
        // entries.
        return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                          35);
    }

    static Color centreColour(const QString& file)
    {
        // Decodes the file afresh, apart from the window, so the answer is what was really saved
        // and not what the pane holds. For a 30 x 20 picture the pixel read is (15, 10).
        PixelGraphic picture;
        picture.LoadFromFile(file);
        return picture.GetPixelColor(picture.GetWidth() / 2, picture.GetHeight() / 2);
    }
};

TEST_F(ImageDisplayTest, APngIsShownFittedWithItsCaptionAndLabels)
{
    const QString file = writePicture(QStringLiteral("harbour.png"), 1200, 900);
    showFile(file);

    EXPECT_FALSE(window->loading());
    EXPECT_FALSE(window->pictureUnavailable());
    EXPECT_EQ(window->shownPictureFile(), file);
    EXPECT_EQ(window->lastShownFile(), file);
    EXPECT_EQ(window->Image()->pictureSize(), QSize(1200, 900));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quiv Viewer - harbour.png"));
    EXPECT_EQ(window->fileLabel()->text(), expectedLabel(file, QStringLiteral("1200 x 900")));
    // The tool tip has the name without the label's leading space, and a line break where the
    // label has its bracket.
    EXPECT_TRUE(window->fileLabel()->toolTip().startsWith(QStringLiteral("harbour.png\n1200 x 900, ")));
    EXPECT_EQ(window->fastDisplayScale(), 1);

    // Larger than the pane with the shrink option on: fitted, no scroll bars.
    const QSize control = window->Image()->size();
    // This is the room the pane has when no scroll bar is shown. Measuring against the current
    // viewport would hide the very scroll bars the test wants to rule out.
    const QSize pane = window->ImageScrollBox()->maximumViewportSize();
    // Fitting keeps the proportions, so as a rule only one side reaches the pane's edge; the two
    // checks after this one make sure that the other side does not pass it.
    EXPECT_TRUE(control.width() == pane.width() || control.height() == pane.height())
        << control.width() << "x" << control.height() << " in " << pane.width() << "x" << pane.height();
    EXPECT_LE(control.width(), pane.width());
    EXPECT_LE(control.height(), pane.height());
    EXPECT_EQ(window->Zoom(), static_cast<int>(window->GetFitZoom()));
    EXPECT_EQ(window->zoomLabel()->text(), QStringLiteral("Zoom: %1%").arg(window->Zoom()));
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

TEST_F(ImageDisplayTest, TheFilesDescriptionLinesEndTheFileLabelsHint)
{
    const QString file = writePicture(QStringLiteral("harbour.png"), 40, 30);
    // Descriptions are stored as comma-separated text, one item for each line, and an item with a
    // space in it stands in quotes. This one is therefore two lines, "the harbour" and "dawn". It
    // is stored before the file is shown, because showing the file is what builds the hint.
    ASSERT_TRUE(window->descriptions().storeDescription(file, QStringLiteral("\"the harbour\",dawn")));
    showFile(file);
    EXPECT_TRUE(window->fileLabel()->toolTip().endsWith(QStringLiteral("\nthe harbour\ndawn")))
        << window->fileLabel()->toolTip().toStdString();
}

TEST_F(ImageDisplayTest, ADescriptionTypedInTheFileInformationDialogReachesTheHint)
{
    const QString file = writePicture(QStringLiteral("harbour.png"), 40, 30);
    showFile(file);
    QAction* info = command("btnFileInfo");
    ASSERT_TRUE(info->isEnabled());
    bool seen = false;
    // Queued before the command is triggered, because the trigger does not return while the modal
    // dialog is open; the dialog's own event loop runs this function. An ASSERT in here leaves
    // only the function, so `seen` tells the test whether the dialog was really met.
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<FileInfoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->fileLabel()->text(), QStringLiteral("harbour.png"));
        dialog->txtDescription()->setPlainText(QStringLiteral("the harbour\ndawn"));
        // Closes the dialog and so lets the trigger below return. Without it the test would hang.
        dialog->okButton()->click();
    });
    info->trigger();
    EXPECT_TRUE(seen);
    // The two plain lines typed above come back in the stored form, with quotes only round the one
    // that contains a space.
    EXPECT_EQ(window->descriptions().commaText(file), QStringLiteral("\"the harbour\",dawn"));
    EXPECT_TRUE(window->fileLabel()->toolTip().endsWith(QStringLiteral("\nthe harbour\ndawn")))
        << window->fileLabel()->toolTip().toStdString();
    // The window must still receive keys first after the dialog has gone, or its shortcuts would
    // stay dead.
    EXPECT_TRUE(window->KeyPreview());
}

TEST_F(ImageDisplayTest, DescribingOneFileOpensTheFileInformationDialogAtItsDescription)
{
    const QString file = writePicture(QStringLiteral("harbour.png"), 40, 30);
    showFile(file);
    bool seen = false;
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<FileInfoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Asks the dialog for its own focus child rather than asking the application, so the
        // answer does not depend on the window system having made the dialog active.
        EXPECT_EQ(dialog->focusWidget(), dialog->txtDescription());
        dialog->cancelButton()->click();
    });
    window->editFileDescription();
    EXPECT_TRUE(seen);
    // The request for the description field must be used up by now. One left standing would still
    // be there when the dialog is next opened.
    EXPECT_FALSE(window->takeDescriptionFocusRequest());
}

TEST_F(ImageDisplayTest, AJpegIsDecodedReducedOnlyInFastMode)
{
    struct Case {
        bool fast;
        int mode;
        QSize picture;
        int scale;
        const char* suffix;
    };
    // The first case has mode 4 with fast display off and must come out at full size. With it on,
    // mode 4 divides by 4, 1600 x 1200 to 400 x 300, and mode 3 by 2, to 800 x 600.
    const Case cases[] = {
        {false, 4, {1600, 1200}, 1, ""},
        {true, 4, {400, 300}, 4, "  Fast=Quartered."},
        {true, 3, {800, 600}, 2, "  Fast=Halved."},
    };
    const QString file = writePicture(QStringLiteral("field.jpg"), 1600, 1200);
    showFile(file);
    for (const Case& c : cases) {
        setFast(c.fast, c.mode);
        // The second argument forces a new load. The file stays the same through all the cases,
        // and without force it would not be decoded again with the new settings.
        window->ShowImage(true, true);
        settle();
        EXPECT_FALSE(window->pictureUnavailable());
        EXPECT_EQ(window->Image()->pictureSize(), c.picture) << c.mode;
        EXPECT_EQ(window->fastDisplayScale(), c.scale);
        // The label keeps the size of the file, 1600 x 1200, even when a smaller picture was
        // decoded; only the suffix tells of the reduction.
        EXPECT_EQ(window->fileLabel()->text(),
                  expectedLabel(file, QStringLiteral("1600 x 1200")) + QLatin1String(c.suffix));
    }
}

TEST_F(ImageDisplayTest, AJpeFileGoesThroughTheLibraryEvenInFastMode)
{
    const QString written = writePicture(QStringLiteral("road.jpg"), 800, 600);
    const QString file = pic(QStringLiteral("road.jpe"));
    // Renaming keeps the JPEG data as it was, so nothing but the extension can account for a
    // different route.
    ASSERT_TRUE(QFile::rename(written, file));
    // Mode 4 would give 200 x 150 if this file were reduced; the full 800 x 600 below shows that
    // it was not.
    setFast(true, 4);
    showFile(file);
    EXPECT_FALSE(window->pictureUnavailable());
    EXPECT_EQ(window->Image()->pictureSize(), QSize(800, 600));
    EXPECT_EQ(window->fastDisplayScale(), 1);
}

TEST_F(ImageDisplayTest, AFileThatCannotBeShownNeverCountsAsAShownPicture)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* label; // empty: "Error encountered loading file, " + path
    };
    // Three ways to fail, each with its own label: a genuine PNG signature followed by junk, text
    // that no format recognises, and a JPEG cut off inside its first header. The explicit length
    // of the last one is needed for the zero byte in it.
    const Case cases[] = {
        {"broken.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'),
         "Error encountered whilst loading this file."},
        {"notes.bmp", QByteArray("just some words, no picture"), "This is not a supported image format."},
        {"cut.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), ""},
    };
    const QString good = writePicture(QStringLiteral("good.png"), 40, 30);
    for (const Case& c : cases) {
        const QString file = pic(QLatin1String(c.name));
        test::writeFile(file, c.bytes);
        // A good picture comes before each bad file, so that a title, picture or file name that
        // was not cleared would show up in the checks.
        showFile(good);
        ASSERT_FALSE(window->pictureUnavailable());
        showFile(file);

        const QString label =
            *c.label ? QLatin1String(c.label) : QStringLiteral("Error encountered loading file, ") + file;
        EXPECT_EQ(window->fileLabel()->text(), label) << c.name;
        EXPECT_EQ(window->fileLabel()->toolTip(), QStringLiteral("No Image")) << c.name;
        EXPECT_TRUE(window->pictureUnavailable()) << c.name;
        EXPECT_FALSE(window->loading()) << c.name << ": the load ends";
        EXPECT_TRUE(window->Image()->isEmpty()) << c.name;
        EXPECT_TRUE(window->shownPictureFile().isEmpty()) << c.name;
        // The zoom is compared with itself before and after the step, so the test does not depend
        // on the value a failed load leaves behind.
        const int zoomBefore = window->Zoom();
        window->zoom(MainWindow::ZoomRequest::StepIn);
        EXPECT_EQ(window->Zoom(), zoomBefore) << c.name << ": no zoom without a picture";
        EXPECT_FALSE(window->copyPictureToGraphic(window->workingImage())) << c.name;
    }
    showFile(good);
    EXPECT_FALSE(window->pictureUnavailable()) << "the next request is served";
}

TEST_F(ImageDisplayTest, AnEmptyJpegEndsItsLoadWithTheLoadErrorAndNoQuestion)
{
    const QString good = writePicture(QStringLiteral("good.png"), 40, 30);
    const QString empty = pic(QStringLiteral("empty.jpg"));
    // No bytes at all, yet the .jpg name still leads to the load error. An empty .png is instead
    // reported as an unsupported format, as a later test shows.
    test::writeFile(empty, QByteArray());
    showFile(good);
    ASSERT_FALSE(window->pictureUnavailable());
    showFile(empty);

    EXPECT_EQ(window->fileLabel()->text(), QStringLiteral("Error encountered loading file, ") + empty);
    EXPECT_TRUE(window->pictureUnavailable());
    EXPECT_TRUE(window->Image()->isEmpty());
    EXPECT_TRUE(window->shownPictureFile().isEmpty());
    EXPECT_FALSE(window->loading());
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
    showFile(good);
    EXPECT_FALSE(window->pictureUnavailable()) << "the next request is served";
}

TEST_F(ImageDisplayTest, AFileThatVanishedIsReportedAndForgotten)
{
    const QString file = writePicture(QStringLiteral("gone.png"), 20, 20);
    showFile(file);
    // The file goes only after it was shown, so the window still has it as its current file when
    // the forced load looks for it.
    ASSERT_TRUE(QFile::remove(file));
    window->ShowImage(true, true);
    settle();
    EXPECT_EQ(window->fileLabel()->text(), QStringLiteral("Unable to locate file ") + file + QLatin1Char('.'));
    EXPECT_EQ(window->fileLabel()->toolTip(), QStringLiteral("No Image"));
    // Forgetting the current file matters as much as the label: otherwise later commands would go
    // on working with a path that no longer exists.
    EXPECT_TRUE(static_cast<const IdleActions&>(*window).currentFile().isEmpty());
    EXPECT_TRUE(window->pictureUnavailable());
    EXPECT_FALSE(window->loading());
}

TEST_F(ImageDisplayTest, TheSameFileWithoutForceIsNotLoadedAgain)
{
    const QString file = writePicture(QStringLiteral("same.png"), 20, 20);
    showFile(file);
    // There is no settle() after this call: the flag is read at once, so a load that had been
    // started would be seen as still running.
    window->ShowImage(true, false);
    EXPECT_FALSE(window->loading());
    window->ShowImage(true, true);
    EXPECT_TRUE(window->loading()) << "with force it is read from disk again";
    // Lets the forced load finish before the window is taken down.
    settle();
}

TEST_F(ImageDisplayTest, TheSaveQuestionConcernsTheEditedPictureAndItsOwnFile)
{
    const QString edited = writePicture(QStringLiteral("edited.png"), 30, 20, makeColor(200, 0, 0));
    const QString next = writePicture(QStringLiteral("next.png"), 30, 20, makeColor(0, 200, 0));
    const QByteArray nextBytes = test::readFile(next);

    // "No" has to come first. "Yes" overwrites edited.png with blue, after which the first round's
    // check for the old red could not hold.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        showFile(edited);
        PixelGraphic blue;
        blue.SetSize(30, 20, ColorResolution::Bits24);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                blue.SetPixelColor(x, y, makeColor(0, 0, 255));
        ASSERT_TRUE(window->copyGraphicToPicture(blue));
        // The flag is set by hand, as it is what makes the window ask before it moves to another
        // file.
        window->SetImageChanged(true);

        // The answer must be waiting before showFile, since the question comes up within that
        // call.
        prompts.script().queue(answer);
        const int asked = int(prompts.script().asked().size());
        showFile(next); // a hand-over of another file
        // Exactly one more question than before. This also guarantees that the list is not empty
        // when its last entry is read.
        ASSERT_EQ(int(prompts.script().asked().size()), asked + 1);
        EXPECT_EQ(prompts.script().asked().back().text,
                  QStringLiteral("The image, ") + edited
                      + QStringLiteral(" has changed.  Do you want to save your changes?"));
        EXPECT_EQ(window->shownPictureFile(), next);
        EXPECT_FALSE(window->imageChanged());
        EXPECT_EQ(test::readFile(next), nextBytes) << "the file being shown never receives the edits";
        const Color saved = centreColour(edited);
        // After "No" the file still has its red of 200 and no blue. After "Yes" it has a blue of
        // 255 and no red, so the second check, at least 192, must be false.
        EXPECT_EQ(colorBlue(saved), answer == PromptAnswer::Yes ? 255 : 0) << "the edits went to their own file";
        EXPECT_EQ(colorRed(saved) >= 192, answer == PromptAnswer::No);
    }
}

TEST_F(ImageDisplayTest, AChangedPictureOfAnUnwritableFormatIsOfferedANewType)
{
    const QByteArray gif = dotGif();
    const QString file = pic(QStringLiteral("dot.gif"));
    test::writeFile(file, gif);
    const QString other = writePicture(QStringLiteral("other.png"), 10, 10);
    showFile(file);
    ASSERT_FALSE(window->pictureUnavailable());
    // Raising the flag is enough to bring up the question; the picture itself is left alone. That
    // also makes the later byte comparison a plain test that nothing was written.
    window->SetImageChanged(true);
    prompts.script().queue(PromptAnswer::No);
    showFile(other);
    // Must stop the test if nothing was asked, because reading the last entry of an empty list is
    // undefined.
    ASSERT_FALSE(prompts.script().asked().empty());
    EXPECT_EQ(prompts.script().asked().back().text,
              QStringLiteral("The image, ") + file
                  + QStringLiteral(" has changed.  However the file is of a format which Quiv Viewer cannot save to.  "
                                   "Would you like to save your changes to a new file type?"));
    EXPECT_EQ(test::readFile(file), gif);
    EXPECT_EQ(window->shownPictureFile(), other);
}

TEST_F(ImageDisplayTest, SavingAChangedPictureOfAnUnwritableFormatOpensTheSaveAsDialog)
{
    const QByteArray gif = dotGif();
    const QString file = pic(QStringLiteral("dot.gif"));
    test::writeFile(file, gif);
    showFile(file);
    window->SetImageChanged(true);
    // The menu is never opened here, so its signal is sent by hand, giving the window the chance
    // to bring the menu's commands up to date before the state of Save is read.
    emit window->findChild<QMenu*>(QStringLiteral("MenuImage"))->aboutToShow();
    QAction* save = command("mkSave");
    ASSERT_TRUE(save->isEnabled());
    bool offered = false;
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = dynamic_cast<ConversionDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        offered = dialog->windowTitle() == QStringLiteral("Save as..");
        // Saving in place cannot be offered, since the file's own format is one that cannot be
        // written. The new name with its .png ending has to supply another.
        EXPECT_FALSE(dialog->rdbjustsave->isEnabled());
        dialog->DestnEdit->setText(pic(QStringLiteral("dot.png")));
        dialog->okButton->click();
    });
    save->trigger();
    EXPECT_TRUE(offered);
    // Having chosen Save, the user gets the dialog straight away, without the question that
    // leaving a changed picture would bring.
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
    EXPECT_EQ(test::readFile(file), gif);
    PixelGraphic written;
    written.LoadFromFile(pic(QStringLiteral("dot.png")));
    EXPECT_EQ(QSize(written.GetWidth(), written.GetHeight()), QSize(1, 1));
}

// However thin, a fitted picture keeps every side at least one pixel on screen.
TEST_F(ImageDisplayTest, AThinPictureIsVisibleInThePane)
{
    const Color colour = makeColor(200, 40, 20);
    // In a pane 500 pixels wide, 5000 x 1 would be shown at 10 per cent, where the height works
    // out at 0.1 pixel and would round to nothing. The second size does the same to the width.
    for (const QSize size : {QSize(5000, 1), QSize(1, 5000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        showFile(writePicture(QStringLiteral("thin%1.png").arg(size.width()), size.width(), size.height(), colour));
        ASSERT_FALSE(window->pictureUnavailable());
        const QSize control = window->Image()->size();
        EXPECT_GE(control.width(), 1);
        EXPECT_GE(control.height(), 1);
        EXPECT_LT(window->Zoom(), 100);

        const QImage shot = window->ImageScrollBox()->viewport()->grab().toImage();
        int pictureDots = 0;
        // Counts the dots of the picture's colour, comparing only the upper four bits of each
        // channel: 200, 40, 20 become 192, 32, 16. Small differences from scaling do not matter,
        // and the mask also drops the alpha byte.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                pictureDots += (shot.pixel(x, y) & 0xF0F0F0) == (qRgb(200, 40, 20) & 0xF0F0F0u);
        // A line one pixel thick along the whole fitted length gives at least this many dots; gaps
        // in it would give fewer.
        EXPECT_GE(pictureDots, std::max(control.width(), control.height()));
    }
}

// A file that cannot be shown leaves neither a half-made label nor the zoom of
// the picture shown before it.
TEST_F(ImageDisplayTest, AnEmptyOrBrokenFileLeavesNoStaleLabelOrZoom)
{
    // Large enough to be fitted below 100 per cent. The check before each bad file confirms it,
    // since a zoom left over from a picture shown at 100 could not be told from a reset one.
    const QString large = writePicture(QStringLiteral("large.png"), 2400, 1800);
    const struct {
        const char* name;
        QByteArray bytes;
        bool labelNamesFile;
        const char* label;
    } cases[] = {
        {"empty0.jpg", QByteArray(), true, "Error encountered loading file, "},
        {"broken.jpg", QByteArray("not a picture at all"), true, "Error encountered loading file, "},
        {"empty0.png", QByteArray(), false, "This is not a supported image format."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showFile(large);
        ASSERT_NE(window->zoomLabel()->text(), QStringLiteral("Zoom: 100%"));
        const QString file = pic(QLatin1String(c.name));
        test::writeFile(file, c.bytes);
        showFile(file);
        EXPECT_TRUE(window->pictureUnavailable());
        EXPECT_EQ(window->fileLabel()->text(), QLatin1String(c.label) + (c.labelNamesFile ? file : QString()));
        EXPECT_EQ(window->fileLabel()->toolTip(), QStringLiteral("No Image"));
        EXPECT_EQ(window->zoomLabel()->text(), QStringLiteral("Zoom: 100%"));
    }
}

// An animation whose first frame covers part of its screen is a picture of
// the screen's size, in the pane and in the labels.
TEST_F(ImageDisplayTest, AGifIsDescribedByItsScreenNotItsFirstFrame)
{
    window->settings().setFlag(Setting::WarningGIFAnim, false);
    const QString file = pic(QStringLiteral("corner.gif"));
    // The first frame covers only 60 x 40 of a 200 x 150 screen. A size taken from that frame
    // would therefore appear in the labels as 60 x 40.
    ASSERT_TRUE(test::writeGif(file, 200, 150, {test::solidFrame(10, 10, 60, 40, 1), test::solidFrame(0, 0, 200, 150, 2)}));
    showFile(file);
    ASSERT_FALSE(window->pictureUnavailable());
    EXPECT_EQ(window->Image()->pictureSize(), QSize(200, 150));
    EXPECT_TRUE(window->fileLabel()->text().startsWith(QStringLiteral(" corner.gif  (200 x 150, ")))
        << window->fileLabel()->text().toStdString();
    EXPECT_TRUE(window->fileLabel()->toolTip().contains(QStringLiteral("\n200 x 150, ")))
        << window->fileLabel()->toolTip().toStdString();
    // Ends the animation, so that it does not run on while the window is taken down.
    window->stopGifAnimation();
}

TEST_F(ImageDisplayTest, UndoReadsThePictureFromDiskAgain)
{
    const QString file = writePicture(QStringLiteral("undo.png"), 16, 16, makeColor(10, 200, 10));
    showFile(file);
    PixelGraphic small;
    // A picture of another size stands in for the edit, so that getting 16 x 16 back can only come
    // from the file.
    small.SetSize(4, 4, ColorResolution::Bits24);
    ASSERT_TRUE(window->copyGraphicToPicture(small));
    window->SetImageChanged(true);
    EXPECT_TRUE(command("mkUndo")->isEnabled());
    window->discardChanges();
    settle();
    EXPECT_FALSE(window->imageChanged());
    EXPECT_EQ(window->Image()->pictureSize(), QSize(16, 16));
    // The changes were given up on purpose, so the reload must not ask whether to save them.
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(ImageDisplayTest, CancellingALargeLoadEarlyLeavesNoPicture)
{
    const QString file = writePicture(QStringLiteral("large.png"), 2400, 1800);
    // Any progress at all is beyond -1, so the stop comes at the first report, long before there
    // is a picture worth keeping.
    stopWhenBeyond(-1);
    showFile(file);
    EXPECT_TRUE(window->pictureUnavailable());
    EXPECT_TRUE(window->Image()->isEmpty());
    EXPECT_FALSE(window->loading());
    EXPECT_TRUE(static_cast<const IdleActions&>(*window).idleReady());
    EXPECT_FALSE(window->pbrload()->isVisible());
    EXPECT_FALSE(command("btnstop")->isVisible());
}

TEST_F(ImageDisplayTest, StopEndsAMetafileWhileItsRecordsPlay)
{
    // Forty thousand filled ellipses over 4000 x 4000 pixels: minutes of drawing.
    test::WmfBuilder builder;
    builder.solidFill(test::metafileRed);
    // Each ellipse nearly fills the drawing, its box moving inwards by up to 99 units: for i = 150
    // it runs from 50 to 3950 both ways. The many large shapes make sure the records are still
    // playing when the stop comes.
    for (int i = 0; i < 40000; ++i)
        builder.record(0x0418, {4000 - i % 100, 4000 - i % 100, i % 100, i % 100});
    const QString file = pic(QStringLiteral("slow.wmf"));
    test::writeFile(file, builder.placeable(0, 0, 4000, 4000));
    stopWhenBeyond(46); // the records play from 47 per cent on
    showFile(file);
    EXPECT_FALSE(window->loading());
    // Nothing of a half-played metafile is kept, unlike a JPEG stopped late.
    EXPECT_TRUE(window->pictureUnavailable());
    EXPECT_FALSE(command("btnstop")->isVisible());
}

TEST_F(ImageDisplayTest, AJpegCancelledBeyondFortyPerCentKeepsWhatWasDecoded)
{
    const QString file = writePicture(QStringLiteral("large.jpg"), 2400, 1800);
    // The stop comes only after 45 per cent, past the forty from which a JPEG keeps its decoded
    // part. An earlier stop would leave no picture, as with the PNG above.
    stopWhenBeyond(45);
    showFile(file);
    EXPECT_FALSE(window->pictureUnavailable());
    // The picture has its full size although decoding was cut short, and it counts as shown, under
    // its own file name.
    EXPECT_EQ(window->Image()->pictureSize(), QSize(2400, 1800));
    EXPECT_EQ(window->shownPictureFile(), file);
    EXPECT_FALSE(window->loading());
}

TEST_F(ImageDisplayTest, AShowRequestDuringALoadShowsTheRequestedItemAfterIt)
{
    // The outcome must be the same whether the new request cancels the running load or waits for
    // it to end.
    for (const int cancels : {1, 0}) {
        window->options().setDigit(OptionsString::NewShowCancelsLoad, cancels);
        const QString large = writePicture(QStringLiteral("large.png"), 2000, 1500);
        const QString wanted = writePicture(QStringLiteral("wanted.png"), 30, 30);
        showFile(wanted);
        bool asked = false;
        // Makes the second request from inside the first load. `asked` is set before the calls
        // because they may move the progress bar and so enter this handler again.
        auto connection = QObject::connect(window->pbrload(), &QProgressBar::valueChanged, window.get(), [&] {
            if (asked || !window->loading())
                return;
            asked = true;
            window->fileList()->setCurrentIndex(window->fileList()->indexOf(wanted));
            window->ShowImage(true, false);
        });
        window->showFileInItsFolder(large);
        // Without this wait the test could pass on a load that ended before the second request was
        // ever made.
        ASSERT_TRUE(waitUntil([&] { return asked; }));
        settle();
        // The handler refers to `asked`, which lives for one round of the loop only, while the
        // window goes on to the next round.
        QObject::disconnect(connection);
        EXPECT_EQ(window->shownPictureFile(), wanted) << cancels;
        EXPECT_EQ(window->Image()->pictureSize(), QSize(30, 30)) << cancels;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Quiv Viewer - wanted.png"));
        QFile::remove(large);
    }
}

} // namespace
} // namespace quiv

// The save-and-convert dialog and the JPEG quality dialog over a running main window.
#include "dialogs/editing/ConversionDialog.h"
#include "dialogs/editing/JpegCompressionDialog.h"

#include "browser/mainwindow/Settings.h"
#include "browser/support/ImageDisplayFixture.h"
#include "common/TestSupport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QApplication>
#include <QTimer>

#include <jpeglib.h>

#include <array>

namespace quiv {
namespace {

// Calls takeTypedQuality directly, so no dialog has to be shown. Numbers outside the slider's
// range are pulled to its nearest end, 150 to 100 and 0 to 1, while text that is no number, the
// empty one included, ends at 75.
TEST(JpegQualityDialog, EditTextMovesTheSliderWithinItsRange)
{
    const std::pair<const char*, int> cases[] = {{"50", 50}, {"abc", 75}, {"150", 100}, {"0", 1}, {"", 75}};
    for (const auto& [text, expected] : cases) {
        JpegCompressionDialog dialog;
        dialog.QualityEdit->setText(QString::fromLatin1(text));
        dialog.takeTypedQuality();
        EXPECT_EQ(dialog.QualityTrack->value(), expected) << text;
        // The box is rewritten as well, so "abc" must read "75" afterwards and slider and text
        // cannot disagree.
        EXPECT_EQ(dialog.QualityEdit->text(), QString::number(expected)) << text;
    }
}

// The first quantisation table of a JPEG file, in zigzag order as stored.
std::array<int, 64> firstQuantTable(const QByteArray& jpeg)
{
    std::array<int, 64> table{};
    // Starts at 2 to step over the two-byte start-of-image marker.
    for (qsizetype i = 2; i + 4 < jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        const int length = (static_cast<unsigned char>(jpeg[i + 2]) << 8) | static_cast<unsigned char>(jpeg[i + 3]);
        if (marker == 0xDB) {
            for (int k = 0; k < 64; ++k)
                table[k] = static_cast<unsigned char>(jpeg[i + 5 + k]);
            return table;
        }
        // A segment's length counts its own two bytes but not the two marker bytes. A segment at
        // offset 2 with length 16 therefore leads to the next one at 2 + 2 + 16 = 20.
        i += 2 + length;
    }
    // Without a table, as for an empty file, the result is all zeros. libjpeg's entries are at
    // least 1, so the comparison with libjpegQuantTable then fails instead of passing by accident.
    return table;
}

// Gets the expected table from libjpeg itself. Setting up the compressor's parameters is enough,
// so no image is ever compressed.
std::array<int, 64> libjpegQuantTable(int quality)
{
    // libjpeg holds quantval row by row, whereas the file stores zigzag order. Entry k gives the
    // row-by-row index of the k-th stored value: kZigzag[2] is 8, the first value of the second
    // row.
    static constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                        12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                        35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                        58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    // jpeg_set_defaults reads the colour space, so it must be set first. The quality comes after
    // the defaults, because these load tables of their own. TRUE limits entries to 255, which
    // matches the single bytes that firstQuantTable reads.
    compress.in_color_space = JCS_RGB;
    compress.input_components = 3;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    std::array<int, 64> table{};
    for (int k = 0; k < 64; ++k)
        table[k] = compress.quant_tbl_ptrs[0]->quantval[kZigzag[k]];
    jpeg_destroy_compress(&compress);
    return table;
}

// Gives each test a main window showing a 40 by 30 PNG whose picture has also been copied into the
// working image, the one that the save functions write.
class ConversionDialogTest : public test::ImageDisplayFixture {
protected:
    void SetUp() override
    {
        ImageDisplayFixture::SetUp();
        original = writePicture(QStringLiteral("original.png"), 40, 30);
        showFile(original);
        ASSERT_TRUE(window->copyPictureToGraphic(window->workingImage()));
    }
    void TearDown() override
    {
        // Dropped before the base class tears down, while the window is still there to reach it.
        window->workingImage().reset();
        ImageDisplayFixture::TearDown();
    }
    QString original;
};

// Passes the quality straight to saveAsJpeg, without settings or a quality dialog. Comparing
// quantisation tables shows that the number reached the encoder, which a file's mere existence
// would not.
TEST_F(ConversionDialogTest, JpegAtQualityFiftyUsesLibjpegsTablesForFifty)
{
    const QString file = pic(QStringLiteral("fifty.jpg"));
    ASSERT_TRUE(ConversionDialog::saveAsJpeg(*window->workingImage(), file, 50, false));
    EXPECT_EQ(firstQuantTable(test::readFile(file)), libjpegQuantTable(50));
}

TEST_F(ConversionDialogTest, AlwaysUsingTheDefaultQualityAsksNothing)
{
    // Both settings matter: the flag skips the question and the number supplies the quality. No
    // timer is queued to answer a dialog here, unlike in the test for the Enter key.
    window->settings().setFlag(Setting::AlwaysUseDefaultJPEGQuality, true);
    window->settings().setNumber(Setting::DefaultJPEGQuality, 50);
    const QString file = pic(QStringLiteral("default.jpeg"));
    ASSERT_TRUE(ConversionDialog::saveWorkingImage(*window, file));
    EXPECT_EQ(firstQuantTable(test::readFile(file)), libjpegQuantTable(50));
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(ConversionDialogTest, EnterInTheQualityBoxTakesTheTypedQualityAndPressesOk)
{
    window->settings().setFlag(Setting::AlwaysUseDefaultJPEGQuality, false);
    bool asked = false;
    bool closedByEnter = false;
    // Queued before saveWorkingImage because that call blocks while the quality dialog is open.
    // The dialog's own event loop then runs this lambda.
    QTimer::singleShot(0, window.get(), [&] {
        // If some other widget or none is modal, the lambda leaves at once and asked stays false,
        // which fails the test below.
        auto* dialog = dynamic_cast<JpegCompressionDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        asked = true;
        // Selecting everything makes the typed 30 replace the proposed quality instead of being
        // added to its digits.
        dialog->QualityEdit->selectAll();
        QTest::keyClicks(dialog->QualityEdit, QStringLiteral("30"));
        QTest::keyClick(dialog->QualityEdit, Qt::Key_Return);
        // Noted here because the dialog can only be examined while the save call is still running.
        // If Enter did not close it, reject ends the wait so that the test fails rather than
        // hangs.
        closedByEnter = !dialog->isVisible();
        if (!closedByEnter)
            dialog->reject();
    });
    const QString file = pic(QStringLiteral("typed.jpg"));
    ASSERT_TRUE(ConversionDialog::saveWorkingImage(*window, file));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(firstQuantTable(test::readFile(file)), libjpegQuantTable(30));
}

// A name without a folder, one without an extension and two with unsupported extensions all get
// the same refusal. "new" is refused although BMPbtn is checked, so the button does not stand in
// for a missing extension.
TEST_F(ConversionDialogTest, InvalidDestinationsKeepTheDialogOpen)
{
    const QString refused = QStringLiteral("You have not entered a valid filename or you are attempting to save to an "
                                           "image format that is not supported!  Please enter a new name.");
    for (const QString& destination : {QStringLiteral("new.png"), pic(QStringLiteral("new")), pic(QStringLiteral("new.gif")),
                                       pic(QStringLiteral("new.pcx"))}) {
        ConversionDialog dialog(*window);
        dialog.fillFromCurrentFile();
        dialog.BMPbtn->setChecked(true);
        dialog.DestnEdit->setText(destination);
        // askedTexts keeps growing over the loop, so only the texts added after this count belong
        // to the current destination.
        const qsizetype asked = askedTexts().size();
        dialog.saveOrConvert();
        EXPECT_EQ(askedTexts().mid(asked), QStringList{refused}) << destination.toStdString();
        // A dialog that was never executed has a result of Rejected from the start, so this can
        // only show that it was not accepted.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(QFileInfo::exists(destination));
    }
}

TEST_F(ConversionDialogTest, ProposesTheRememberedExtensionAndRemembersTheChosenOne)
{
    // The remembered extension is shared by all dialogs. Setting it here keeps the test
    // independent of what earlier ones saved.
    ConversionDialog::setRememberedExtension(QStringLiteral(".bmp"));
    {
        ConversionDialog dialog(*window);
        dialog.fillFromCurrentFile();
        EXPECT_EQ(dialog.DestnEdit->text(), pic(QStringLiteral("original.bmp")));
        // The blanks around the path must be trimmed, or copy.tga would not be found under its
        // plain name below.
        dialog.DestnEdit->setText(QStringLiteral("  ") + pic(QStringLiteral("copy.tga")) + QStringLiteral(" "));
        dialog.saveOrConvert();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(QFileInfo(pic(QStringLiteral("copy.tga"))).size() > 0);
    EXPECT_TRUE(QFileInfo::exists(original));
    ConversionDialog next(*window);
    next.fillFromCurrentFile();
    // Only the extension comes from the last save. Folder and base name still follow the current
    // file, hence original.tga and not copy.tga.
    EXPECT_EQ(next.DestnEdit->text(), pic(QStringLiteral("original.tga")));
}

TEST_F(ConversionDialogTest, AFailedSaveKeepsTheOriginalTheFlagAndTheDialog)
{
    window->SetImageChanged(true);
    ConversionDialog dialog(*window);
    dialog.fillFromCurrentFile();
    dialog.BMPbtn->setChecked(true);
    dialog.enableSaveAsControls();
    dialog.DeleteOriginalchk->setChecked(true);
    // The extension is supported, so the name passes the check, and the save fails only because
    // the folder "missing" does not exist.
    dialog.DestnEdit->setText(pic(QStringLiteral("missing/new.png")));
    dialog.saveOrConvert();
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Error encountered saving the file, ")
                                        + pic(QStringLiteral("missing/new.png")) + QLatin1Char('!')});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // DeleteOriginalchk is checked, so this holds only if deletion waits for a successful save.
    EXPECT_TRUE(QFileInfo::exists(original));
    EXPECT_TRUE(window->imageChanged());
}

TEST_F(ConversionDialogTest, SavingAsTheCurrentFileNeverDeletesIt)
{
    ConversionDialog dialog(*window);
    dialog.fillFromCurrentFile();
    dialog.BMPbtn->setChecked(true);
    dialog.DeleteOriginalchk->setChecked(true);
    // The "/./" names the same file with a different spelling. A plain comparison of the two
    // strings would take them for different files and delete the picture just saved.
    dialog.DestnEdit->setText(pics() + QStringLiteral("/./original.png"));
    dialog.saveOrConvert();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_GT(QFileInfo(original).size(), 0);
    EXPECT_TRUE(askedTexts().isEmpty());
}

// For a PNG with unsaved changes the dialog opens with rdbjustsave enabled and checked. The
// destination field is disabled, since saving in place needs no new name.
TEST_F(ConversionDialogTest, UnsaveableCurrentFormatsCannotBeSavedInPlace)
{
    window->SetImageChanged(true);
    ConversionDialog dialog(*window);
    dialog.fillFromCurrentFile();
    EXPECT_TRUE(dialog.rdbjustsave->isEnabled());
    EXPECT_TRUE(dialog.rdbjustsave->isChecked());
    EXPECT_FALSE(dialog.DestnEdit->isEnabled());
}

} // namespace
} // namespace quiv

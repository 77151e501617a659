// The save-and-convert dialog and the routines that write the main window's working image to a file.
#include "dialogs/editing/ConversionDialog.h"

#include "browser/commands/FileCommands.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/mainwindow/Settings.h"
#include "dialogs/editing/JpegCompressionDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/filedialogs/PreviewDialogs.h"
#include "platform/FileIdentity.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace quiv {

namespace {

// One string for the whole run, made on the first call and shared by every dialog. It starts as
// ".bmp" and is handed out by reference, so saveOrConvert and setRememberedExtension change it by
// plain assignment.
QString& destinationExtension()
{
    static QString ext = QStringLiteral(".bmp");
    return ext;
}

// Formats whose files are shown but cannot be written back.
const QString kUnsaveableInPlace = QStringLiteral("*.PCX;*.GIF;*.WMF;*.ICO;*.EMF;*.KLV;*.VRL;*.TVN;*.X;*.XXX");

// Looks for the last dot in the file name alone, so a dot in a folder name does not count:
// "/a.b/photo" gives an empty string and "/a/x.tar.gz" gives ".gz". The dot is part of the result
// and the case is kept, so callers that compare it convert it to upper case first.
QString dottedExtension(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

// Cuts as many characters as the present extension has, then appends ext, which must bring its own
// dot. "/p/photo.jpg" with ".bmp" loses 4 characters and becomes "/p/photo.bmp"; a name without an
// extension just gets ext added.
QString withExtension(const QString& file, const QString& ext)
{
    const QString current = dottedExtension(file);
    return file.left(file.size() - current.size()) + ext;
}

// Any answer other than Cancel counts as consent.
bool confirmed(const QString& warning)
{
    return ask(appCaption(), warning, PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Ok)
           != PromptAnswer::Cancel;
}

} // namespace

// ---- Save routines ------------------------------------------------------------------

bool ConversionDialog::saveAsJpeg(PixelGraphic& image, const QString& file, int quality, bool progressive)
{
    try {
        // Quality and progressive mode reach the JPEG writer through these globals, so both must
        // be set before SaveToFile, and they keep their values afterwards. The clamp comes before
        // the cast: without it 300 would wrap to 44 in eight bits, while now it becomes 100.
        PGJPEGQuality = static_cast<std::uint8_t>(std::clamp(quality, 1, 100));
        PGJPEGProgressive = progressive;
        image.SaveToFile(file);
        return true;
    } catch (...) {
        return false;
    }
}

bool ConversionDialog::saveInOtherFormat(PixelGraphic& image, const QString& file, bool direct)
{
    try {
        if (direct) {
            image.SaveToFile(file);
            return true;
        }
        // The reduction works on a separate copy, so the working image keeps its full colours
        // after the save. The copy needs its size, its 8-bit depth and its palette before
        // StretchFrom fills in the pixels.
        PixelGraphic reduced;
        reduced.SetSize(image.GetWidth(), image.GetHeight(), ColorResolution::Bits8);
        CreateOptimizedPalette(reduced, image, 252, true);
        reduced.StretchFrom(image);
        reduced.SaveToFile(file);
        return true;
    } catch (...) {
        return false;
    }
}

int ConversionDialog::chooseJpegQuality(Settings& settings, QWidget* parent)
{
    // A stored setting outside 1 to 100 is brought into the slider's range, also when it is
    // returned without asking.
    const int standard = std::clamp(settings.number(Setting::DefaultJPEGQuality), 1, 100);
    if (settings.flag(Setting::AlwaysUseDefaultJPEGQuality))
        return standard;
    JpegCompressionDialog dialog(parent);
    dialog.QualityTrack->setValue(standard);
    // The slider signals only when its value changes, so the edit is brought in line explicitly
    // here.
    dialog.showSliderQuality();
    dialog.exec();
    if (dialog.Chksetasdefault->isChecked())
        settings.setFlag(Setting::AlwaysUseDefaultJPEGQuality, true);
    return dialog.QualityTrack->value();
}

// Unlike chooseJpegQuality, this reads no settings: the slider starts at the dialog's own value,
// and the "do not prompt" box is hidden because nothing here would act on it. The dialog has no
// Cancel button, and the slider's value is returned however it was closed.
int ConversionDialog::askJpegQuality(const QString& question, QWidget* parent)
{
    JpegCompressionDialog dialog(parent);
    dialog.Label5->setText(question);
    dialog.Chksetasdefault->hide();
    dialog.exec();
    return dialog.QualityTrack->value();
}

bool ConversionDialog::saveWorkingImage(MainWindow& window, const QString& file)
{
    const std::unique_ptr<PixelGraphic>& image = window.workingImage();
    const QString ext = dottedExtension(file).toUpper();
    // Stays false when there is no working image, so that case ends in the same error message as a
    // failed write.
    bool saved = false;
    if (image) {
        if (ext == QLatin1String(".JPG") || ext == QLatin1String(".JPE") || ext == QLatin1String(".JPEG")) {
            // The quality is asked for before the wait cursor goes on, so the user does not face
            // the question with a busy pointer.
            const int quality = chooseJpegQuality(window.settings(), &window);
            window.setWaitCursor(true);
            saved = saveAsJpeg(*image, file, quality, false);
        } else {
            window.setWaitCursor(true);
            // Only GIF goes through the 8-bit copy; every other extension that is not JPEG is
            // written directly from the image.
            saved = saveInOtherFormat(*image, file, ext != QLatin1String(".GIF"));
        }
    }
    // The normal cursor comes back before the message box, on success and on failure alike.
    window.setWaitCursor(false);
    if (!saved)
        tell(appCaption(), QStringLiteral("Error encountered saving the file, ") + file + QLatin1Char('!'),
             PromptIcon::Warning);
    return saved;
}

QString ConversionDialog::rememberedExtension()
{
    return destinationExtension();
}

void ConversionDialog::setRememberedExtension(const QString& ext)
{
    destinationExtension() = ext;
}

// ---- The dialog ------------------------------------------------------------------------

ConversionDialog::ConversionDialog(MainWindow& window) : QDialog(&window), window_(window)
{
    setWindowTitle(QStringLiteral("Save as.."));
    CurrEdit = new QLineEdit(this);
    CurrEdit->setReadOnly(true);
    CurrEdit->setFocusPolicy(Qt::NoFocus);
    DestnEdit = new QLineEdit(this);
    Choosedirbtn = new QPushButton(QStringLiteral("Browse..."), this);
    auto* action = new QGroupBox(QStringLiteral("Action"), this);
    rdbjustsave = new QRadioButton(QStringLiteral("Save changes to current image"), action);
    BMPbtn = new QRadioButton(QStringLiteral("Save current image with a new name or different image format"), action);
    // Saving under a new name is the preset; fillFromCurrentFile moves the choice to saving in
    // place when the image has unsaved changes.
    BMPbtn->setChecked(true);
    auto* actionColumn = new QVBoxLayout(action);
    actionColumn->addWidget(rdbjustsave);
    actionColumn->addWidget(BMPbtn);
    DeleteOriginalchk = new QCheckBox(QStringLiteral("Delete original file after successful conversion"), this);
    auto* buttons = new QDialogButtonBox(this);
    // ActionRole keeps the button box from accepting the dialog on OK. The click goes to
    // saveOrConvert, which closes the dialog only after a successful save, so a refused warning or
    // a bad name leaves it open for another try.
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::ActionRole);
    okButton->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole)->setEnabled(false);
    SaveDialog1 = new ImageSaveDialog(this);
    SaveDialog1->setWindowTitle(QStringLiteral("Please choose a filename and type for this image"));
    SaveDialog1->SetStretchMode(smFast);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Selected File:"), this), 0, 0, 1, 2);
    grid->addWidget(CurrEdit, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Destination File:"), this), 2, 0, 1, 2);
    grid->addWidget(DestnEdit, 3, 0);
    grid->addWidget(Choosedirbtn, 3, 1);
    grid->addWidget(action, 4, 0, 1, 2);
    grid->addWidget(DeleteOriginalchk, 5, 0, 1, 2);
    grid->addWidget(buttons, 6, 0, 1, 2);
    setMinimumWidth(520);

    connect(okButton, &QPushButton::clicked, this, &ConversionDialog::saveOrConvert);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Choosedirbtn, &QPushButton::clicked, this, &ConversionDialog::browseForDestination);
    // clicked fires for the user's clicks but not for setChecked, so code that switches the
    // buttons itself must call enableSaveAsControls afterwards, as fillFromCurrentFile does.
    connect(rdbjustsave, &QRadioButton::clicked, this, &ConversionDialog::enableSaveAsControls);
    connect(BMPbtn, &QRadioButton::clicked, this, &ConversionDialog::enableSaveAsControls);
}

ConversionDialog::~ConversionDialog() = default;

// Each show takes the current file afresh, so a dialog object that is shown again does not keep
// the names of an earlier image.
void ConversionDialog::showEvent(QShowEvent* event)
{
    fillFromCurrentFile();
    QDialog::showEvent(event);
}

void ConversionDialog::fillFromCurrentFile()
{
    const QString current = window_.currentFile();
    CurrEdit->setText(current);
    const QString ext = dottedExtension(current).toUpper();
    // The list is in upper case, hence the converted extension: "photo.gif" gives ".GIF", which is
    // found, and saving in place is disabled. The empty case is tested first because contains() is
    // true for an empty string.
    rdbjustsave->setEnabled(ext.isEmpty() || !kUnsaveableInPlace.contains(ext));
    if (window_.imageChanged() && rdbjustsave->isEnabled())
        rdbjustsave->setChecked(true);
    // Proposes the current name with the remembered extension: "/p/photo.jpg" becomes
    // "/p/photo.bmp" as long as the run still has its initial ".bmp".
    DestnEdit->setText(withExtension(current, destinationExtension()));
    enableSaveAsControls();
}

void ConversionDialog::enableSaveAsControls()
{
    // Both radio buttons sit in one group box and exclude each other, so looking at one of them is
    // enough.
    const bool saveAs = !rdbjustsave->isChecked();
    DeleteOriginalchk->setEnabled(saveAs);
    DestnEdit->setEnabled(saveAs);
    Choosedirbtn->setEnabled(saveAs);
}

void ConversionDialog::browseForDestination()
{
    SaveDialog1->SetFileName(DestnEdit->text());
    if (SaveDialog1->Execute())
        DestnEdit->setText(SaveDialog1->FileName());
}

// Asks up to two questions, the colour depth first, and stops at the first refusal. With neither
// 256 colours nor a display scale of 2 or more it returns true without asking.
bool ConversionDialog::confirmedWarnings()
{
    if (window_.colours256()
        && !confirmed(QStringLiteral("You are currently in 256 color mode.  If you save your image now it will be "
                                     "reduced to this color depth!  Are you sure you want to continue?")))
        return false;
    return window_.fastDisplayScale() < 2
           || confirmed(QStringLiteral("You have the Fast display option enabled.  If you save this file it will be "
                                       "of lower quality than the original!  Are you sure you want to continue?"));
}

void ConversionDialog::saveOrConvert()
{
    // The extension is remembered before the warnings and the name check, so it is proposed next
    // time even when this attempt goes no further.
    if (BMPbtn->isChecked() && !DestnEdit->text().isEmpty())
        destinationExtension() = dottedExtension(DestnEdit->text().trimmed());
    window_.fileCommands().flags().errorMute = false;
    if (!confirmedWarnings())
        return;
    if (rdbjustsave->isChecked())
        saveInPlace();
    else
        saveAs();
}

void ConversionDialog::saveInPlace()
{
    // saveWorkingImage has already reported the failure. Returning here keeps the dialog open and
    // the image marked as changed.
    if (!saveWorkingImage(window_, window_.currentFile()))
        return;
    window_.SetImageChanged(false);
    accept();
    try {
        window_.ShowImage(true, true);
    } catch (const std::exception&) {
        // The saved file stays saved; the pane keeps what it showed.
    }
}

// The text needs a slash, so a bare "photo.png" is refused while a full path can pass. It also
// needs an extension, a registered writer for it, and must not name an existing folder. On success
// the trimmed text goes back into the edit, so the user sees the name that is used.
std::optional<QString> ConversionDialog::validDestination()
{
    const QString text = DestnEdit->text().trimmed();
    const bool valid = text.contains(QLatin1Char('/')) && MainWindow::isSupportedFormat(text, true)
                       && !dottedExtension(text).isEmpty()
                       && fileFormatRegistry().findWriter(GetFileExtension(text)) != nullptr && !FolderExistsSafe(text);
    if (valid) {
        DestnEdit->setText(text);
        return text;
    }
    tell(appCaption(),
         QStringLiteral("You have not entered a valid filename or you are attempting to save to an image format "
                        "that is not supported!  Please enter a new name."),
         PromptIcon::Warning);
    return std::nullopt;
}

void ConversionDialog::saveAs()
{
    const std::optional<QString> destination = validDestination();
    if (!destination)
        return;
    const QString current = window_.currentFile();
    // A destination that is the current file is handled as a save in place: no overwrite question,
    // and the delete box is ignored, since the original is the file being written.
    if (!current.isEmpty() && isSameFile(*destination, current)) {
        saveInPlace();
        return;
    }
    QString target = *destination;
    FileCommands& commands = window_.fileCommands();
    if (pathExists(target)) {
        // These flags describe the conflict and are filled in before askOverwrite is called.
        commands.flags().overwriteTarget = target;
        commands.flags().overwriteSource = QFileInfo(target).fileName();
        const std::optional<QString> answer = commands.askOverwrite(target);
        if (!answer)
            return;
        // The answer can be another name than the one typed, so everything below uses target and
        // no longer destination.
        target = *answer;
    }
    if (!saveWorkingImage(window_, target))
        return;
    // The comparison with the current file is repeated because target may have changed in the
    // overwrite question. Without it, an answer that leads back to the original would have the
    // newly written file deleted.
    const bool deleteOriginal = DeleteOriginalchk->isChecked() && !current.isEmpty() && !isSameFile(target, current);
    // Reached only after the new file was written, so a failed save never costs the user the
    // original. It goes to the trash.
    if (deleteOriginal)
        commands.deleteFiles(current, true, false, DeleteMethod::Trash);
    window_.SetImageChanged(false);
    // The list entry is cleared only when its file was deleted; a plain conversion leaves the list
    // as it is.
    if (window_.browseMode() > 2 && deleteOriginal)
        window_.clearCurrentListFile();
    accept();
}

} // namespace quiv

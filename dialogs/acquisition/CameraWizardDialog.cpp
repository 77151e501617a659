// The acquisition wizard: its two pages, the checks of Finish, and the transfer from a camera folder or a scanner.
#include "dialogs/acquisition/CameraWizardDialog.h"

#include "browser/commands/FileCommands.h"
#include "browser/listing/PathHelpers.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/mainwindow/ProgramFolders.h"
#include "dialogs/widgets/BoldLabel.h"
#include "dialogs/acquisition/CameraTransfer.h"
#include "dialogs/editing/ConversionDialog.h"
#include "dialogs/acquisition/ScannerSourceDialog.h"
#include "platform/WaitCursor.h"
#include "dialogs/acquisition/CameraDetection.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/DiskScanner.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/desktop/ShellOperations.h"
#include "imaging/FormatRegistry.h"
#include "imaging/PixelGraphic.h"
#include "platform/Prompts.h"
#include "platform/UserFolders.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quiv {
namespace {

// The pictures taken from a camera folder itself, before its sub-folders are searched.
constexpr auto kCameraFormats = "*.JPE;*.JPEG;*.JPG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;*.EMF;*.JIF;*.PNG;*.TIF;"
                                "*.TIFF;*.TGA;*.PBM;*.PGM;*.PPM;";

constexpr int kManyImages = 1000;

// The formats a scanned page may be saved in; only those with a writer are offered.
constexpr struct {
    const char* caption;
    // Used to look up the writer and later appended to the file stem, so it has to include its
    // dot.
    const char* extension;
} kSaveFormats[] = {
    {"JPEG Format (*.jpg)", ".jpg"},   {"JPEG Format (*.jpeg)", ".jpeg"}, {"Windows Bitmap (*.bmp)", ".bmp"},
    {"PCX Image (*.pcx)", ".pcx"},     {"PNG Format (*.png)", ".png"},
};

// Returns the widget it was given, so that a control can be created, named and stored in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The navigation row at the foot of a page: Previous, Next or Finish, Cancel, Help.
QHBoxLayout* navigationRow(std::initializer_list<QPushButton*> buttons)
{
    // Created without a parent; the page's grid takes ownership when the row is added with
    // addLayout.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

// Existing folders are compared by canonical path, so a link or a ".." does not hide that two
// paths are the same. A canonical path is empty for a folder that does not exist; when that is the
// first one, the plain texts are compared without their trailing slashes.
bool sameFolder(const QString& a, const QString& b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() ? first == QFileInfo(b).canonicalFilePath()
                            : ExcludeTrailingSlash(a) == ExcludeTrailingSlash(b);
}

} // namespace

// The main window is both the Qt parent and the source of settings, progress display and working
// image, so it has to outlive the wizard.
CameraWizardDialog::CameraWizardDialog(MainWindow& window) : QDialog(&window), window_(window)
{
    buildWizardPages();
}

CameraWizardDialog::~CameraWizardDialog() = default;

void CameraWizardDialog::buildWizardPages()
{
    setObjectName(QStringLiteral("dlgCameraWizard"));
    setWindowTitle(QStringLiteral("Camera/Scanner Acquisition Wizard"));
    pgcAlbum_ = named(new QStackedWidget(this), "pgcAlbum");
    // The order of adding is the order of the steps. It has to agree with the "step" property each
    // page carries, which the title shows.
    pgcAlbum_->addWidget(makeSourcePage());
    pgcAlbum_->addWidget(makeDestinationPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcAlbum_);
    DiskScan_ = new DiskScanner(this);
    DiskScan_->setFileMask(QStringLiteral("*.*"));
    // The scanner reports files one at a time through this callback, and collectSourceFile gathers
    // them in lbxSource_.
    DiskScan_->OnFileFound = [this](DiskScanner&, const QString& file) { collectSourceFile(file); };
    // Has to follow makeDestinationPage, which creates the combo box it fills.
    fillSaveFormats();
}

QWidget* CameraWizardDialog::makeSourcePage()
{
    auto* page = new QWidget(this);
    page->setProperty("step", 1);
    rdbTwain_ = named(new QRadioButton(QStringLiteral("My camera/scanner is SANE compliant"), page), "rdbTwain");
    btnselecttwain_ = named(new QPushButton(QStringLiteral("Select SANE Source"), page), "btnselecttwain");
    rdbUSB_ = named(new QRadioButton(QStringLiteral("My camera appears as a removable hard drive"), page), "rdbUSB");
    lblUSB_ = named(new QLabel(QStringLiteral("Specify Folder:"), page), "lblUSB");
    edtUSBFolder_ = named(new QLineEdit(page), "edtUSBFolder");
    // The text can come only from the settings or the folder dialog, so Next needs to test for
    // nothing more than an empty field.
    edtUSBFolder_->setReadOnly(true);
    btnUSB_ = named(new QPushButton(QStringLiteral("Browse..."), page), "btnUSB");
    BitBtn8_ = named(new QPushButton(QStringLiteral("Previous"), page), "BitBtn8");
    BitBtn8_->setEnabled(false);
    BitBtn9_ = named(new QPushButton(QStringLiteral("Next"), page), "BitBtn9");
    BitBtn32_ = named(new QPushButton(QStringLiteral("Cancel"), page), "BitBtn32");
    BitBtn10_ = named(new QPushButton(QStringLiteral("Help"), page), "BitBtn10");
    auto* sources = new QButtonGroup(page);
    sources->addButton(rdbTwain_);
    sources->addButton(rdbUSB_);
    // Checked before the signals are connected. updateSourceControls also touches controls of the
    // destination page, which do not exist yet at this point.
    rdbTwain_->setChecked(true);

    auto* grid = new QGridLayout(page);
    grid->addWidget(boldLabel(QStringLiteral("Retrieve Images from Cameras/Scanners"), page), 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Specify the type of camera or scanner to retrieve from: "), page), 1, 0,
                    1, 3);
    grid->addWidget(rdbTwain_, 2, 0, 1, 3);
    grid->addWidget(btnselecttwain_, 3, 1, Qt::AlignLeft);
    grid->addWidget(rdbUSB_, 4, 0, 1, 3);
    grid->addWidget(lblUSB_, 5, 0, Qt::AlignRight);
    grid->addWidget(edtUSBFolder_, 5, 1);
    grid->addWidget(btnUSB_, 5, 2);
    grid->setRowStretch(6, 1);
    grid->addLayout(navigationRow({BitBtn8_, BitBtn9_, BitBtn32_, BitBtn10_}), 7, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 260);

    // A change of source toggles both buttons, so the slot runs twice. It works out the controls'
    // state from the buttons alone, and the second run changes nothing.
    connect(rdbTwain_, &QRadioButton::toggled, this, &CameraWizardDialog::updateSourceControls);
    connect(rdbUSB_, &QRadioButton::toggled, this, &CameraWizardDialog::updateSourceControls);
    connect(btnselecttwain_, &QPushButton::clicked, this, &CameraWizardDialog::chooseScanner);
    connect(btnUSB_, &QPushButton::clicked, this, [this] { browseForFolder(edtUSBFolder_); });
    connect(BitBtn9_, &QPushButton::clicked, this, &CameraWizardDialog::goToNextStep);
    connect(BitBtn32_, &QPushButton::clicked, this, &QDialog::reject);
    // No help pages exist yet to open.
    BitBtn10_->setEnabled(false);
    return page;
}

QWidget* CameraWizardDialog::makeDestinationPage()
{
    auto* page = new QWidget(this);
    page->setProperty("step", 2);
    rdbMyPicFolder_ = named(new QRadioButton(QStringLiteral("Save images to a new folder in 'My Pictures'"), page),
                            "rdbMyPicFolder");
    rdbDestFolder_ = named(new QRadioButton(QStringLiteral("Save images to the following folder:"), page),
                           "rdbDestFolder");
    edtDestFolder_ = named(new QLineEdit(page), "edtDestFolder");
    edtDestFolder_->setReadOnly(true);
    btnDestFolder_ = named(new QPushButton(QStringLiteral("Browse..."), page), "btnDestFolder");
    rdbDefaultname_ = named(new QRadioButton(QStringLiteral("Use the default image name"), page), "rdbDefaultname");
    rdbSpecifyName_ = named(new QRadioButton(QStringLiteral("Use the following filename stem:"), page),
                            "rdbSpecifyName");
    edtFilenameStem_ = named(new QLineEdit(QStringLiteral("Photo"), page), "edtFilenameStem");
    lblDestFormat_ = named(new QLabel(QStringLiteral("Save Format:"), page), "lblDestFormat");
    fcmbDestFormat_ = named(new QComboBox(page), "fcmbDestFormat");
    chkDeletefromCamera_ = named(new QCheckBox(QStringLiteral("Delete images from the Camera after retrieval"), page),
                                 "chkDeletefromCamera");
    BitBtn1_ = named(new QPushButton(QStringLiteral("Previous"), page), "BitBtn1");
    btnCreateHTML_ = named(new QPushButton(QStringLiteral("Finish"), page), "btnCreateHTML");
    BitBtn3_ = named(new QPushButton(QStringLiteral("Cancel"), page), "BitBtn3");
    BitBtn4_ = named(new QPushButton(QStringLiteral("Help"), page), "BitBtn4");
    BitBtn4_->setEnabled(false);
    // The four radio buttons share one parent, where Qt would let just one of them be checked. A
    // group for each pair keeps the choice of folder apart from the choice of name. The first of
    // each pair is the default.
    for (const auto& [first, second] : {std::pair{rdbMyPicFolder_, rdbDestFolder_},
                                        std::pair{rdbDefaultname_, rdbSpecifyName_}}) {
        auto* group = new QButtonGroup(page);
        group->addButton(first);
        group->addButton(second);
        first->setChecked(true);
    }

    auto* grid = new QGridLayout(page);
    grid->addWidget(boldLabel(QStringLiteral("Image Destination"), page), 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Where should retrieved images be saved to?"), page), 1, 0, 1, 3);
    grid->addWidget(rdbMyPicFolder_, 2, 0, 1, 3);
    grid->addWidget(rdbDestFolder_, 3, 0, 1, 3);
    grid->addWidget(edtDestFolder_, 4, 1);
    grid->addWidget(btnDestFolder_, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("What filename should be given to acquired images?"), page), 5, 0, 1, 3);
    grid->addWidget(rdbDefaultname_, 6, 0, 1, 3);
    grid->addWidget(rdbSpecifyName_, 7, 0, 1, 1);
    grid->addWidget(edtFilenameStem_, 7, 1);
    grid->addWidget(lblDestFormat_, 8, 0, Qt::AlignRight);
    grid->addWidget(fcmbDestFormat_, 8, 1);
    grid->addWidget(chkDeletefromCamera_, 9, 0, 1, 3);
    grid->setRowStretch(10, 1);
    grid->addLayout(navigationRow({BitBtn1_, btnCreateHTML_, BitBtn3_, BitBtn4_}), 11, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 260);

    // One connection is enough: the group makes this button toggle whichever of the two is picked.
    connect(rdbMyPicFolder_, &QRadioButton::toggled, this, &CameraWizardDialog::updateDestinationControls);
    connect(btnDestFolder_, &QPushButton::clicked, this, [this] { browseForFolder(edtDestFolder_); });
    // textEdited is sent for the user's typing but not for setText, so filling the field from code
    // would not change the choice of name.
    connect(edtFilenameStem_, &QLineEdit::textEdited, this, &CameraWizardDialog::chooseSpecifiedName);
    connect(BitBtn1_, &QPushButton::clicked, this, &CameraWizardDialog::goToPreviousStep);
    connect(btnCreateHTML_, &QPushButton::clicked, this, &CameraWizardDialog::finishWizard);
    connect(BitBtn3_, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

void CameraWizardDialog::fillSaveFormats()
{
    // The extension is stored as the item's data, where finishWizard reads it back: choosing "PNG
    // Format (*.png)" yields ".png".
    for (const auto& format : kSaveFormats) {
        const QString extension = QLatin1String(format.extension);
        if (fileFormatRegistry().findWriter(extension))
            fcmbDestFormat_->addItem(QLatin1String(format.caption), extension);
    }
}

void CameraWizardDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filled on the first show only, so hiding and showing the wizard again keeps what the user
    // has chosen. The search for drives can take seconds and is thus not part of the constructor.
    if (!shownOnce_) {
        shownOnce_ = true;
        fillFromSettings();
    }
}

void CameraWizardDialog::fillFromSettings()
{
    pgcAlbum_->setCurrentIndex(0);
    Settings& settings = window_.settings();
    // Drives are searched only when no source is remembered. The result is stored even when it is
    // empty, and an empty setting leads to a new search the next time.
    if (settings.text(Setting::CameraSource).isEmpty()) {
        QString lastDrive;
        // No list is wanted, just the last drive found; discs are included in the search.
        FindCameraDrives(nullptr, true, false, lastDrive, false);
        settings.setText(Setting::CameraSource, lastDrive);
    }
    const QString source = settings.text(Setting::CameraSource);
    // The setting holds either the marker returned by twainSource() or a folder path. An empty
    // path means that no camera drive was found, and the scanner is then preselected.
    if (source != twainSource()) {
        edtUSBFolder_->setText(source);
        (source.isEmpty() ? rdbTwain_ : rdbUSB_)->setChecked(true);
    } else {
        rdbTwain_->setChecked(true);
    }
    // Without a pictures folder the first choice cannot work, so it is disabled and the other one
    // selected.
    if (window_.GetFolder(ProgramFolders::Pictures).isEmpty()) {
        rdbMyPicFolder_->setEnabled(false);
        rdbDestFolder_->setChecked(true);
    }
    edtDestFolder_->setText(documentsFolder());
    // Called directly because setChecked sends no signal when the button already has that state,
    // as rdbTwain_ does from its construction.
    updateSourceControls();
    updateDestinationControls();
    showCurrentStep();
}

void CameraWizardDialog::updateSourceControls()
{
    const bool folderSource = rdbUSB_->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{lblUSB_, edtUSBFolder_, btnUSB_})
        control->setEnabled(folderSource);
    btnselecttwain_->setEnabled(rdbTwain_->isChecked());
    // These three controls stand on the destination page but depend on the source: a format is
    // chosen for scanned pages, while camera files are copied as they are and can be deleted
    // afterwards.
    lblDestFormat_->setVisible(!folderSource);
    fcmbDestFormat_->setVisible(!folderSource);
    chkDeletefromCamera_->setVisible(folderSource);
}

void CameraWizardDialog::updateDestinationControls()
{
    edtDestFolder_->setEnabled(rdbDestFolder_->isChecked());
    btnDestFolder_->setEnabled(rdbDestFolder_->isChecked());
}

void CameraWizardDialog::browseForFolder(QLineEdit* edit)
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a folder"), edit->text(),
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string, and the earlier folder is kept.
    if (!folder.isEmpty())
        edit->setText(folder);
}

void CameraWizardDialog::chooseSpecifiedName()
{
    // Typing a stem selects the option that uses it.
    rdbSpecifyName_->setChecked(true);
}

void CameraWizardDialog::chooseScanner()
{
    selectScannerSource(this);
}

void CameraWizardDialog::goToNextStep()
{
    // Only the folder source is checked here; the scanner choice may pass without a selected
    // device.
    if (rdbUSB_->isChecked() && edtUSBFolder_->text().isEmpty()) {
        tell(appCaption(), QStringLiteral("You have not specified a source folder for your digital camera"));
        return;
    }
    turnStep(true);
}

void CameraWizardDialog::goToPreviousStep()
{
    turnStep(false);
}

void CameraWizardDialog::turnStep(bool forward)
{
    // From page 0 forward leads to 1. A further step forward would give 2, which equals the page
    // count, and is ignored, as is a step back from page 0.
    const int page = pgcAlbum_->currentIndex() + (forward ? 1 : -1);
    if (page < 0 || page >= pgcAlbum_->count())
        return;
    pgcAlbum_->setCurrentIndex(page);
    showCurrentStep();
}

void CameraWizardDialog::showCurrentStep()
{
    const int step = pgcAlbum_->currentWidget()->property("step").toInt();
    setWindowTitle(QStringLiteral("Camera Acquistion Wizard - Step %1 of %2").arg(step).arg(pgcAlbum_->count()));
    const bool lastPage = pgcAlbum_->currentIndex() == pgcAlbum_->count() - 1;
    // The default button moves with the page, so that Enter means Next on the earlier page and
    // Finish on the last.
    BitBtn9_->setDefault(!lastPage);
    btnCreateHTML_->setDefault(lastPage);
}

// The refusals of Finish, each told to the user; the wizard then stays open.
bool CameraWizardDialog::finishRefused() const
{
    const bool folderSource = rdbUSB_->isChecked();
    const bool chosenFolder = rdbDestFolder_->isChecked();
    // Trimmed in the same way where the stem is used, so the name that is checked here is the name
    // the files get.
    const QString stem = edtFilenameStem_->text().trimmed();
    QString refusal;
    // The first condition that holds decides the message, so the user hears of one problem at a
    // time. The two folders are compared only when both are in use and a source is set.
    if (folderSource && chosenFolder && !edtUSBFolder_->text().isEmpty()
        && sameFolder(edtUSBFolder_->text(), edtDestFolder_->text()))
        refusal = QStringLiteral("You have specified the same destination and source folder");
    else if (chosenFolder && edtDestFolder_->text().trimmed().isEmpty())
        refusal = QStringLiteral("You have not specified a folder to copy your images to");
    else if (rdbSpecifyName_->isChecked() && stem.isEmpty())
        refusal = QStringLiteral("You have not specified a filename for your images");
    else if (rdbSpecifyName_->isChecked() && !IsPlainName(stem))
        refusal = PlainNameRule();
    if (!refusal.isEmpty())
        tell(appCaption(), refusal);
    return !refusal.isEmpty();
}

// The folder the pictures go to, made when missing; empty when it cannot be.
QString CameraWizardDialog::destinationFolder()
{
    QString folder;
    if (rdbMyPicFolder_->isChecked()) {
        // The time is fixed at midnight, so the name depends on the date alone. Two runs on one
        // day start from the same name, and UniqueFolderName is left to tell them apart.
        const QString dated = IncludeTrailingSlash(GetShellFolderPath(QStringLiteral("MY PICTURES")))
                              + DateTimeToFileText(true, QDateTime(QDate::currentDate(), QTime(0, 0)));
        folder = IncludeTrailingSlash(UniqueFolderName(dated, QStringLiteral(" ")));
    } else {
        folder = IncludeTrailingSlash(edtDestFolder_->text());
    }
    // The return value is empty when the folder cannot be made; finishWizard then leaves the
    // wizard open.
    if (!FolderExistsSafe(folder) && !ForceFolders(folder, false, true))
        return {};
    return folder;
}

void CameraWizardDialog::finishWizard()
{
    if (finishRefused())
        return;
    const bool folderSource = rdbUSB_->isChecked();
    // Remembered before the transfer starts, so the choice is kept even if the transfer fails or
    // is stopped.
    window_.settings().setText(Setting::CameraSource, folderSource ? edtUSBFolder_->text() : twainSource());
    QString destination;
    // An exception is shown to the user and leaves the destination empty, which ends Finish below
    // with the wizard still open.
    try {
        destination = destinationFolder();
    } catch (const std::exception& error) {
        tell(appCaption(), QString::fromUtf8(error.what()), PromptIcon::Warning);
    }
    if (destination.isEmpty())
        return;
    // Keeps Finish and Cancel from being used a second time while the transfer is running.
    setEnabled(false);
    // Reset here because the scanner branch does not set it, and reportRetrieved would otherwise
    // see the result of an earlier run.
    transferEnd_ = TransferEnd::Complete;
    FinishOutcome outcome = FinishOutcome::Report;
    if (folderSource) {
        outcome = retrieveFromFolder(destination);
    } else {
        // A scanned page has no name of its own, so the default choice becomes "Image". With the
        // JPEG format and the folder "/home/me/Pictures/" the template is
        // "/home/me/Pictures/Image.jpg".
        const QString stem = rdbDefaultname_->isChecked() ? QStringLiteral("Image") : edtFilenameStem_->text().trimmed();
        acquireScannerImages(destination + stem + fcmbDestFormat_->currentData().toString(), lbxRetrieved_);
    }
    setEnabled(true);
    // Stay leaves the wizard open for another choice, Report tells the result and closes, and
    // Close closes without a report because the user has already been told of the error.
    if (outcome == FinishOutcome::Stay)
        return;
    if (outcome == FinishOutcome::Report)
        reportRetrieved();
    accept();
}

CameraWizardDialog::FinishOutcome CameraWizardDialog::retrieveFromFolder(const QString& destination)
{
    const QString folder = edtUSBFolder_->text();
    // An empty stem tells transferCameraFiles to keep each file's own name.
    const QString stem = rdbDefaultname_->isChecked() ? QString() : edtFilenameStem_->text().trimmed();
    // The wizard can stay open after an attempt, so the lists may still hold the files of the
    // previous one.
    lbxSource_.clear();
    lbxRetrieved_.clear();
    QStringList listed;
    ListFolder(listed, folder, false, false, QLatin1String(kCameraFormats), true, false, false);
    for (const QString& file : listed) {
        if (FileExistsSafe(file))
            lbxSource_ << file;
    }
    // Sub-folders are searched only when the folder itself gave nothing. A single picture at the
    // top therefore means that a DCIM folder beside it is not searched.
    if (lbxSource_.isEmpty()) {
        try {
            DiskScan_->setStartDirectory(folder);
            DiskScan_->setRecurseDirectories(true);
            // The list is read straight after this call, so the scan has to have delivered its
            // files through the callback by the time it returns.
            DiskScan_->Scan();
        } catch (const std::exception&) {
            tell(appCaption(), QStringLiteral("Error encountered retrieving images from this device"),
                 PromptIcon::Warning);
            return FinishOutcome::Close;
        }
    }
    // Asked before anything is copied. The answer No returns to the open wizard, where another
    // folder can be chosen.
    if (lbxSource_.size() >= kManyImages
        && ask(appCaption(),
               QStringLiteral("The device that you specified, %1, contains more than 1000 images.  Are you sure you "
                              "want to process it?")
                   .arg(folder),
               PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No)
               == PromptAnswer::No)
        return FinishOutcome::Stay;
    const bool deleteOriginals = chkDeletefromCamera_->isChecked();
    transferEnd_ = transferCameraFiles(lbxSource_, destination, stem, deleteOriginals, lbxRetrieved_,
                                          [this](int position, int total, const QString& message) {
                                              // The closing report has a total of 0, which makes
                                              // the first argument false.
                                              window_.showProgressState(total > 0, true, position, total, message);
                                          });
    return FinishOutcome::Report;
}

void CameraWizardDialog::collectSourceFile(const QString& file)
{
    // The scan runs with the mask "*.*", so unsupported files are sorted out here and not by the
    // scanner.
    if (MainWindow::isSupportedFormat(file, false))
        lbxSource_ << file;
}

void CameraWizardDialog::reportRetrieved()
{
    // Tested first, because a removed card needs its own message whether or not some files were
    // copied. With 12 of 40 copied, the text speaks of the other 28.
    if (transferEnd_ == TransferEnd::SourceGone) {
        const auto copied = lbxRetrieved_.size();
        tell(appCaption(),
             QStringLiteral("%1 of %2 pictures were copied before the camera or memory card was removed. The other %3 "
                            "are still on it.")
                 .arg(copied)
                 .arg(lbxSource_.size())
                 .arg(lbxSource_.size() - copied),
             PromptIcon::Warning);
    } else if (lbxRetrieved_.isEmpty()) {
        tell(appCaption(),
             rdbTwain_->isChecked()
                 ? QStringLiteral("No images could be retrieved from your SANE device.")
                 : QStringLiteral("No images could be retrieved from your USB device, it may not contain any pictures "
                                  "or you may have specified the wrong USB folder."));
    } else {
        tell(appCaption(), QStringLiteral("%1 images were retrieved from your camera scanner").arg(lbxRetrieved_.size()));
    }
    // Without a new file the main window is left as it was.
    if (lbxRetrieved_.isEmpty())
        return;
    // The destination folder may have just been created, so the tree is refreshed before the first
    // retrieved file is shown in it.
    window_.RefreshFolderTree();
    window_.setKeyPreview(true);
    window_.showFileInItsFolder(lbxRetrieved_.first());
}

void CameraWizardDialog::acquireScannerImages(const QString& fileTemplate, QStringList& retrieved)
{
    retrieved.clear();
    if (fileTemplate.isEmpty()) {
        tell(appCaption(),
             QStringLiteral("You have not entered a valid filename or you are attempting to save to an image format "
                            "that is not supported.  Please enter a new name"),
             PromptIcon::Warning);
        return;
    }
    const QString folder = QFileInfo(fileTemplate).path();
    if (!FolderExistsSafe(folder) && !ForceFolders(folder, true, true))
        return;
    // The pages arrive as files that belong to this method from here on; they are removed after
    // the loop.
    const QStringList pages = acquireScannedPages(this);
    for (const QString& page : pages) {
        bool goOn = true;
        try {
            if (!loadScannedPage(page))
                throw OperationError(QStringLiteral("The scanned page is empty."));
            // The free name is sought anew for each page, after the previous one was saved: with
            // the template "Image.jpg" the pages become "Image.jpg", "Image 2.jpg" and so on.
            goOn = SaveAcquiredImage(UniqueFileName(fileTemplate, QStringLiteral(" "), 0), pages.size() > 1, retrieved);
        } catch (const std::exception&) {
            // Ok goes on with the next page and Cancel ends the loop; the failed page is not tried
            // again.
            goOn = ask(appCaption(), QStringLiteral("An error was encountered while retrieving the image from your SANE device"),
                       PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Ok)
                   == PromptAnswer::Ok;
        }
        if (!goOn)
            break;
    }
    // Runs over the full list, so the pages that were not reached after a cancel are removed too.
    for (const QString& page : pages)
        QFile::remove(page);
    // Frees the last page, which would otherwise stay behind as the main window's working image.
    window_.workingImage().reset();
}

bool CameraWizardDialog::loadScannedPage(const QString& page)
{
    auto image = std::make_unique<PixelGraphic>();
    // If loading throws, the window still has its previous working image, because the new one is
    // handed over only afterwards.
    image->LoadFromFile(page);
    // Measured before the move, which leaves the local pointer null.
    const bool drawn = image->GetWidth() > 0 && image->GetHeight() > 0;
    window_.workingImage() = std::move(image);
    return drawn;
}

// The result says whether to go on with the next page, not whether this one was saved; a saved
// file is known by its entry in the retrieved list.
bool CameraWizardDialog::SaveAcquiredImage(const QString& file, bool several, QStringList& retrieved)
{
    FileOperationFlags& flags = window_.fileCommands().flags();
    flags.overwriteTarget = file;
    flags.overwriteSource = QFileInfo(file).fileName();
    if (QFileInfo::exists(file)) {
        const PromptAnswer answer
            = ask(appCaption(),
                  QStringLiteral("A file already exists by the name, ") + file
                      + QStringLiteral(".  Are you sure you want to overwrite it?"),
                  PromptIcon::Question, PromptButtons::YesNoCancel, PromptAnswer::No);
        if (answer == PromptAnswer::Cancel)
            return false;
        // After Yes the existing file is moved to the trash before the new one is written. If the
        // user says No or the deletion fails, this page is skipped and the next one follows.
        if (answer == PromptAnswer::No || !window_.deleteFiles(file, false, false, DeleteMethod::Trash))
            return true;
    }
    // Writes the image that loadScannedPage placed in the main window, so that call has to come
    // first.
    if (ConversionDialog::saveWorkingImage(window_, file)) {
        retrieved << file;
        return true;
    }
    // With a single page there is nothing left to continue with, so the error is told without a
    // question.
    if (!several) {
        tell(appCaption(), QStringLiteral("An error was encountered while saving the acquired image"),
             PromptIcon::Warning);
        return false;
    }
    return ask(appCaption(),
               QStringLiteral("An error was encountered while saving the acquired image.  Do you want to continue "
                              "saving the remaining files?"),
               PromptIcon::Warning, PromptButtons::YesNo, PromptAnswer::Yes)
           == PromptAnswer::Yes;
}

} // namespace quiv

// The extension renamer: its window, the selection of files, the new extension and the rename of each file.
#include "dialogs/files/ExtensionRenamerDialog.h"

#include "browser/commands/FileCommands.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/files/DescriptionStore.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "dialogs/widgets/OkCancelButtons.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/DiskScanner.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "imaging/FormatRegistry.h"
#include "platform/DirectoryEntries.h"
#include "platform/FileCopy.h"
#include "platform/FileIdentity.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace quiv {
namespace {

// The names of the folder's files that are not hidden, in name order.
QStringList visibleFileNames(const QString& folder)
{
    // The list stays empty when the folder cannot be read, so the caller treats such a folder like
    // one without files.
    QStringList names;
    if (const auto entries = readDirectory(folder)) {
        for (const DirectoryEntry& entry : *entries) {
            if (!entry.isFolder && !entry.name.startsWith(u'.'))
                names << entry.name;
        }
    }
    names.sort();
    return names;
}

// The positions are compared with enumerators such as AllImages, FromKlv and FromJpeg, so the
// order must agree with them. The plain extensions are also compared as text with
// dottedExtension(), and therefore need their dot and lower case.
const char* const kFromChoices[] = {"All images", ".klv", ".vrl", ".tvn", ".x", ".xxx", ".jpg/.jpeg", ".gif", ".bmp", ".png"};
// The extensions from .klv to .xxx have the same positions as in kFromChoices; renameFolderFiles()
// relies on this when it compares the two indexes. The chosen text is used as the new extension as
// it stands.
const char* const kToChoices[] = {"Original Ext", ".klv", ".vrl", ".tvn", ".x", ".xxx"};

// The first and last numbers that freeNumberedName() puts behind a file's stem.
constexpr int kFirstNumber = 2;
constexpr int kLastNumber = 20000;

struct RealExtension {
    const char* formatName;
    const char* extension;
};

// The names are matched exactly, including case, with the format name reported for a file. A
// format without a row gives an empty extension, which the rename treats as an undetermined file
// type.
const RealExtension kRealExtensions[] = {
    {"JPEG (JFIF compliant)", ".jpg"},
    {"GIF", ".gif"},
    {"Bitmap", ".bmp"},
    {"Enhanced Metafile", ".emf"},
    {"Paintbrush", ".pcx"},
    {"Portable Network Graphics", ".png"},
    {"Truevision Targa", ".tga"},
    {"Tagged Image File Format", ".tif"},
    {"Windows Metafile", ".wmf"},
    {"Windows Icon", ".ico"},
    {"Portable Bitmap", ".pbm"},
    {"Portable Graymap", ".pgm"},
    {"Portable Pixelmap", ".ppm"},
};

// The lower-case extension with its dot; empty when the name has none.
QString dottedExtension(const QString& file)
{
    const QString extension = GetFileExtension(file);
    return extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
}

// Takes a half-open range and adds its items in order, so an item's index in the box is its
// position in the array.
QComboBox* choiceBox(const char* name, const char* const* first, const char* const* last, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const char* const* item = first; item != last; ++item)
        box->addItem(QLatin1String(*item));
    return box;
}

} // namespace

QString realExtensionOf(const QString& formatName)
{
    for (const RealExtension& entry : kRealExtensions) {
        if (formatName == QLatin1String(entry.formatName))
            return QLatin1String(entry.extension);
    }
    return {};
}

// The number goes between stem and extension: for "a.jpg", n = 1 gives "a2.jpg". When the search
// throws because it found no free name, the result is the name with 20000, which has not been
// checked; the later move refuses it if it is taken.
QString freeNumberedName(const QString& file)
{
    const QFileInfo info(file);
    const QString stem = ExtractFileStem(file);
    const QString base = info.path() + QLatin1Char('/') + stem;
    // Cutting the file name after its stem keeps the dot and the extension as written.
    const QString extension = info.fileName().mid(stem.size());
    const auto candidate = [&](int n) { return base + QString::number(kFirstNumber - 1 + n) + extension; };
    try {
        return firstFreeName(candidate, kLastNumber - kFirstNumber);
    } catch (const OperationError&) {
        return candidate(kLastNumber - kFirstNumber + 1);
    }
}

ExtensionRenamerDialog::ExtensionRenamerDialog(MainWindow& main, bool hidePictures, QWidget* parent)
    : QDialog(parent), main_(main)
{
    createControls();
    // Hiding pictures starts with images being renamed to .klv, and the opposite mode with .klv
    // files getting the extension of their real format. Both are starting values that the user can
    // change.
    cmbinext_->setCurrentIndex(hidePictures ? AllImages : FromKlv);
    cmboutext_->setCurrentIndex(hidePictures ? ToKlv : OriginalExt);
}

void ExtensionRenamerDialog::createControls()
{
    setObjectName(QStringLiteral("frmautorename"));
    setWindowTitle(QStringLiteral("File Renamer"));
    cmbinext_ = choiceBox("cmbinext", std::begin(kFromChoices), std::end(kFromChoices), this);
    cmboutext_ = choiceBox("cmboutext", std::begin(kToChoices), std::end(kToChoices), this);
    edtdirectory_ = new QLineEdit(this);
    edtdirectory_->setObjectName(QStringLiteral("edtdirectory"));
    btnafterpw_ = new QPushButton(QStringLiteral("Browse..."), this);
    btnafterpw_->setObjectName(QStringLiteral("btnafterpw"));
    Chksubdirectories_ = new QCheckBox(QStringLiteral("Include sub-folders"), this);
    Chksubdirectories_->setObjectName(QStringLiteral("Chksubdirectories"));
    ChkRenameOnCollision_ = new QCheckBox(QStringLiteral("Create new file names on collision"), this);
    ChkRenameOnCollision_->setObjectName(QStringLiteral("ChkRenameOnCollision"));
    // By default a taken name leads to a numbered one instead of a question about overwriting.
    ChkRenameOnCollision_->setChecked(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Rename all files of the extension:"), this), 0, 0);
    fields->addWidget(cmbinext_, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("To the new extension of:"), this), 1, 0);
    fields->addWidget(cmboutext_, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("In the folder:"), this), 2, 0);
    fields->addWidget(edtdirectory_, 2, 1);
    fields->addWidget(btnafterpw_, 2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const OkCancelButtons okCancel = addOkCancelButtons(buttons, this);
    ok_ = okCancel.ok;
    cancel_ = okCancel.cancel;
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("BitBtn1"));
    help->setEnabled(false);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Chksubdirectories_);
    layout->addWidget(ChkRenameOnCollision_);
    layout->addLayout(buttons);

    connect(btnafterpw_, &QPushButton::clicked, this, &ExtensionRenamerDialog::browseForRenameFolder);
    connect(ok_, &QPushButton::clicked, this, &ExtensionRenamerDialog::renameFolderFiles);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ExtensionRenamerDialog::browseForRenameFolder()
{
    const QString folder = main_.chooseFolder(QStringLiteral("Please select a folder with files that you want to rename"));
    // An empty result means that no folder was chosen, and the typed folder stays.
    if (!folder.isEmpty())
        edtdirectory_->setText(folder);
    // Brings this window to the front again after the folder selection.
    raise();
    activateWindow();
}

void ExtensionRenamerDialog::renameFolderFiles()
{
    // Both flags belong to one run: an earlier "All" answer or stop must not affect the next one.
    collisionNotice_ = true;
    stopped_ = false;
    // Comparing indexes is enough because the shared extensions stand at equal positions in both
    // boxes.
    if (cmbinext_->currentIndex() == cmboutext_->currentIndex()) {
        tell(appCaption(), QStringLiteral("You are attempting to rename files to their current extension"),
             PromptIcon::Warning);
        return;
    }
    const QString folder = edtdirectory_->text().trimmed();
    if (folder.isEmpty()) {
        tell(appCaption(), QStringLiteral("You have not selected a directory."), PromptIcon::Warning);
        return;
    }
    // The scan closes the dialog however it ends, while a single folder without files keeps it
    // open for another choice.
    if (Chksubdirectories_->isChecked())
        renameInSubFolders(main_.normalizeFolderPath(folder, false));
    else if (!renameListedFiles(main_.normalizeFolderPath(folder, true)))
        return;
    accept();
}

void ExtensionRenamerDialog::renameInSubFolders(const QString& folder)
{
    // The override cursor is undone in finishRun(), so a path that sets it must also reach that
    // call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DiskScanner scan;
    scan.setStartDirectory(folder);
    // The scan reads each folder whole before it reports its files, so a
    // renamed file is never met again; after a stop no further file is touched.
    scan.OnFileFound = [this](DiskScanner& sender, const QString& file) {
        if (!stopped_ && !renameFileExtension(file)) {
            stopped_ = true;
            sender.Stop();
        }
    };
    // An exception ends the scan, but files renamed before it keep their new names and finishRun()
    // still follows.
    try {
        scan.Scan();
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("An error was encountered renaming these files"), PromptIcon::Warning);
    }
    finishRun();
}

// The names are appended to the folder directly, so it must end with a separator. False means that
// there was nothing to rename and no run took place.
bool ExtensionRenamerDialog::renameListedFiles(const QString& folder)
{
    edtdirectory_->setText(folder);
    // The names are collected before the first rename, so a renamed file does not turn up again in
    // the loop.
    const QStringList names = visibleFileNames(folder);
    if (names.isEmpty()) {
        tell(appCaption(), QStringLiteral("There are no files in the folder, ") + folder, PromptIcon::Warning);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (const QString& name : names) {
            // False means that the user chose not to continue after an error.
            if (!renameFileExtension(folder + name))
                break;
        }
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("An error was encountered renaming these files"), PromptIcon::Warning);
    }
    finishRun();
    return true;
}

// The cursor is restored before the message waits for an answer. The message also follows a
// stopped or failed run, and the folder is listed again because some names may have changed by
// then.
void ExtensionRenamerDialog::finishRun()
{
    QApplication::restoreOverrideCursor();
    tell(appCaption(), QStringLiteral("File renaming is complete"));
    main_.relistFolder(false);
}

bool ExtensionRenamerDialog::isSelected(const QString& file) const
{
    const QString extension = dottedExtension(file);
    switch (cmbinext_->currentIndex()) {
    case AllImages:
        return MainWindow::isSupportedFormat(file, false);
    // The caption ".jpg/.jpeg" equals no real extension, so this choice needs its own test instead
    // of the text comparison below.
    case FromJpeg:
        return extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg");
    default:
        return extension == cmbinext_->currentText();
    }
}

QString ExtensionRenamerDialog::newExtensionFor(const QString& file) const
{
    // A fixed choice needs no look at the file. For the original extension the reported format
    // decides and not the present name: a "x.klv" reported as "GIF" gets ".gif". An empty result
    // means the format was not recognized.
    if (cmboutext_->currentIndex() != OriginalExt)
        return cmboutext_->currentText();
    ImageInfo info;
    return GetImageFileInfo(file, 0, info) ? realExtensionOf(info.FormatName) : QString();
}

// True lets the run go on with the next file; an answer other than OK ends it.
bool ExtensionRenamerDialog::continueAfterError(const QString& text) const
{
    return ask(appCaption(), text, PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Ok) == PromptAnswer::Ok;
}

// The result says whether the run goes on, not whether the file was renamed: a file that is not
// selected, already has its name or may not overwrite another also returns true. False comes from
// continueAfterError() alone.
bool ExtensionRenamerDialog::renameFileExtension(const QString& file)
{
    if (!isSelected(file))
        return true;
    const QString extension = newExtensionFor(file);
    if (extension.isEmpty())
        return continueAfterError(QStringLiteral("An error was encountered renaming the file, ") + file
                                  + QStringLiteral(" because its file type could not be determined.  Do you want "
                                                   "to continue scanning?"));
    QString target = changeExtension(file, extension);
    // Must come before the collision test, since a file that already has the wanted extension
    // would otherwise collide with itself.
    if (isSameFile(file, target))
        return true;
    const QString failure = QStringLiteral("An error was encountered renaming the file, ") + file
                            + QStringLiteral(".  Do you want to continue scanning?");
    if (nameTaken(target)) {
        if (ChkRenameOnCollision_->isChecked()) {
            target = createFreeName(target, collisionNotice_);
        } else {
            const PromptAnswer answer =
                ask(appCaption(),
                    QStringLiteral("A file already exists by the name, ") + target
                        + QStringLiteral(".  Are you sure you want to overwrite it?"),
                    PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Cancel);
            // Declining the overwrite skips this one file, and the run continues.
            if (answer != PromptAnswer::Ok)
                return true;
            // The existing file has to go first, because the move below refuses a taken name.
            if (!main_.fileCommands().deleteFiles(target, false, false, DeleteMethod::Trash))
                return continueAfterError(failure);
        }
    }
    // Refusing a collision covers a name that was taken after the test above, and the unchecked
    // last name of freeNumberedName().
    if (!moveEntry(file, target, Collision::Refuse))
        return continueAfterError(failure);
    // Done after the move has succeeded, so a failed rename keeps its description. The result is
    // ignored: the store gives its own warning, and the rename stands without the description.
    main_.descriptions().moveDescription(file, target);
    return true;
}

// The notice appears before the move takes place, and its answer does not alter the chosen name.
// "All" clears collisionNotice_, so later collisions in the same run are numbered without a
// message.
QString ExtensionRenamerDialog::createFreeName(const QString& file, bool notify)
{
    const QString result = freeNumberedName(file);
    if (notify) {
        const PromptAnswer answer =
            ask(appCaption(),
                QStringLiteral("A file of the name, ") + file + QStringLiteral(" already exists, so the file was renamed to ")
                    + result,
                PromptIcon::Information, PromptButtons::OkAll, PromptAnswer::Ok);
        if (answer == PromptAnswer::All)
            collisionNotice_ = false;
    }
    return result;
}

} // namespace quiv

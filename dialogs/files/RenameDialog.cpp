// The rename dialog: one file to a typed name, or a batch of files to a fixed
// stem followed by a zero-padded counter.

#include "dialogs/files/RenameDialog.h"

#include "browser/commands/Favourites.h"
#include "browser/commands/FileCommands.h"
#include "browser/listing/BrowseList.h"
#include "browser/listing/PathHelpers.h"
#include "browser/mainwindow/MainWindow.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/FileCopy.h"
#include "platform/FileIdentity.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quiv {
namespace {

// Renames the file the main window currently shows, either to a typed name or to a batch stem plus
// a running number. Each show copies the window's current file into the boxes, and OK runs
// renameCurrentFile, which checks the name, clears the new path, renames on disk and then updates
// the window's references. The chosen tab sets Chkautorename_, and that box, not the tab, decides
// which kind of name is built. Batch state lives in the controls themselves: the stem in a hidden
// label and the next number in the spin box, so it carries over from one file to the next while
// the dialog object exists.
constexpr int kFavouritesMode = 4;
// Marks the hidden stem label as not yet filled; nextName and typedNameIsPlain both compare
// against it.
const QString kNoStem = QStringLiteral("nostem");

void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

// Only an explicit Yes counts as consent.
bool confirmed(const QString& text)
{
    return ask(appCaption(), text, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes) == PromptAnswer::Yes;
}

QLineEdit* nameEdit(const char* objectName, bool readOnly, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setReadOnly(readOnly);
    return edit;
}

// A name box, "." and an extension box in one row.
QWidget* nameRow(QLineEdit* name, QLineEdit* extension, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(name, 3);
    layout->addWidget(new QLabel(QStringLiteral("."), row));
    layout->addWidget(extension, 1);
    return row;
}

} // namespace

// Keeps a reference to the window, which must outlive the dialog, and reads the current file from
// it only when shown.
RenameDialog::RenameDialog(MainWindow& window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName(QStringLiteral("Renamedlg"));
    setWindowTitle(QStringLiteral("Rename File"));
    createControls();
}

void RenameDialog::createControls()
{
    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->setDocumentMode(true);
    PageControl1_->addTab(createStandardPage(), QStringLiteral("Rename File"));
    PageControl1_->addTab(createBatchPage(), QStringLiteral("Batch Rename"));
    PageControl1_->setCurrentWidget(Tabstandard_);
    // Connected after both pages are in place: adding the first tab already emits currentChanged,
    // and followChosenPage would then use batch controls that do not exist yet.
    connect(PageControl1_, &QTabWidget::currentChanged, this, &RenameDialog::followChosenPage);

    auto* pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bottom = new QHBoxLayout(pnlBottom);
    // Never shown to the user; the label merely stores the batch stem between files.
    lblstem_ = new QLabel(kNoStem, pnlBottom);
    lblstem_->setObjectName(QStringLiteral("lblstem"));
    lblstem_->hide();
    OKbtn_ = new QPushButton(QStringLiteral("OK"), pnlBottom);
    OKbtn_->setObjectName(QStringLiteral("OKbtn"));
    OKbtn_->setDefault(true);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), pnlBottom);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(lblstem_);
    bottom->addStretch(1);
    bottom->addWidget(OKbtn_);
    bottom->addWidget(btnCancel_);
    // OK is not wired to accept(), so the dialog stays open unless renameCurrentFile closes it.
    // That lets the user correct a refused name.
    connect(OKbtn_, &QPushButton::clicked, this, &RenameDialog::renameCurrentFile);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1_);
    layout->addWidget(pnlBottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* RenameDialog::createStandardPage()
{
    Tabstandard_ = new QWidget(this);
    Tabstandard_->setObjectName(QStringLiteral("Tabstandard"));
    auto* form = new QFormLayout(Tabstandard_);
    edtOldName_ = nameEdit("edtOldName", true, Tabstandard_);
    edtOldExt_ = nameEdit("edtOldExt", true, Tabstandard_);
    edtrenamefile_ = nameEdit("edtrenamefile", false, Tabstandard_);
    edtrenameext_ = nameEdit("edtrenameext", false, Tabstandard_);
    edtrenamefile_->setMinimumWidth(260);
    form->addRow(QStringLiteral("Old Filename:"), nameRow(edtOldName_, edtOldExt_, Tabstandard_));
    form->addRow(QStringLiteral("New Filename:"), nameRow(edtrenamefile_, edtrenameext_, Tabstandard_));
    return Tabstandard_;
}

QWidget* RenameDialog::createBatchPage()
{
    Tabbatch_ = new QWidget(this);
    Tabbatch_->setObjectName(QStringLiteral("Tabbatch"));
    auto* form = new QFormLayout(Tabbatch_);
    Chkautorename_ = new QCheckBox(QStringLiteral("Rename the remaining selected files to this stem"), Tabbatch_);
    Chkautorename_->setObjectName(QStringLiteral("Chkautorename"));
    Edtbatchname_ = nameEdit("Edtbatchname", false, Tabbatch_);
    Edtbatchname_->setToolTip(QStringLiteral("Enter the text to appear at the start of each filename"));
    spnstartval_ = new QSpinBox(Tabbatch_);
    spnstartval_->setObjectName(QStringLiteral("spnstartval"));
    spnstartval_->setRange(0, 99999);
    spnstartval_->setValue(1);
    spnmindigits_ = new QSpinBox(Tabbatch_);
    spnmindigits_->setObjectName(QStringLiteral("spnmindigits"));
    spnmindigits_->setRange(1, 9);
    spnmindigits_->setValue(1);
    form->addRow(Chkautorename_);
    form->addRow(Edtbatchname_);
    form->addRow(QStringLiteral("Followed by an incrementing number, starting at"), spnstartval_);
    form->addRow(QStringLiteral("Minimum number of digits in added suffix:"), spnmindigits_);
    // clicked reports only the user's clicks, so followChosenPage, which sets the box from code,
    // calls enableBatchFields itself. The direct call below gives the fields their first state,
    // disabled because the box starts unticked.
    connect(Chkautorename_, &QCheckBox::clicked, this, &RenameDialog::enableBatchFields);
    enableBatchFields();
    return Tabbatch_;
}

void RenameDialog::SetBatchMode(bool severalFiles)
{
    // Does nothing when the mode is unchanged, so repeated calls for files of one batch leave the
    // chosen page alone.
    if (batchShown_ == severalFiles)
        return;
    batchShown_ = severalFiles;
    PageControl1_->tabBar()->setVisible(severalFiles);
    PageControl1_->setTabVisible(PageControl1_->indexOf(Tabbatch_), severalFiles);
    // A single file must not stay on the hidden batch page. Leaving that page also unticks
    // Chkautorename_ by way of currentChanged, so the typed name is used again.
    if (!severalFiles)
        PageControl1_->setCurrentWidget(Tabstandard_);
}

void RenameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs at every show, not just the first, so a dialog shown again for another file proposes
    // that file's name.
    proposeCurrentName();
}

void RenameDialog::proposeCurrentName()
{
    const QString& file = window_.currentFile_;
    edtOldName_->setText(MainWindow::ExtractJustName(file));
    edtrenamefile_->setText(edtOldName_->text());
    edtOldExt_->setText(MainWindow::ExtractJustExt(file));
    edtrenameext_->setText(edtOldExt_->text());
    // Comes last because it selects the text of the focused box, which has to be filled in by
    // then.
    followChosenPage();
}

void RenameDialog::followChosenPage()
{
    const bool batch = PageControl1_->currentWidget() == Tabbatch_;
    // Opening the batch page switches batch naming on and leaving it switches it off. The user can
    // still untick the box on the batch page, and the name from the standard page then applies.
    Chkautorename_->setChecked(batch);
    enableBatchFields();
    QLineEdit* focus = batch ? Edtbatchname_ : edtrenamefile_;
    focus->setFocus();
    focus->selectAll();
}

void RenameDialog::enableBatchFields()
{
    const bool on = Chkautorename_->isChecked();
    // The casts give the braced list one common element type; three different pointer types could
    // not be deduced.
    for (QWidget* control : {static_cast<QWidget*>(Edtbatchname_), static_cast<QWidget*>(spnstartval_),
                             static_cast<QWidget*>(spnmindigits_)})
        control->setEnabled(on);
}

// Pads with zeros on the left and never cuts: 7 with a minimum of 3 gives "007", 1234 with 3 stays
// "1234". A minimum of 1 needs no padding, as a number has at least one digit.
QString RenameDialog::PadCounter(int counter, int minimumDigits)
{
    QString text = QString::number(counter);
    if (minimumDigits >= 2 && text.size() < minimumDigits)
        text.prepend(QString(minimumDigits - text.size(), QLatin1Char('0')));
    return text;
}

// In batch mode this changes state and is no mere getter: each call uses up a number. With stem
// "trip", start 9 and two digits, the first call gives "trip09" and leaves 10 in the spin box, so
// the next gives "trip10".
QString RenameDialog::nextName()
{
    if (!Chkautorename_->isChecked())
        return edtrenamefile_->text();
    // The first batch name fixes the stem; later edits of Edtbatchname_ have no effect on this
    // dialog object.
    if (lblstem_->text() == kNoStem)
        lblstem_->setText(Edtbatchname_->text());
    const QString name = lblstem_->text() + PadCounter(spnstartval_->value(), spnmindigits_->value());
    spnstartval_->setValue(spnstartval_->value() + 1);
    return name;
}

// The name typed (or the batch stem) and its extension must make a name of
// one entry in the file's own folder, never a path to another.
bool RenameDialog::typedNameIsPlain(const QString& extension) const
{
    // Picks the same text nextName will use, but without storing the stem or advancing the
    // counter, so a refused name costs nothing.
    const bool batch = Chkautorename_->isChecked();
    const QString typed = !batch ? edtrenamefile_->text()
                          : lblstem_->text() == kNoStem ? Edtbatchname_->text()
                                                        : lblstem_->text();
    // The name has to pass both alone and joined to the extension. The counter is left out, as it
    // adds nothing but digits.
    return IsPlainName(typed) && IsPlainName(typed + QLatin1Char('.') + extension);
}

void RenameDialog::renameCurrentFile()
{
    window_.fileCommands().flags().errorMute = false;
    const bool batch = Chkautorename_->isChecked();
    // Only the typed name gets this message; an empty batch stem is left to the plain-name check
    // below.
    if (!batch && edtrenamefile_->text().isEmpty()) {
        warn(QStringLiteral("Please enter a new file name into the space provided"));
        return;
    }
    const QString extension = edtrenameext_->text();
    if (!typedNameIsPlain(extension)) {
        warn(PlainNameRule());
        return;
    }
    // Must follow the check above, since it fixes the stem and advances the counter, and must run
    // just once per rename.
    const QString name = nextName();
    const QString current = window_.currentFile_;
    // The comparison is case-sensitive, so changing "JPG" to "jpg" asks as well.
    if (MainWindow::ExtractJustExt(current) != extension
        && !confirmed(QStringLiteral("Are you sure you want to change the file extension.  This will make it unusable "
                                     "by Quiv Viewer and other programs")))
        return;
    const QString folder = QFileInfo(current).path();
    // The name is appended directly, so the folder has to come back with its trailing slash.
    // "/pics/a.jpg" with "b" and "png" gives "/pics/b.png"; with an empty extension the dot is
    // dropped too, giving "/pics/b".
    const QString newPath = window_.normalizeFolderPath(folder, true) + name
                            + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
    // An unchanged name counts as done. Leaving here keeps the thumbnail, the image and the
    // references untouched.
    if (newPath == current) {
        accept();
        return;
    }
    if (FileExistsSafe(current)) {
        // When the user declines or the deletion fails, the dialog stays open and the current file
        // has not been touched.
        if (!clearWayFor(newPath))
            return;
        window_.deleteThumbnail(current);
        window_.ClearImage();
        // A failed rename closes the dialog with accept() too, but before the description and
        // references change, so currentFile_ still holds the old path. An accepted result alone
        // does not prove that the file was renamed.
        if (!renameInPlace(current, newPath)) {
            warn(QStringLiteral("Quiv Viewer was unable to rename the file ") + QFileInfo(current).fileName());
            accept();
            return;
        }
        window_.descriptions().moveDescription(current, newPath);
    } else {
        // With no file on disk there is nothing to rename or overwrite; after a Yes only the
        // references below are changed.
        const PromptAnswer answer =
            ask(appCaption(),
                QStringLiteral("Quiv Viewer cannot locate the file, ") + QFileInfo(current).fileName()
                    + QStringLiteral(".  Would you like to rename the reference in the database?"),
                PromptIcon::Warning, PromptButtons::YesNo, PromptAnswer::Yes);
        if (answer != PromptAnswer::Yes)
            return;
    }
    changeReferences(newPath);
    accept();
}

// An existing other file of the new name is deleted once the user agrees; a
// name that differs only in case may name the file itself, which stays.
bool RenameDialog::clearWayFor(const QString& newPath)
{
    // On a file system that ignores case, renaming "Photo.jpg" to "photo.jpg" finds the new path
    // existing although it is the very same file. Without the identity test, agreeing to overwrite
    // would delete the file about to be renamed.
    if (!FileExistsSafe(newPath) || isSameFile(newPath, window_.currentFile_))
        return true;
    if (!confirmed(QStringLiteral("A file already exists by the name, ") + newPath
                   + QStringLiteral(".  Are you sure you want to overwrite this?")))
        return false;
    // The outcome is passed on, so a deletion that fails also stops the rename.
    return window_.fileCommands().deleteFiles(newPath, false, false, DeleteMethod::Direct);
}

// Runs last, since the steps before it need the old path in currentFile_, clearWayFor among them.
void RenameDialog::changeReferences(const QString& newPath)
{
    window_.currentFile_ = newPath;
    if (window_.browseMode() == kFavouritesMode) {
        Favourites& favourites = window_.favourites();
        favourites.markChanged();
        BrowseList* list = window_.favouriteFilesList();
        // The entry to replace is the one the file commands are processing; its index comes from
        // them and not from the list. Outside favourites mode no list entry is touched here.
        const int index = window_.fileCommands().processedFavouriteIndex();
        list->replace(index, newPath);
    }
    window_.fileLabel()->setText(newPath);
}

} // namespace quiv

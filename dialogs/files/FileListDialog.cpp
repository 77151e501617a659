// The file-list dialog: the current list written as a comma-separated text file.
#include "dialogs/files/FileListDialog.h"

#include "browser/exports/InsertionWindowProgress.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/editing/InsertionProgressDialog.h"
#include "foundation/core/AppCaption.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace quiv {

// Exports the main window's current list to a text file that the user picks. Browsing puts a name
// into a read-only field, and OK takes it from there, confirms an overwrite and runs the main
// window's export under a progress window. The outcome of that export decides whether the dialog
// closes with OK, closes with Cancel or stays open for another try. The main window is both the
// parent and the source of the list, so the reference to it stays valid while the dialog exists.
FileListDialog::FileListDialog(MainWindow& window) : QDialog(&window), window_(window)
{
    setObjectName(QStringLiteral("dlgFileList"));
    setWindowTitle(QStringLiteral("Export File List"));
    auto* Label1 = new QLabel(
        QStringLiteral("This function allows you to export a text list detailing the files in the current mode"), this);
    Label1->setWordWrap(true);
    edtlist = new QLineEdit(this);
    edtlist->setObjectName(QStringLiteral("edtlist"));
    // Read-only, so the user can enter a name only through the save dialog.
    edtlist->setReadOnly(true);
    btnImpBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    chkincludedesc = new QCheckBox(QStringLiteral("Include file description"), this);
    chkincludedesc->setChecked(true);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* Help = new QPushButton(QStringLiteral("Help"), this);
    Help->setEnabled(false);
    SaveDialog = new QFileDialog(this, QStringLiteral("Select file to save entries to"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "list" becomes "list.csv".
    SaveDialog->setDefaultSuffix(QStringLiteral("csv"));
    SaveDialog->setNameFilters({QStringLiteral("Comma-separated Text file (*.csv)"),
                                QStringLiteral("Comma-separated Text file (*.txt)")});

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Filename:"), this), 1, 0);
    grid->addWidget(edtlist, 1, 1);
    grid->addWidget(btnImpBrowse, 1, 2);
    grid->addWidget(chkincludedesc, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(Cancel);
    buttons->addWidget(Help);
    grid->addLayout(buttons, 3, 0, 1, 3);
    setMinimumWidth(480);

    connect(btnImpBrowse, &QPushButton::clicked, this, &FileListDialog::browseForListFile);
    connect(btnOK, &QPushButton::clicked, this, &FileListDialog::writeFileList);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The controls and the save dialog are children of this dialog, so Qt deletes them and nothing is
// freed by hand.
FileListDialog::~FileListDialog() = default;

void FileListDialog::browseForListFile()
{
    // Offers the earlier choice again. If the user cancels, the field keeps its old name.
    SaveDialog->selectFile(edtlist->text());
    if (SaveDialog->exec() == QDialog::Accepted && !SaveDialog->selectedFiles().isEmpty())
        edtlist->setText(SaveDialog->selectedFiles().constFirst());
}

void FileListDialog::writeFileList()
{
    const QString file = edtlist->text();
    if (file.isEmpty()) {
        tell(appCaption(), QStringLiteral("You have not specified a file name!"), PromptIcon::Warning);
        return;
    }
    // Tested at OK and not only while browsing, so a file that has appeared since is noticed too.
    // Any answer but Yes leaves the file alone and the dialog open.
    if (QFileInfo::exists(file)
        && ask(appCaption(),
               QStringLiteral("A file exists by the name of ") + file
                   + QStringLiteral(".  Are you sure you want to overwrite it?"),
               PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No)
               != PromptAnswer::Yes)
        return;
    // Declared outside the try block so that it can be read after the progress window, a local of
    // that block, is gone. The dialog therefore closes only after its progress window has been
    // destroyed.
    ExportOutcome outcome = ExportOutcome::Failed;
    try {
        // Called on the class, not on an object, so the flags are not tied to one export. They are
        // cleared before the new progress window exists.
        InsertionWindowProgress::clearStopFlags();
        InsertionProgress window(*this, window_.currentList()->count());
        InsertionWindowProgress progress;
        TextListOptions options;
        options.all = true;
        options.separator = QStringLiteral(",");
        // Quoted fields keep a comma inside a file name or description from splitting the column.
        // Only the descriptions are left to the user's choice.
        options.quoteFields = true;
        options.header = true;
        options.info = true;
        options.descriptions = chkincludedesc->isChecked();
        outcome = window_.ExportTextList(options, file, &progress);
    } catch (const std::exception&) {
        // Treated like a failed export: the dialog stays open with its name intact.
        return;
    }
    if (outcome == ExportOutcome::Done)
        accept();
    else if (outcome == ExportOutcome::Cancelled)
        reject();
}

} // namespace quiv

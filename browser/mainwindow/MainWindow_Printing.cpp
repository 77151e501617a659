// The main window's print command and its thumbnail-sheet and file-list dialogs.

#include "browser/mainwindow/MainWindow.h"

#include "browser/exports/ListExports.h"
#include "dialogs/output/PrintProgressDialog.h"
#include "dialogs/output/PrinterDialog.h"
#include "dialogs/files/FileListDialog.h"
#include "dialogs/output/ThumbnailSheetsDialog.h"
#include "foundation/core/AppCaption.h"
#include "platform/Prompts.h"

#include <QAction>

namespace quiv {

// Connects the print, thumbnail-sheet and file-list actions to handlers that first check there is
// something to work on, then hold a BusyGuard while a modal dialog runs. The thumbnail-sheet and
// file-list dialogs are created on first use and kept in members for later runs, while the print
// dialogs live for one call only.
void MainWindow::setupPrintCommands()
{
    for (const char* name : {"Printbtn", "mkPrint"})
        connect(action(QLatin1String(name)), &QAction::triggered, this, &MainWindow::printCurrentImage);
    connect(action(QStringLiteral("mkThumbsheets")), &QAction::triggered, this, &MainWindow::printThumbnailSheets);
    connect(action(QStringLiteral("mkCreateLists")), &QAction::triggered, this, &MainWindow::createFileLists);
}

void MainWindow::printCurrentImage()
{
    if (loading_)
        return;
    // A displayable picture is not required: with none showing, the command still goes on as long
    // as the list has items.
    const bool picture = !currentFile_.isEmpty() && !pictureUnavailable_;
    if (!picture && !hasListItems(false))
        return;
    if (imageChanged_) {
        AskSaveChanges();
        SetImageChanged(false);
    }
    BusyGuard busy(*this);
    // Declared before the printer dialog, which is handed a reference to it, so it is also
    // destroyed after it.
    PrintProgressDialog info(this);
    PrinterDialog dialog(*this, info);
    dialog.exec();
}

void MainWindow::printThumbnailSheets()
{
    if (!hasListItems(false)) {
        tell(appCaption(), QStringLiteral("There are no files for which to create thumbnail sheets!"));
        return;
    }
    BusyGuard busy(*this);
    if (!thumbSheets_)
        thumbSheets_ = new ThumbnailSheetsDialog(*this, GetModeHeading(), screenSize());
    // Has to come before exec(), which does not return until the dialog is closed.
    listExports_->remindAboutSelection();
    thumbSheets_->exec();
}

void MainWindow::createFileLists()
{
    if (!hasListItems(false)) {
        tell(appCaption(), QStringLiteral("There are no files for which to create a list!"));
        return;
    }
    BusyGuard busy(*this);
    if (!fileList_)
        fileList_ = new FileListDialog(*this);
    listExports_->remindAboutSelection();
    fileList_->exec();
}

} // namespace quiv

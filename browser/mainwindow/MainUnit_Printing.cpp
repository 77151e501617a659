// The main window's print command and its thumbnail-sheet and file-list dialogs.

#include "browser/mainwindow/MainUnit.h"

#include "dialogs/PrintInfoUnit.h"
#include "dialogs/PrinterUnit.h"

#include <QAction>

namespace quiv {

void TfrmMain::setupPrintCommands()
{
    for (const char* name : {"Printbtn", "mkPrint"})
        connect(action(QLatin1String(name)), &QAction::triggered, this, &TfrmMain::PrintbtnClick);
}

void TfrmMain::PrintbtnClick()
{
    if (loading_)
        return;
    const bool picture = !currentFile_.isEmpty() && !pictureUnavailable_;
    if (!picture && !checkifhasitems(false))
        return;
    if (imageChanged_) {
        AskSaveChanges();
        SetImageChanged(false);
    }
    BusyGuard busy(*this);
    TPrintinfodlg info(this);
    TPrinterDlg dialog(*this, info);
    dialog.exec();
}

} // namespace quiv

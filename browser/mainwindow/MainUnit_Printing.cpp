// The main window's print command and its thumbnail-sheet and file-list dialogs.

#include "browser/mainwindow/MainUnit.h"

#include "dialogs/PrintInfoUnit.h"
#include "dialogs/PrinterUnit.h"
#include "dialogs/lists.h"
#include "dialogs/uThumbSheets.h"
#include "foundation/AppCaption.h"
#include "platform/Prompts.h"

#include <QAction>

namespace quiv {

namespace {
constexpr int kFavouritesMode = 4;
}

void TfrmMain::setupPrintCommands()
{
    for (const char* name : {"Printbtn", "mkPrint"})
        connect(action(QLatin1String(name)), &QAction::triggered, this, &TfrmMain::PrintbtnClick);
    connect(action(QStringLiteral("mkThumbsheets")), &QAction::triggered, this, &TfrmMain::mkThumbsheetsClick);
    connect(action(QStringLiteral("mkCreateLists")), &QAction::triggered, this, &TfrmMain::mkCreateListsClick);
}

void TfrmMain::PrintbtnClick()
{
    if (loading_)
        return;
    // Without a usable picture the command still goes on when checkifhasitems() finds something in
    // the list.
    const bool picture = !currentFile_.isEmpty() && !pictureUnavailable_;
    if (!picture && !checkifhasitems(false))
        return;
    // The save question comes before the print dialog opens. The changed mark is then cleared
    // whatever was answered, so the same edit does not raise the question again.
    if (imageChanged_) {
        AskSaveChanges();
        SetImageChanged(false);
    }
    // Locals are destroyed in reverse order, so the dialog goes first, then the info window it
    // refers to, and the busy state ends last.
    BusyGuard busy(*this);
    TPrintinfodlg info(this);
    TPrinterDlg dialog(*this, info);
    dialog.exec();
}

void TfrmMain::remindAboutSelections()
{
    if (!settings_.flag(Setting::WarningBookmarkSelection) || browseMode_ == kFavouritesMode)
        return;
    // The result of the warning becomes the new flag. Once it is false, the test above ends this
    // routine at once, for thumbnail sheets and file lists alike.
    settings_.setFlag(
        Setting::WarningBookmarkSelection,
        showwarning(QStringLiteral("Working with a Selection"),
                    QStringLiteral("Remember that if you only wish to create file lists for a selection of your files, "
                                   "select your desired files, add them to favorites (File|Add to Favorites) and then "
                                   "perform this action in Favorites mode"),
                    true));
}

void TfrmMain::mkThumbsheetsClick()
{
    if (!checkifhasitems(false)) {
        tell(appCaption(), QStringLiteral("There are no files for which to create thumbnail sheets!"));
        return;
    }
    // The busy state starts only after the empty-list check, so that message appears outside it.
    // From here it covers the reminder as well as the dialog.
    BusyGuard busy(*this);
    if (!thumbSheets_)
        thumbSheets_ = new TdlgThumbSheets(*this, GetModeHeading(), screenSize());
    remindAboutSelections();
    thumbSheets_->exec();
}

void TfrmMain::mkCreateListsClick()
{
    if (!checkifhasitems(false)) {
        tell(appCaption(), QStringLiteral("There are no files for which to create a list!"));
        return;
    }
    BusyGuard busy(*this);
    // The dialog is made once and used again by later calls, so a new one must not be created
    // while fileList_ is set.
    if (!fileList_)
        fileList_ = new TdlgFileList(*this);
    remindAboutSelections();
    fileList_->exec();
}

} // namespace quiv

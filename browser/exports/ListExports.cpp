// Hands the current list to other programs: the album's pending-import list, the external print program's list and the slideshow program.

#include "browser/exports/ListExports.h"

#include "browser/exports/InsertionWindowProgress.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "dialogs/editing/InsertionProgressDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/export/RoveloExport.h"
#include "foundation/files/FileRoutines.h"
#include "platform/Launch.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

namespace quiv {
namespace {

// The value of browseMode() at which the favourites list is the current list; it decides the
// heading, the skipping of vanished files and whether the selection reminder is left out.
constexpr int kFavouritesMode = 4;
const QString kAlbumProgram = QStringLiteral("NessaEdit.exe");

// Reads back what saveTextLines writes, so that a pending list can go in front of new lines. It
// throws when the file cannot be opened, which ends the export before the pending file is touched.
QStringList readTextLines(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw OperationError(QStringLiteral("The list %1 cannot be read.").arg(file));
    // The CR LF that ends the last line leaves an empty piece behind it: "a\r\nb\r\n" splits into
    // "a", "b" and "". That piece is dropped, or a blank line would separate the old entries from
    // the new ones. An empty file gives no lines.
    QStringList lines = QString::fromUtf8(input.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The result refers to the window's list instead of copying it, so it must not outlive that list.
// The heading and the favourites flag are fixed at the time of the call. progress may be null, and
// the export then neither steps nor stops.
TextListSource ListExports::source(ExportProgress* progress) const
{
    return {*window_.currentList(), window_.browseMode() == kFavouritesMode, modeHeading(), window_.descriptions(),
            progress};
}

QString ListExports::modeHeading() const
{
    return GetModeHeading(window_.browseMode() == kFavouritesMode, window_.folderTreePath(),
                          window_.favouritesListComboBox()->currentText());
}

// Sets listFile only when it returns true. When the program is not in the stored folder, the user
// is told and the setting is emptied, so the stale folder is not tried again.
bool ListExports::albumProgramFound(QString& listFile)
{
    const QString folder = IncludeTrailingSlash(window_.settings().text(Setting::NessaAlbumFolder));
    if (!QFileInfo(folder + kAlbumProgram).isFile()) {
        tell(appCaption(), QStringLiteral("Nessa Album Editor could not be located.  Please reinstall Nessa Album Editor."));
        window_.settings().setText(Setting::NessaAlbumFolder, QString());
        return false;
    }
    listFile = folder + QStringLiteral("Pending.lst");
    return true;
}

// Works on the stored program path itself, where albumProgramFound joins a folder and a fixed
// name; a path that is no longer a file is emptied in the settings too.
bool ListExports::printProgramFound()
{
    if (QFileInfo(window_.settings().text(Setting::ExternalPrintApp)).isFile())
        return true;
    tell(appCaption(), QStringLiteral("Your external print application could not be located please reinstall it."));
    window_.settings().setText(Setting::ExternalPrintApp, QString());
    return false;
}

// Yes keeps the old lines and goes on. No goes on with keep false, so the later save replaces the
// old list. Cancel returns false, and the caller then leaves the file alone. Without an existing
// list nothing is asked.
bool ListExports::askAboutPendingList(const QString& listFile, bool& keep)
{
    keep = false;
    if (!QFileInfo::exists(listFile))
        return true;
    const PromptAnswer answer =
        ask(appCaption(),
            QStringLiteral("There is already a list of export files pending for Nessa Album.  Do you want to add the "
                           "current selection to this list?"),
            PromptIcon::Information, PromptButtons::YesNoCancel, PromptAnswer::Yes);
    keep = answer == PromptAnswer::Yes;
    return answer != PromptAnswer::Cancel;
}

// Checks the target and asks its questions first, then builds the lines from the selected items,
// and only then writes or launches. A return at any earlier stage therefore leaves an existing
// pending list as it was.
void ListExports::ExternalSupport(Target target)
{
    QString listFile;
    bool keepPending = false;
    switch (target) {
    case Target::Album:
        if (!albumProgramFound(listFile) || !askAboutPendingList(listFile, keepPending))
            return;
        break;
    case Target::ExternalPrint:
        if (!printProgramFound())
            return;
        break;
    case Target::Slideshow:
        break;
    }
    try {
        // Sits inside the try so that a failure to find a temporary name is reported like any
        // other. Album already has its listFile from albumProgramFound, and Slideshow needs none.
        if (target == Target::ExternalPrint)
            listFile = UniqueFileName(window_.GetFolder(ProgramFolders::Temporary) + QStringLiteral("PrintList.lst"),
                                      QStringLiteral("_"), 0);
        // The flags are shared with the thumbnail runs. A stop left over from one of them would
        // end this export as cancelled right after the first item of a longer list.
        InsertionWindowProgress::clearStopFlags();
        InsertionProgressDialog progressWindow(&window_);
        progressWindow.showFor(QStringLiteral("Creating File List"), QStringLiteral("Generate a list of selected files"),
                               window_.currentList()->selectedCount());
        // Holds no link to progressWindow: its step() goes through the static stepActive(), and
        // Cancel comes back through the shared flags.
        InsertionWindowProgress progress;
        TextListOptions options;
        options.all = false;
        // Only the album list carries descriptions, as in "/p/a.jpg#Sunset". For the other targets
        // a line is the bare path, and the separator is not used.
        options.descriptions = target == Target::Album;
        options.separator = QStringLiteral("#");
        QStringList lines;
        // Cancelled and Failed both end here without a message, because exportTextListLines has
        // already reported a failure. The lines may be incomplete in both cases and must not be
        // used.
        if (exportTextListLines(source(&progress), options, lines) != ExportOutcome::Done)
            return;
        // The old list is read only now, after a complete run and before finishExport replaces the
        // file with the joined lines.
        if (keepPending)
            lines = readTextLines(listFile) + lines;
        finishExport(target, listFile, lines);
    } catch (const std::exception&) {
        if (target == Target::ExternalPrint)
            tell(appCaption(), QStringLiteral("An error was encountered printing to your external print program!"));
        else
            tell(appCaption(), QStringLiteral("An error was encountered creating your export list!"),
                 PromptIcon::Warning);
    }
}

// Album and print get their lines through listFile, and a failed save, already reported by
// saveTextLines, stops before anything is launched. Slideshow gets the lines directly and listFile
// is empty. Launch failures are thrown to the handler in ExternalSupport, which picks the message
// for the target.
void ListExports::finishExport(Target target, const QString& listFile, const QStringList& lines)
{
    if (target != Target::Slideshow && !saveTextLines(lines, listFile))
        return;
    switch (target) {
    case Target::Album: {
        const QString question =
            QStringLiteral("Your export file list has been created.  To import this into Nessa Album:\n\n"
                           "1. Run Nessa Album Editor\n"
                           "2. Create a new album file or open an existing one\n"
                           "3. Select Page|Import Page Wizard...\n\n"
                           "Do you want to run Nessa Album now?");
        if (ask(appCaption(), question, PromptIcon::Information, PromptButtons::YesNo, PromptAnswer::Yes) ==
            PromptAnswer::Yes) {
            const QString program =
                IncludeTrailingSlash(window_.settings().text(Setting::NessaAlbumFolder)) + kAlbumProgram;
            QString reason;
            if (!startProgram(program, {}, &reason))
                throw OperationError(reason);
        }
        break;
    }
    case Target::ExternalPrint:
        if (!launchFile(window_.settings().text(Setting::ExternalPrintApp), listFile))
            throw OperationError(QStringLiteral("The print program did not start."));
        break;
    case Target::Slideshow:
        ExportToRovelo(FindRoveloProgram(), lines, nullptr, false, 5, false);
        break;
    }
}

void ListExports::exportToSlideshowProgram()
{
    // The path found here is not passed on; finishExport looks the program up again when it hands
    // over the lines.
    if (!FileExistsSafe(FindRoveloProgram())) {
        const PromptAnswer answer =
            ask(appCaption(),
                QStringLiteral("You do not appear to have DVD Rovelo installed.  Would you like to download it now?"),
                PromptIcon::Information, PromptButtons::YesNo, PromptAnswer::Yes);
        const QString page = window_.settings().text(Setting::RoveloDownloadPage);
        // With no download page in the settings, Yes opens nothing and the export simply goes on.
        if (answer == PromptAnswer::Yes && !page.isEmpty())
            OpenURL(page);
    }
    ExternalSupport(Target::Slideshow);
}

void ListExports::remindAboutSelection()
{
    if (!window_.settings().flag(Setting::WarningBookmarkSelection) || window_.browseMode() == kFavouritesMode)
        return;
    // The answer of the reminder window becomes the new value of the flag, so it decides whether
    // the reminder appears next time.
    window_.settings().setFlag(
        Setting::WarningBookmarkSelection,
        window_.showReminderWarning(QStringLiteral("Working with a Selection"),
                            QStringLiteral("Remember that if you only wish to create file lists for a selection of "
                                           "your files, select your desired files, add them to favorites (File|Add "
                                           "to Favorites) and then perform this action in Favorites mode"),
                            true));
}

} // namespace quiv

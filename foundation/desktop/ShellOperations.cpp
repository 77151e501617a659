/*
 * Copies, moves and deletes lists of files and folders with prompts, a progress window and failure
 * messages, and looks up the user's standard folders by name. Copy and move differ only in the
 * Transfer they build: transferAll pairs sources with targets and hands the pairs one by one to
 * transferOne, which settles collisions. Deletion has a similar loop around deleteOne. In both
 * loops a skipped entry lets the work go on but turns the result false, while a cancel or a
 * failure stops at once. Nothing is rolled back, so entries handled before a stop stay as they
 * are.
 */
#include "foundation/desktop/ShellOperations.h"

#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/FileCopy.h"
#include "platform/FileIdentity.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"
#include "platform/Trash.h"
#include "platform/UserFolders.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace quiv {
namespace {

// Pairs a folder name with the function that finds it. The function is called at lookup, not when
// the table is built.
struct ShellFolder {
    const char* valueName;
    QString (*location)();
};

const ShellFolder kShellFolders[] = {
    {"PERSONAL", documentsFolder},       {"MY PICTURES", picturesFolder}, {"LOCAL APPDATA", userDataFolder},
    {"APPDATA", userConfigFolder},       {"DESKTOP", desktopFolder},      {"SENDTO", applicationsFolder},
};

// Tells the loops how to continue: Done and Skipped go on to the next entry, Cancelled and Failed
// end the whole operation.
enum class Outcome { Done, Skipped, Cancelled, Failed };

// What sets a copy apart from a move. The two functions share one signature, so transferOne can
// pick either by the kind of source; on failure they give the reason through the last argument.
struct Transfer {
    QString verb;         // "copy" or "move", for messages
    QString progressText; // the progress window's text
    std::function<bool(const QString&, const QString&, Collision, QString*)> file;
    std::function<bool(const QString&, const QString&, Collision, QString*)> folder;
};

// lstat looks at the entry itself and does not follow links, so a symbolic link whose target is
// gone still counts as existing, both as a collision and as something to delete.
bool exists(const QString& path)
{
    struct stat info {};
    return ::lstat(systemPath(path).constData(), &info) == 0;
}

// Widgets may be used only in the thread of a QApplication. Elsewhere the operation runs without a
// progress window.
bool guiAvailable()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance())
           && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The progress window of one operation; it appears only when the operation
// takes a while, and its Cancel button ends the operation before the next entry.
class OperationProgress {
public:
    OperationProgress(const QString& text, int total, bool visible)
    {
        // Leaving dialog_ null is how the window is switched off; step then always answers true.
        if (!visible || !guiAvailable())
            return;
        dialog_ = std::make_unique<QProgressDialog>(text, QStringLiteral("Cancel"), 0, total);
        dialog_->setWindowTitle(appCaption());
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(500);
        // Keeps the window from closing itself when the bar reaches its maximum; it goes away with
        // this object.
        dialog_->setAutoClose(false);
    }

    // False once the user has cancelled.
    bool step(int done, const QString& name)
    {
        if (!dialog_)
            return true;
        dialog_->setLabelText(name);
        // For a modal progress dialog setValue also processes pending events. That is what lets a
        // click on Cancel be noticed by the check that follows, although the loop itself never
        // returns to the event loop.
        dialog_->setValue(done);
        return !dialog_->wasCanceled();
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

void reportFailure(const QString& verb, const QString& path, const QString& reason)
{
    // Passing the three texts to one arg call fills the places together, so a "%1" inside a file
    // name is not taken for a placeholder.
    tell(appCaption(), QStringLiteral("Cannot %1 %2: %3").arg(verb, path, reason), PromptIcon::Warning);
}

struct Pair {
    QString source;
    QString target;
};

// Each source with its target: one target per source, or one folder for all.
std::optional<std::vector<Pair>> pairUp(const QStringList& sources, const QStringList& targets)
{
    if (sources.isEmpty() || targets.isEmpty())
        return std::nullopt;
    std::vector<Pair> pairs;
    // Equal counts are tested first, so one source with one target is handled here and the target
    // need not be a folder.
    if (targets.size() == sources.size()) {
        for (qsizetype i = 0; i < sources.size(); ++i) {
            // An existing folder as target means "put it inside": /a/x.png with target /b becomes
            // /b/x.png. A target that is the source itself is left as given, since a folder would
            // otherwise be sent into itself.
            const bool intoFolder = FolderExistsSafe(targets[i]) && !isSameFile(sources[i], targets[i]);
            pairs.push_back({sources[i], intoFolder ? IncludeTrailingSlash(targets[i]) + QFileInfo(sources[i]).fileName()
                                                    : targets[i]});
        }
        return pairs;
    }
    // With unequal counts the only accepted form is a single target folder that collects the
    // sources. Anything else gives no pairs, and the caller reports the mismatch before touching
    // an entry.
    if (targets.size() != 1 || !EnsureFolder(targets[0], false))
        return std::nullopt;
    for (const QString& source : sources)
        pairs.push_back({source, IncludeTrailingSlash(targets[0]) + QFileInfo(source).fileName()});
    return pairs;
}

// Takes the pair by value because a collision may give the target another name; the caller's list
// keeps the original.
Outcome transferOne(const Transfer& transfer, Pair pair, bool renameOnCollision, bool askFirst)
{
    const bool sourceIsFolder = FolderExistsSafe(pair.source);
    Collision collision = Collision::Refuse;
    if (exists(pair.target)) {
        // Renaming takes precedence over asking, so with both flags set no question appears.
        // Collision then stays at Refuse, as the new name is meant to be free.
        if (renameOnCollision) {
            pair.target = sourceIsFolder ? UniqueFolderName(pair.target, QStringLiteral("("))
                                         : UniqueFileName(pair.target, QStringLiteral("("), 0);
        } else if (askFirst && !isSameFile(pair.source, pair.target)) {
            const PromptAnswer answer =
                ask(appCaption(), QStringLiteral("%1 already exists.  Do you want to replace it?").arg(pair.target),
                    PromptIcon::Question, PromptButtons::YesNoCancel, PromptAnswer::No);
            // Cancel ends the whole operation, whereas No leaves out just this entry.
            if (answer == PromptAnswer::Cancel)
                return Outcome::Cancelled;
            if (answer != PromptAnswer::Yes)
                return Outcome::Skipped;
            collision = Collision::Replace;
        } else {
            collision = Collision::Replace;
        }
    }
    QString reason;
    const auto& operation = sourceIsFolder ? transfer.folder : transfer.file;
    if (operation(pair.source, pair.target, collision, &reason))
        return Outcome::Done;
    reportFailure(transfer.verb, pair.source, reason);
    return Outcome::Failed;
}

bool transferAll(const Transfer& transfer, const QStringList& sources, const QStringList& targets,
                 bool renameOnCollision, bool askFirst)
{
    const auto pairs = pairUp(sources, targets);
    if (!pairs) {
        // value(0) gives empty text for an empty list, where indexing would be out of bounds.
        reportFailure(transfer.verb, sources.value(0), QStringLiteral("The targets do not match the sources."));
        return false;
    }
    OperationProgress progress(transfer.progressText, static_cast<int>(pairs->size()), true);
    bool complete = true;
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        // The step comes before the transfer, so i is the number of entries already finished and a
        // cancel takes effect before the next one is touched.
        if (!progress.step(static_cast<int>(i), (*pairs)[i].source))
            return false;
        switch (transferOne(transfer, (*pairs)[i], renameOnCollision, askFirst)) {
        case Outcome::Done: break;
        // The break leaves only the switch; the loop carries on with the next pair.
        case Outcome::Skipped: complete = false; break;
        case Outcome::Cancelled:
        case Outcome::Failed: return false;
        }
    }
    progress.step(static_cast<int>(pairs->size()), QString());
    return complete;
}

bool confirmDelete(const QStringList& files, bool recycle)
{
    QString text;
    if (files.size() == 1)
        text = recycle ? QStringLiteral("Are you sure you want to move \"%1\" to the Trash?")
                       : QStringLiteral("Are you sure you want to permanently delete \"%1\"?");
    else
        text = recycle ? QStringLiteral("Are you sure you want to move these %1 items to the Trash?")
                       : QStringLiteral("Are you sure you want to permanently delete these %1 items?");
    // The same placeholder takes the bare file name for one entry and the count for several,
    // matching the wording chosen above.
    text = text.arg(files.size() == 1 ? QFileInfo(files[0]).fileName() : QString::number(files.size()));
    return ask(appCaption(), text, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No) == PromptAnswer::Yes;
}

Outcome deleteOne(const QString& file, bool recycle, bool showErrors)
{
    QString reason;
    if (!exists(file)) {
        reason = qt_error_string(ENOENT);
    } else if (recycle) {
        if (moveToTrash(file, &reason))
            return Outcome::Done;
        // A failed move to the Trash does not turn into a permanent deletion by itself: only Yes
        // leads to removeEntry, and No is the preset answer.
        const PromptAnswer answer = ask(
            appCaption(),
            QStringLiteral("%1 cannot be moved to the Trash (%2).  Do you want to delete it permanently?").arg(file, reason),
            PromptIcon::Warning, PromptButtons::YesNoCancel, PromptAnswer::No);
        if (answer == PromptAnswer::Cancel)
            return Outcome::Cancelled;
        if (answer != PromptAnswer::Yes)
            return Outcome::Skipped;
        if (removeEntry(file, &reason))
            return Outcome::Done;
    } else if (removeEntry(file, &reason)) {
        return Outcome::Done;
    }
    // showErrors governs just this message. The outcome is Failed either way, so the caller stops
    // even when nothing is shown.
    if (showErrors)
        reportFailure(QStringLiteral("delete"), file, reason);
    return Outcome::Failed;
}

} // namespace

QString GetShellFolderPath(const QString& valueName)
{
    for (const ShellFolder& folder : kShellFolders) {
        if (valueName.compare(QLatin1String(folder.valueName), Qt::CaseInsensitive) == 0)
            return folder.location();
    }
    // An unknown name gives empty text, which callers can test for.
    return {};
}

bool ShellCopyFiles(const QStringList& sources, const QStringList& targets, bool renameOnCollision, bool noConfirm)
{
    const Transfer copy{QStringLiteral("copy"), QStringLiteral("Copying..."), copyFile, copyFolder};
    // The flag here has the opposite sense to the one in ShellMoveFiles: noConfirm is negated to
    // become askFirst, while the move passes confirm straight through.
    return transferAll(copy, sources, targets, renameOnCollision, !noConfirm);
}

bool ShellMoveFiles(const QStringList& sources, const QStringList& targets, bool renameOnCollision, bool confirm)
{
    // One function serves files and folders alike, so the choice by kind in transferOne makes no
    // difference for a move.
    const Transfer move{QStringLiteral("move"), QStringLiteral("Moving..."), moveEntry, moveEntry};
    return transferAll(move, sources, targets, renameOnCollision, confirm);
}

bool ShellDeleteFiles(const QStringList& files, bool recycle, bool confirm, bool silent, bool showErrors)
{
    // An empty list returns false before the question, so the user is never asked about zero
    // items.
    if (files.isEmpty())
        return false;
    if (confirm && !confirmDelete(files, recycle))
        return false;
    // silent suppresses only the progress window; the confirmation and the error messages have
    // flags of their own.
    OperationProgress progress(QStringLiteral("Deleting..."), static_cast<int>(files.size()), !silent);
    bool complete = true;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!progress.step(static_cast<int>(i), files[i]))
            return false;
        switch (deleteOne(files[i], recycle, showErrors)) {
        case Outcome::Done: break;
        case Outcome::Skipped: complete = false; break;
        case Outcome::Cancelled:
        case Outcome::Failed: return false;
        }
    }
    progress.step(static_cast<int>(files.size()), QString());
    return complete;
}

} // namespace quiv

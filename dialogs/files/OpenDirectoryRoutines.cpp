// The folder chooser's published routines: path and name text, drive roots, links, launching, folder transfer and creation.
#include "dialogs/files/OpenDirectoryRoutines.h"

#include "browser/listing/PathHelpers.h"
#include "browser/mainwindow/Settings.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/FileCopy.h"
#include "platform/FileIdentity.h"
#include "platform/Launch.h"
#include "platform/Mounts.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace quiv {

namespace {

// The regular files in a folder and its sub-folders; links are not followed.
int regularFilesIn(const QString& folder)
{
    int count = 0;
    // Hidden files are counted as well. The result serves as the total for progress reports in
    // transferFolder.
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        ++count;
    }
    return count;
}

bool entryExists(const QString& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling link still occupies its name.
    return ::lstat(systemPath(path).constData(), &info) == 0;
}

QString withoutTrailingSlash(QString path)
{
    // Stopping at one character preserves the root: "/a//" becomes "/a" and "//" becomes "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Shows the hourglass while it lives, when there is a screen to show it on.
class WaitCursor {
public:
    // Override cursors need a QApplication. With only a QCoreApplication, or none at all, the cast
    // gives null and the object does nothing.
    WaitCursor() : shown_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        // Override cursors form a stack, so exactly one restore must match the one set in the
        // constructor.
        if (shown_)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore a second time and take away a cursor set by someone else.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

// Always returns false, so a check can store its reason and leave in one statement. A null error
// pointer drops the reason.
bool refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString ExtractFinalPath(const QString& path)
{
    const QString folder = normalizeFolderPath(path, false, QString());
    return folder.mid(folder.lastIndexOf(u'/') + 1);
}

// ext must bring its own dot, since the old one is cut off with the extension: "photo.jpg" with
// ".png" keeps 9 - 3 - 1 = 5 characters and gives "photo.png". A file without an extension just
// has ext appended.
QString changeExtension(const QString& file, const QString& ext)
{
    const QString oldExt = ExtractJustExt(file);
    const QString stem = oldExt.isEmpty() ? file : file.left(file.size() - oldExt.size() - 1);
    return stem + ext;
}

// The home folder counts as a root as well as "/" and the mount point of the volume holding the
// path. transferFolder uses this to refuse such folders as a source. An empty path, or one with no
// known volume, gives false.
bool IsDriveRoot(const QString& folder)
{
    const QString path = withoutTrailingSlash(folder.trimmed());
    if (path.isEmpty())
        return false;
    if (isSameFile(path, QStringLiteral("/")) || isSameFile(path, QDir::homePath()))
        return true;
    const auto volume = volumeOf(path);
    return volume && isSameFile(path, volume->mountPoint);
}

bool LiesInsideFolder(const QString& path, const QString& folder)
{
    return liesInside(path, folder);
}

// Returns the path of the link really made, which may be numbered: if "pic.jpg" is taken,
// "pic(1).jpg" is tried next. Empty means that creation failed or that all kUniqueNameLimit names
// were taken.
QString CreateLink(const QString& target, const QString& linkFile)
{
    const QString ext = ExtractJustExt(linkFile);
    const QString stem = ext.isEmpty() ? linkFile : linkFile.left(linkFile.size() - ext.size() - 1);
    const QString dotExt = ext.isEmpty() ? QString() : u'.' + ext;
    for (int n = 0; n < kUniqueNameLimit; ++n) {
        const QString candidate = n == 0 ? linkFile : stem + u'(' + QString::number(n) + u')' + dotExt;
        if (entryExists(candidate))
            continue;
        if (::symlink(systemPath(target).constData(), systemPath(candidate).constData()) == 0)
            return candidate;
        // EEXIST means the name was taken after the check above, so the next number is tried.
        // Another error would not be cured by a new name.
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

LaunchCommand launchCommandFor(const QString& program, const QString& file)
{
    return {program, {file}};
}

bool launchFile(const QString& program, const QString& file)
{
    const LaunchCommand command = launchCommandFor(program, file);
    QString reason;
    // An empty program hands the file to the desktop's own choice. That branch leaves reason
    // empty, so the message below then ends after the file name.
    const bool started = command.program.isEmpty() ? openWithDesktop(fileUrl(file))
                                                   : startProgram(command.program, command.arguments, &reason);
    if (started)
        return true;
    QString text = QStringLiteral("Quiv Viewer was unable to open the file, ") + file;
    if (!command.program.isEmpty())
        text += QStringLiteral(", with the program, ") + command.program;
    text += QStringLiteral(".");
    if (!reason.isEmpty())
        text += u' ' + reason;
    tell(appCaption(), text, PromptIcon::Warning);
    return false;
}

// Finds the editor, asking for it if none is set, and stores a new choice before launching.
// Returns false if the user backs out or the launch fails.
bool openInImageEditor(const QString& file, Settings& settings, const std::function<QString()>& chooseProgram)
{
    QString editor = settings.text(Setting::ExtView);
    if (editor.isEmpty()) {
        if (ask(appCaption(),
                QStringLiteral("Quiv Viewer cannot launch this file because you have not specified the location of "
                               "your image editor in Options!  Do you want to do this now?"),
                PromptIcon::Question, PromptButtons::OkCancel, PromptAnswer::Ok)
            != PromptAnswer::Ok)
            return false;
        editor = chooseProgram();
        if (editor.isEmpty())
            return false;
        settings.setText(Setting::ExtView, editor);
    } else if (editor == u"x") {
        // Choosing nothing here clears the stored "x", so the next call starts with the question.
        editor = chooseProgram();
        if (editor.isEmpty()) {
            settings.setText(Setting::ExtView, QString());
            return false;
        }
        settings.setText(Setting::ExtView, editor);
    }
    return launchFile(editor, file);
}

QString longPathName(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QString full = withoutTrailingSlash(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // The cleaned absolute path is returned only if something exists there; a relative path is
    // resolved against the current directory.
    return entryExists(full) ? full : QString();
}

// Runs all checks before anything is touched, and each refusal fills error with its reason. An
// existing target receives the folder inside it, while a missing target becomes the new folder
// itself.
bool transferFolder(bool copy, const QString& source, const QString& target, QString* error,
                         const FolderTransferProgress& progress)
{
    const QString from = withoutTrailingSlash(source.trimmed());
    const QString to = withoutTrailingSlash(target.trimmed());
    if (from.isEmpty() || to.isEmpty() || !FolderExistsSafe(from))
        return refuse(error, QStringLiteral("The folder does not exist."));
    if (IsDriveRoot(from))
        return refuse(error, QStringLiteral("A drive or the home folder is never moved or copied."));
    const bool intoFolder = FolderExistsSafe(to);
    // With "/a/trip" as source, an existing "/b" leads to "/b/trip", while a missing "/b/new" is
    // used as it stands.
    const QString destination = intoFolder ? IncludeTrailingSlash(to) + ExtractFinalPath(from) : to;
    const QString destinationParent = QFileInfo(destination).absolutePath();
    // The parent is tested because the destination itself may not exist yet. Sending "/a/trip"
    // into an existing "/a/trip/sub" gives the parent "/a/trip/sub", which lies inside the source;
    // such a copy would keep meeting its own output.
    if (LiesInsideFolder(destinationParent, from) || isSameFile(destination, from))
        return refuse(error, QStringLiteral("A folder cannot be moved or copied into itself or into a folder inside it."));
    // An existing folder is not merged into or replaced.
    if (entryExists(destination))
        return refuse(error, QStringLiteral("%1 already exists.").arg(destination));
    const WaitCursor hourglass;
    // Counting walks the whole tree, so it is done only when someone listens to the progress.
    const int total = progress ? regularFilesIn(from) : 0;
    int done = 0;
    // Must stay alive until the transfer below returns. The callback uses done, total and progress
    // by reference, and all three outlive it.
    const ScopedCopyProgress reporting([&](const QString& file) {
        if (progress)
            progress(ExtractFinalPath(file), ++done, total);
    });
    return copy ? copyFolder(from, destination, Collision::Refuse, error)
                : moveEntry(from, destination, Collision::Refuse, error);
}

QString FileTransferFailureText(bool move, const QString& fileName, const QString& reason)
{
    // The values go in through one arg call, so a file name that itself contains "%3" is not taken
    // for a placeholder, as it would be with chained calls.
    return QStringLiteral("Quiv Viewer encountered an error %1 the file, %2.  %3")
        .arg(move ? QStringLiteral("moving") : QStringLiteral("copying"), fileName, reason);
}

// Returns true only when the folder has been created. Declining, a failed creation, the root and a
// path that is not absolute all give false, and the last two do so without asking.
bool offerToCreateFolder(const QString& path, const std::function<void()>& refreshTree)
{
    const QString folder = IncludeTrailingSlash(QDir::cleanPath(normalizeFolderPath(path, true, QString())));
    if (folder == u"/" || !folder.startsWith(u'/'))
        return false;
    if (ask(appCaption(),
            QStringLiteral("The directory, ") + folder + QStringLiteral(" does not exist.  Would you like to create it?"),
            PromptIcon::Information, PromptButtons::OkCancel, PromptAnswer::Ok)
        != PromptAnswer::Ok)
        return false;
    if (ForceFolders(folder, false, false))
        return true;
    tell(appCaption(), QStringLiteral("An error was encountered whilst trying to create the folder, ") + folder,
         PromptIcon::Warning);
    // refreshTree may be empty, as when MoveDialog calls without one. It runs only after a failed
    // creation, not after success or a declined question.
    if (refreshTree)
        refreshTree();
    return false;
}

} // namespace quiv

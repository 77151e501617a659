// The folder chooser's published routines: path and name text, drive roots, links, launching, folder transfer and creation.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quiv {

class Settings;

// The last component of a folder or file path, without a trailing "/".
QString ExtractFinalPath(const QString& path);
// The file with its extension (the dot included) replaced by ext, which is
// appended as it is; a file without an extension simply gets ext.
QString changeExtension(const QString& file, const QString& ext);

// A folder that is never renamed, moved, copied or deleted: "/", a mount
// point or the home folder, recognised by identity whatever path names it.
bool IsDriveRoot(const QString& folder);
// Whether `path` is `folder` itself or lies anywhere inside it once its links
// are resolved (platform liesInside).
bool LiesInsideFolder(const QString& path, const QString& folder);

// Makes a symbolic link to target. When the link file exists, "(n)" goes
// before its extension for n = 1, 2, ... until the name is free. The result
// is the link made, or empty when it could not be made.
QString CreateLink(const QString& target, const QString& linkFile);

// How a file is opened: with a program, the program started with the file as
// its one argument; without one, the file handed to the desktop. The file
// itself is never started as a program, whatever its extension.
struct LaunchCommand {
    QString program; // empty: open through the desktop
    QStringList arguments;
};
LaunchCommand launchCommandFor(const QString& program, const QString& file);
// Opens the file as launchCommandFor says; a failure is reported to the user
// and gives false.
bool launchFile(const QString& program, const QString& file);
// Opens the file in the external image editor of the Options (the setting
// ExtView; "x" means choose every time). `chooseProgram` asks for the program
// and gives empty text when the user cancels. False when the user cancels or
// the launch fails.
bool openInImageEditor(const QString& file, Settings& settings, const std::function<QString()>& chooseProgram);

// The full form of a path: absolute, without "." and ".." components and
// without a trailing "/"; empty when it names nothing.
QString longPathName(const QString& path);

// Moves (copy false) or copies a folder into the target folder, where it keeps
// its name; a target that does not exist yet becomes the folder's new path.
// Never replaces anything, never touches a drive root, and never moves or
// copies a folder into itself or into a folder inside it. A move to another
// file system removes the source only after the whole copy succeeded. False,
// with the reason in `error`, when it was not done. `progress` hears of each
// file copied: its name, how many are done and how many there are in all.
using FolderTransferProgress = std::function<void(const QString& file, int done, int total)>;
bool transferFolder(bool copy, const QString& source, const QString& target, QString* error = nullptr,
                         const FolderTransferProgress& progress = {});

// What the user is told when one file could not be moved or copied: its name
// and the reason the copy routines gave, which says which side failed.
QString FileTransferFailureText(bool move, const QString& fileName, const QString& reason);

// Offers to create a missing folder and creates every missing level of it.
// When a level cannot be created, the levels made so far are removed again
// and the user is told. `refreshTree` runs after a failure. The path must be
// absolute; "/" gives false.
bool offerToCreateFolder(const QString& path, const std::function<void()>& refreshTree = {});

} // namespace quiv

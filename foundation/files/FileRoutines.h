#pragma once

#include "foundation/core/CommonRoutines.h"
#include "platform/Mounts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace quiv {

// Raised by GetDriveLabel when a volume cannot be read; message text only.
class DriveReadError : public std::runtime_error {
public:
    explicit DriveReadError(const QString& message);
    QString message() const;
};

// ---- Paths and names -----------------------------------------------------------
// Paths use "/" as their only separator. Extension, mask and filter comparisons
// ignore case; path comparisons do not.

// The program's private temporary folder (made once per run, mode 0700), with
// a trailing "/"; empty when it cannot be made.
QString GetTempFolder();

// Trims blanks and appends "/" unless the path already ends in one; an empty
// path stays empty.
QString IncludeTrailingSlash(const QString& path);
// Trims blanks and removes one trailing "/"; the root folder "/" stays "/".
QString ExcludeTrailingSlash(const QString& path);
// The last component of the path after ExcludeTrailingSlash.
QString ExtractLastFolderName(const QString& path);
// The file name without its folder and without its extension (what follows
// the name's last ".").
QString ExtractFileStem(const QString& file);
// The file's extension equals ext, ignoring case; a leading "*" of ext is
// ignored, so "*.jpg" and ".jpg" both work.
bool HasExtension(const QString& file, const QString& ext);
// Whether the file passes a filter list such as "*.JPE;*.JPEG;*.JPG;*.GIF;"
// (entries matched by their ending, ignoring case). "*.*" passes everything;
// a file without an extension passes only an entry ending in ".NOTHING".
bool MatchesFilterList(const QString& file, const QString& filterList);
// Whether a name matches a wildcard mask ("*" any run, "?" one character),
// ignoring case. "*.*" and "*" match every name.
bool matchesFileMask(const QString& name, const QString& mask);
// Linux has no short names: the path itself.
QString GetShortPath(const QString& path);

// A free name in the temporary folder for the file's name: the name itself,
// else the stem, "_", a number from 2 up, and the extension. The name is
// reserved by creating it empty and exclusively, so no other caller or
// process is handed it too. Raises OperationError when no name can be had.
QString GetTempCopyName(const QString& file);

// The first name that nothing exists under, trying for n = 1, 2, ...: the file
// itself when digits is 0 and n = 1; else, with separator "(", folder + stem +
// " (" + N + ")" + extension, otherwise folder + stem + separator + N +
// extension, N being n left-padded with "0" to `digits` characters. An empty
// separator means "_". Raises OperationError when every one of the 20,000,000
// candidates is taken.
QString UniqueFileName(const QString& file, const QString& separator, int digits);
// The same for a folder: the folder itself, then the folder (without its
// trailing "/") + " (" + n + ")" with separator "(", otherwise + separator + n.
QString UniqueFolderName(const QString& folder, const QString& separator);
// Whether anything at all has that name, a dangling link included: a new
// file there would land somewhere else.
bool nameTaken(const QString& path);
// The first of candidate(1) .. candidate(limit) under which nothing exists;
// raises OperationError when all are taken.
QString firstFreeName(const std::function<QString(int)>& candidate, int limit);
inline constexpr int kUniqueNameLimit = 20000000;

// The default date-time text (the locale's short date and its long time; the
// time left out at exactly midnight) made fit for a file name: with replace,
// ":" becomes ".", "/" becomes "-" and each blank "_"; without, those three
// characters are removed.
QString DateTimeToFileText(bool replace, const QDateTime& value);

// A file size for display ("734 bytes", "12 KB", "1.00 MB" with the user's
// decimal separator). `digits` sets where the units change: the size in
// decimal must be longer than 3 x digits characters for KB, and longer than
// 6 x digits (and at least 1 MB) for MB. Bytes are grouped in threes with ",".
QString FileSizeToText(std::int64_t size, int digits);

// The key under which a thumbnail is kept in the disk cache: a hash of the
// full path (case kept, UTF-8), digits of the file's date (GetFileDateSafe)
// and a fold of the path's bytes, e.g. "9635400050000F610". Independent of
// the user's locale.
QString ThumbCacheKey(const QString& fileName, const QDateTime& date);
// A local date-time as a day number: whole days since 30 December 1899 plus
// the fraction of the day (noon = .5). The thumbnail key and the day-number
// settings use this form.
double dateTimeToDays(const QDateTime& value);

// ---- Files and folders --------------------------------------------------------

// Existence tests that never block or complain: a regular file (links
// followed), and a folder.
bool FileExistsSafe(const QString& path);
bool FolderExistsSafe(const QString& path);
// The file's last-write time in local time, cut to the two-second precision
// of the date the thumbnail keys have always used; with useFind the creation
// time from GetFileDetails instead. Invalid when the file cannot be read.
QDateTime GetFileDateSafe(const QString& file, bool useFind = false);
// Size, creation and last-write time of a file or folder. False, with size 0
// and invalid dates, when nothing can be read. Where the file system keeps no
// creation time, the last-write time stands in for it.
bool GetFileDetails(const QString& file, std::int64_t& size, QDateTime& created, QDateTime& modified);
// A file time in local time; invalid for the zero time.
QDateTime FileTimeToLocalDateTime(std::int64_t secondsSinceEpoch, long nanoseconds);
// Read-only means the owner may not write the file; false on error.
bool IsReadOnlyFile(const QString& file);
// Gives the owner write permission, leaving the other permissions; false on error.
bool ClearReadOnly(const QString& file);

// Copies the file, replacing an existing target, through a temporary file
// beside it; the copy keeps the source's modification time. A copy onto the
// source itself is refused. With checkSize the copy must also have the
// source's size.
bool CopyFileChecked(const QString& source, const QString& target, bool checkSize = false);
// Moves the file, replacing an existing target: renamed on one file system,
// else copied and the source removed. A failed move leaves the source in place
// and no copy behind.
bool MoveFileByCopy(const QString& source, const QString& target, bool checkSize = false);
// Deletes every file of the folder whose name matches the mask (folders are
// left). Raises OperationError "No values specified" for an empty folder or mask.
// False when any matching file is left.
bool DeleteFilesByMask(const QString& folder, const QString& mask);

// Fills the list with the folder's entries that match the mask (empty means
// "*.*") and the filter list, sorted by name: hidden entries (names beginning
// with ".") only with includeHidden; each as the folder with a trailing "/"
// plus the name with fullPath, else the stem with stripExtension, else the
// name. Sub-folders are entries too, passing only filter lists that accept
// them. Only regular files and folders are ever listed. Linux has no system
// attribute, so includeSystem changes nothing. A missing or unreadable folder
// gives false and, with showErrors, "Unable to change to the folder, %s.".
bool ListFolder(QStringList& list, const QString& folder, bool includeHidden, bool includeSystem,
                const QString& filterList, bool fullPath, bool stripExtension, bool showErrors,
                const QString& mask = QString());

// Creates every missing level of a folder path. With ask, first asks whether
// to create it (Cancel gives false). When a level cannot be created, the
// levels made so far are removed again and, with report, the user is told.
// The root folder and the empty path give false at once.
bool ForceFolders(const QString& path, bool ask, bool report);
// True when the folder exists; else ForceFolders without asking.
bool EnsureFolder(const QString& path, bool report);

// ---- Drives ----------------------------------------------------------------------

// Unknown for an empty path; a removable-media location whose medium is not
// inserted counts as removable.
DriveType GetPathDriveType(const QString& path);
// The path lies on a removable drive or a CD-ROM.
bool IsRemovablePath(const QString& path);
// Label and serial number of the volume that holds the path; false (empty
// label, serial 0) when it cannot be read.
bool QueryDriveLabel(const QString& path, QString& label, std::uint32_t& serial);
// QueryDriveLabel's label; raises DriveReadError when the volume cannot be read.
QString GetDriveLabel(const QString& path);

// ---- Launching -------------------------------------------------------------------
// Nothing is ever run through a shell.

enum class ShellVerb { Open = 0, Print = 1, Explore = 2 };

// Open with parameters starts the file as a program with those arguments.
// Open without parameters hands the file or folder to the desktop, which opens
// it in its application; a file is never executed that way (a program without
// arguments is started with startProgram, platform/Launch.h). Explore shows a
// folder (a file's folder) in the file manager. With an empty file the first
// parameter takes its place. Raises OperationError with the reason when it fails;
// printing through the desktop is not supported.
void ShellExecuteVerb(const QString& file, const QStringList& parameters, ShellVerb verb);
// ShellExecuteVerb that returns false instead of raising.
bool TryShellExecuteVerb(const QString& file, const QStringList& parameters, ShellVerb verb);
bool TryShellOpen(const QString& file, const QStringList& parameters);
// Runs a program with its arguments, waits without a time limit for its end
// and returns its exit code; -1 when it cannot be started.
int RunAndWait(const QString& program, const QStringList& arguments);
// Opens a web or mail address (http, https, ftp or mailto; a bare address with
// "@" is a mail address, any other bare address a web page) in the user's
// browser or mail program. Any other kind of address, or a failure, shows
// "Error encountered launching your web browser".
void OpenURL(const QString& address);

} // namespace quiv

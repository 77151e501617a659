// File, folder and drive routines.

#include "foundation/files/FileRoutines.h"

#include "foundation/core/AppCaption.h"
#include "platform/DirectoryEntries.h"
#include "platform/FileCopy.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {
namespace {

// Answers questions about files, folders and drives, and copies, moves, deletes, lists and creates
// them through system calls and the platform helpers. Paths pass through encoded before each
// direct system call, and statPath is the common gate: a path it cannot read becomes false, an
// invalid date or -1. Deleting and listing read the folder once and then filter its entries.
// ForceFolders works from a list of missing levels and undoes its own work on failure. Message
// boxes appear only where showErrors, ask or report is set.
const QString kCreateFolderError = QStringLiteral("An error was encountered whilst trying to create the folder, %1.");
const QString kCreateFolderQuestion = QStringLiteral("The folder, %1, does not exist.  Would you like to create it?");
const QString kChangeFolderError = QStringLiteral("Unable to change to the folder, %1.");

QByteArray encoded(const QString& path)
{
    return systemPath(path);
}

// Follows links, so a dangling link counts as unreadable. The contents of info mean something only
// after true.
bool statPath(const QString& path, struct stat& info)
{
    return !path.isEmpty() && ::stat(encoded(path).constData(), &info) == 0;
}

// The -1 can never equal a real size, so a file that cannot be read fails a comparison with one
// that can.
std::int64_t sizeOf(const QString& path)
{
    struct stat info {};
    return statPath(path, info) ? info.st_size : -1;
}

// The creation time where the file system keeps one; invalid otherwise.
QDateTime birthTimeOf(const QString& path)
{
    struct statx info {};
    // statx can succeed without supplying a creation time, so the mask it returns is tested as
    // well as its result.
    if (::statx(AT_FDCWD, encoded(path).constData(), 0, STATX_BTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME))
        return {};
    return FileTimeToLocalDateTime(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
}

// Cuts a time to even seconds, as the dates of the thumbnail keys always were.
QDateTime toTwoSecondPrecision(const QDateTime& value)
{
    const QTime time = value.time();
    QDateTime result = value;
    // Clearing the lowest bit takes odd seconds down by one, and the three-part QTime drops the
    // milliseconds: 12:30:37.450 becomes 12:30:36.000. Any other rounding would change the dates
    // that go into the thumbnail keys.
    result.setTime(QTime(time.hour(), time.minute(), time.second() & ~1));
    return result;
}

// The folder prefixes of `path` (with its trailing "/") that are not
// existing folders, shallowest first.
QStringList missingLevels(const QString& path)
{
    QStringList levels;
    // Starting at 1 skips the root slash, and the second slash of a pair is passed over. "/a/b/"
    // tests "/a" at i = 2 and "/a/b" at i = 4; without the trailing slash the last level would be
    // missed.
    for (qsizetype i = 1; i < path.size(); ++i) {
        if (path[i] != QLatin1Char('/') || path[i - 1] == QLatin1Char('/'))
            continue;
        const QString level = path.left(i);
        if (!FolderExistsSafe(level))
            levels.append(level);
    }
    return levels;
}

// Makes one level; a level that another process made meanwhile is fine but
// not ours to remove.
bool makeLevel(const QString& level, bool& madeByUs)
{
    madeByUs = ::mkdir(encoded(level).constData(), 0777) == 0;
    return madeByUs || (errno == EEXIST && FolderExistsSafe(level));
}

void removeLevels(const QStringList& made)
{
    // Deepest first, because rmdir removes only empty folders; a level that has been filled
    // meanwhile simply stays.
    for (auto level = made.crbegin(); level != made.crend(); ++level)
        ::rmdir(encoded(*level).constData());
}

void sortByName(std::vector<DirectoryEntry>& entries)
{
    // Names that differ only in case are ordered by an exact comparison, so "A.txt" comes before
    // "a.txt" and the result does not depend on the order in which the folder was read.
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
}

QString listedText(const DirectoryEntry& entry, const QString& folder, bool fullPath, bool stripExtension)
{
    if (fullPath)
        return folder + entry.name;
    if (stripExtension)
        return ExtractFileStem(entry.name);
    return entry.name;
}

} // namespace

bool FileExistsSafe(const QString& path)
{
    struct stat info {};
    return statPath(path, info) && S_ISREG(info.st_mode);
}

bool FolderExistsSafe(const QString& path)
{
    struct stat info {};
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

QDateTime FileTimeToLocalDateTime(std::int64_t secondsSinceEpoch, long nanoseconds)
{
    // A file stamped with exactly the epoch therefore has no date. Otherwise 5 seconds and
    // 250,000,000 nanoseconds give 5250 ms, and finer digits are dropped.
    if (secondsSinceEpoch == 0 && nanoseconds == 0)
        return {};
    return QDateTime::fromMSecsSinceEpoch(secondsSinceEpoch * 1000 + nanoseconds / 1000000, Qt::LocalTime);
}

QDateTime GetFileDateSafe(const QString& file, bool useFind)
{
    if (useFind) {
        std::int64_t size = 0;
        QDateTime created;
        QDateTime modified;
        return GetFileDetails(file, size, created, modified) ? created : QDateTime();
    }
    struct stat info {};
    if (!statPath(file, info))
        return {};
    const QDateTime modified = FileTimeToLocalDateTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    return modified.isValid() ? toTwoSecondPrecision(modified) : modified;
}

bool GetFileDetails(const QString& file, std::int64_t& size, QDateTime& created, QDateTime& modified)
{
    size = 0;
    created = {};
    modified = {};
    struct stat info {};
    if (!statPath(file, info))
        return false;
    // A folder's st_size describes its own directory data, not the files in it, so 0 is reported
    // instead.
    size = S_ISDIR(info.st_mode) ? 0 : info.st_size;
    modified = FileTimeToLocalDateTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    const QDateTime born = birthTimeOf(file);
    created = born.isValid() ? born : modified;
    return true;
}

bool IsReadOnlyFile(const QString& file)
{
    struct stat info {};
    return statPath(file, info) && (info.st_mode & S_IWUSR) == 0;
}

bool ClearReadOnly(const QString& file)
{
    struct stat info {};
    // The mask drops the file-type bits and keeps the permissions and special bits, so 0444
    // becomes 0644.
    return statPath(file, info) && ::chmod(encoded(file).constData(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool CopyFileChecked(const QString& source, const QString& target, bool checkSize)
{
    if (!copyFile(source, target, Collision::Replace))
        return false;
    return !checkSize || sizeOf(target) == sizeOf(source);
}

bool MoveFileByCopy(const QString& source, const QString& target, bool checkSize)
{
    // Measured before the move, since the source name is gone afterwards.
    const std::int64_t sourceSize = sizeOf(source);
    if (!moveEntry(source, target, Collision::Replace))
        return false;
    return !checkSize || sizeOf(target) == sourceSize;
}

bool DeleteFilesByMask(const QString& folder, const QString& mask)
{
    if (folder.isEmpty() || mask.isEmpty())
        throw OperationError(QStringLiteral("No values specified"));
    const auto entries = readDirectory(folder);
    struct stat info {};
    // An unreadable folder counts as success only when stat fails on it too, which is taken to
    // mean that nothing is left to delete.
    if (!entries)
        return !statPath(folder, info);
    const QString prefix = IncludeTrailingSlash(folder);
    bool allDeleted = true;
    for (const DirectoryEntry& entry : *entries) {
        // Hidden files are not spared, so a mask of "*" removes them too. Read-only files can go
        // as well, because unlink depends on the folder's permissions. After a failure the loop
        // carries on with the rest.
        if (entry.isFolder || !matchesFileMask(entry.name, mask))
            continue;
        if (::unlink(encoded(prefix + entry.name).constData()) != 0)
            allDeleted = false;
    }
    return allDeleted;
}

bool ListFolder(QStringList& list, const QString& folder, bool includeHidden, bool /*includeSystem*/,
                const QString& filterList, bool fullPath, bool stripExtension, bool showErrors, const QString& mask)
{
    // Cleared before anything can fail, so a false result comes with an empty list and not with
    // old entries.
    list.clear();
    const QString effectiveMask = mask.isEmpty() ? QStringLiteral("*.*") : mask;
    auto entries = FolderExistsSafe(folder) ? readDirectory(folder) : std::nullopt;
    if (!entries) {
        if (showErrors)
            tell(appCaption(), kChangeFolderError.arg(folder), PromptIcon::Information);
        return false;
    }
    sortByName(*entries);
    const QString prefix = IncludeTrailingSlash(folder);
    for (const DirectoryEntry& entry : *entries) {
        if (!includeHidden && entry.name.startsWith(QLatin1Char('.')))
            continue;
        if (matchesFileMask(entry.name, effectiveMask) && MatchesFilterList(entry.name, filterList))
            list.append(listedText(entry, prefix, fullPath, stripExtension));
    }
    return true;
}

bool ForceFolders(const QString& path, bool ask, bool report)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || ExcludeTrailingSlash(trimmed) == QLatin1String("/"))
        return false;
    // The parameter ask hides the function of the same name, hence the quiv:: qualifier.
    if (ask
        && quiv::ask(appCaption(), kCreateFolderQuestion.arg(path), PromptIcon::Information, PromptButtons::OkCancel,
                     PromptAnswer::Ok)
               == PromptAnswer::Cancel)
        return false;

    const QString withSlash = IncludeTrailingSlash(trimmed);
    QStringList made;
    // The list is complete before the first level is made. If "/a/b/c/" lacks all three levels and
    // making "/a/b/c" fails, "/a/b" and then "/a" are removed again. A folder that already exists
    // has no missing levels and gives true.
    for (const QString& level : missingLevels(withSlash)) {
        bool madeByUs = false;
        if (!makeLevel(level, madeByUs)) {
            removeLevels(made);
            if (report)
                tell(appCaption(), kCreateFolderError.arg(withSlash), PromptIcon::Warning);
            return false;
        }
        if (madeByUs)
            made.append(level);
    }
    return true;
}

bool EnsureFolder(const QString& path, bool report)
{
    // The existence test has to come first: ForceFolders gives false for the root folder, which
    // exists and must give true here.
    return FolderExistsSafe(path) || ForceFolders(path, false, report);
}

DriveType GetPathDriveType(const QString& path)
{
    return driveTypeOf(path);
}

bool IsRemovablePath(const QString& path)
{
    const DriveType type = GetPathDriveType(path);
    return type == DriveType::Removable || type == DriveType::CdRom;
}

bool QueryDriveLabel(const QString& path, QString& label, std::uint32_t& serial)
{
    label.clear();
    serial = 0;
    const auto volume = volumeOf(path);
    if (!volume)
        return false;
    label = volume->label;
    serial = volume->serial;
    return true;
}

QString GetDriveLabel(const QString& path)
{
    QString label;
    std::uint32_t serial = 0;
    // A volume may have an empty label, so failure is raised and not returned as an empty string.
    if (!QueryDriveLabel(path, label, serial))
        throw DriveReadError(QStringLiteral("The drive of %1 cannot be read.").arg(path));
    return label;
}

} // namespace quiv

#include "foundation/files/DiskScanner.h"

#include "foundation/files/FileRoutines.h"
#include "platform/DirectoryEntries.h"
#include "platform/Mounts.h"
#include "platform/SystemPath.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

#include <sys/stat.h>

namespace quiv {
namespace {

constexpr std::array kTemporaryMarks = {"/TEMP/", "CACHE", "/RECYCLE", "/TEMPORARY"};

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

DiskScanner::DiskScanner(QObject* parent) : QObject(parent) {}

void DiskScanner::setStartDirectory(const QString& folder)
{
    startDirectory_ = folder.size() > 1 && folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

bool DiskScanner::Scan()
{
    stopRequested_ = false;
    visited_.clear();
    fixedDrivesOnly_ = startDirectory_.isEmpty();
    try {
        scanFolder(fixedDrivesOnly_ ? QStringLiteral("/") : startDirectory_, 0);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return true;
}

void DiskScanner::reportFolder(const QString& folder)
{
    if (OnDirFound)
        OnDirFound(*this, folder);
}

void DiskScanner::scanFolder(const QString& folder, dev_t parentDevice)
{
    if (stopRequested_ || folder.isEmpty() || (ignoreTempFolders_ && isTemporaryFolder(folder)))
        return;
    struct stat info {};
    if (::stat(systemPath(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    if (!visited_.insert({info.st_dev, info.st_ino}).second)
        return;
    if ((parentDevice == 0 || info.st_dev != parentDevice) && !mayEnterMount(folder))
        return;

    if (recurseDirectories_)
        reportFolder(folder);
    QCoreApplication::processEvents();

    const auto entries = readDirectory(folder);
    if (!entries)
        return;
    const bool everything = fileMask_ == QLatin1String("*.*");
    if (!everything) {
        for (const DirectoryEntry& entry : *entries) {
            if (!entry.isFolder && matchesFileMask(entry.name, fileMask_))
                reportFile(folder, entry.name);
        }
    }
    if (!recurseDirectories_ && !everything)
        return;
    for (const DirectoryEntry& entry : *entries) {
        if (entry.isFolder) {
            if (recurseDirectories_ && !entry.isSymlink && !entry.name.startsWith(QLatin1Char('.')))
                scanFolder(joined(folder, entry.name), info.st_dev);
        } else if (everything) {
            reportFile(folder, entry.name);
        }
    }
}

bool DiskScanner::mayEnterMount(const QString& folder) const
{
    if (isPseudoFileSystem(folder))
        return false;
    return !fixedDrivesOnly_ || folder == QLatin1String("/") || driveTypeOf(folder) == DriveType::Fixed;
}

bool DiskScanner::isTemporaryFolder(const QString& folder) const
{
    const QString upper = IncludeTrailingSlash(folder).toUpper();
    return std::any_of(kTemporaryMarks.begin(), kTemporaryMarks.end(),
                       [&](const char* mark) { return upper.contains(QLatin1String(mark)); });
}

void DiskScanner::reportFile(const QString& folder, const QString& name)
{
    if (!includeHiddenFiles_ && name.startsWith(QLatin1Char('.')))
        return;
    if (OnFileFound)
        OnFileFound(*this, joined(folder, name));
}

void DiskScanner::finish()
{
    if (OnScanFinish)
        OnScanFinish(*this);
}

} // namespace quiv

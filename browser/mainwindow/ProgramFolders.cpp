/*
 * Decides once where the program keeps its data and then answers folder requests by number. choose
 * must run before GetFolder or the accessors give useful program and data folders; the current,
 * temporary, pictures and cache folders are looked up again at each call. The disk is reached
 * through a probe, so chooseDataFolder itself depends on its arguments alone.
 */
#include "browser/mainwindow/ProgramFolders.h"

#include "browser/listing/PathHelpers.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/desktop/ShellOperations.h"
#include "platform/RegistryStore.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace quiv {

namespace {

// Callers test the result with isEmpty to detect a folder that could not be found, so an empty
// input must not become "/".
QString withSeparator(const QString& folder)
{
    return normalizeFolderPath(folder, true, QString());
}

} // namespace

FolderProbe FolderProbe::disk()
{
    return {
        [](const QString& file) { return QFileInfo(file).isFile(); },
        [](const QString& folder) { return EnsureFolder(folder, false); },
        [](const QString& folder) { return ::access(systemPath(folder).constData(), W_OK | X_OK) == 0; },
    };
}

DataFolderChoice chooseDataFolder(const QString& programFolder, const QString& userDataFolder,
                                  const QString& configFolder, const QString& tempFolder, const FolderProbe& probe)
{
    // Only "dirs.lst" puts the data beside the program: an install folder that
    // happens to be writable may be shared by every user of the machine.
    QString candidate;
    if (probe.fileExists(programFolder + QStringLiteral("dirs.lst")))
        candidate = programFolder;
    else if (!userDataFolder.isEmpty())
        candidate = userDataFolder + QStringLiteral("Tovane/Quiv Viewer/");
    // The folder must exist before access can judge it. If "dirs.lst" is present but the program
    // folder is not writable, the user's data folder is not tried; the choice goes straight to the
    // configuration folder.
    if (!candidate.isEmpty() && probe.ensureFolder(candidate) && probe.isWritable(candidate))
        return {candidate, candidate};
    const QString fallback = configFolder + QStringLiteral("Quiv Viewer/");
    if (!configFolder.isEmpty() && probe.ensureFolder(fallback) && probe.isWritable(fallback))
        return {fallback, tempFolder};
    return {tempFolder, tempFolder, false};
}

void ProgramFolders::choose(const QString& programFile, const FolderProbe& probe)
{
    programFile_ = QFileInfo(programFile).absoluteFilePath();
    programFolder_ = withSeparator(QFileInfo(programFile_).absolutePath());
    const DataFolderChoice choice =
        chooseDataFolder(programFolder_, withSeparator(GetShellFolderPath(QStringLiteral("LOCAL APPDATA"))),
                         withSeparator(RegistryStore::folder()), GetFolder(Temporary), probe);
    dataFolder_ = choice.dataFolder;
    tempBaseFolder_ = choice.tempBaseFolder;
    dataFolderPersistent_ = choice.persistent;
}

QStringList ProgramFolders::cacheFolders() const
{
    const auto cacheIn = [](const QString& base) { return base + QStringLiteral("Tovane/Common/Cache/"); };
    QString base = withSeparator(userCacheFolder());
    if (base.isEmpty())
        base = tempBaseFolder_;
    QStringList folders{cacheIn(base)};
    const QString usual = cacheIn(withSeparator(userHomeFolder() + QStringLiteral("/.cache")));
    // Without $XDG_CACHE_HOME both paths are normally the same, and the list then holds one entry.
    // It is not empty in either case, which GetFolder needs for constFirst.
    if (!folders.contains(usual))
        folders.append(usual);
    return folders;
}

QString ProgramFolders::GetFolder(int number) const
{
    switch (number) {
    case Program:
        return programFolder_;
    case Cache:
        return cacheFolders().constFirst();
    case Data:
        return dataFolder_;
    case Current:
        return withSeparator(QDir::currentPath());
    case Temporary:
        return withSeparator(GetTempFolder());
    case Pictures: {
        const QString pictures = withSeparator(GetShellFolderPath(QStringLiteral("MY PICTURES")));
        return pictures.isEmpty() ? dataFolder_ : pictures;
    }
    default:
        return {};
    }
}

} // namespace quiv

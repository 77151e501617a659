/*
 * Creates uniquely named temporary files and keeps a list of their paths, which the clean-up later
 * reduces to those it could not delete.
 */
#include "browser/mainwindow/TempFileQueue.h"

#include "browser/listing/PathHelpers.h"
#include "foundation/files/FileRoutines.h"
#include "platform/SystemPath.h"

#include <QFileInfo>
#include <QTemporaryFile>

namespace quiv {

QString TempFileQueue::createTempCopy(const QString& folder, const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const QString extension = ExtractJustExt(name);
    QString pattern = folder;
    if (!pattern.isEmpty() && !pattern.endsWith(u'/'))
        pattern += u'/';
    // Qt replaces the XXXXXX: for "Holiday.jpg" in "/tmp" the pattern is
    // "/tmp/~Holiday-XXXXXX.jpg".
    pattern += u'~' + ExtractJustName(name) + QStringLiteral("-XXXXXX");
    if (!extension.isEmpty())
        pattern += u'.' + extension;

    QTemporaryFile file(pattern);
    // Otherwise the file would be deleted when this local object goes out of scope.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const QString path = file.fileName();
    file.close();
    files_ << path;
    return path;
}

void TempFileQueue::add(const QString& path)
{
    if (!path.isEmpty() && !files_.contains(path))
        files_ << path;
}

void TempFileQueue::deleteOldTempFiles()
{
    QStringList kept;
    for (const QString& path : std::as_const(files_)) {
        if (nameTaken(path) && !removeFile(path))
            kept << path;
    }
    files_ = kept;
}

} // namespace quiv

/*
 * Gives out one private temporary folder per run and makes files under names nobody else holds;
 * the two functions share no state.
 */
#include "platform/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace quiv {

QString privateTempFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quivview-XXXXXX"));
    return folder.isValid() ? folder.path() + QLatin1Char('/') : QString();
}

bool createExclusiveFile(const QString& path)
{
    // O_EXCL joins the check and the creation in one step, and refuses even a dangling link.
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace quiv

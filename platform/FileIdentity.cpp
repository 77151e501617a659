/*
 * Compares files by the device and inode that stat reports, so hard links and differing paths to
 * one file match.
 */
#include "platform/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace quiv {

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

bool isSameFile(const QString& first, const QString& second)
{
    const auto a = fileIdentity(first);
    // Two missing paths both give nullopt, and those compare equal; the first test keeps them from
    // matching.
    return a && a == fileIdentity(second);
}

} // namespace quiv

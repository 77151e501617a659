// Files named by raw bytes, made, listed and read with plain system calls, so
// that a test sees what is on disk whatever the code under test makes of a name.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <unistd.h>

namespace quiv::test {

inline QByteArray bytesOf(const QString& validPath)
{
    return QFile::encodeName(validPath);
}

// The names in a folder, "." and ".." left out; empty when it cannot be read.
inline std::set<QByteArray> entryNames(const QByteArray& folder)
{
    std::set<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

inline bool writeAt(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// A file's bytes; none when it cannot be opened.
inline std::optional<QByteArray> readAt(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

inline bool renameAt(const QByteArray& from, const QByteArray& to)
{
    return ::rename(from.constData(), to.constData()) == 0;
}

// Removes a folder and everything in it, whatever the names; QTemporaryDir
// cannot remove names that are not UTF-8.
inline void removeTreeAt(const QByteArray& folder)
{
    const auto removeOne = [](const char* path, const struct stat*, int, struct FTW*) {
        ::remove(path);
        return 0;
    };
    ::nftw(folder.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace quiv::test

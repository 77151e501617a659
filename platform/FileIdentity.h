#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

namespace quiv {

// What makes a file itself, whatever path names it: its device and inode.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what `path` names, symbolic links followed; none when it
// does not exist.
std::optional<FileIdentity> fileIdentity(const QString& path);

// Whether two paths name one and the same existing file or folder.
bool isSameFile(const QString& first, const QString& second);

} // namespace quiv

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

// Whether `path` is `folder` or lies anywhere inside it, decided on the real
// path: every symbolic link and ".." on the way is resolved as the system
// would, so a link that points into the folder counts as inside. The last
// parts of `path` need not exist yet.
bool liesInside(const QString& path, const QString& folder);

} // namespace quiv

#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace quiv {

struct DirectoryEntry {
    QString name;
    bool isFolder = false;   // else a regular file
    bool isSymlink = false;  // the entry is a symbolic link to that file or folder
};

// The regular files and folders of a folder in the order the file system
// lists them, symbolic links judged by what they point to. Anything else (a
// FIFO, socket or device, a dangling link, "." and "..") is left out, so a
// listed name can always be opened without blocking. None when the folder
// cannot be read.
std::optional<std::vector<DirectoryEntry>> readDirectory(const QString& folder);

} // namespace quiv

/*
 * Lists a folder through a single descriptor and sorts each entry into file, folder or other,
 * dropping the others. The type that readdir reports is used where there is one; a stat relative
 * to the folder's descriptor is made only for symbolic links and for entries of unknown type.
 */
#include "platform/DirectoryEntries.h"

#include "platform/SystemPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace quiv {
namespace {

enum class Kind { File, Folder, Other };

Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::File;
    if (S_ISDIR(mode))
        return Kind::Folder;
    return Kind::Other;
}

// With flags 0 a link is followed, so a dangling one fails the call and comes out as Other.
Kind kindAt(int folderFd, const char* name, int flags)
{
    struct stat info {};
    if (::fstatat(folderFd, name, &info, flags) != 0)
        return Kind::Other;
    return kindOfMode(info.st_mode);
}

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

std::optional<std::vector<DirectoryEntry>> readDirectory(const QString& folder)
{
    const int fd = ::open(systemPath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // From here the DIR owns the descriptor and closedir closes it; fd stays usable for the
    // fstatat calls while dir lives.
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }

    std::vector<DirectoryEntry> entries;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        bool isSymlink = false;
        Kind kind = Kind::Other;
        switch (entry->d_type) {
        case DT_REG: kind = Kind::File; break;
        case DT_DIR: kind = Kind::Folder; break;
        case DT_LNK:
            isSymlink = true;
            kind = kindAt(fd, entry->d_name, 0);
            break;
        // Some file systems report no type. The entry itself is looked at first, so that a link is
        // noticed before it is followed.
        case DT_UNKNOWN: {
            struct stat info {};
            if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                break;
            isSymlink = S_ISLNK(info.st_mode);
            kind = isSymlink ? kindAt(fd, entry->d_name, 0) : kindOfMode(info.st_mode);
            break;
        }
        default: break;
        }
        if (kind != Kind::Other)
            entries.push_back({pathFromSystem(entry->d_name), kind == Kind::Folder, isSymlink});
    }
    return entries;
}

} // namespace quiv

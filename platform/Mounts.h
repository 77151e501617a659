#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quiv {

// The kinds of drive the system distinguishes, numbered as the program has
// always numbered them.
enum class DriveType : int { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

// The mounted file system that holds a path.
struct VolumeInfo {
    QString mountPoint;
    QString device;          // e.g. /dev/sdb1; empty for virtual file systems
    QString fileSystemType;  // e.g. ext4, vfat, nfs4
    QString label;           // the volume label; empty when it has none
    std::uint32_t serial = 0;
    DriveType type = DriveType::Unknown;
};

// One line of the kernel's table of mounted file systems, judged without
// touching the file system itself, so a dead mount cannot block the caller.
struct MountEntry {
    QString mountPoint;
    QString device;
    QString fileSystemType;
    QString label; // from /dev/disk/by-label; empty when it has none
    DriveType type = DriveType::Unknown;
};

// The mounted file systems as /proc/self/mounts lists them, in mount order.
std::vector<MountEntry> mountTable();

// Replaces what mountTable() returns for the lifetime of the guard, so tests
// can let plain folders stand in for the roots of mounted cards and discs.
class ScopedMountTable {
public:
    explicit ScopedMountTable(std::vector<MountEntry> entries);
    ~ScopedMountTable();
    ScopedMountTable(const ScopedMountTable&) = delete;
    ScopedMountTable& operator=(const ScopedMountTable&) = delete;

private:
    std::optional<std::vector<MountEntry>> previous_;
};

// The mounted file system of an existing path; none when the path does not
// exist or its file system cannot be read.
std::optional<VolumeInfo> volumeOf(const QString& path);

// The kind of drive a path lies on. A path that does not exist counts as
// removable when it lies under a folder where removable media are mounted
// (/media, /run/media, /mnt): that is a card or disc that is not inserted.
// Otherwise it is judged by its nearest existing folder.
DriveType driveTypeOf(const QString& path);

// Whether a folder belongs to a kernel or virtual file system (/proc, /sys,
// /dev, cgroups, ...) that holds no user files and must never be walked.
bool isPseudoFileSystem(const QString& folder);

} // namespace quiv

#include "platform/Mounts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <array>
#include <algorithm>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace quiv {
namespace {

constexpr std::array kPseudoTypes = {
    "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs",
    "pstore", "bpf", "configfs", "fusectl", "mqueue", "hugetlbfs", "binfmt_misc", "efivarfs", "selinuxfs",
    "nsfs", "autofs", "rpc_pipefs", "fuse.gvfsd-fuse", "fuse.portal"};

constexpr std::array kNetworkTypes = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph",
                                      "glusterfs", "lustre", "davfs", "fuse.sshfs", "fuse.rclone",
                                      "fuse.davfs2", "fuse.glusterfs"};

constexpr std::array kDiscTypes = {"iso9660", "udf"};

constexpr std::array kMemoryTypes = {"tmpfs", "ramfs"};

constexpr std::array kRemovableMediaFolders = {"/media/", "/run/media/", "/mnt/"};

template <std::size_t N>
bool contains(const std::array<const char*, N>& names, const QString& value)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return value == QLatin1String(name); });
}

bool startsWithAny(const QString& path, const std::array<const char*, 3>& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* prefix) { return path.startsWith(QLatin1String(prefix)); });
}

QString readSysValue(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

// Whether the kernel calls the disk behind a block device removable.
bool isRemovableDevice(const QString& device)
{
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return false;
    const QString sysEntry = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sysEntry.isEmpty())
        return false;
    const QString disk = QFileInfo(sysEntry + QStringLiteral("/partition")).exists() ? QFileInfo(sysEntry).path()
                                                                                     : sysEntry;
    return readSysValue(disk + QStringLiteral("/removable")) == QLatin1String("1");
}

DriveType classify(const QString& type, const QString& device, const QString& mountPoint)
{
    if (contains(kPseudoTypes, type))
        return DriveType::Unknown;
    if (contains(kNetworkTypes, type))
        return DriveType::Remote;
    if (contains(kDiscTypes, type) || QFileInfo(device).fileName().startsWith(QLatin1String("sr")))
        return DriveType::CdRom;
    if (contains(kMemoryTypes, type))
        return DriveType::RamDisk;
    if (startsWithAny(mountPoint + QLatin1Char('/'), kRemovableMediaFolders) || isRemovableDevice(device))
        return DriveType::Removable;
    return DriveType::Fixed;
}

// The volume serial: the file system's UUID where it has one (for FAT this is
// exactly its serial number), else its file-system id.
std::uint32_t serialOf(const QString& device, const QString& mountPoint)
{
    const QString canonicalDevice = QFileInfo(device).canonicalFilePath();
    if (!canonicalDevice.isEmpty()) {
        QDirIterator links(QStringLiteral("/dev/disk/by-uuid"), QDir::System | QDir::Files);
        while (links.hasNext()) {
            const QString link = links.next();
            if (QFileInfo(link).canonicalFilePath() != canonicalDevice)
                continue;
            const QString hex = QFileInfo(link).fileName().remove(QLatin1Char('-')).left(8);
            bool ok = false;
            const auto serial = hex.toUInt(&ok, 16);
            if (ok)
                return serial;
        }
    }
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(mountPoint).constData(), &info) == 0)
        return static_cast<std::uint32_t>(info.f_fsid);
    return 0;
}

QString nearestExisting(QString path)
{
    path = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

} // namespace

std::optional<VolumeInfo> volumeOf(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    const QStorageInfo storage(path);
    if (!storage.isValid())
        return std::nullopt;
    VolumeInfo volume;
    volume.mountPoint = storage.rootPath();
    volume.fileSystemType = QString::fromLatin1(storage.fileSystemType());
    const QString device = QString::fromLocal8Bit(storage.device());
    volume.device = device.startsWith(QLatin1Char('/')) ? device : QString();
    volume.label = storage.name();
    volume.serial = serialOf(volume.device, volume.mountPoint);
    volume.type = classify(volume.fileSystemType, volume.device, volume.mountPoint);
    return volume;
}

DriveType driveTypeOf(const QString& path)
{
    if (path.isEmpty())
        return DriveType::Unknown;
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    if (!QFileInfo::exists(absolute) && startsWithAny(absolute + QLatin1Char('/'), kRemovableMediaFolders))
        return DriveType::Removable;
    const auto volume = volumeOf(nearestExisting(absolute));
    return volume ? volume->type : DriveType::NoRootDir;
}

bool isPseudoFileSystem(const QString& folder)
{
    struct statfs info {};
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case SECURITYFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case PSTOREFS_MAGIC:
    case BPF_FS_MAGIC:
    case NSFS_MAGIC:
    case SELINUX_MAGIC:
    case EFIVARFS_MAGIC:
    case BINFMTFS_MAGIC:
    case AUTOFS_SUPER_MAGIC:
        return true;
    default: break;
    }
    const QStorageInfo storage(folder);
    return storage.isValid() && contains(kPseudoTypes, QString::fromLatin1(storage.fileSystemType()));
}

} // namespace quiv

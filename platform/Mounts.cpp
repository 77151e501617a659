/*
 * Describes mounted file systems and sorts them into drive types. mountTable() works from the text
 * of the kernel's mount table and from udev's links, while volumeOf() asks the file system that
 * holds a path; both get the type from classify(), so they judge by the same rules. driveTypeOf()
 * builds on volumeOf() and adds answers for paths that do not exist. A table set by
 * ScopedMountTable holds for the whole process but changes only mountTable(); the other functions
 * still see the real system.
 */
#include "platform/Mounts.h"

#include "platform/SystemPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// The closing slash keeps folder names whole: "/mnt2/" does not match "/mnt/". Callers add a slash
// to the path they test, so that "/mnt" itself matches too. startsWithAny() takes exactly three
// prefixes, so its parameter has to change along with the length of this list.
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
    // A partition's sysfs folder lies inside the folder of its disk, and the "removable" file
    // belongs to the disk: for sdb1 the path ends in sdb/sdb1, so the file is read from its
    // parent, sdb.
    const QString disk = QFileInfo(sysEntry + QStringLiteral("/partition")).exists() ? QFileInfo(sysEntry).path()
                                                                                     : sysEntry;
    return readSysValue(disk + QStringLiteral("/removable")) == QLatin1String("1");
}

// The first match wins, so the order decides: an nfs share under /mnt is Remote and a tmpfs there
// is RamDisk, because the folder test that gives Removable comes later. The device may be empty;
// it then fails both device tests.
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
        // The links lead to device nodes, which QDir lists only with the System filter.
        QDirIterator links(QStringLiteral("/dev/disk/by-uuid"), QDir::System | QDir::Files);
        while (links.hasNext()) {
            const QString link = links.next();
            if (QFileInfo(link).canonicalFilePath() != canonicalDevice)
                continue;
            // The first eight hex digits make the number: the FAT link "1234-ABCD" gives
            // 0x1234ABCD, and the rest of a longer UUID is dropped. A name that is not hexadecimal
            // is passed over.
            const QString hex = QFileInfo(link).fileName().remove(QLatin1Char('-')).left(8);
            bool ok = false;
            const auto serial = hex.toUInt(&ok, 16);
            if (ok)
                return serial;
        }
    }
    // Without a usable link the file-system id serves, cut to its low 32 bits; 0 means that this
    // could not be read either.
    struct statvfs info {};
    if (::statvfs(systemPath(mountPoint).constData(), &info) == 0)
        return static_cast<std::uint32_t>(info.f_fsid);
    return 0;
}

// Undoes the byte escapes of the kernel's mount table ("\040": a backslash
// and three octal digits) and of udev's link names ("\x20": "\x" and two hex
// digits), given as the marker after the backslash, the digits and their base.
QByteArray unescapeBytes(const QByteArray& text, const QByteArray& marker, int digits, int base)
{
    QByteArray plain;
    plain.reserve(text.size());
    const qsizetype escapeLength = 1 + marker.size() + digits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape cut off by the end of the text, or with digits that do not fit the base, is
        // copied as it stands.
        if (text[i] == '\\' && i + escapeLength <= text.size() && text.mid(i + 1, marker.size()) == marker) {
            bool ok = false;
            const int code = text.mid(i + 1 + marker.size(), digits).toInt(&ok, base);
            if (ok) {
                plain.append(char(code));
                // In "a\040b" the escape is 1 + 0 + 3 = 4 bytes long, so i goes from 1 to 4 here
                // and the loop's own step takes it to the "b" at 5.
                i += escapeLength - 1;
                continue;
            }
        }
        plain.append(text[i]);
    }
    return plain;
}

QString unescapeMountField(const QByteArray& field)
{
    return pathFromSystem(unescapeBytes(field, QByteArray(), 3, 8));
}

// The volume labels by canonical device, as udev publishes them.
QHash<QString, QString> labelsByDevice()
{
    QHash<QString, QString> labels;
    QDirIterator links(QStringLiteral("/dev/disk/by-label"), QDir::System | QDir::Files);
    while (links.hasNext()) {
        const QString link = links.next();
        // Each escape stands for one byte, so the name is turned back into bytes and unescaped
        // before it is decoded as UTF-8; a letter of several bytes could not be put together
        // afterwards.
        const QByteArray name = systemPath(QFileInfo(link).fileName());
        labels.insert(QFileInfo(link).canonicalFilePath(), QString::fromUtf8(unescapeBytes(name, "x", 2, 16)));
    }
    return labels;
}

std::optional<std::vector<MountEntry>>& replacedMountTable()
{
    static std::optional<std::vector<MountEntry>> table;
    return table;
}

QString nearestExisting(QString path)
{
    // The path is made absolute first, so that the way up ends at "/", which is its own parent.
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

std::vector<MountEntry> mountTable()
{
    if (replacedMountTable())
        return *replacedMountTable();
    std::vector<MountEntry> entries;
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (!table.open(QIODevice::ReadOnly))
        return entries;
    const QHash<QString, QString> labels = labelsByDevice();
    // Splitting at spaces works because the kernel writes a space inside a field as "\040"; fields
    // are unescaped only after the split. The empty piece behind the last line break has too few
    // fields and is skipped.
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        MountEntry entry;
        entry.device = unescapeMountField(fields[0]);
        entry.mountPoint = unescapeMountField(fields[1]);
        entry.fileSystemType = QString::fromLatin1(fields[2]);
        // Sources such as "tmpfs" or "server:/share" are not device files, so they are dropped
        // before the label lookup and classify() use the device.
        if (!entry.device.startsWith(QLatin1Char('/')))
            entry.device.clear();
        entry.label = labels.value(QFileInfo(entry.device).canonicalFilePath());
        entry.type = classify(entry.fileSystemType, entry.device, entry.mountPoint);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The table in force before is kept, so guards can be nested as long as they end in reverse order.
// After the outermost one the kernel's table applies again.
ScopedMountTable::ScopedMountTable(std::vector<MountEntry> entries) : previous_(replacedMountTable())
{
    replacedMountTable() = std::move(entries);
}

ScopedMountTable::~ScopedMountTable()
{
    replacedMountTable() = std::move(previous_);
}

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
    // This comes before the search upwards: for a missing /media/card the nearest existing folder
    // can be /media on the system disk, which would give Fixed.
    if (!QFileInfo::exists(absolute) && startsWithAny(absolute + QLatin1Char('/'), kRemovableMediaFolders))
        return DriveType::Removable;
    const auto volume = volumeOf(nearestExisting(absolute));
    return volume ? volume->type : DriveType::NoRootDir;
}

bool isPseudoFileSystem(const QString& folder)
{
    struct statfs info {};
    if (::statfs(systemPath(folder).constData(), &info) != 0)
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
    // Types without a case above, devtmpfs and mqueue among them, are still found by name.
    const QStorageInfo storage(folder);
    return storage.isValid() && contains(kPseudoTypes, QString::fromLatin1(storage.fileSystemType()));
}

} // namespace quiv

/*
 * Checks how paths are assigned to volumes, pseudo file systems and drive types, and that the
 * mount table can be swapped for a made-up one. Most checks run against the mounts of the machine
 * itself, so they rely only on what a Linux system can be expected to have, or skip.
 */
#include "platform/Mounts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <linux/magic.h>
#include <sys/vfs.h>

namespace quiv {
namespace {

TEST(Mounts, TheRootFolderIsAVolumeOfItsOwn)
{
    const auto volume = volumeOf("/");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->mountPoint, "/");
    EXPECT_FALSE(volume->fileSystemType.isEmpty());
    // A path that does not exist yields no volume, unlike driveTypeOf, which still answers for
    // missing paths.
    EXPECT_FALSE(volumeOf(QDir::tempPath() + "/surely/not/here"));
}

TEST(Mounts, KernelFileSystemsArePseudoAndUserFoldersAreNot)
{
    EXPECT_TRUE(isPseudoFileSystem("/proc"));
    EXPECT_TRUE(isPseudoFileSystem("/proc/self"));
    EXPECT_TRUE(isPseudoFileSystem("/sys"));
    QTemporaryDir dir;
    EXPECT_FALSE(isPseudoFileSystem(dir.path()));
    EXPECT_EQ(driveTypeOf("/proc"), DriveType::Unknown);
}

TEST(Mounts, DriveTypes)
{
    EXPECT_EQ(driveTypeOf(""), DriveType::Unknown);
    // A card that is not inserted: its mount folder is gone.
    EXPECT_EQ(driveTypeOf("/media/quiv-no-such-card/DCIM"), DriveType::Removable);
    EXPECT_EQ(driveTypeOf("/run/media/someone/CARD/DCIM/100"), DriveType::Removable);
    const DriveType root = driveTypeOf("/");
    // The root's type depends on the machine: a disk, a live system in memory or a network root
    // are all accepted, but not Unknown or Removable.
    EXPECT_TRUE(root == DriveType::Fixed || root == DriveType::RamDisk || root == DriveType::Remote);
}

TEST(Mounts, AMissingPathIsJudgedByTheFileSystemOfItsNearestFolder)
{
    struct statfs shm {};
    // Judged by the file system's magic number, since /dev/shm may exist without being a tmpfs.
    if (::statfs("/dev/shm", &shm) != 0 || shm.f_type != TMPFS_MAGIC)
        GTEST_SKIP() << "no memory file system at /dev/shm";
    EXPECT_EQ(driveTypeOf("/dev/shm"), DriveType::RamDisk);
    EXPECT_EQ(driveTypeOf("/dev/shm/surely/not/here"), DriveType::RamDisk);
}

TEST(Mounts, TheMountTableListsTheRootAndCanBeStoodInFor)
{
    const std::vector<MountEntry> table = mountTable();
    const auto root = std::find_if(table.begin(), table.end(),
                                   [](const MountEntry& entry) { return entry.mountPoint == QLatin1String("/"); });
    ASSERT_NE(root, table.end());
    EXPECT_FALSE(root->fileSystemType.isEmpty());
    {
        // Replaces the table for this block only; the row count checked afterwards shows that the
        // real one is back.
        const ScopedMountTable standIn({{"/media/me/CARD", "/dev/sdb1", "vfat", "CARD", DriveType::Removable}});
        ASSERT_EQ(mountTable().size(), 1u);
        EXPECT_EQ(mountTable().front().label, QStringLiteral("CARD"));
    }
    EXPECT_EQ(mountTable().size(), table.size());
}

} // namespace
} // namespace quiv

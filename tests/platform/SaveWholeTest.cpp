// Whole-file saves: a cache file replaced by a renamed temporary file.

#include "platform/SaveWhole.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Yields a marker text when the file cannot be opened, so a missing file does not pass for an
// empty one in a comparison.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(SaveRemakeable, ReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("~x100x90-key.e"));
    ASSERT_TRUE(saveRemakeable(target, QByteArray("first")));
    // The target exists by now, so this save has to replace a file rather than create one.
    ASSERT_TRUE(saveRemakeable(target, QByteArray(70000, 'b')));
    EXPECT_EQ(contentOf(target), QByteArray(70000, 'b'));
    // QDir leaves out names with a leading dot unless Hidden is given, and a temporary file could
    // have such a name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("~x100x90-key.e")});
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions{})
        << "thumbnails of private pictures stay private";
}

TEST(SaveRemakeable, AFailedSaveKeepsWhatWasThere)
{
    QTemporaryDir folder;
    const QString occupied = folder.filePath(QStringLiteral("folder"));
    // A folder cannot be replaced by renaming a file over it, which makes the save fail at its
    // last step.
    ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/inside")));
    EXPECT_FALSE(saveRemakeable(occupied, QByteArray("text")));
    EXPECT_TRUE(QFileInfo(occupied + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "no temporary file left";
    EXPECT_FALSE(saveRemakeable(folder.filePath(QStringLiteral("missing/file")), QByteArray("text")));
}

} // namespace
} // namespace quiv

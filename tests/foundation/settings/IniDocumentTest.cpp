// The whole-file INI document: reading, changing and writing back entries.

#include "foundation/settings/IniDocument.h"

#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

class IniDocumentTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString file() const { return folder.filePath(QStringLiteral("store.ini")); }
};

TEST_F(IniDocumentTest, ChangesKeepOtherSectionsAndComments)
{
    test::writeFile(file(), "; kept\r\n[Other]\r\nx=1\r\n[Descriptions]\r\n/a.jpg=>sea<\r\n\r\n[Last]\r\ny=2\r\n");
    IniDocument document;
    ASSERT_TRUE(document.load(file()));
    // The section is found whatever its case, but the key must match exactly. The value is
    // everything after the first equals sign, so the leading > belongs to it.
    EXPECT_EQ(document.value(QStringLiteral("descriptions"), QStringLiteral("/a.jpg")), QStringLiteral(">sea<"));
    EXPECT_FALSE(document.value(QStringLiteral("Descriptions"), QStringLiteral("/A.jpg")));

    // A new key goes behind the section's last entry and before the blank line that closes it,
    // while a changed key keeps its place. The byte comparison below depends on both.
    document.setValue(QStringLiteral("Descriptions"), QStringLiteral("/b.jpg"), QStringLiteral(">sand<"));
    document.setValue(QStringLiteral("Descriptions"), QStringLiteral("/a.jpg"), QStringLiteral(">wave<"));
    EXPECT_TRUE(document.remove(QStringLiteral("Other"), QStringLiteral("x")));
    // A second removal finds nothing and says so. The emptied section keeps its header in the
    // saved file.
    EXPECT_FALSE(document.remove(QStringLiteral("Other"), QStringLiteral("x")));
    ASSERT_TRUE(document.save(file()));
    EXPECT_EQ(test::readFile(file()),
              QByteArray("; kept\r\n[Other]\r\n[Descriptions]\r\n/a.jpg=>wave<\r\n/b.jpg=>sand<\r\n\r\n[Last]\r\ny=2\r\n"));
}

TEST_F(IniDocumentTest, KeysThatLookLikeSyntaxAreEscapedAndReadBack)
{
    // Unescaped, these keys would be split at the equals sign, taken for a comment or a section
    // header, or broken over two lines.
    const QString keys[] = {QStringLiteral("/pics/a=b.jpg"), QStringLiteral(";odd.jpg"), QStringLiteral("[odd].jpg"),
                            QStringLiteral("/line\nbreak.jpg"), QStringLiteral("/back\\slash.jpg")};
    IniDocument document;
    // The file does not exist yet. Loading it succeeds and gives an empty document.
    ASSERT_TRUE(document.load(file()));
    for (const QString& key : keys)
        document.setValue(QStringLiteral("Descriptions"), key, QStringLiteral("v=") + key);
    ASSERT_TRUE(document.save(file()));
    // One header and five entries make six lines. A raw line break in a key or value would add
    // more.
    EXPECT_EQ(test::readFile(file()).count('\n'), 6);

    IniDocument reread;
    ASSERT_TRUE(reread.load(file()));
    for (const QString& key : keys)
        EXPECT_EQ(reread.value(QStringLiteral("Descriptions"), key), QStringLiteral("v=") + key) << key.toStdString();
}

TEST_F(IniDocumentTest, FailedSaveLeavesTheOldFile)
{
    test::writeFile(file(), "[Descriptions]\r\n/a.jpg=>sea<\r\n");
    IniDocument document;
    ASSERT_TRUE(document.load(file()));
    document.setValue(QStringLiteral("Descriptions"), QStringLiteral("/b.jpg"), QStringLiteral(">x<"));
    {
        // The inner block ends the lock before the file is read again below.
        test::UndeletableFile locked(file());
        if (!locked.active())
            GTEST_SKIP() << "no way to make a file undeletable here";
        EXPECT_FALSE(document.save(file()));
    }
    // The new entry exists in the document alone; the file keeps its former bytes and is not
    // truncated.
    EXPECT_EQ(test::readFile(file()), QByteArray("[Descriptions]\r\n/a.jpg=>sea<\r\n"));
}

} // namespace
} // namespace quiv

// The description store: entries with their markers, moving and deleting
// descriptions, and the warnings of a missing or unwritable store.

#include "dialogs/files/DescriptionStore.h"

#include "common/AskedTexts.h"
#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"
#include "foundation/text/CommaText.h"
#include "platform/FileText.h"
#include "platform/Prompts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// The store gets its path before the file exists; SetUp then writes the file with an empty
// section, so a test starts from a store that can be found.
class DescriptionStoreTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    ScopedScriptedPrompts prompts;
    // Built from folder, so folder has to stay declared above it: members are initialised in order
    // of declaration.
    DescriptionStore store{folder.filePath(QStringLiteral("descrip.dat"))};

    void SetUp() override { test::writeFile(store.path(), "[Descriptions]\r\n"); }
    QByteArray stored() const { return test::readFile(store.path()); }
};

TEST_F(DescriptionStoreTest, TwoLinesAreStoredBetweenMarkersAndReadBack)
{
    const QStringList lines{QStringLiteral("by the sea"), QStringLiteral("1999")};
    // The comma text quotes an item with blanks and leaves 1999 bare. The store adds > and <
    // around the whole, which entry() returns and lines() strips.
    ASSERT_TRUE(store.storeDescription(QStringLiteral("/pics/a.jpg"), toCommaText(lines)));
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n/pics/a.jpg=>\"by the sea\",1999<\r\n"));
    EXPECT_EQ(store.lines(QStringLiteral("/pics/a.jpg")), lines);
    EXPECT_EQ(store.entry(QStringLiteral("/pics/a.jpg")), QStringLiteral(">\"by the sea\",1999<"));
    EXPECT_TRUE(store.lines(QStringLiteral("/pics/b.jpg")).isEmpty());

    // Storing an empty text takes the whole line out instead of leaving a key with empty markers.
    ASSERT_TRUE(store.storeDescription(QStringLiteral("/pics/a.jpg"), QString()));
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n"));
    EXPECT_TRUE(prompts.script().asked().empty());
}

TEST_F(DescriptionStoreTest, MovingCarriesTheEntryUnchangedInOneRewrite)
{
    // The moved entry is written at the end of the section, so the c.jpg line comes first
    // afterwards.
    test::writeFile(store.path(), "[Descriptions]\r\n/p/a.jpg=>sea<\r\n/p/c.jpg=>sun<\r\n");
    ASSERT_TRUE(store.moveDescription(QStringLiteral("/p/a.jpg"), QStringLiteral("/q/a.jpg")));
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n/p/c.jpg=>sun<\r\n/q/a.jpg=>sea<\r\n"));

    // An empty new path means delete.
    ASSERT_TRUE(store.moveDescription(QStringLiteral("/p/c.jpg"), QString()));
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n/q/a.jpg=>sea<\r\n"));

    // A file without a description moves nothing and leaves no empty entry.
    ASSERT_TRUE(store.moveDescription(QStringLiteral("/p/none.jpg"), QStringLiteral("/q/none.jpg")));
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n/q/a.jpg=>sea<\r\n"));

    // A case-only rename is a different key on this system.
    ASSERT_TRUE(store.moveDescription(QStringLiteral("/q/a.jpg"), QStringLiteral("/q/A.jpg")));
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n/q/A.jpg=>sea<\r\n"));
}

TEST_F(DescriptionStoreTest, PathsThatAreNotUtf8ComeBackByteForByte)
{
    // The byte e9 followed by a slash is not valid UTF-8. Decoding the file as UTF-8 and encoding
    // it again would change the key, and the picture's path would no longer match.
    test::writeFile(store.path(), "[Descriptions]\r\n/p/caf\xe9/a.jpg=>sea<\r\n");
    const QString stray = textFromFileBytes("/p/caf\xe9/a.jpg");
    EXPECT_EQ(store.entry(stray), QStringLiteral(">sea<"));
    ASSERT_TRUE(store.moveDescription(stray, textFromFileBytes("/q/caf\xe9/a.jpg")));
    ASSERT_TRUE(store.storeDescription(textFromFileBytes("/r/\xff.jpg"), QStringLiteral("sun")));
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n/q/caf\xe9/a.jpg=>sea<\r\n/r/\xff.jpg=>sun<\r\n"));
}

TEST_F(DescriptionStoreTest, KeysWithSeparatorsOrLineBreaksRoundTripWithoutTouchingOtherEntries)
{
    // The note line is no entry, yet it has to survive the rewrites too.
    const QByteArray others = "[Descriptions]\r\n/p/a.jpg=>sea<\r\n; a note\r\n/p/b.jpg=>sun<\r\n";
    // These keys could break the line format: an equals sign inside the key, a bare carriage
    // return, a bare line feed, and a key that reads like the complete entry of a.jpg.
    const QString keys[] = {QStringLiteral("/p/x=y.jpg"), QStringLiteral("/p/cr\rname.jpg"),
                            QStringLiteral("/p/lf\nname.jpg"), QStringLiteral("/p/a.jpg=>sea<")};
    for (const QString& key : keys) {
        test::writeFile(store.path(), others);
        ASSERT_TRUE(store.storeDescription(key, QStringLiteral("\"two words\",x=1")));
        EXPECT_EQ(store.lines(key), QStringList({QStringLiteral("two words"), QStringLiteral("x=1")}))
            << key.toStdString();
        EXPECT_EQ(store.entry(QStringLiteral("/p/a.jpg")), QStringLiteral(">sea<")) << key.toStdString();
        // Four lines in others plus the new entry make five line feeds. A raw line feed from the
        // key would make six.
        EXPECT_EQ(stored().count('\n'), 5) << key.toStdString();

        const QString moved = key + QStringLiteral(".moved");
        ASSERT_TRUE(store.moveDescription(key, moved));
        EXPECT_TRUE(store.entry(key).isEmpty()) << key.toStdString();
        EXPECT_EQ(store.commaText(moved), QStringLiteral("\"two words\",x=1")) << key.toStdString();
        ASSERT_TRUE(store.storeDescription(moved, QString()));
        // With the added entry gone the file must match its start byte for byte, so no remains of
        // the key are left behind.
        EXPECT_EQ(stored(), others) << key.toStdString();
    }
}

TEST_F(DescriptionStoreTest, MissingOrUnwritableStoreWarnsAndReportsFalse)
{
    // A store built without a path has nowhere to write. Both changes fail with a warning, while
    // reading just gives no lines.
    const DescriptionStore none;
    EXPECT_FALSE(none.storeDescription(QStringLiteral("/a.jpg"), QStringLiteral("x")));
    EXPECT_FALSE(none.moveDescription(QStringLiteral("/a.jpg"), QStringLiteral("/b.jpg")));
    EXPECT_TRUE(none.lines(QStringLiteral("/a.jpg")).isEmpty());

    test::UndeletableFile locked(store.path());
    if (!locked.active())
        GTEST_SKIP() << "no way to make a file unwritable here";
    EXPECT_FALSE(store.storeDescription(QStringLiteral("/a.jpg"), QStringLiteral("x")));
    // The failed save must leave the old contents whole, not a truncated file.
    EXPECT_EQ(stored(), QByteArray("[Descriptions]\r\n"));
    const QStringList texts = test::askedTexts(prompts);
    // Two warnings come from the store without a path and the third from the locked file; reading
    // lines added none.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("'descrip.dat' cannot be located")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("An error was encounted whilst trying to save your description.")));
}

} // namespace
} // namespace quiv

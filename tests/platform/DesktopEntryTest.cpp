// Desktop entries: the quoting of Exec arguments and writing and removing entries.

#include "platform/DesktopEntry.h"

#include "common/ScopedXdgTree.h"
#include "common/TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(DesktopEntry, ExecArgumentsAreQuotedOnlyWhenTheyHoldReservedCharactersWhichAreEscaped)
{
    // Two rules work independently. A reserved character, such as a blank, a tilde or a tab, puts
    // the whole argument in quotes, and inside them the double quote, backtick, dollar sign and
    // backslash get a backslash. The percent sign is doubled with or without quotes, because a
    // single one would begin a field code.
    const struct {
        QString argument;
        QString quoted;
    } cases[] = {
        {"/usr/bin/quivview", "/usr/bin/quivview"},
        {"/home/ana/.local/bin/quiv-view_2.1+x=y", "/home/ana/.local/bin/quiv-view_2.1+x=y"},
        {"/x/tab\there", "\"/x/tab\there\""},
        {"~/bin/quivview", "\"~/bin/quivview\""},
        {"/opt/my apps/quivview", "\"/opt/my apps/quivview\""},
        {"/x/a\"b", "\"/x/a\\\"b\""},
        {"/x/$(rm -rf ~)`id`", "\"/x/\\$(rm -rf ~)\\`id\\`\""},
        {"/x/back\\slash", "\"/x/back\\\\slash\""},
        {"/x/100%", "/x/100%%"},
        {"/x/100% sure", "\"/x/100%% sure\""},
        {"/x/it's;&|<>", "\"/x/it's;&|<>\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopExecArgument(c.argument), c.quoted) << c.argument.toStdString();
    // A line break would end the key's line in the file, so it is refused instead of quoted.
    EXPECT_THROW(desktopExecArgument("/x/line\nbreak"), DesktopEntryError);
}

TEST(DesktopEntry, StringValuesEscapeBackslashesOnceMore)
{
    DesktopEntry entry;
    // The field code is appended after quoting, otherwise its percent sign would be doubled and no
    // file passed.
    entry.set("Exec", desktopExecArgument("/x/back\\slash") + " %f");
    entry.set("Name", "Quiv Viewer");
    // One backslash in the path becomes two by the argument quoting and four by the escaping of
    // string values. Keys come out in the order they were set.
    EXPECT_EQ(entry.text(), QByteArray("[Desktop Entry]\nExec=\"/x/back\\\\\\\\slash\" %f\nName=Quiv Viewer\n"));
}

TEST(DesktopEntry, WrittenIntoTheApplicationsFolderAndRemoved)
{
    test::ScopedXdgTree tree;
    DesktopEntry entry;
    entry.set("Type", "Application");
    writeDesktopEntry("quivview-test.desktop", entry);
    const QString path = tree.data("applications/quivview-test.desktop");
    EXPECT_EQ(desktopEntryPath("quivview-test.desktop"), path);
    EXPECT_EQ(test::readFile(path), QByteArray("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(removeDesktopEntry("quivview-test.desktop"));
    EXPECT_FALSE(QFileInfo::exists(path));
    // Removing an entry that is already gone counts as success, so a repeated removal does no
    // harm.
    EXPECT_TRUE(removeDesktopEntry("quivview-test.desktop"));
}

} // namespace
} // namespace quiv

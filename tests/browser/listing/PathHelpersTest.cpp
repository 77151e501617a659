/*
 * Checks the helpers that clean up, split and take apart path texts. The first two groups run from
 * tables, one test per row, and the last loops over its own cases. The helpers are given plain
 * strings, and none of the paths has to exist on disk.
 */
#include "browser/listing/PathHelpers.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// With add set, a path that is not empty must end in a slash; without it the trailing slash is
// removed, except for the root.
struct NormalizeFolderPathCase {
    const char* path;
    bool add;
    const char* expected;
};

class NormalizeFolderPathTest : public testing::TestWithParam<NormalizeFolderPathCase> {};

TEST_P(NormalizeFolderPathTest, NormalisesFolderPaths)
{
    const NormalizeFolderPathCase& c = GetParam();
    // The third argument is the folder that a leading "$" stands for.
    EXPECT_EQ(normalizeFolderPath(QString::fromUtf8(c.path), c.add, QStringLiteral("/opt/quiv/")), QString::fromUtf8(c.expected))
        << c.path << " add=" << c.add;
}

// Outer white space goes first, so a text of blanks counts as empty, and empty stays empty even
// with add set, as adding a slash would turn it into the root. "$" is replaced by the base without
// its trailing slash: "$data" gives /opt/quiv + data + / = /opt/quivdata/, and "$/data" gives
// /opt/quiv/data. A "!tag!" in front is dropped.
INSTANTIATE_TEST_SUITE_P(Table, NormalizeFolderPathTest,
                         testing::Values(NormalizeFolderPathCase{"  /home/me/Pictures/ \t", false, "/home/me/Pictures"},
                                         NormalizeFolderPathCase{"  /home/me/Pictures/ ", true, "/home/me/Pictures/"},
                                         NormalizeFolderPathCase{"/home/me/Pictures", true, "/home/me/Pictures/"},
                                         NormalizeFolderPathCase{"/home/me/Pictures", false, "/home/me/Pictures"},
                                         NormalizeFolderPathCase{"", true, ""},
                                         NormalizeFolderPathCase{" \r\n", true, ""},
                                         NormalizeFolderPathCase{"/", false, "/"},
                                         NormalizeFolderPathCase{"/", true, "/"},
                                         NormalizeFolderPathCase{"$data", true, "/opt/quivdata/"},
                                         NormalizeFolderPathCase{"$/data", false, "/opt/quiv/data"},
                                         NormalizeFolderPathCase{"$", true, "/opt/quiv/"},
                                         NormalizeFolderPathCase{"!Holiday!/home/me/2004", true, "/home/me/2004/"},
                                         NormalizeFolderPathCase{"!Holiday!/home/me/2004/", false, "/home/me/2004"}));

struct PathInfoCase {
    const char* path;
    const char* tag;
    const char* rest;
};

class GetPathInfoTest : public testing::TestWithParam<PathInfoCase> {};

// One function gives both halves: true asks for the tag between the marks and false for the path
// behind them.
TEST_P(GetPathInfoTest, SplitsTaggedPaths)
{
    const PathInfoCase& c = GetParam();
    EXPECT_EQ(GetPathInfo(QString::fromUtf8(c.path), true), QString::fromUtf8(c.tag));
    EXPECT_EQ(GetPathInfo(QString::fromUtf8(c.path), false), QString::fromUtf8(c.rest));
}

// Without a leading mark the tag is empty and the path comes back whole. With one mark and no
// second, both calls give the text after it. Two marks side by side make an empty tag, which is
// still removed from the path.
INSTANTIATE_TEST_SUITE_P(Table, GetPathInfoTest,
                         testing::Values(PathInfoCase{"!Holiday!/home/me/2004", "Holiday", "/home/me/2004"},
                                         PathInfoCase{"/home/me/2004", "", "/home/me/2004"},
                                         PathInfoCase{"!NoSecondMark", "NoSecondMark", "NoSecondMark"},
                                         PathInfoCase{"!!/tmp", "", "/tmp"},
                                         PathInfoCase{"", "", ""}));

TEST(ExtractJustTest, ExtensionAndNameOfFiles)
{
    // Only the last dot of the file name counts, so archive.tar.gz splits into archive.tar and gz.
    // A dot in a folder name is ignored, a dot at the start belongs to the name, and a dot at the
    // end gives an empty extension and is dropped from the name.
    const struct {
        const char* file;
        const char* extension;
        const char* name;
    } cases[] = {
        {"/home/me/pic.jpeg", "jpeg", "pic"},
        {"/home/me/archive.tar.gz", "gz", "archive.tar"},
        {"/home/me/README", "", "README"},
        {"/home/me.d/README", "", "README"},
        {"/home/me/.hidden", "", ".hidden"},
        {"pic.JPG", "JPG", "pic"},
        {"/home/me/trailing.", "", "trailing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractJustExt(QString::fromUtf8(c.file)), QString::fromUtf8(c.extension)) << c.file;
        EXPECT_EQ(ExtractJustName(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
    }
}

} // namespace
} // namespace quiv

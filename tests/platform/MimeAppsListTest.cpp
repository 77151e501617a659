// The mimeapps.list editor: lines it did not write stay byte for byte.

#include "platform/MimeAppsList.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

const QString kJpeg = QStringLiteral("image/jpeg");

// The gimp.desktop line in the other group must not count, and of several handlers the first one
// wins. The blanks around "=" are dropped for the handler, while defaultLine gives the line back
// exactly as written.
TEST(MimeAppsList, ReadsTheDefaultHandlerOfATypeWithoutRegardToCase)
{
    const MimeAppsList list(QByteArrayLiteral("[Added Associations]\nimage/jpeg=gimp.desktop;\n"
                                              "[Default Applications]\n# note\nImage/JPEG = eog.desktop;gimp.desktop;\n"));
    EXPECT_EQ(list.defaultHandler(kJpeg), QStringLiteral("eog.desktop"));
    EXPECT_EQ(list.defaultLine(kJpeg), QByteArray("Image/JPEG = eog.desktop;gimp.desktop;"));
    EXPECT_FALSE(list.defaultLine(QStringLiteral("image/png")));
}

// Both byte arrays are whole file contents. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct EditCase {
    const char* name;
    QByteArray before;
    QByteArray afterSet;
};

class MimeAppsListEdits : public testing::TestWithParam<EditCase> {};

// Setting a line and undoing it (with the caller's record of what it added)
// gives the original bytes back.
TEST_P(MimeAppsListEdits, SetThenUndoGivesTheOriginalBytes)
{
    const EditCase& c = GetParam();
    MimeAppsList list(c.before);
    ASSERT_EQ(list.bytes(), c.before);
    // These three facts have to be read before the edit, because setting the line can add the
    // group and a line break, after which they can no longer be told from the file.
    const auto previous = list.defaultLine(kJpeg);
    const bool hadGroup = list.hasGroup();
    const bool hadLineBreak = list.endsWithLineBreak();
    list.setDefaultLine(kJpeg, MimeAppsList::lineFor(kJpeg, QStringLiteral("quivview.desktop")));
    EXPECT_EQ(list.bytes(), c.afterSet);
    EXPECT_EQ(list.defaultHandler(kJpeg), QStringLiteral("quivview.desktop"));
    // An earlier line is simply put back in its place. Otherwise the additions are taken away from
    // the inside out: the group is empty only once the line is gone, and the line break that was
    // added before the group is the last byte only once the group is gone. For "image/png=y;"
    // without a line break, all three steps are needed to get back to that last ";".
    if (previous) {
        list.setDefaultLine(kJpeg, *previous);
    } else {
        list.removeDefaultLine(kJpeg);
        if (!hadGroup)
            list.removeEmptyGroup();
        if (!hadLineBreak)
            list.removeFinalLineBreak();
    }
    EXPECT_EQ(list.bytes(), c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MimeAppsListEdits,
    testing::Values(
        EditCase{"empty", "", "[Default Applications]\nimage/jpeg=quivview.desktop;\n"},
        EditCase{"replacesInPlaceKeepingCrLf", "[Default Applications]\r\nimage/jpeg=eog.desktop;\r\nimage/png=x;\r\n",
                 "[Default Applications]\r\nimage/jpeg=quivview.desktop;\r\nimage/png=x;\r\n"},
        EditCase{"addsAfterTheGroupsLastLineBeforeBlanks",
                 "[Default Applications]\nimage/png=x;\n\n[Added Associations]\nimage/png=y;\n",
                 "[Default Applications]\nimage/png=x;\nimage/jpeg=quivview.desktop;\n\n[Added Associations]\nimage/png=y;\n"},
        EditCase{"addsTheGroupAfterALastLineWithoutLineBreak", "[Added Associations]\nimage/png=y;",
                 "[Added Associations]\nimage/png=y;\n[Default Applications]\nimage/jpeg=quivview.desktop;\n"},
        EditCase{"groupLastWithoutLineBreak", "# mine\n[Default Applications]\nimage/png=x;",
                 "# mine\n[Default Applications]\nimage/png=x;\nimage/jpeg=quivview.desktop;\n"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quiv

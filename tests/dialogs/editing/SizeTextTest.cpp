/*
 * Checks the text shown for a file size through a table of sizes, short or long form, and expected
 * strings.
 */
#include "dialogs/editing/SizeText.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(SizeTextTest, BytesUntilTheDigitsRunOutThenKilobytes)
{
    struct Case {
        std::int64_t size;
        bool shortForm;
        const char* expected;
    };
    // 1536 / 1024 = 1.5 shows as 2 and 1234567 / 1024 = 1205.6 as 1,206.
    const Case cases[] = {
        {0, true, "0 bytes"},
        {999, true, "999 bytes"},
        {1536, true, "2 Kb"},
        {123456, false, "123,456 bytes"},
        {1234567, false, "1,206 Kb"},
        {1000, false, "1,000 bytes"},
        {1048576, true, "1,024 Kb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFileSize(c.size, c.shortForm), QLatin1String(c.expected)) << c.size;
}

} // namespace
} // namespace quiv

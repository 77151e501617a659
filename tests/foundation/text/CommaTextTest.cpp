// The comma text codec of descriptions and its one-line form.

#include "foundation/text/CommaText.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// One pair for both directions: the lines must give exactly this text, and the text must give back
// exactly these lines.
struct CommaCase {
    const char* name;
    QStringList lines;
    const char* text;
};

TEST(CommaTextTest, LinesAndTheirCommaTextRoundTrip)
{
    // A single empty line is written as a pair of quotes, because empty text already means no
    // lines. Between other lines an empty one needs no quotes: a,,b is unambiguous.
    const CommaCase cases[] = {
        {"plain words", {"sea", "sand"}, "sea,sand"},
        {"a blank quotes the line", {"the sea", "sand"}, "\"the sea\",sand"},
        {"quotes are doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {"a comma quotes the line", {"a,b"}, "\"a,b\""},
        {"a tab quotes the line", {"a\tb"}, "\"a\tb\""},
        {"one empty line", {""}, "\"\""},
        {"an empty line among others", {"a", "", "b"}, "a,,b"},
        {"no lines", {}, ""},
        {"not only ASCII", {"Mère", "café au lait"}, "Mère,\"café au lait\""},
    };
    for (const CommaCase& c : cases) {
        EXPECT_EQ(toCommaText(c.lines), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(fromCommaText(QString::fromUtf8(c.text)), c.lines) << c.name;
    }
}

TEST(CommaTextTest, ReadingSplitsUnquotedBlanksAndSkipsLeadingOnes)
{
    // Input the writer would not produce. Blanks around a comma do not create extra lines, a comma
    // at either end does add an empty one, and a quote left open runs to the end of the text.
    const std::pair<const char*, QStringList> cases[] = {
        {"  a b", {"a", "b"}},
        {"a , b", {"a", "b"}},
        {"a,", {"a", ""}},
        {"\"open", {"open"}},
        {",x", {"", "x"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(fromCommaText(QString::fromUtf8(text)), lines) << text;
}

TEST(CommaTextTest, OneLineFormJoinsWithSingleBlanks)
{
    EXPECT_EQ(joinCommaText(QStringLiteral("a,b,c")), QStringLiteral("a b c"));
    // The quoted line ends in a blank of its own. It must not add to the joining blank, and in the
    // next case it vanishes at the end.
    EXPECT_EQ(joinCommaText(QStringLiteral("\"a \",b")), QStringLiteral("a b"));
    EXPECT_EQ(joinCommaText(QStringLiteral("\"b \"")), QStringLiteral("b"));
    EXPECT_EQ(joinCommaText(QString()), QString());
}

} // namespace
} // namespace quiv

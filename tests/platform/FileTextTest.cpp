// Data-file text keeps every byte string, UTF-8 or not.

#include "platform/FileText.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(FileText, EveryByteStringComesBackExactly)
{
    const QByteArray cases[] = {
        "/tmp/plain",
        "/tmp/caf\xe9-latin1",                 // Latin-1
        "/tmp/caf\xc3\xa9-utf8",               // valid two-byte sequence
        "/tmp/\xe2\x82\xac/\xf0\x9f\x93\xb7",  // three and four bytes
        "/tmp/\xef\xbf\xbd-replacement",        // a real U+FFFD
        "/tmp/cut\xe2\x82",                     // a sequence cut short at the end
        "/tmp/\xc0\xaf-overlong",
        "/tmp/\xed\xa0\x80-encoded-surrogate",
        "/tmp/\xf4\x90\x80\x80-beyond-unicode",
        "\x80\xbf\xfe\xff",
        QByteArray("nul\0inside", 10),
        "",
    };
    for (const QByteArray& bytes : cases) {
        const QString text = textFromFileBytes(bytes);
        EXPECT_EQ(fileBytesFromText(text), bytes) << bytes.toHex().constData();
    }
}

TEST(FileText, ValidTextIsOrdinaryUtf8AndOnlyStrayBytesAreEscaped)
{
    EXPECT_EQ(textFromFileBytes("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(fileBytesFromText(QStringLiteral("caf\u00e9 \U0001F4F7")), QByteArray("caf\xc3\xa9 \xf0\x9f\x93\xb7"));
    const QString escaped = textFromFileBytes("caf\xe9!");
    ASSERT_EQ(escaped.size(), 5);
    EXPECT_EQ(escaped.left(3), QStringLiteral("caf"));
    EXPECT_EQ(escaped[3].unicode(), 0xDCE9);
    EXPECT_EQ(escaped[4], QLatin1Char('!'));
    // A surrogate that stands for no byte cannot be written as itself.
    EXPECT_EQ(fileBytesFromText(QString(QChar(0xD800))), QByteArray("\xef\xbf\xbd"));
}

} // namespace
} // namespace quiv

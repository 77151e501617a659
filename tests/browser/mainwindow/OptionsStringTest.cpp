/*
 * Checks the text form of a row of option digits that ends in two check digits taken from the
 * digit sum. The check function is tried alone first, then the reading of stored texts, and last a
 * round trip in which one object packs its digits and a second one reads them back. The reading
 * cases use a fresh object each time, so a refused text is seen to leave the default digits in
 * place.
 */
#include "browser/mainwindow/OptionsString.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

const QString kDefault = QString::fromLatin1(OptionsString::kDefaultDigits);

TEST(OptionsStringTest, CheckDigitsAreTheDigitSumModuloHundred)
{
    EXPECT_EQ(OptionsString::checkDigitsOf(kDefault), QStringLiteral("18"));
    EXPECT_EQ(OptionsString::checkDigitsOf(QStringLiteral("0000000000000000000001")), QStringLiteral("01"));
    // Twenty-two nines add up to 198, and modulo 100 leaves 98.
    EXPECT_EQ(OptionsString::checkDigitsOf(QString(22, u'9')), QStringLiteral("98"));
    EXPECT_EQ(OptionsString::checkDigitsOf(QString()), QStringLiteral("00"));
    // One letter spoils the whole text and gives an empty result, whereas empty input sums to 00.
    EXPECT_EQ(OptionsString::checkDigitsOf(QStringLiteral("12a4")), QString());
}

TEST(OptionsStringTest, ReadingStoredTexts)
{
    const struct {
        const char* name;
        QString stored;
        // A first run forgives a wrong check as long as the digits are sound; a letter among them
        // then yields the default instead of Corrupted.
        bool firstRun;
        OptionsString::ReadResult result;
        QString digits;
    } cases[] = {
        {"correct check", kDefault + "18", false, OptionsString::ReadResult::Accepted, kDefault},
        {"other digits", QStringLiteral("4111142101010200100011") + "22", false, OptionsString::ReadResult::Accepted,
         QStringLiteral("4111142101010200100011")},
        {"wrong check", kDefault + "15", false, OptionsString::ReadResult::Corrupted, kDefault},
        {"wrong check on a new version", QStringLiteral("4111142101010200100011") + "15", true,
         OptionsString::ReadResult::Accepted, QStringLiteral("4111142101010200100011")},
        {"21 digits with a correct check", kDefault.left(21) + "17", false,
         OptionsString::ReadResult::ReplacedByDefault, kDefault},
        {"missing", QString(), false, OptionsString::ReadResult::ReplacedByDefault, kDefault},
        {"letter in the digits", QStringLiteral("41111x2101010200100011") + "18", false,
         OptionsString::ReadResult::Corrupted, kDefault},
        {"letter in the digits on a new version", QStringLiteral("41111x2101010200100011") + "18", true,
         OptionsString::ReadResult::ReplacedByDefault, kDefault},
        {"letter in the check", kDefault + "1x", false, OptionsString::ReadResult::Corrupted, kDefault},
    };
    // The rows with x carry 18, the sum of their remaining digits, so the letter itself gets them
    // refused. Likewise 17 is right for the 21 digits, and only the length is wrong.
    for (const auto& c : cases) {
        OptionsString options;
        EXPECT_EQ(options.read(c.stored, c.firstRun), c.result) << c.name;
        EXPECT_EQ(options.digits(), c.digits) << c.name;
    }
}

TEST(OptionsStringTest, PackedTextCarriesItsCheckAndReadsBack)
{
    OptionsString options;
    options.setDigit(OptionsString::StartMode, 4);
    options.setDigit(OptionsString::DelayTens, 1);
    options.setDigit(OptionsString::DelayUnits, 5);
    const QString packed = options.packed();
    ASSERT_EQ(packed.size(), OptionsString::kDigitCount + 2);
    EXPECT_EQ(packed.right(2), OptionsString::checkDigitsOf(packed.left(OptionsString::kDigitCount)));

    OptionsString again;
    EXPECT_EQ(again.read(packed, false), OptionsString::ReadResult::Accepted);
    EXPECT_EQ(again.digit(OptionsString::StartMode), 4);
    EXPECT_EQ(again.digit(OptionsString::DelayTens) * 10 + again.digit(OptionsString::DelayUnits), 15);
}

} // namespace
} // namespace quiv

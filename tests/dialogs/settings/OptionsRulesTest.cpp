// The options dialog's rules for showing and storing the thumbnail cache count, the rename affix and the e-mail settings.
#include "dialogs/settings/OptionsRules.h"

#include <gtest/gtest.h>

namespace quiv::options {
namespace {

// Tests the conversions between stored settings and what the options dialog shows, with tables of
// values and no window. The functions come in pairs: one turns a stored value into control states,
// the other turns the edited states back into a value to store. The pairs are not exact inverses
// for every input, so the tables also fix which values are replaced, kept or dropped on the way.
TEST(OptionsRulesTest, CacheCountChoices)
{
    // The position in this list is the combo index, and the loop checks both directions with it.
    const int stored[] = {0, 200, 500, 1000, 9999};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(CacheCountFromCombo(index), stored[index]) << index;
        EXPECT_EQ(CacheCountToCombo(stored[index]), index) << index;
    }
    // Only exact counts are recognised; there is no rounding to the nearest choice. 199 shows 500,
    // not 200, and 10000 does not become 9999.
    for (int other : {750, 1, -1, 10000, 199})
        EXPECT_EQ(CacheCountToCombo(other), 2) << other << " shows the typical choice";
    EXPECT_EQ(CacheCountFromCombo(CacheCountToCombo(750)), 500);
}

TEST(OptionsRulesTest, RenameAffixShown)
{
    const struct {
        const char* stored;
        const char* text;
        // True when the stored text starts with "^". Only that first character is a mark: "^^x"
        // shows as "^x", and the one inside "a^b" is ordinary text.
        bool before;
    } cases[] = {
        {"^Copy of ", "Copy of ", true},
        {"_old", "_old", false},
        {"", "Copy of ", true}, // what a rename suggests without a stored affix
        {"^", "", true},
        {"a^b", "a^b", false},
        {"^^x", "^x", true},
    };
    for (const auto& c : cases) {
        const RenameAffix shown = shownRenameAffix(QString::fromUtf8(c.stored));
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text)) << c.stored;
        EXPECT_EQ(shown.before, c.before) << c.stored;
    }
}

TEST(OptionsRulesTest, RenameAffixStored)
{
    const struct {
        const char* stored;
        const char* edited;
        bool before;
        // The edited text with "^" in front when it goes before the name. An empty edit wins over
        // the position, so the stored affix comes back with its old mark.
        const char* result;
    } cases[] = {
        {"^Copy of ", "Copy of ", false, "Copy of "},
        {"_old", "_old", true, "^_old"},
        {"^Copy of ", "", false, "^Copy of "}, // an empty box keeps the stored affix
        {"", "", true, ""},
        {"", "Backup ", true, "^Backup "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedRenameAffix(QString::fromUtf8(c.stored), {QString::fromUtf8(c.edited), c.before}),
                  QString::fromUtf8(c.result))
            << c.stored << " / " << c.edited;
}

TEST(OptionsRulesTest, RenameAffixSurvivesShowingAndOk)
{
    // Pressing OK without an edit must not alter the affix: "^x" is shown as "x" with before set,
    // and is stored as "^x" again.
    for (const char* stored : {"^Copy of ", "_old", "^x", "y"})
        EXPECT_EQ(storedRenameAffix(QString::fromUtf8(stored), shownRenameAffix(QString::fromUtf8(stored))),
                  QString::fromUtf8(stored));
}

TEST(OptionsRulesTest, EmailConversion)
{
    const struct {
        int stored;
        bool convert;
        bool onlyLarger;
        int minimum;
    } shown[] = {{-1, false, true, 0}, {0, true, false, 0}, {250, true, true, 250}};
    // One number carries three answers: -1 is no conversion, 0 is conversion without a minimum,
    // and a positive number is the minimum in KB.
    for (const auto& c : shown) {
        const EmailConversion conversion = shownEmailConversion(c.stored);
        EXPECT_EQ(conversion.convert, c.convert) << c.stored;
        EXPECT_EQ(conversion.onlyLarger, c.onlyLarger) << c.stored;
        EXPECT_EQ(conversion.minimumKb, c.minimum) << c.stored;
    }
    // The minimum is stored only when both boxes are checked. In the other rows the 300 is
    // dropped, so it cannot be shown again later.
    const struct {
        EmailConversion edited;
        int stored;
    } stored[] = {
        {{false, true, 300}, -1},
        {{false, false, 300}, -1},
        {{true, false, 300}, 0},
        {{true, true, 300}, 300},
    };
    for (const auto& c : stored)
        EXPECT_EQ(storedEmailConversion(c.edited), c.stored) << c.stored;
}

TEST(OptionsRulesTest, EmailSizeStoredFromTheScreen)
{
    // Sides that do not divide by four make the order of rounding visible: 1366 / 4 is 341, times
    // 3 is 1023, whereas 1366 x 3 / 4 would give 1024. For the height, 767 / 4 x 3 is 573 instead
    // of 575.
    const QSize screen(1366, 767);
    const struct {
        EmailSize edited;
        QSize stored;
    } cases[] = {
        {{false, FullScreen, {}}, {-1, -1}},
        {{true, HalfScreen, {}}, {683, 383}},
        {{true, ThreeQuarterScreen, {}}, {1023, 573}}, // (W div 4) x 3, not W x 3 div 4
        {{true, FullScreen, {}}, {1366, 767}},
        {{true, CustomSize, {640, 480}}, {640, 480}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedEmailSize(c.edited, screen), c.stored) << c.edited.choice;
}

TEST(OptionsRulesTest, EmailSizeShownByItsWidth)
{
    // The same screen as for storing, so the widths 683, 1023 and 1366 must lead back to the
    // entries that produced them. Any other positive width counts as custom.
    const QSize screen(1366, 767);
    const struct {
        QSize stored;
        bool limit;
        int choice;
    } cases[] = {
        {{-1, -1}, false, FullScreen},
        {{683, 100}, true, HalfScreen},
        {{1023, 573}, true, ThreeQuarterScreen},
        {{1024, 573}, true, CustomSize}, // W x 3 div 4 is not the 3/4 rule
        {{1366, 10}, true, FullScreen},  // the height does not matter
        {{640, 480}, true, CustomSize},
    };
    for (const auto& c : cases) {
        const EmailSize shown = shownEmailSize(c.stored, screen);
        EXPECT_EQ(shown.limit, c.limit) << c.stored.width();
        EXPECT_EQ(shown.choice, c.choice) << c.stored.width();
        // Without a limit the stored pair is only the -1 mark, not a size for the spin boxes, so
        // it is not compared.
        if (c.limit) {
            EXPECT_EQ(shown.custom, c.stored) << "the spin boxes get the stored pair";
        }
    }
}

} // namespace
} // namespace quiv::options

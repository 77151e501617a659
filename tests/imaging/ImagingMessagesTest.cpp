/*
 * Checks the table of message texts and the functions that fetch from it. A text is found by its
 * number, which is also its place in the table, and by the column that the global
 * PGSettings.PGLanguage selects; arguments then replace the placeholders %S1 and %S2. Tests of
 * other columns change the selector through ScopedLanguage, so the rest can count on English.
 */
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace quiv {
namespace {

// Selects a language column while the object lives and puts the previous one back, also when an
// ASSERT leaves the test early. Otherwise later comparisons with English texts would read another
// column.
class ScopedLanguage {
public:
    explicit ScopedLanguage(std::uint8_t language) : previous_(PGSettings.PGLanguage)
    {
        PGSettings.PGLanguage = language;
    }
    ~ScopedLanguage() { PGSettings.PGLanguage = previous_; }

private:
    std::uint8_t previous_;
};

// No arguments are passed, so the placeholders must come back as they are stored.
TEST(ImagingMessages, EnglishTextsAreStoredWordForWord)
{
    struct Case {
        ImagingMessage id;
        const char16_t* text;
    };
    const Case cases[] = {
        {ImagingMessage::NoPalette, u"No palette"},
        {ImagingMessage::FieldInvalid, u"%S1 invalid"},
        {ImagingMessage::SaveResolutionWarning,
         u"The graphic cannot be saved to a %S1 file with the current color resolution (%S2).\r\r"
         u"The graphic will be saved with a different color resolution (%S3)."},
        {ImagingMessage::UnknownFileExtension, u"Unknown file extension \"%S1\""},
        {ImagingMessage::MillionColors, u"16.7 million colors"},
        {ImagingMessage::BCGFilter, u"Brightness, Contrast, Gamma Filter"},
        {ImagingMessage::PlusMinus, u"\u00B1"},
        {ImagingMessage::Degree, u"\u00B0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookUpMessage(c.id), QString::fromUtf16(c.text)) << int(c.id);
}

// Records 0 and 84 have no text in any column. Elsewhere the first five columns are complete,
// while the sixth has a text in record 25 alone.
TEST(ImagingMessages, EveryRecordHasItsNumberAndTheExpectedColumns)
{
    const ImagingMessageEntry* entries = getMessageTable();
    for (int i = 0; i < PGLangStrEntryCount; ++i) {
        EXPECT_EQ(entries[i].Number, i);
        const bool hasText = i != 0 && i != 84;
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(entries[i].Texts[column] != nullptr, hasText) << i << " column " << column;
        EXPECT_EQ(entries[i].Texts[5] != nullptr, i == 25) << i;
    }
}

// An %S1 that arrives inside an argument is not filled again. With "%S2" as first argument, "%S1
// failed" becomes "%S2 failed" and then "x failed".
TEST(ImagingMessages, PlaceholdersAreFilledOnceInOrder)
{
    EXPECT_EQ(lookUpMessage(ImagingMessage::InvalidValueFor, "BitCountNum"), "Invalid value for BitCountNum");
    EXPECT_EQ(lookUpMessage(ImagingMessage::CannotSaveResolution, "BMP", "256 colors"),
              "The graphic cannot be saved with to a BMP file with the current color resolution (256 colors)");
    // The search for %S2 runs on the text left by the first replacement.
    EXPECT_EQ(lookUpMessage(ImagingMessage::Failed, "%S2 and %S1"), "%S2 and %S1 failed");
    QString s;
    loadMessageWithS2(31, "%S2", "x", s);
    EXPECT_EQ(s, "x failed");
    // A placeholder missing from the text is skipped.
    EXPECT_EQ(lookUpMessage(ImagingMessage::NoPalette, "ignored", "too"), "No palette");
}

// A missing text clears the string instead of leaving its old content.
TEST(ImagingMessages, EmptyRecordsGiveEmptyText)
{
    QString s = "before";
    loadMessage(0, s);
    EXPECT_TRUE(s.isEmpty());
    s = "before";
    loadMessage(84, s);
    EXPECT_TRUE(s.isEmpty());
}

TEST(ImagingMessages, SixthColumnHoldsOnlyImageFiles)
{
    ScopedLanguage sixth(5);
    for (int i = 0; i < PGLangStrEntryCount; ++i) {
        QString s = "before";
        loadMessage(static_cast<std::uint8_t>(i), s);
        EXPECT_EQ(s, i == 25 ? QString("Image files") : QString()) << i;
    }
}

// Columns run from 0 to 5. Selector 6 points past them and the string is not touched, unlike the
// cleared string of an empty record.
TEST(ImagingMessages, SelectorBeyondTheColumnsLeavesTheTextAlone)
{
    ScopedLanguage beyond(6);
    QString s = "unchanged";
    loadMessage(2, s);
    EXPECT_EQ(s, "unchanged");
}

TEST(ImagingMessages, OtherLanguagesHaveTheirOwnTexts)
{
    ScopedLanguage german(1);
    EXPECT_EQ(lookUpMessage(ImagingMessage::NoPalette), "Keine Palette");
    EXPECT_EQ(lookUpMessage(ImagingMessage::InvalidValueFor, "X"), QString::fromUtf8("Ungültiger Wert für X"));
}

TEST(ImagingMessages, OrderCheckNamesTheFirstMisplacedRecord)
{
    EXPECT_NO_THROW(checkMessageTable());
    // The swap is made in a copy, as the table itself is constant. Index 3 then holds number 4,
    // and the message gives both.
    std::vector<ImagingMessageEntry> broken(getMessageTable(), getMessageTable() + PGLangStrEntryCount);
    std::swap(broken[3], broken[4]);
    try {
        checkMessageTableOrder(broken.data(), PGLangStrEntryCount);
        FAIL() << "no exception";
    } catch (const PixelGraphicError& e) {
        EXPECT_EQ(e.message(), "PGLangStrEntries order wrong 3 and 4 are not identical");
    }
}

} // namespace
} // namespace quiv

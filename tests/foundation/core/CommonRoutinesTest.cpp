/*
 * Checks the shared helper routines for settings, number and text conversion, version lookup, date
 * text and keyboard focus. The settings tests write through the helpers and look at the outcome
 * through RegistryStore as well, in a config folder that the fixture holds for one test. Many of
 * the other tests run a table of inputs and expected results through one function and print the
 * input on failure. Repeated replacement is also compared, on random texts, with a plain search
 * from the beginning. Locale and pixels per inch are set by scoped objects that end with their
 * block.
 */
#include "foundation/core/CommonRoutines.h"

#include "common/ScopedConfigFolder.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <climits>

namespace quiv {
namespace {

const QString product = QStringLiteral("Quiv Viewer");
const QString settingsKey = QStringLiteral("SOFTWARE\\Tovane\\Quiv Viewer");

// ---- Settings ----------------------------------------------------------------

class CommonRoutinesSettings : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so a test begins with its own
    // ScopedConfigFolder. QUIV_CONFIG_DIR names the folder in which the store is kept.
    test::ScopedConfigFolder config;
};

TEST_F(CommonRoutinesSettings, AppSettingsLieInTheProductKeyOfTheCurrentUser)
{
    WriteAppSetting(product, {}, "FRMLayout", "3");
    WriteAppSetting("Common", {}, "Quiv Viewer_Path", "/opt/quiv/");

    // With an empty section the key ends in a backslash, while settingsKey has none; both lead to
    // the same place. Value names are found whatever their case, so frmlayout and FRMLAYOUT both
    // give "3". The section "Warning" is a key of its own, so FRMLayout reads empty there.
    EXPECT_EQ(AppSettingsKey(product, {}), "SOFTWARE\\Tovane\\Quiv Viewer\\");
    EXPECT_EQ(RegistryStore::readString(HKEY_CURRENT_USER, settingsKey, "frmlayout"), "3");
    EXPECT_EQ(ReadAppSetting(product, {}, "FRMLAYOUT"), "3");
    EXPECT_EQ(ReadAppSetting("Common", {}, "Quiv Viewer_Path"), "/opt/quiv/");
    EXPECT_EQ(ReadAppSetting(product, "Warning", "FRMLayout"), "");
}

TEST_F(CommonRoutinesSettings, WritingAnEmptyValueRemovesIt)
{
    WriteAppSetting(product, {}, "AfterPWApp", "/usr/bin/true");
    WriteAppSetting(product, {}, "AfterPWApp", "");

    // An empty result could mean an empty value or none at all, so the store is asked directly:
    // the value is gone and its key remains.
    EXPECT_EQ(ReadAppSetting(product, {}, "AfterPWApp"), "");
    EXPECT_FALSE(RegistryStore::valueExists(HKEY_CURRENT_USER, settingsKey, "AfterPWApp"));
    EXPECT_TRUE(RegistryStore::keyExists(HKEY_CURRENT_USER, settingsKey));
}

// ReadAppSetting() has a side effect: it creates the product key it fails to find, though it adds
// no value to it.
TEST_F(CommonRoutinesSettings, ReadingAMissingProductKeyLeavesItBehindEmpty)
{
    EXPECT_EQ(ReadAppSetting("DVD Rovelo", {}, "EXEPath"), "");
    EXPECT_TRUE(RegistryStore::keyExists(HKEY_CURRENT_USER, "SOFTWARE\\Tovane\\DVD Rovelo"));
    EXPECT_TRUE(RegistryStore::valueNames(HKEY_CURRENT_USER, "SOFTWARE\\Tovane\\DVD Rovelo").isEmpty());
}

TEST_F(CommonRoutinesSettings, KeysAndValuesAreDeletedInEveryRoot)
{
    RegistryWriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Handlers\\KolvoAutoplay", "Action", "Copy");
    RegistryWriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\EventHandlers\\ShowPicturesOnArrival", "KolvoAutoplay", "x");
    RegistryWriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\EventHandlers\\ShowPicturesOnArrival", "Other", "y");
    RegistryWriteString(HKEY_CLASSES_ROOT, "Kolvo.Autoplay\\shell\\open\\command", {}, "\"quivview\" \"/CAM:%1\"");

    RegistryDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Handlers\\KolvoAutoplay");
    RegistryDeleteValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\EventHandlers\\ShowPicturesOnArrival", "KolvoAutoplay");
    // Deleting a key takes its subkeys along, so shell\open\command goes too, whereas deleting a
    // value leaves its neighbours in place.
    RegistryDeleteKey(HKEY_CLASSES_ROOT, "Kolvo.Autoplay");
    // Deleting what does not exist passes without an error and, unlike ReadAppSetting(), does not
    // create the key.
    RegistryDeleteKey(HKEY_CLASSES_ROOT, "Never.Written");
    RegistryDeleteValue(HKEY_CLASSES_ROOT, "Never.Written", "x");

    EXPECT_FALSE(RegistryStore::keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Handlers\\KolvoAutoplay"));
    EXPECT_EQ(RegistryReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\EventHandlers\\ShowPicturesOnArrival", "Other"), "y");
    EXPECT_FALSE(RegistryStore::valueExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\EventHandlers\\ShowPicturesOnArrival",
                                            "KolvoAutoplay"));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CLASSES_ROOT, "Kolvo.Autoplay\\shell"));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CLASSES_ROOT, "Never.Written"));
}

TEST_F(CommonRoutinesSettings, AnUnwritableStoreRaisesOnWritesAndReadsEmptyWithoutFailing)
{
    WriteAppSetting(product, {}, "Kept", "yes");
    const QString plainFile = config.filePath("plain");
    test::writeFile(plainFile, "not a folder");
    // A folder cannot be created below a plain file, whatever the user's permissions, so writing
    // to the store has to fail.
    qputenv("QUIV_CONFIG_DIR", QFile::encodeName(plainFile + "/config"));

    try {
        WriteAppSetting(product, {}, "FRMLayout", "1");
        ADD_FAILURE() << "no error raised";
    } catch (const OperationError& error) {
        EXPECT_EQ(error.message(), "Error encountered saving registry");
    }
    EXPECT_EQ(ReadAppSetting(product, {}, "FRMLayout"), "");
    EXPECT_EQ(ReadAppSetting("Missing Product", {}, "Value"), "");
    EXPECT_NO_THROW(RegistryDeleteKey(HKEY_CURRENT_USER, settingsKey));

    qputenv("QUIV_CONFIG_DIR", QFile::encodeName(config.path()));
    EXPECT_EQ(ReadAppSetting(product, {}, "Kept"), "yes");
}

// ---- Boolean and number text -------------------------------------------------

TEST(CommonRoutinesNumbers, BooleanText)
{
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(false), "False");
    // The words true and false count in whichever case; other text, such as an empty one or one
    // with a leading blank or an extra letter, gives the default.
    const struct {
        const char* text;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"true", false, true}, {"TRUE", false, true}, {"True", false, true}, {"fAlSe", true, false},
        {"yes", false, false}, {"1", false, false},   {"", true, true},       {" true", false, false},
        {"truee", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToBoolDef(c.text, c.defaultValue), c.expected) << c.text;
    // Only a to z change case: a long s does not make "FALSE".
    EXPECT_TRUE(StrToBoolDef(QStringLiteral("fal") + QChar(0x017f) + QStringLiteral("e"), true));
}

// Text that is not a whole decimal number gives the default, and the result is then clamped,
// default included. "abc" with 1 to 10 and default 99 gives 10; an empty text with default -5
// gives 1. 2147483648 is one more than an int holds, so it falls back to 3.
TEST(CommonRoutinesNumbers, StrToIntRangeClampsTheNumberAndTheDefault)
{
    const struct {
        const char* text;
        int lo, hi, defaultValue, expected;
    } cases[] = {
        {"5", 1, 10, 99, 5},     {"abc", 1, 10, 99, 10}, {"", 1, 10, -5, 1},       {"-3", 1, 10, 5, 1},
        {"11", 1, 10, 5, 10},    {"0x10", 0, 100, 7, 7}, {"2147483648", 0, 5, 3, 3}, {"-2147483648", INT_MIN, 0, 1, INT_MIN},
        {"1.5", 0, 10, 4, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntRange(c.text, c.lo, c.hi, c.defaultValue), c.expected) << c.text;
}

// The order matters when lo is above hi. With lo 10 and hi 5, the value 7 is above 5 and gives 5,
// though it is also below 10; testing the lower bound first would give 10. std::clamp leaves such
// bounds undefined, so it cannot stand in for this function.
TEST(CommonRoutinesNumbers, ClampTestsTheUpperBoundFirst)
{
    const struct {
        int value, lo, hi, expected;
    } cases[] = {
        {5, 1, 10, 5}, {0, 1, 10, 1}, {11, 1, 10, 10}, {1, 1, 10, 1}, {10, 1, 10, 10},
        // lo above hi: above hi gives hi, anything else lo.
        {20, 10, 5, 5}, {7, 10, 5, 5}, {3, 10, 5, 10}, {5, 10, 5, 10}, {-8, 10, 5, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clamp(c.value, c.lo, c.hi), c.expected) << c.value << " " << c.lo << " " << c.hi;
    EXPECT_EQ(Max(3, -4), 3);
    EXPECT_EQ(MaxInteger(-3, 4), 4);
    EXPECT_EQ(Min(3, -4), -4);
}

// Exact halves go to the even neighbour: 50 percent of 1 is 0.5 and gives 0, of 3 is 1.5 and gives
// 2, of 5 is 2.5 and gives 2. 100000 times 100000 is 10000000000, which does not fit an int, so
// the product must not be formed in one.
TEST(CommonRoutinesNumbers, PercentOfRoundsHalvesToEven)
{
    const struct {
        int a, b, expected;
    } cases[] = {
        {1, 50, 0},   {3, 50, 2},      {-1, 50, 0},      {5, 50, 2},          {7, 50, 4},
        {-3, 50, -2}, {200, 75, 150},  {99, 1, 1},       {149, 1, 1},         {151, 1, 2},
        {0, 0, 0},    {100000, 100000, 100000000},       {INT_MIN, 100, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentOf(c.a, c.b), c.expected) << c.a << " " << c.b;
}

// The size is multiplied by the pixels per inch over 96 and cut towards zero: 3 at 120 is 3.75 and
// gives 3, and -3 gives -3 rather than -4.
TEST(CommonRoutinesNumbers, ScaleForDpiTruncatesTheScaledSize)
{
    const struct {
        int size, pixelsPerInch, expected;
    } cases[] = {
        {100, 96, 100}, {100, 120, 125}, {100, 144, 150}, {1, 120, 1}, {3, 120, 3}, {-100, 120, -125}, {-3, 120, -3},
        {220, 120, 275},
    };
    for (const auto& c : cases) {
        const ScopedPixelsPerInch screen(c.pixelsPerInch);
        EXPECT_EQ(ScaleForDPI(c.size), c.expected) << c.size << " at " << c.pixelsPerInch;
    }
    EXPECT_GT(screenPixelsPerInch(), 0);
}

// ---- Text helpers ------------------------------------------------------------

TEST(CommonRoutinesText, RemoveAllTextAlsoRemovesOccurrencesFormedByARemoval)
{
    // "aabb" without "ab" leaves "ab" after the first removal, and that goes too. "abab" without
    // "ba" loses its middle pair and stops at "ab". The match heeds case, and an empty part leaves
    // the text as it is.
    const struct {
        const char* text;
        const char* part;
        const char* expected;
    } cases[] = {
        {"aabb", "ab", ""},     {"aaabbbx", "ab", "x"}, {"aABb", "ab", "aABb"}, {"abc", "", "abc"},
        {"xyz", "q", "xyz"},    {"", "a", ""},          {"aaaa", "aa", ""},     {"abab", "ba", "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAllText(c.text, c.part), c.expected) << c.text << " - " << c.part;
}

TEST(CommonRoutinesText, ReplaceTextAllIgnoresCaseAndStartsOverAfterEachReplacement)
{
    // "aab" with "ab" replaced by "bba" becomes "abba", then "bbaba", then "bbbbaa", where no "ab"
    // is left. A hit may begin before the last replacement, so the search cannot simply go on
    // behind it.
    const struct {
        const char* text;
        const char* oldText;
        const char* newText;
        const char* expected;
    } cases[] = {
        {"a line with TEXT and text", "text", "x", "a line with x and x"},
        {"aabb", "ab", "a", "aa"},
        {"aab", "ab", "bba", "bbbbaa"},
        {"aaa", "A", "bb", "bbbbbb"},
        {"C:\\a\\\\b", "\\\\", "\\", "C:\\a\\b"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceTextAll(c.text, c.oldText, c.newText), c.expected) << c.text;
}

TEST(CommonRoutinesText, ReplaceTextAllRaisesForAReplacementThatNeverEnds)
{
    // The first two replacements contain the searched text, ignoring case. The last two do not,
    // yet they grow without end: "aab" becomes "abbaa", then "bbaabaa", then "bbabbaaaa", two
    // letters longer each time and with a new "ab".
    const struct {
        const char* text;
        const char* oldText;
        const char* newText;
    } cases[] = {
        {"banana", "a", "ba"},
        {"aXa", "x", "-X-"},
        {"aab", "ab", "bbaa"},
        {"xaab", "AB", "bbaa"},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        try {
            text = ReplaceTextAll(text, c.oldText, c.newText);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const OperationError& error) {
            EXPECT_EQ(error.message(), "Circular replacement error");
        }
        // The throw skips the assignment above, so the text is still what it was before the call.
        EXPECT_EQ(text, c.text);
    }
}

// The search resumes just before the last replacement rather than at the start;
// on random texts this must give what starting over from the beginning gives.
QString replaceFromTheStartEachTime(QString text, const QString& oldText, const QString& newText,
                                    Qt::CaseSensitivity sensitivity)
{
    for (qsizetype hit; (hit = text.indexOf(oldText, 0, sensitivity)) >= 0;)
        text.replace(hit, oldText.size(), newText);
    return text;
}

QString randomText(QRandomGenerator& random, int maximumLength)
{
    static const QString letters = QStringLiteral("abAB");
    QString text;
    const int length = static_cast<int>(random.bounded(maximumLength + 1));
    for (int k = 0; k < length; ++k)
        text += letters[static_cast<int>(random.bounded(letters.size()))];
    return text;
}

TEST(CommonRoutinesText, RepeatedReplacementMatchesStartingOverFromTheBeginning)
{
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(2024);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(random, 12);
        QString oldText = randomText(random, 3);
        // An empty search text is found at position 0 of any text, which would keep the plain
        // replacement loop going forever.
        if (oldText.isEmpty())
            oldText = QStringLiteral("a");
        const QString newText = randomText(random, static_cast<int>(oldText.size()));
        EXPECT_EQ(RemoveAllText(text, oldText), replaceFromTheStartEachTime(text, oldText, {}, Qt::CaseSensitive))
            << text.toStdString() << " - " << oldText.toStdString();
        // The replacements that get past this are sure to end: a shorter one shrinks the text, and
        // one of equal length that differs from the searched text moves the whole text in the same
        // alphabetical direction at every step.
        if (newText.contains(oldText, Qt::CaseInsensitive) || newText.size() > oldText.size())
            continue;
        EXPECT_EQ(ReplaceTextAll(text, oldText, newText),
                  replaceFromTheStartEachTime(text, oldText, newText, Qt::CaseInsensitive))
            << text.toStdString() << " " << oldText.toStdString() << " -> " << newText.toStdString();
    }
}

TEST(CommonRoutinesText, SmallTextHelpers)
{
    EXPECT_EQ(ReplaceChar("a/b/c", '/', '\\'), "a\\b\\c");
    EXPECT_EQ(ReplaceChar("abc", 'x', 'y'), "abc");

    // TextAfter() cuts behind the first marker, ignoring case, so "a-b-c" gives "b-c". A missing
    // or empty marker gives the whole text back.
    const struct {
        const char* text;
        const char* marker;
        const char* expected;
    } after[] = {
        {"E:\\ /CAM:E:\\", "/cam:", "E:\\"}, {"abc", "x", "abc"}, {"abcx", "X", ""}, {"a-b-c", "-", "b-c"},
        {"abc", "", "abc"},
    };
    for (const auto& c : after)
        EXPECT_EQ(TextAfter(c.text, c.marker), c.expected) << c.text;

    const struct {
        const char* text;
        int count;
        const char* expected;
    } deletes[] = {{"abcdef", 2, "cdef"}, {"abc", 0, "abc"}, {"abc", -1, "abc"}, {"abc", 3, ""}, {"abc", 10, ""}};
    for (const auto& c : deletes)
        EXPECT_EQ(DeleteFirstChars(c.text, c.count), c.expected) << c.text << " " << c.count;

    EXPECT_EQ(upperCaseAscii(QString::fromUtf8("abz-ä")), QString::fromUtf8("ABZ-ä"));
}

// ---- Version, date and focus -------------------------------------------------

TEST(CommonRoutinesVersion, OnlyTheProgramItselfHasAVersion)
{
    QTemporaryDir folder;
    const QString other = folder.filePath("other.exe");
    test::writeFile(other, "MZ not a program");
    const QString link = folder.filePath("link");
    // The link leads to the running test program, so its version is found only if the link is
    // followed. The other file begins with MZ, yet it still gives "?.?".
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), link));

    EXPECT_EQ(GetAppVersion(), QUIV_VERSION_TEXT);
    EXPECT_FALSE(GetAppVersion().isEmpty());
    EXPECT_EQ(GetFileProductVersion(QCoreApplication::applicationFilePath()), QUIV_VERSION_TEXT);
    EXPECT_EQ(GetFileProductVersion(link), QUIV_VERSION_TEXT);
    EXPECT_EQ(GetFileProductVersion(other), "?.?");
    EXPECT_EQ(GetFileProductVersion(folder.filePath("missing")), "?.?");
    EXPECT_EQ(GetFileProductVersion({}), "?.?");
}

// A default-made QLocale is a copy of the current default, and saved_ is built before the
// constructor body runs, so it holds the old locale by the time setDefault() replaces it. Setting
// the new one first would make the destructor restore the wrong locale.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST(CommonRoutinesDate, DateTimeTextUsesTheUsersShortFormatsWithoutSeconds)
{
    // With 59 seconds, rounding would show as 14:06; the expected texts have the seconds cut off.
    const QDateTime value(QDate(2024, 12, 18), QTime(14, 5, 59));
    {
        const ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(DateTimeToText(value), "18.12.24 14:05");
    }
    {
        const ScopedDefaultLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(DateTimeToText(value), "18/12/2024 14:05");
    }
    for (const char* name : {"C", "C.UTF-8"}) {
        const ScopedDefaultLocale plain{QLocale(QLatin1String(name))};
        EXPECT_EQ(DateTimeToText(value), "18 Dec 2024 14:05") << name;
    }
    {
        const ScopedDefaultLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(DateTimeToText(value), "12/18/24 2:05 PM");
    }
    EXPECT_EQ(DateTimeToText(QDateTime()), "");
}

TEST(CommonRoutinesFocus, FocusHelpersActOnlyOnEnabledShowingControls)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* shown = new QLineEdit("some text");
    auto* disabled = new QLineEdit("disabled");
    auto* hidden = new QLineEdit("hidden");
    for (QLineEdit* edit : {shown, disabled, hidden})
        layout->addWidget(edit);
    disabled->setEnabled(false);
    hidden->hide();
    window.show();
    // Keyboard focus belongs to the active window, so without this call focusWidget() could not be
    // relied on to report the edit.
    QApplication::setActiveWindow(&window);

    FocusAndSelectAll(shown);
    EXPECT_EQ(shown->selectedText(), "some text");
    EXPECT_EQ(QApplication::focusWidget(), shown);

    FocusAndSelectAll(disabled);
    FocusAndSelectAll(hidden);
    SafeSetFocus(hidden);
    SafeSetFocus(disabled);
    EXPECT_EQ(QApplication::focusWidget(), shown);
    EXPECT_FALSE(hidden->hasSelectedText());

    SafeSetFocus(nullptr);
    FocusAndSelectAll(nullptr);
}

} // namespace
} // namespace quiv

/*
 * Exercises loading, validating and writing the viewer's settings without a real registry. A
 * StoredValues hands its texts to Settings::load through a callback, together with a
 * SettingsContext that supplies the screen, resolution and panel sizes, and the tests then read
 * typed values back. The main theme is what happens to missing, malformed and out-of-range texts,
 * which mostly fall back to defaults derived from the context. The last tests go the other way:
 * changesForWrite yields a list of registry changes, which is inspected or loaded again.
 */
#include "browser/mainwindow/Settings.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// A settings store in memory: name -> text, per group.
struct StoredValues {
    QHash<QString, QString> main;
    QHash<QString, QString> warning;

    // The returned callback keeps a pointer to this object, so the StoredValues must outlive the
    // load that uses it.
    Settings::StoredText reader() const
    {
        return [this](SettingGroup group, const QString& name) -> std::optional<QString> {
            const auto& values = group == SettingGroup::Main ? main : warning;
            const auto found = values.constFind(name);
            // A missing name gives nullopt while a stored empty text gives an empty string, so
            // load can tell the two apart. The optional is spelled out because the two branches of
            // the conditional have no common type otherwise.
            return found == values.constEnd() ? std::nullopt : std::optional<QString>(*found);
        };
    }
};

// Builds a context at 96 pixels per inch. The panel size and the client height are callbacks, and
// they capture by value so that they stay valid after this function returns.
SettingsContext screenContext(QSize screen, QSize leftPanel = {344, 480}, int clientHeight = 560)
{
    SettingsContext context;
    context.screen = screen;
    context.pixelsPerInch = 96;
    context.picturesFolder = QStringLiteral("/home/me/Pictures/");
    context.leftPanelSize = [leftPanel] { return leftPanel; };
    context.clientHeight = [clientHeight] { return clientHeight; };
    return context;
}

// Loads into a fresh Settings, so no value carries over from an earlier case. Without a context
// the screen is 1024 x 768, which the limits in many tests below rely on.
Settings loaded(const StoredValues& stored, const SettingsContext& context = screenContext({1024, 768}))
{
    Settings settings;
    settings.load(stored.reader(), context);
    return settings;
}

TEST(SettingsTableTest, EveryNameIsUniqueWithinItsKey)
{
    QSet<QString> seen;
    for (const SettingDef& def : Settings::table()) {
        // The group number in front lets both groups use the same name, and lower case makes two
        // names that differ only in case count as duplicates.
        const QString key = QString::number(int(def.group)) + QString::fromLatin1(def.name).toLower();
        EXPECT_FALSE(seen.contains(key)) << def.name;
        seen.insert(key);
        EXPECT_EQ(Settings::byName(def.group, QLatin1String(def.name)), def.id) << def.name;
    }
    // With no duplicates found, this also proves that the table has exactly kSettingCount rows.
    EXPECT_EQ(int(seen.size()), kSettingCount);
}

TEST(SettingsTest, DefaultsOfAnEmptyStore)
{
    const Settings settings = loaded({}, screenContext({1280, 1024}));
    EXPECT_EQ(settings.number(Setting::FRMLayout), 1);
    EXPECT_EQ(settings.number(Setting::ConvertEmailFiles), -1);
    EXPECT_EQ(settings.number(Setting::ConvertEmailSizeX), 1280);
    EXPECT_EQ(settings.number(Setting::ConvertEmailSizeY), 1024);
    EXPECT_EQ(settings.number(Setting::SSMultiHorz), 4);
    EXPECT_EQ(settings.number(Setting::SSMultiVert), 3);
    EXPECT_EQ(settings.number(Setting::DiskCacheMaxCount), 500);
    EXPECT_EQ(settings.number(Setting::ThumbHeight), -1);
    EXPECT_EQ(settings.number(Setting::ThumbMode), 2);
    EXPECT_EQ(settings.number(Setting::DefaultJPEGQuality), 85);
    EXPECT_EQ(settings.number(Setting::AnimGIFDefault), 500);
    EXPECT_EQ(settings.number(Setting::NewWindowHeight), 400);
    EXPECT_EQ(settings.number(Setting::NewWindowWidth), 500);
    EXPECT_EQ(settings.number(Setting::OpenDlgHeight), 400);
    EXPECT_EQ(settings.number(Setting::Mode3Height), 220);
    EXPECT_EQ(settings.number(Setting::Mode4Height), 130);
    EXPECT_EQ(settings.number(Setting::FileGridWidth), 384);
    EXPECT_EQ(settings.number(Setting::FRWidth), 800);
    EXPECT_EQ(settings.number(Setting::FRHeight), 600);
    // The default window is centred: (1280 - 800) / 2 = 240 and (1024 - 600) / 2 = 212.
    EXPECT_EQ(settings.number(Setting::FRLeft), 240);
    EXPECT_EQ(settings.number(Setting::FRTop), 212);
    EXPECT_TRUE(settings.flag(Setting::BeepOnError));
    EXPECT_TRUE(settings.flag(Setting::ToolbarViz));
    EXPECT_TRUE(settings.flag(Setting::MenuViz));
    EXPECT_FALSE(settings.flag(Setting::EditingViz));
    EXPECT_TRUE(settings.flag(Setting::ShowDlgProgress));
    EXPECT_FALSE(settings.flag(Setting::FRMax));
    EXPECT_EQ(settings.text(Setting::DelimitCharacter), QStringLiteral("#"));
    EXPECT_EQ(settings.text(Setting::LastDir), QStringLiteral("/home/me/Pictures/"));
    EXPECT_EQ(settings.text(Setting::BGColor), QStringLiteral("clBlack"));
    EXPECT_FALSE(settings.flag(Setting::OverrideBGColor));
    EXPECT_TRUE(settings.flag(Setting::WarningRename));
    EXPECT_TRUE(settings.flag(Setting::WarningMinimize));
}

TEST(SettingsTest, ScaledDefaultsFollowTheScreenResolution)
{
    SettingsContext context = screenContext({1920, 1080}, {500, 900});
    // 144 is 1.5 times 96, so the heights of 220, 130 and 400 from the previous test become 330,
    // 195 and 600.
    context.pixelsPerInch = 144;
    const Settings settings = loaded({}, context);
    EXPECT_EQ(settings.number(Setting::Mode3Height), 330);
    EXPECT_EQ(settings.number(Setting::Mode4Height), 195);
    EXPECT_EQ(settings.number(Setting::OpenDlgHeight), 600);
    EXPECT_EQ(settings.number(Setting::FileGridWidth), 576);
}

// One stored window position and size, with the bounds expected after load has fitted them to the
// screen. The stored pairs go into the main group, and a name left out counts as missing.
struct BoundsCase {
    const char* name;
    QSize screen;
    QHash<QString, QString> stored;
    int width;
    int height;
    int left;
    int top;
};

TEST(SettingsTest, WindowBoundsAgainstTheScreen)
{
    // A corner out of reach centres the window: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84. A
    // size too small or too large gives the whole screen at 0, 0 instead of the nearest allowed
    // size. The last accepted corner leaves 100 pixels visible: 1024 - 100 = 924 and 768 - 100 =
    // 668, while 925 and 669 are centred again.
    const BoundsCase cases[] = {
        {"off-screen corner", {1024, 768},
         {{"FRLeft", "-999"}, {"FRWidth", "800"}, {"FRTop", "-999"}, {"FRHeight", "600"}}, 800, 600, 112, 84},
        {"too small", {1024, 768}, {{"FRWidth", "100"}, {"FRHeight", "90"}}, 1024, 768, 0, 0},
        {"too large", {1024, 768}, {{"FRWidth", "1500"}, {"FRHeight", "1000"}}, 1024, 768, 0, 0},
        {"fits", {1024, 768},
         {{"FRLeft", "10"}, {"FRWidth", "640"}, {"FRTop", "20"}, {"FRHeight", "480"}}, 640, 480, 10, 20},
        {"left beyond the right edge", {1024, 768},
         {{"FRLeft", "925"}, {"FRWidth", "600"}, {"FRTop", "669"}, {"FRHeight", "400"}}, 600, 400, 212, 184},
        {"last visible position", {1024, 768},
         {{"FRLeft", "924"}, {"FRWidth", "600"}, {"FRTop", "668"}, {"FRHeight", "400"}}, 600, 400, 924, 668},
        {"not numbers", {640, 480}, {{"FRWidth", "wide"}, {"FRLeft", "x"}}, 640, 480, 0, 0},
    };
    for (const BoundsCase& c : cases) {
        StoredValues stored;
        stored.main = c.stored;
        const Settings settings = loaded(stored, screenContext(c.screen));
        EXPECT_EQ(settings.number(Setting::FRWidth), c.width) << c.name;
        EXPECT_EQ(settings.number(Setting::FRHeight), c.height) << c.name;
        EXPECT_EQ(settings.number(Setting::FRLeft), c.left) << c.name;
        EXPECT_EQ(settings.number(Setting::FRTop), c.top) << c.name;
    }
}

TEST(SettingsTest, BooleansReadAnyCaseOfTrueAndFalseOnly)
{
    StoredValues stored;
    // The text "yes" is neither true nor false, so each flag takes its own default: ThinBorder
    // becomes false and BeepOnError true. An empty text is treated the same way.
    stored.main = {{"ThinBorder", "yes"}, {"BeepOnError", "yes"}, {"UseThreads", "FALSE"},
                   {"HideFileExt", "tRuE"}, {"ConfirmDeleteFile", ""}};
    stored.warning = {{"WarningRename", "False"}};
    const Settings settings = loaded(stored);
    EXPECT_FALSE(settings.flag(Setting::ThinBorder));
    EXPECT_TRUE(settings.flag(Setting::BeepOnError));
    EXPECT_FALSE(settings.flag(Setting::UseThreads));
    EXPECT_TRUE(settings.flag(Setting::HideFileExt));
    EXPECT_TRUE(settings.flag(Setting::ConfirmDeleteFile));
    EXPECT_FALSE(settings.flag(Setting::WarningRename));
    EXPECT_TRUE(settings.flag(Setting::WarningEmail));
}

// Columns and rows are valid only as a pair. A good 6 for the columns is dropped when the rows are
// missing, not a number or 0, and both return to 4 by 3.
TEST(SettingsTest, MultishowValuesDefaultTogether)
{
    const struct {
        QHash<QString, QString> stored;
        int columns;
        int rows;
    } cases[] = {
        {{{"SSMultiHorz", "6"}}, 4, 3},
        {{{"SSMultiHorz", "6"}, {"SSMultiVert", "x"}}, 4, 3},
        {{{"SSMultiHorz", "6"}, {"SSMultiVert", "0"}}, 4, 3},
        {{{"SSMultiHorz", "6"}, {"SSMultiVert", "5"}}, 6, 5},
    };
    for (const auto& c : cases) {
        StoredValues stored;
        stored.main = c.stored;
        const Settings settings = loaded(stored);
        EXPECT_EQ(settings.number(Setting::SSMultiHorz), c.columns);
        EXPECT_EQ(settings.number(Setting::SSMultiVert), c.rows);
    }
}

TEST(SettingsTest, BackgroundColourTexts)
{
    // Numbers hold blue in the high byte and red in the low one, as Windows colour values do:
    // $00FF8000 is blue FF, green 80, red 00, and decimal 255 is pure red. A text that cannot be
    // used gives black and also clears the override flag.
    const struct {
        const char* text;
        const char* override;
        QColor colour;
        bool overrideAfter;
    } cases[] = {
        {"clRed", "True", QColor(255, 0, 0), true},
        {"$00FF8000", "True", QColor(0, 0x80, 0xFF), true},
        {"255", "True", QColor(255, 0, 0), true},
        {"notacolour", "True", QColor(0, 0, 0), false},
        {"$01000000", "True", QColor(0, 0, 0), false},
        {"clWhite", "False", QColor(255, 255, 255), false},
    };
    for (const auto& c : cases) {
        StoredValues stored;
        stored.main = {{"BGColor", c.text}, {"OverrideBGColor", c.override}};
        const Settings settings = loaded(stored);
        EXPECT_EQ(settings.colour(Setting::BGColor), c.colour) << c.text;
        EXPECT_EQ(settings.flag(Setting::OverrideBGColor), c.overrideAfter) << c.text;
        // The stored colour counts only while the override is on; otherwise the caller's fallback
        // comes back, even though clWhite itself was read correctly.
        EXPECT_EQ(settings.GetBackgroundColour(Qt::black), c.overrideAfter ? c.colour : QColor(Qt::black)) << c.text;
    }
}

TEST(SettingsTest, OutOfRangeNumbersTakeTheirDefault)
{
    StoredValues stored;
    stored.main = {{"FRMLayout", "9"}, {"iCurrentSortField", "-1"}, {"ThumbMode", "3"},
                   {"DefaultJPEGQuality", "300"}, {"DelimitCharacter", "%%"}};
    const Settings settings = loaded(stored);
    EXPECT_EQ(settings.number(Setting::FRMLayout), 1);
    EXPECT_EQ(settings.number(Setting::iCurrentSortField), 0);
    EXPECT_EQ(settings.number(Setting::ThumbMode), 2);
    EXPECT_EQ(settings.number(Setting::DefaultJPEGQuality), 85);
    // Unlike the numbers above, the overlong text does not return to its default "#"; it is cut to
    // its first character.
    EXPECT_EQ(settings.text(Setting::DelimitCharacter), QStringLiteral("%"));
}

TEST(SettingsTest, SizesAndCountsOutsideWhatTheirUseCanTakeTakeTheirDefault)
{
    // On a 1024 x 768 screen: -1 keeps the control's own size, anything wider
    // or taller than the screen (or beyond a count's use) is malformed.
    struct Case {
        const char* name;
        const char* text;
        int expected;
    };
    // Rows come in pairs around a limit where possible: 9999 is kept for DiskCacheMaxCount and
    // 10000 is not. A value beyond the limit takes the default and is not clamped, so a
    // ThumbHeight of 769 gives -1, not 768. Whether -1 or 0 is allowed depends on the setting.
    const Case cases[] = {
        {"IconInfoColWidth", "2147483647", -1}, {"IconInfoColWidth", "1024", 1024},
        {"IconInfoColWidth", "-2", -1},         {"FilenameColWidth", "1025", -1},
        {"FilenameColWidth", "300", 300},       {"ThumbWidth", "1025", -1},
        {"ThumbWidth", "-1", -1},               {"ThumbHeight", "769", -1},
        {"ThumbHeight", "768", 768},            {"DiskCacheMaxCount", "10000", 500},
        {"DiskCacheMaxCount", "9999", 9999},    {"DiskCacheMaxCount", "-5", 500},
        {"NewWindowHeight", "-1", -1},          {"NewWindowHeight", "100000", 400},
        {"NewWindowWidth", "1025", 500},        {"OpenDlgHeight", "0", 400},
        {"OpenDlgHeight", "2147483647", 400},   {"AnimGIFDefault", "0", 500},
        {"AnimGIFDefault", "10000", 10000},     {"ConvertEmailFiles", "-2", -1},
        {"ConvertEmailFiles", "300", 300},      {"ConvertEmailSizeX", "2147483647", 1024},
        {"ConvertEmailSizeY", "-1", -1},
    };
    for (const Case& c : cases) {
        StoredValues stored;
        stored.main = {{QLatin1String(c.name), QLatin1String(c.text)}};
        const Settings settings = loaded(stored);
        // byName returns an optional that is dereferenced at once, so every name in the rows must
        // exist in the main group.
        EXPECT_EQ(settings.number(*Settings::byName(SettingGroup::Main, QLatin1String(c.name))), c.expected)
            << c.name << " = " << c.text;
    }
    StoredValues multishow;
    // Two valid numbers, yet too many columns and rows for the pair to be accepted.
    multishow.main = {{"SSMultiHorz", "32767"}, {"SSMultiVert", "32767"}};
    EXPECT_EQ(loaded(multishow).number(Setting::SSMultiHorz), 4);
    EXPECT_EQ(loaded(multishow).number(Setting::SSMultiVert), 3);
}

// Sweeps the table instead of a list of names, so a Number setting added later is covered without
// touching this test.
TEST(SettingsTest, NoNumberReadFromTheStoreStaysBeyondTheScreenOrItsDefault)
{
    const Settings defaults = loaded({});
    for (const char* extreme : {"2147483647", "-2147483648"}) {
        StoredValues stored;
        for (const SettingDef& def : Settings::table()) {
            if (def.kind == SettingKind::Number && def.read != ReadRule::Never)
                stored.main.insert(QLatin1String(def.name), QLatin1String(extreme));
        }
        // Replaces the extreme text just inserted. An invalid layout would fall back to layout 1,
        // where FileGridTop is not read; layout 3 has its pages side by side, so that value is
        // tested as well.
        stored.main.insert(QStringLiteral("FRMLayout"), QStringLiteral("3"));
        const Settings settings = loaded(stored);
        for (const SettingDef& def : Settings::table()) {
            if (def.kind != SettingKind::Number || def.read == ReadRule::Never || def.id == Setting::FRMLayout)
                continue;
            const int value = settings.number(def.id);
            // A negative result passes only if it is the setting's default, such as -1. Anything
            // else must lie between 0 and 1024, the width of the default screen.
            EXPECT_TRUE(value == defaults.number(def.id) || (value >= 0 && value <= 1024))
                << def.name << " = " << extreme << " gives " << value;
        }
    }
}

TEST(SettingsTest, PanelSizesAreLimitedByThePanelsAndTheLayout)
{
    StoredValues stored;
    // These four are cut to the nearest limit instead of being replaced: 900 becomes the panel's
    // height of 480, 10 rises to 50, and 5000 becomes the screen width of 1024.
    stored.main = {{"Mode3Height", "900"}, {"Mode4Height", "10"}, {"FileGridWidth", "5000"}, {"FileGridTop", "400"}};
    const Settings column = loaded(stored, screenContext({1024, 768}, {300, 480}));
    EXPECT_EQ(column.number(Setting::Mode3Height), 480);
    EXPECT_EQ(column.number(Setting::Mode4Height), 50);
    EXPECT_EQ(column.number(Setting::FileGridWidth), 1024);
    EXPECT_EQ(column.number(Setting::FileGridTop), 150) << "not read in layout 1: the default";

    // In layout 5 the left panel is a band across the window, so FileGridWidth now measures a
    // height and is limited by 768 instead of 1024. FileGridTop is read in this layout, and its
    // 400 is cut to 270 to stay inside the panel's width of 300.
    stored.main.insert(QStringLiteral("FRMLayout"), QStringLiteral("5"));
    const Settings band = loaded(stored, screenContext({1024, 768}, {300, 480}));
    EXPECT_EQ(band.number(Setting::FileGridWidth), 768);
    EXPECT_EQ(band.number(Setting::FileGridTop), 270);

    // With the stored value gone the band takes its default, 80 % of the client height of 500,
    // which is 400.
    stored.main.remove(QStringLiteral("FileGridWidth"));
    const Settings bandDefault = loaded(stored, screenContext({1024, 768}, {300, 480}, 500));
    EXPECT_EQ(bandDefault.number(Setting::FileGridWidth), 400) << "80 % of the client height";
}

TEST(SettingsTest, DependentTextDefaults)
{
    StoredValues stored;
    // The name of the print program is not stored, so it is derived from the path: the folder and
    // the ending ".bin" are dropped. An empty LastDir counts as missing and gives the pictures
    // folder.
    stored.main = {{"ExternalPrintApp", "/usr/bin/photoprint.bin"}, {"LastDir", ""}};
    const Settings settings = loaded(stored);
    EXPECT_EQ(settings.text(Setting::ExternalPrintAppName), QStringLiteral("photoprint"));
    EXPECT_EQ(settings.text(Setting::LastDir), QStringLiteral("/home/me/Pictures/"));
}

TEST(SettingsTest, EffectsRunInTableOrderRightAfterTheirValue)
{
    StoredValues stored;
    stored.main = {{"FRMLayout", "2"}, {"MenuViz", "False"}};
    Settings settings;
    std::vector<SettingEffect> effects;
    // Starts as false, so the test also fails if load never reports the Toolbars effect.
    bool menuReadWhenToolbarsApplied = false;
    // The callback runs while load is still working and reads the same object, so it sees just the
    // values stored up to that moment. MenuViz must come before the toolbars are applied, or they
    // would be laid out from the old value.
    settings.load(stored.reader(), screenContext({1024, 768}), [&](SettingEffect effect) {
        effects.push_back(effect);
        if (effect == SettingEffect::Toolbars)
            menuReadWhenToolbarsApplied = !settings.flag(Setting::MenuViz);
    });
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.front(), SettingEffect::Layout);
    EXPECT_TRUE(menuReadWhenToolbarsApplied);
    // Layout 2 has its mode pages below one another, so FileGridTop is skipped and its effect must
    // not be reported.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), SettingEffect::ModePagesWidth), 0)
        << "FileGridTop is read only in side-by-side layouts";
}

TEST(SettingsTest, WritingGivesEveryValueAndReadsBackTheSame)
{
    StoredValues stored;
    // Every value here is valid and most differ from their default, so a setting lost in writing
    // would show up as a difference. Layout 3 is chosen because FileGridTop is read there.
    stored.main = {{"FRMLayout", "3"},      {"BGColor", "$00336699"}, {"OverrideBGColor", "True"},
                   {"CurrentFilter", "*.GIF"}, {"FRLeft", "12"},      {"FRWidth", "700"},
                   {"ThumbMode", "0"},      {"FileGridTop", "120"}};
    stored.warning = {{"WarningThumb", "False"}};
    const SettingsContext context = screenContext({1024, 768});
    const Settings first = loaded(stored, context);

    StoredValues written;
    const QString key = QStringLiteral("SOFTWARE\\Tovane\\Quiv Viewer");
    const RegistryChanges changes = first.changesForWrite(key, WriteContext{});
    for (const auto& change : changes.changes()) {
        // Other kinds of change carry no text to read back. Of the writes, those under the main
        // key go to the main group and the rest are taken as warnings.
        if (change.kind != RegistryChanges::Kind::WriteString)
            continue;
        (change.key == key ? written.main : written.warning).insert(change.name, change.value);
    }
    for (const SettingDef& def : Settings::table()) {
        const auto& values = def.group == SettingGroup::Main ? written.main : written.warning;
        // Values still at their default must be written too, not just those that were stored
        // before.
        EXPECT_TRUE(values.contains(QLatin1String(def.name))) << def.name;
    }
    EXPECT_EQ(written.main.value(QStringLiteral("BGColor")), QStringLiteral("$00336699"));
    EXPECT_EQ(written.main.value(QStringLiteral("OverrideBGColor")), QStringLiteral("True"));
    EXPECT_EQ(written.warning.value(QStringLiteral("WarningThumb")), QStringLiteral("False"));

    const Settings second = loaded(written, context);
    for (const SettingDef& def : Settings::table()) {
        // A setting with the rule Never is written but ignored by load, so the second object need
        // not match the first for it.
        if (def.read != ReadRule::Never) {
            EXPECT_EQ(second.storedText(def.id), first.storedText(def.id)) << def.name;
        }
    }
}

TEST(SettingsTest, WriteRulesLeaveOutWhatIsNotDue)
{
    // Never loaded: this test looks at which names are written, not at their values.
    const Settings settings;
    // Collects the names written under a context, from both groups together, which is why
    // WarningRename can be looked up in the same set as the main names.
    const auto names = [&](const WriteContext& context) {
        QSet<QString> result;
        const RegistryChanges changes = settings.changesForWrite(QStringLiteral("K"), context);
        for (const auto& change : changes.changes()) {
            if (change.kind == RegistryChanges::Kind::WriteString)
                result.insert(change.name);
        }
        return result;
    };
    WriteContext fullScreen;
    fullScreen.fullScreen = true;
    const QSet<QString> inFullScreen = names(fullScreen);
    // In full screen the panel sizes are not those of the normal window, so writing them would
    // overwrite the sizes to return to. The window's own FRWidth is still written.
    for (const char* name : {"FileGridWidth", "FileGridTop", "threewidth"})
        EXPECT_FALSE(inFullScreen.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(inFullScreen.contains(QStringLiteral("FRWidth")));

    // Three switches are turned off at once, and each leaves out its own part: small mode pages
    // drop FileGridTop but keep FileGridWidth, no chosen favourites list drops CurrentBookmark,
    // and the last one drops the warnings.
    WriteContext smallPages;
    smallPages.modePagesLarge = false;
    smallPages.favouritesListChosen = false;
    smallPages.includeWarnings = false;
    const QSet<QString> small = names(smallPages);
    EXPECT_FALSE(small.contains(QStringLiteral("FileGridTop")));
    EXPECT_TRUE(small.contains(QStringLiteral("FileGridWidth")));
    EXPECT_FALSE(small.contains(QStringLiteral("CurrentBookmark")));
    EXPECT_FALSE(small.contains(QStringLiteral("WarningRename")));
}

} // namespace
} // namespace quiv

/*
 * Keeps one value per row of a constant table and lets that table drive defaults, parsing, limits
 * and writing. load walks the rows in order, fetches each stored text through a callback, parses
 * it over the default and reports the row's effect; changesForWrite walks the same rows to collect
 * registry changes. Some rules read values settled earlier in the walk, such as the layout or the
 * window size, so the row order is part of the behaviour. Accessors find a value by its enum
 * number, which ties the table to the enum order.
 */
#include "browser/mainwindow/Settings.h"

#include "browser/mainwindow/ColourText.h"
#include "browser/listing/PathHelpers.h"
#include "foundation/core/CommonRoutines.h"

#include <array>
#include <cassert>

namespace quiv {

namespace {

using enum Setting;

// A flag's default travels as 1 or 0 in defaultNumber; defaultValue turns it back into a bool.
constexpr SettingDef flagSetting(Setting id, const char* name, bool defaultOn,
                                 SettingEffect effect = SettingEffect::None)
{
    return {id, name, SettingGroup::Main, SettingKind::Flag, DefaultRule::Fixed, defaultOn ? 1 : 0, "",
            LimitRule::None, 0, 0, ReadRule::Always, WriteRule::Always, effect};
}

// Under LimitRule::None neither bound is looked at. Under the rules that reject beyond the screen
// only lo counts: parsed takes the upper bound from the context, so a hi of 0 in such a row does
// no harm.
constexpr SettingDef numberSetting(Setting id, const char* name, int defaultNumber,
                                   LimitRule limit = LimitRule::None, int lo = 0, int hi = 0,
                                   SettingEffect effect = SettingEffect::None)
{
    return {id, name, SettingGroup::Main, SettingKind::Number, DefaultRule::Fixed, defaultNumber, "",
            limit, lo, hi, ReadRule::Always, WriteRule::Always, effect};
}

// The default text counts under DefaultRule::Fixed; the rules that compute a text overwrite it.
constexpr SettingDef textSetting(Setting id, const char* name, SettingEffect effect = SettingEffect::None,
                                 DefaultRule rule = DefaultRule::Fixed, const char* defaultText = "")
{
    return {id, name, SettingGroup::Main, SettingKind::Text, rule, 0, defaultText,
            LimitRule::None, 0, 0, ReadRule::Always, WriteRule::Always, effect};
}

// The default text is fixed to empty here, so rows that need one together with an unusual kind,
// such as BGColor, are spelled out in the table.
constexpr SettingDef special(Setting id, const char* name, SettingKind kind, DefaultRule rule, int defaultNumber,
                             LimitRule limit, int lo = 0, int hi = 0, SettingEffect effect = SettingEffect::None,
                             ReadRule read = ReadRule::Always, WriteRule write = WriteRule::Always)
{
    return {id, name, SettingGroup::Main, kind, rule, defaultNumber, "", limit, lo, hi, read, write, effect};
}

// Reminders start switched on and belong to the Warning group, which changesForWrite puts under a
// key of its own and only on request.
constexpr SettingDef reminder(Setting id, const char* name)
{
    return {id, name, SettingGroup::Warning, SettingKind::Flag, DefaultRule::Fixed, 1, "",
            LimitRule::None, 0, 0, ReadRule::Always, WriteRule::Always, SettingEffect::None};
}

// load does not look these up; it puts them back to false, 0 or empty. A caller that wants another
// value written has to set it after load and before changesForWrite.
constexpr SettingDef writtenOnly(Setting id, const char* name, SettingKind kind,
                                 WriteRule write = WriteRule::Always)
{
    return {id, name, SettingGroup::Main, kind, DefaultRule::Fixed, 0, "",
            LimitRule::None, 0, 0, ReadRule::Never, write, SettingEffect::None};
}

// Tiles per row or column that a multishow view can still give a picture each.
constexpr int kMaxMultishowTiles = 100;
// Sizes a setting may ask of the grid, the window or a picture; -1 keeps the
// control's own where the value allows it.
constexpr int kKeep = -1;
constexpr int kMaxPictureSide = 10000;

// A row's place matters beyond the enum order. FRMLayout comes before the file grid rows that test
// it, ExternalPrintApp before the name derived from it, and FRWidth and FRHeight before FRTop and
// FRLeft, which centre the window with them. A new row whose rules read another setting must stand
// after that setting, in the enum as well as here.
constexpr std::array<SettingDef, kSettingCount> kTable{{
    numberSetting(FRMLayout, "FRMLayout", 1, LimitRule::Reject, 0, 6, SettingEffect::Layout),
    textSetting(AfterPWApp, "AfterPWApp"),
    textSetting(TwainHandle, "TwainHandle"),
    textSetting(CurrentFilter, "CurrentFilter"),
    flagSetting(bReverseSort, "bReverseSort", false),
    numberSetting(iCurrentSortField, "iCurrentSortField", 0, LimitRule::Reject, 0, 3),
    flagSetting(FullScreenSlideshow, "FullScreenSlideshow", false),
    textSetting(ExtView, "ExtView"),
    textSetting(CameraSource, "CameraSource"),
    flagSetting(OverrideBGColor, "OverrideBGColor", false),
    {BGColor, "BGColor", SettingGroup::Main, SettingKind::Colour, DefaultRule::Fixed, 0, "clBlack",
     LimitRule::ColourOrBlack, 0, 0, ReadRule::Always, WriteRule::Always, SettingEffect::Background},
    {DelimitCharacter, "DelimitCharacter", SettingGroup::Main, SettingKind::Character, DefaultRule::Fixed, 0, "#",
     LimitRule::None, 0, 0, ReadRule::Always, WriteRule::Always, SettingEffect::None},
    textSetting(RenameSuffix, "RenameSuffix"),
    numberSetting(ConvertEmailFiles, "ConvertEmailFiles", -1, LimitRule::Reject, -1, 1000000),
    special(ConvertEmailSizeX, "ConvertEmailSizeX", SettingKind::Number, DefaultRule::ScreenWidth, 0, LimitRule::Reject,
            kKeep, kMaxPictureSide),
    special(ConvertEmailSizeY, "ConvertEmailSizeY", SettingKind::Number, DefaultRule::ScreenHeight, 0, LimitRule::Reject,
            kKeep, kMaxPictureSide),
    textSetting(WatchDirectoryDirectory, "WatchDirectoryDirectory"),
    textSetting(Version, "Version"),
    textSetting(Options, "Options"),
    textSetting(LastDir, "LastDir", SettingEffect::None, DefaultRule::PicturesFolder),
    flagSetting(NewWindowShrink, "NewWindowShrink", true),
    flagSetting(NewWindowStretch, "NewWindowStretch", false),
    flagSetting(NewWindowFullSize, "NewWindowFullSize", true),
    textSetting(NessaAlbumFolder, "NessaAlbumFolder", SettingEffect::AlbumExport),
    textSetting(ExternalPrintApp, "ExternalPrintApp"),
    textSetting(ExternalPrintAppName, "ExternalPrintAppName", SettingEffect::ExternalPrint,
                DefaultRule::NameOfExternalPrintApp),
    flagSetting(BeepOnError, "BeepOnError", true),
    flagSetting(Launch16bitNames, "Launch16bitNames", false),
    numberSetting(SSMultiHorz, "SSMultiHorz", 4, LimitRule::MultishowPair, 1, kMaxMultishowTiles),
    numberSetting(SSMultiVert, "SSMultiVert", 3, LimitRule::MultishowPair, 1, kMaxMultishowTiles),
    textSetting(MakerWebSite, "MakerWebSite"),
    textSetting(MakerEMail, "MakerEMail"),
    textSetting(RoveloDownloadPage, "RoveloDownloadPage"),
    textSetting(LastSiteVisit, "LastSiteVisit", SettingEffect::SiteReminder),
    flagSetting(JPEGThumbnails, "JPEGThumbnails", false, SettingEffect::ThumbnailGrid),
    numberSetting(DiskCacheMaxCount, "DiskCacheMaxCount", 500, LimitRule::Reject, 0, 9999, SettingEffect::ThumbnailGrid),
    numberSetting(ThumbHeight, "ThumbHeight", kKeep, LimitRule::RejectBeyondScreenHeight, kKeep, 0,
                  SettingEffect::ThumbnailGrid),
    numberSetting(ThumbWidth, "ThumbWidth", kKeep, LimitRule::RejectBeyondScreenWidth, kKeep, 0,
                  SettingEffect::ThumbnailGrid),
    numberSetting(IconInfoColWidth, "IconInfoColWidth", kKeep, LimitRule::RejectBeyondScreenWidth, kKeep, 0,
                  SettingEffect::ThumbnailGrid),
    numberSetting(FilenameColWidth, "FilenameColWidth", kKeep, LimitRule::RejectBeyondScreenWidth, kKeep, 0,
                  SettingEffect::ThumbnailGrid),
    flagSetting(ThumbQualityHigh, "ThumbQualityHigh", true, SettingEffect::ThumbnailGrid),
    flagSetting(ThumbnailButtons, "ThumbnailButtons", true, SettingEffect::ThumbnailGrid),
    flagSetting(ShowModifiedDate, "ShowModifiedDate", false, SettingEffect::ThumbnailGrid),
    flagSetting(HideFileExt, "HideFileExt", false, SettingEffect::ThumbnailGrid),
    flagSetting(ThumbTracking, "ThumbTracking", false, SettingEffect::ThumbTracking),
    flagSetting(ThinBorder, "ThinBorder", false),
    flagSetting(UseThreads, "UseThreads", true),
    flagSetting(TipsOnStart, "TipsOnStart", true),
    {CurrentBookmark, "CurrentBookmark", SettingGroup::Main, SettingKind::Text, DefaultRule::Fixed, 0, "",
     LimitRule::None, 0, 0, ReadRule::Always, WriteRule::WhenFavouritesListChosen, SettingEffect::None},
    flagSetting(Fast, "Fast", true, SettingEffect::FastButton),
    flagSetting(HideAllInFS, "HideAllInFS", false),
    flagSetting(SlideshowViz, "SlideshowViz", false),
    flagSetting(EditingViz, "EditingViz", false),
    flagSetting(ZoomingViz, "ZoomingViz", false),
    flagSetting(ToolbarViz, "ToolbarViz", true),
    flagSetting(StatusViz, "StatusViz", true),
    flagSetting(MenuViz, "MenuViz", true, SettingEffect::Toolbars),
    flagSetting(ShowSSName, "ShowSSName", false, SettingEffect::SlideshowNameButton),
    flagSetting(UsePGtoPrintThumbs, "UsePGtoPrintThumbs", false),
    flagSetting(SupportFalseExt, "SupportFalseExt", false),
    flagSetting(AdvancedFunctionsAvailable, "AdvancedFunctionsAvailable", false),
    flagSetting(UseMouseWheel, "UseMouseWheel", false),
    flagSetting(AllowDoubleClick, "AllowDoubleClick", true),
    flagSetting(MoveToRecycleBin, "MoveToRecycleBin", false),
    flagSetting(ShowDlgProgress, "ShowDlgProgress", true),
    flagSetting(ShowPreview, "ShowPreview", true),
    flagSetting(UseWindowsMoveCopy, "UseWindowsMoveCopy", false),
    flagSetting(ConfirmDeleteFile, "ConfirmDeleteFile", true),
    numberSetting(ThumbMode, "ThumbMode", 2, LimitRule::Reject, 0, 2),
    flagSetting(RememberGIFDelay, "RememberGIFDelay", true),
    flagSetting(MoveFiles, "MoveFiles", false),
    flagSetting(ConfirmDragDrop, "ConfirmDragDrop", true),
    flagSetting(GetStarted, "GetStarted", true),
    special(Mode3Height, "Mode3Height", SettingKind::Number, DefaultRule::ScaledForDpi, 220, LimitRule::ModePageHeight),
    special(Mode4Height, "Mode4Height", SettingKind::Number, DefaultRule::ScaledForDpi, 130, LimitRule::ModePageHeight),
    special(FileGridWidth, "FileGridWidth", SettingKind::Number, DefaultRule::FileGridSize, 384,
            LimitRule::FileGridSize, 0, 0, SettingEffect::LeftPanelSize, ReadRule::Always, WriteRule::NotInFullScreen),
    special(FileGridTop, "FileGridTop", SettingKind::Number, DefaultRule::HalfLeftPanelWidth, 0,
            LimitRule::FileGridTop, 0, 0, SettingEffect::ModePagesWidth, ReadRule::InSideBySideLayouts,
            WriteRule::NotInFullScreenLargeModePages),
    numberSetting(AnimGIFDefault, "AnimGIFDefault", 500, LimitRule::Reject, 50, 10000),
    flagSetting(AlwaysUseDefaultJPEGQuality, "AlwaysUseDefaultJPEGQuality", true),
    numberSetting(DefaultJPEGQuality, "DefaultJPEGQuality", 85, LimitRule::Reject, 1, 100),
    numberSetting(NewWindowHeight, "NewWindowHeight", 400, LimitRule::RejectBeyondScreenHeight, kKeep),
    special(OpenDlgHeight, "OpenDlgHeight", SettingKind::Number, DefaultRule::ScaledForDpi, 400,
            LimitRule::RejectBeyondScreenHeight, 1),
    numberSetting(NewWindowWidth, "NewWindowWidth", 500, LimitRule::RejectBeyondScreenWidth, kKeep),
    numberSetting(FRWidth, "FRWidth", 800, LimitRule::WindowWidth),
    numberSetting(FRHeight, "FRHeight", 600, LimitRule::WindowHeight),
    flagSetting(FRMax, "FRMax", false),
    numberSetting(FRTop, "FRTop", -999, LimitRule::WindowTop),
    numberSetting(FRLeft, "FRLeft", -999, LimitRule::WindowLeft),

    reminder(WarningRename, "WarningRename"),
    reminder(WarningBookmarkSelection, "WarningBookmarkSelection"),
    reminder(WarningFavourites, "WarningFavourites"),
    reminder(WarningNewWindow, "WarningNewWindow"),
    reminder(WarningModeThree, "WarningModeThree"),
    reminder(WarningModeFour, "WarningModeFour"),
    reminder(WarningEmail, "WarningEmail"),
    reminder(WarningGIFAnim, "WarningGIFAnim"),
    reminder(WarningFullScreen, "WarningFullScreen"),
    reminder(WarningWriteImage, "WarningWriteImage"),
    reminder(WarningWriteHTML, "WarningWriteHTML"),
    reminder(WarningDragBookmarks, "WarningDragBookmarks"),
    reminder(WarningFileDesc, "WarningFileDesc"),
    reminder(WarningDescription, "WarningDescription"),
    reminder(WarningThumb, "WarningThumb"),
    reminder(WarningMinimize, "WarningMinimize"),

    writtenOnly(InstallDir, "InstallDir", SettingKind::Text),
    writtenOnly(ExePath, "ExePath", SettingKind::Text),
    writtenOnly(LargeToolbarImages, "LargeToolbarImages", SettingKind::Flag),
    writtenOnly(threewidth, "threewidth", SettingKind::Number, WriteRule::NotInFullScreen),
}};

// slot and definition use the enum number as an index, so row i has to describe setting i. Leaving
// a row out shifts the later ones and fills the last entry with id 0, so that mistake also stops
// the build.
constexpr bool tableInEnumOrder()
{
    for (int i = 0; i < kSettingCount; ++i) {
        if (int(kTable[i].id) != i)
            return false;
    }
    return true;
}
static_assert(tableInEnumOrder(), "the settings table must list every setting in enum order");

// Gives nullopt for a missing, empty, non-numeric or overflowing text, so that callers can tell it
// from a stored 0. Blanks around the number are allowed: " 42 " gives 42, while "42px" gives
// nothing.
std::optional<int> decimalNumber(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Not the opposite of bandLayout: layouts 5 and 6 pass both tests, 3 passes only this one and 4
// only the other.
bool sideBySideLayout(int layout)
{
    return layout == 3 || layout == 5 || layout == 6;
}

// In these layouts the FileGridWidth setting is measured against heights, in the others against
// widths; defaultValue and limited must agree on this.
bool bandLayout(int layout)
{
    return layout >= 4;
}

} // namespace

// The vector gets its full size first because slot indexes it with at. Defaults that depend on the
// screen, the resolution or a folder come from an empty context here, so they become meaningful
// once load or resetToDefaults runs with the actual one.
Settings::Settings() : values_(kSettingCount)
{
    resetToDefaults(SettingsContext{});
}

std::span<const SettingDef> Settings::table()
{
    return kTable;
}

const SettingDef& Settings::definition(Setting id)
{
    return kTable.at(std::size_t(id));
}

// Names are compared without regard to case, and only inside the given group, so a warning is not
// found through the Main group.
std::optional<Setting> Settings::byName(SettingGroup group, const QString& name)
{
    for (const SettingDef& def : kTable) {
        if (def.group == group && name.compare(QLatin1String(def.name), Qt::CaseInsensitive) == 0)
            return def.id;
    }
    return std::nullopt;
}

Settings::Value& Settings::slot(Setting id)
{
    return values_.at(std::size_t(id));
}

const Settings::Value& Settings::slot(Setting id) const
{
    return values_.at(std::size_t(id));
}

// A Value holds a flag, a number and a text side by side, and the setting's kind decides which one
// counts. The assert catches a caller that asks for the wrong one; it is compiled out when NDEBUG
// is defined.
bool Settings::flag(Setting id) const
{
    assert(definition(id).kind == SettingKind::Flag);
    return slot(id).flag;
}

int Settings::number(Setting id) const
{
    assert(definition(id).kind == SettingKind::Number);
    return slot(id).number;
}

// There is no kind check because Character and Colour settings keep their value in the text field
// too.
QString Settings::text(Setting id) const
{
    return slot(id).text;
}

// The text is parsed at each call, and one that names no colour gives black.
QColor Settings::colour(Setting id) const
{
    return colourFromText(slot(id).text).value_or(QColor(Qt::black));
}

void Settings::setFlag(Setting id, bool on)
{
    assert(definition(id).kind == SettingKind::Flag);
    slot(id).flag = on;
}

// Limits are applied to defaults and on loading, not here, so callers must pass a value in range.
// A DefaultJPEGQuality of 150 would be written out as it is, and the next load would reject it and
// return to 85.
void Settings::setNumber(Setting id, int value)
{
    assert(definition(id).kind == SettingKind::Number);
    slot(id).number = value;
}

void Settings::setText(Setting id, const QString& value)
{
    slot(id).text = definition(id).kind == SettingKind::Character ? value.left(1) : value;
}

void Settings::setColour(Setting id, const QColor& colour)
{
    slot(id).text = colourToText(colour);
}

// Works out the value a setting has when nothing usable is stored. Some rules read other slots, so
// the settings they refer to must already hold their final values.
Settings::Value Settings::defaultValue(const SettingDef& def, const SettingsContext& context) const
{
    Value value;
    // The flag and text are filled in whatever the kind is; the fields that do not match it are
    // simply not used later.
    value.flag = def.defaultNumber != 0;
    value.text = QLatin1String(def.defaultText);
    switch (def.defaultRule) {
    case DefaultRule::Fixed:
        value.number = def.defaultNumber;
        break;
    case DefaultRule::ScreenWidth:
        value.number = context.screen.width();
        break;
    case DefaultRule::ScreenHeight:
        value.number = context.screen.height();
        break;
    case DefaultRule::ScaledForDpi:
        value.number = ScaleForDPI(def.defaultNumber, context.pixelsPerInch);
        break;
    case DefaultRule::PicturesFolder:
        value.text = context.picturesFolder;
        break;
    case DefaultRule::NameOfExternalPrintApp:
        // This uses the current value of ExternalPrintApp, which load has read by now, so a stored
        // program without a stored name still gets one.
        value.text = ExtractJustName(slot(Setting::ExternalPrintApp).text);
        break;
    case DefaultRule::FileGridSize:
        // Band layouts take a share of the client height, the others a fixed width scaled for the
        // resolution. The limit below then keeps the result between 100 and the screen's height or
        // width respectively.
        value.number = bandLayout(slot(Setting::FRMLayout).number)
                           ? PercentOf(context.clientHeight(), 80)
                           : ScaleForDPI(def.defaultNumber, context.pixelsPerInch);
        break;
    case DefaultRule::HalfLeftPanelWidth:
        value.number = context.leftPanelSize().width() / 2;
        break;
    }
    // Computed defaults pass through the adjusting limits as well. Rejecting limits leave a
    // default alone, which is how -1 survives as the "keep" value.
    if (def.kind == SettingKind::Number)
        value.number = limited(def, value.number, context);
    return value;
}

// Applies the rules that adjust a number. The rejecting rules return it unchanged, because parsed
// has dropped a bad stored number before it gets here.
int Settings::limited(const SettingDef& def, int value, const SettingsContext& context) const
{
    const QSize screen = context.screen;
    switch (def.limit) {
    case LimitRule::None:
    case LimitRule::Reject:
    case LimitRule::RejectBeyondScreenWidth:
    case LimitRule::RejectBeyondScreenHeight:
    case LimitRule::MultishowPair:
    case LimitRule::ColourOrBlack:
        return value;
    case LimitRule::Clamp:
        return Clamp(value, def.lo, def.hi);
    case LimitRule::ModePageHeight:
        return Clamp(value, 50, context.leftPanelSize().height());
    case LimitRule::FileGridSize:
        return bandLayout(slot(Setting::FRMLayout).number) ? Clamp(value, 100, screen.height())
                                                           : Clamp(value, 100, screen.width());
    case LimitRule::FileGridTop:
        return Clamp(value, 80, context.leftPanelSize().width() - 30);
    case LimitRule::WindowWidth:
        // A width outside the range becomes the full screen width and not the nearest bound: on a
        // screen 1920 wide, a stored 100 gives 1920.
        return value < 150 || value > screen.width() ? screen.width() : value;
    case LimitRule::WindowHeight:
        return value < 100 || value > screen.height() ? screen.height() : value;
    case LimitRule::WindowTop:
        // The default of -999 fails this test, so a window without a stored position is centred.
        // With a screen height of 1080 and an FRHeight of 600 the top is (1080 - 600) / 2 = 240.
        // The upper bound leaves at least 100 pixels of screen below the top edge.
        return value < 0 || value > screen.height() - 100 ? (screen.height() - slot(Setting::FRHeight).number) / 2
                                                          : value;
    case LimitRule::WindowLeft:
        return value < 0 || value > screen.width() - 100 ? (screen.width() - slot(Setting::FRWidth).number) / 2
                                                         : value;
    }
    return value;
}

// Starts from the default and replaces it only where the stored text gives a usable value, so a
// bad entry costs that one setting and not the whole load. storedLookup is there for the rule that
// has to see a second entry.
Settings::Value Settings::parsed(const SettingDef& def, const std::optional<QString>& stored,
                                 const SettingsContext& context, const StoredText& storedLookup) const
{
    Value value = defaultValue(def, context);
    switch (def.kind) {
    case SettingKind::Flag:
        value.flag = StrToBoolDef(stored.value_or(QString()), value.flag);
        break;
    case SettingKind::Text:
        // An empty stored text counts as missing. For LastDir this means that saving an empty
        // folder brings back the pictures folder at the next load.
        if (stored && !stored->isEmpty())
            value.text = *stored;
        break;
    case SettingKind::Character:
        if (stored && !stored->isEmpty())
            value.text = stored->left(1);
        break;
    case SettingKind::Colour:
        // The colour is turned back into text, so the slot holds the spelling of colourToText
        // whatever form was stored.
        if (const auto colour = colourFromText(stored.value_or(QString())))
            value.text = colourToText(*colour);
        break;
    case SettingKind::Number: {
        // The screen-bound rules take their upper bound from the present screen, so a size saved
        // on a larger screen can be refused on a smaller one.
        const int hi = def.limit == LimitRule::RejectBeyondScreenWidth    ? context.screen.width()
                       : def.limit == LimitRule::RejectBeyondScreenHeight ? context.screen.height()
                                                                          : def.hi;
        const auto inRange = [&](const std::optional<int>& number) {
            return number && *number >= def.lo && *number <= hi;
        };
        std::optional<int> number = decimalNumber(stored);
        const bool rejects = def.limit == LimitRule::Reject || def.limit == LimitRule::RejectBeyondScreenWidth
                             || def.limit == LimitRule::RejectBeyondScreenHeight;
        // A rejected number falls back to the default and not to the nearest bound: a stored
        // AnimGIFDefault of 20 is below 50 and gives 500.
        if (rejects && !inRange(number))
            number.reset();
        if (def.limit == LimitRule::MultishowPair) {
            // Both entries are looked up as text because the partner's slot may not be loaded yet
            // when the first of the pair is parsed. They stand or fall together: a stored 5 by 0
            // gives the default 4 by 3, not 5 by 3.
            const bool bothGood = inRange(decimalNumber(storedLookup(def.group, QStringLiteral("SSMultiHorz"))))
                                  && inRange(decimalNumber(storedLookup(def.group, QStringLiteral("SSMultiVert"))));
            if (!bothGood)
                number.reset();
        }
        if (number)
            value.number = limited(def, *number, context);
        break;
    }
    }
    return value;
}

// Goes in table order, so defaults derived from another setting see that setting already reset and
// not its old value.
void Settings::resetToDefaults(const SettingsContext& context)
{
    for (const SettingDef& def : kTable)
        slot(def.id) = defaultValue(def, context);
}

// Reads the settings row by row. The effect of a row is reported before the next row is parsed, so
// a callback that resizes a panel has done so by the time a later row asks the context for its
// size.
void Settings::load(const StoredText& stored, const SettingsContext& context,
                    const std::function<void(SettingEffect)>& apply)
{
    for (const SettingDef& def : kTable) {
        // FRMLayout is the first row, so the layout tested here is the one just loaded.
        const bool skipped = def.read == ReadRule::Never
                             || (def.read == ReadRule::InSideBySideLayouts
                                 && !sideBySideLayout(slot(Setting::FRMLayout).number));
        // A skipped row gets its default without a lookup, and its effect is not reported.
        if (skipped) {
            slot(def.id) = defaultValue(def, context);
            continue;
        }
        const std::optional<QString> text = stored(def.group, QLatin1String(def.name));
        slot(def.id) = parsed(def, text, context, stored);
        // A missing or unreadable background colour also switches the override off, so
        // GetBackgroundColour returns the caller's fallback instead of black. This lasts because
        // OverrideBGColor stands earlier in the table and is not loaded again afterwards.
        if (def.limit == LimitRule::ColourOrBlack && !colourFromText(text.value_or(QString())))
            slot(Setting::OverrideBGColor).flag = false;
        // Several rows share an effect such as ThumbnailGrid, so the callback is called with it
        // repeatedly in one load and must cope with that. An empty callback is allowed and loads
        // the values alone.
        if (apply && def.effect != SettingEffect::None)
            apply(def.effect);
    }
}

// The counterpart of parsed: it gives the text that the next load will read back for the setting's
// kind.
QString Settings::storedText(Setting id) const
{
    const Value& value = slot(id);
    switch (definition(id).kind) {
    case SettingKind::Flag:
        return BoolToStr(value.flag);
    case SettingKind::Number:
        return QString::number(value.number);
    case SettingKind::Character:
        return value.text.left(1);
    case SettingKind::Text:
    case SettingKind::Colour:
        return value.text;
    }
    return value.text;
}

// Collects the changes and returns them; the registry is not touched here, so applying them is up
// to the caller.
RegistryChanges Settings::changesForWrite(const QString& settingsKey, const WriteContext& context) const
{
    // A row refused here adds no change, so the value stored earlier stays as it is. In full
    // screen, for example, the last FileGridWidth saved outside it is kept.
    const auto written = [&](const SettingDef& def) {
        switch (def.write) {
        case WriteRule::Always:
            return true;
        case WriteRule::NotInFullScreen:
            return !context.fullScreen;
        case WriteRule::NotInFullScreenLargeModePages:
            return !context.fullScreen && context.modePagesLarge;
        case WriteRule::WhenFavouritesListChosen:
            return context.favouritesListChosen;
        }
        return true;
    };

    RegistryChanges changes;
    changes.createKey(settingsKey);
    for (const SettingDef& def : kTable) {
        if (def.group == SettingGroup::Main && written(def))
            changes.writeString(settingsKey, QLatin1String(def.name), storedText(def.id));
    }
    // The reminders are left out unless asked for, and their stored state then stays untouched.
    // They go into a subkey, which is created before its values are written.
    if (context.includeWarnings) {
        const QString warningKey = settingsKey + QStringLiteral("\\Warning");
        changes.createKey(warningKey);
        for (const SettingDef& def : kTable) {
            if (def.group == SettingGroup::Warning)
                changes.writeString(warningKey, QLatin1String(def.name), storedText(def.id));
        }
    }
    return changes;
}

// BGColor matters only while the override is on, so a colour may stay stored without being used.
QColor Settings::GetBackgroundColour(const QColor& fallback) const
{
    return flag(Setting::OverrideBGColor) ? colour(Setting::BGColor) : fallback;
}

} // namespace quiv

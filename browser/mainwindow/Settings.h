#pragma once

#include "platform/RegistryStore.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace quiv {

// Every stored setting of the main window, in the order in which start-up
// reads them. The reminder flags of the "Warning" sub-key follow, then the
// values that are written but never read back.
enum class Setting : int {
    FRMLayout,
    AfterPWApp,
    TwainHandle,
    CurrentFilter,
    bReverseSort,
    iCurrentSortField,
    FullScreenSlideshow,
    ExtView,
    CameraSource,
    OverrideBGColor,
    BGColor,
    DelimitCharacter,
    RenameSuffix,
    ConvertEmailFiles,
    ConvertEmailSizeX,
    ConvertEmailSizeY,
    WatchDirectoryDirectory,
    Version,
    Options,
    LastDir,
    NewWindowShrink,
    NewWindowStretch,
    NewWindowFullSize,
    NessaAlbumFolder,
    ExternalPrintApp,
    ExternalPrintAppName,
    BeepOnError,
    Launch16bitNames,
    SSMultiHorz,
    SSMultiVert,
    MakerWebSite, // the maker's addresses, read before the reminder that offers them
    MakerEMail,
    RoveloDownloadPage, // where the slideshow program is offered for download
    LastSiteVisit,
    JPEGThumbnails,
    DiskCacheMaxCount,
    ThumbHeight,
    ThumbWidth,
    IconInfoColWidth,
    FilenameColWidth,
    ThumbQualityHigh,
    ThumbnailButtons,
    ShowModifiedDate,
    HideFileExt,
    ThumbTracking,
    ThinBorder,
    UseThreads,
    TipsOnStart,
    CurrentBookmark,
    Fast,
    HideAllInFS,
    SlideshowViz,
    EditingViz,
    ZoomingViz,
    ToolbarViz,
    StatusViz,
    MenuViz,
    ShowSSName,
    UsePGtoPrintThumbs,
    SupportFalseExt,
    AdvancedFunctionsAvailable,
    UseMouseWheel,
    AllowDoubleClick,
    MoveToRecycleBin,
    ShowDlgProgress,
    ShowPreview,
    UseWindowsMoveCopy,
    ConfirmDeleteFile,
    ThumbMode,
    RememberGIFDelay,
    MoveFiles,
    ConfirmDragDrop,
    GetStarted,
    Mode3Height,
    Mode4Height,
    FileGridWidth,
    FileGridTop,
    AnimGIFDefault,
    AlwaysUseDefaultJPEGQuality,
    DefaultJPEGQuality,
    NewWindowHeight,
    OpenDlgHeight,
    NewWindowWidth,
    FRWidth,
    FRHeight,
    FRMax,
    FRTop,
    FRLeft,

    WarningRename,
    WarningBookmarkSelection,
    WarningFavourites,
    WarningNewWindow,
    WarningModeThree,
    WarningModeFour,
    WarningEmail,
    WarningGIFAnim,
    WarningFullScreen,
    WarningWriteImage,
    WarningWriteHTML,
    WarningDragBookmarks,
    WarningFileDesc,
    WarningDescription,
    WarningThumb,
    WarningMinimize,

    InstallDir,
    ExePath,
    LargeToolbarImages,
    threewidth,

    Count
};

inline constexpr int kSettingCount = int(Setting::Count);

// Where a setting lives: the settings key or its "Warning" sub-key.
enum class SettingGroup { Main, Warning };

enum class SettingKind { Flag, Number, Text, Character, Colour };

// Where a value's default comes from.
enum class DefaultRule {
    Fixed,
    ScreenWidth,
    ScreenHeight,
    ScaledForDpi,          // the fixed number designed at 96 pixels per inch
    PicturesFolder,
    NameOfExternalPrintApp,
    FileGridSize,          // by layout: scaled 384, or 80 % of the client height
    HalfLeftPanelWidth,
};

// How a value read from the store is limited. Reject: a number outside lo..hi
// counts as malformed and takes the default; the two screen rules do the same
// with the screen's width or height as hi. Clamp: it is limited to lo..hi.
enum class LimitRule {
    None,
    Reject,
    RejectBeyondScreenWidth,
    RejectBeyondScreenHeight,
    Clamp,
    ModePageHeight,        // 50 .. the left panel's height
    FileGridSize,          // 100 .. the screen width or height, by layout
    FileGridTop,           // 80 .. the left panel's width - 30
    WindowWidth,
    WindowHeight,
    WindowTop,
    WindowLeft,
    MultishowPair,         // both multishow values default when either is bad
    ColourOrBlack,         // no colour: black and OverrideBGColor off
};

// When a value is read at start-up.
enum class ReadRule { Always, InSideBySideLayouts, Never };

// When saveAllSettings writes a value.
enum class WriteRule { Always, NotInFullScreen, NotInFullScreenLargeModePages, WhenFavouritesListChosen };

// What reading a value applies at once; the main window carries it out.
enum class SettingEffect {
    None,
    Layout,
    Background,
    AlbumExport,
    ExternalPrint,
    SiteReminder,
    ThumbnailGrid,
    ThumbTracking,
    FastButton,
    Toolbars,
    SlideshowNameButton,
    LeftPanelSize,
    ModePagesWidth,
};

struct SettingDef {
    Setting id;
    const char* name;
    SettingGroup group;
    SettingKind kind;
    DefaultRule defaultRule;
    int defaultNumber; // also the default of a flag (0 or 1)
    const char* defaultText;
    LimitRule limit;
    int lo;
    int hi;
    ReadRule read;
    WriteRule write;
    SettingEffect effect;
};

// What defaults and limits depend on: the screen, its resolution, the user's
// pictures folder, and the live sizes of the window's panels at the moment a
// value is read.
struct SettingsContext {
    QSize screen{1024, 768};
    int pixelsPerInch = 96;
    QString picturesFolder;
    std::function<QSize()> leftPanelSize = [] { return QSize(); };
    std::function<int()> clientHeight = [] { return 0; };
};

// What decides at writing time whether a value is written.
struct WriteContext {
    bool fullScreen = false;
    bool modePagesLarge = true;
    bool favouritesListChosen = true;
    bool includeWarnings = true;
};

// The settings of the main window: one value per setting, its type, default,
// limits and effect given by one table. The window and whoever needs a value
// share this object.
class Settings {
public:
    Settings();

    static std::span<const SettingDef> table();
    static const SettingDef& definition(Setting id);
    static std::optional<Setting> byName(SettingGroup group, const QString& name);

    bool flag(Setting id) const;
    int number(Setting id) const;
    QString text(Setting id) const;
    QColor colour(Setting id) const;

    void setFlag(Setting id, bool on);
    void setNumber(Setting id, int value);
    void setText(Setting id, const QString& value);
    void setColour(Setting id, const QColor& colour);

    // Gives every value its default for the context.
    void resetToDefaults(const SettingsContext& context);

    // Reads every value in table order; `stored` gives a value's stored text
    // (nothing when missing) and `apply` carries out each value's effect right
    // after it was read, so later defaults see the sizes it set.
    using StoredText = std::function<std::optional<QString>(SettingGroup, const QString& name)>;
    void load(const StoredText& stored, const SettingsContext& context,
              const std::function<void(SettingEffect)>& apply = {});

    // The stored text of one value.
    QString storedText(Setting id) const;

    // Everything saveAllSettings writes, in table order, under the settings key and
    // its "Warning" sub-key.
    RegistryChanges changesForWrite(const QString& settingsKey, const WriteContext& context) const;

    // The background colour: BGColor when OverrideBGColor is on, else `fallback`.
    QColor GetBackgroundColour(const QColor& fallback) const;

private:
    struct Value {
        bool flag = false;
        int number = 0;
        QString text;
    };

    Value defaultValue(const SettingDef& def, const SettingsContext& context) const;
    Value parsed(const SettingDef& def, const std::optional<QString>& stored, const SettingsContext& context,
                 const StoredText& storedLookup) const;
    int limited(const SettingDef& def, int value, const SettingsContext& context) const;
    Value& slot(Setting id);
    const Value& slot(Setting id) const;

    std::vector<Value> values_;
};

} // namespace quiv

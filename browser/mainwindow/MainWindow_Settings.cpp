// Reading and writing the main window's settings.

#include "browser/mainwindow/MainWindow.h"

#include "browser/mainwindow/SplitterSizes.h"

#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>

#include <algorithm>

namespace quiv {

namespace {

// Moves the main window's state between the registry, the settings_ and options_ members and the
// live widgets. Loading restores the toolbars, reads the stored values and turns the effects that
// settings_ reports into widget changes. Saving goes the other way and gathers sizes and button
// states before one combined registry write. options_ holds digits that unpackOptions spreads over
// the slideshow controls and packOptions collects again; packOptions has to run before
// captureLiveSettings, which stores the digits as they stand. The resets either delete stored keys
// or put the view back to fixed defaults.
const QString kToolbarsKey = QStringLiteral("\\Toolbars");
const QString kToolbarStateValue = QStringLiteral("State");

// The slideshow order buttons and the Options digit that each stands for.
struct OrderButton {
    const char* name;
    int digit;
};
// Shared by unpackOptions and packOptions, so a digit written at one exit selects the same button
// at the next start. A digit outside 1 to 3 matches no entry and leaves the buttons as they are.
constexpr OrderButton kSlideshowOrderButtons[] = {{"btnssdown", 1}, {"btnssup", 2}, {"btnssrandom", 3}};

bool bandLayout(int layout)
{
    return layout >= 4;
}

bool sideBySideModePages(int layout)
{
    return layout == 3 || layout == 5 || layout == 6;
}

qint64 todayDayNumber()
{
    // Midnight is used so that the number depends on the date alone, and two calls on the same day
    // agree.
    return qint64(dateTimeToDays(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

} // namespace

QString MainWindow::settingsKey() const
{
    return AppSettingsKey(QStringLiteral("Quiv Viewer"), QString());
}

QSize MainWindow::screenSize() const
{
    // A size given at the start takes precedence over the real screen; 1024 by 768 is used only
    // when Qt reports no primary screen.
    if (start_.screen.isValid())
        return start_.screen;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

SettingsContext MainWindow::settingsContext() const
{
    SettingsContext context;
    context.screen = screenSize();
    context.pixelsPerInch = screenPixelsPerInch();
    context.picturesFolder = GetFolder(ProgramFolders::Pictures);
    // The two sizes are passed as functions, so they are measured when they are asked for and not
    // when the context is built. They capture this window and must not be called after it is gone.
    context.leftPanelSize = [this] {
        return splMain_->orientation() == Qt::Horizontal ? QSize(leadingSize(splMain_), splMain_->height())
                                                          : QSize(splMain_->width(), leadingSize(splMain_));
    };
    context.clientHeight = [this] { return height(); };
    return context;
}

void MainWindow::loadUserSettings()
{
    restoreToolbarPositions();
    const QString mainKey = settingsKey();
    const QString warningKey = mainKey + QStringLiteral("\\Warning");
    // Warning flags live in a subkey of their own, which lets resetStoredSettings delete them
    // without touching the other settings.
    const auto stored = [&](SettingGroup group, const QString& name) {
        return RegistryStore::readString(HKEY_CURRENT_USER, group == SettingGroup::Main ? mainKey : warningKey, name);
    };
    settings_.load(stored, settingsContext(), [this](SettingEffect effect) { applySettingEffect(effect); });
    // Compared after the load, because the stored version is only known then. captureLiveSettings
    // writes the same "Quiv Viewer " prefix plus version; if the two texts were built differently,
    // every start would count as a first run.
    firstRunOfVersion_ = settings_.text(Setting::Version) != QStringLiteral("Quiv Viewer ") + GetAppVersion();
}

// Translates an effect reported during settings_.load into a change of the window. The values are
// read from settings_ and not passed along, so a case relies on its setting having been stored
// there before the effect is reported.
void MainWindow::applySettingEffect(SettingEffect effect)
{
    switch (effect) {
    case SettingEffect::None:
        break;
    case SettingEffect::ThumbnailGrid:
    case SettingEffect::ThumbTracking:
        applyThumbnailSettings();
        break;
    case SettingEffect::Layout:
        applyWindowLayout(settings_.number(Setting::FRMLayout), false);
        break;
    case SettingEffect::Background:
        applyBackground();
        break;
    case SettingEffect::AlbumExport:
        action(QStringLiteral("mkNessaExport"))->setToolTip(settings_.text(Setting::NessaAlbumFolder));
        break;
    case SettingEffect::ExternalPrint: {
        QAction* print = action(QStringLiteral("mkExternalPrint"));
        print->setToolTip(settings_.text(Setting::ExternalPrintApp));
        print->setText(QStringLiteral("Print Images with %1...").arg(settings_.text(Setting::ExternalPrintAppName)));
        break;
    }
    case SettingEffect::SiteReminder:
        remindAboutWebSite();
        break;
    case SettingEffect::FastButton:
        action(QStringLiteral("btnFast"))->setChecked(settings_.flag(Setting::Fast));
        break;
    case SettingEffect::Toolbars:
        UpdateToolbars();
        break;
    case SettingEffect::SlideshowNameButton:
        action(QStringLiteral("Btnssname"))->setChecked(settings_.flag(Setting::ShowSSName));
        break;
    case SettingEffect::LeftPanelSize:
        applyLeftPanelSize(settings_.number(Setting::FileGridWidth));
        break;
    case SettingEffect::ModePagesWidth:
        // The stored number is used as a width here, so it is ignored when the mode pages are
        // stacked.
        if (splModes_->orientation() == Qt::Horizontal)
            setLeadingSize(splModes_, settings_.number(Setting::FileGridTop));
        break;
    }
}

// A size stored in another layout or a larger window never leaves the
// picture less than a third of the window. The window's own size counts: the
// splitter may not have taken it yet.
void MainWindow::applyLeftPanelSize(int size)
{
    const bool beside = splMain_->orientation() == Qt::Horizontal;
    const int room = beside ? width() : height();
    const int leastPane = std::max(beside ? ImagePanel_->minimumWidth() : ImagePanel_->minimumHeight(), room / 3);
    // In a side-by-side layout 900 wide, with a picture pane minimum of 200, leastPane is max(200,
    // 300) = 300, so a stored size of 750 is cut to 600. The inner max keeps the upper bound at
    // zero or more when the pane's minimum exceeds the window, since std::clamp needs its bounds
    // in order.
    setLeadingSize(splMain_, std::clamp(size, 0, std::max(0, room - leastPane)));
}

QColor MainWindow::GetBackgroundColour(const QColor& fallback) const
{
    return settings_.GetBackgroundColour(fallback);
}

void MainWindow::applyBackground()
{
    QPalette palette = ImageScrollBox_->palette();
    palette.setColor(QPalette::Window, GetBackgroundColour(Qt::black));
    ImageScrollBox_->setPalette(palette);
    ImageScrollBox_->viewport()->setPalette(palette);
    // A widget fills itself with its palette's Window colour only when this is on; without it the
    // new colour need not show behind the picture.
    ImageScrollBox_->viewport()->setAutoFillBackground(true);
}

// Every ninety days the user is offered the maker's web site, when one is set.
void MainWindow::remindAboutWebSite()
{
    const qint64 today = todayDayNumber();
    bool isNumber = false;
    const qint64 lastVisit = settings_.text(Setting::LastSiteVisit).toLongLong(&isNumber);
    // With no usable day stored, counting starts today and nothing is asked, so a new user is not
    // prompted at the first start.
    if (!isNumber) {
        settings_.setText(Setting::LastSiteVisit, QString::number(today));
        return;
    }
    const QString site = settings_.text(Setting::MakerWebSite);
    // The question needs more than ninety days: with today as 45000, a last visit on 44910 still
    // returns here and 44909 goes on to ask.
    if (lastVisit >= today - 90 || site.isEmpty())
        return;
    const PromptAnswer answer =
        ask(appCaption(),
            QStringLiteral("You have not visited the Tovane web site for over %1 months.  There may be new versions "
                           "of this software or plug-ins available for download.  Would you like to go to the "
                           "Tovane web site now?")
                .arg(3),
            PromptIcon::Information, PromptButtons::YesNo, PromptAnswer::Yes);
    if (answer == PromptAnswer::Yes)
        OpenURL(site);
    // The old day is dropped whatever the answer, so it cannot bring the question up again.
    settings_.setText(Setting::LastSiteVisit, QString());
}

void MainWindow::unpackOptions()
{
    for (const OrderButton& button : kSlideshowOrderButtons) {
        if (options_.digit(OptionsString::SlideshowOrder) == button.digit)
            action(QLatin1String(button.name))->setChecked(true);
    }
    // Only a zero acts on the loop button; other digits leave it in its present state.
    if (options_.digit(OptionsString::SlideshowLoops) == 0)
        action(QStringLiteral("loopbtn"))->setChecked(false);
    // The delay is kept as two decimal digits: 3 and 7 put the slider at 37, and packOptions
    // splits 37 back with / 10 and % 10.
    DelayTrack_->setValue(10 * options_.digit(OptionsString::DelayTens) + options_.digit(OptionsString::DelayUnits));
    action(QStringLiteral("btnFast"))->setChecked(options_.digit(OptionsString::FastLoading) == 1);
    // Start modes above 4 are replaced by 3, so code reading the digit later sees 4 at most.
    if (options_.digit(OptionsString::StartMode) > 4)
        options_.setDigit(OptionsString::StartMode, 3);
}

void MainWindow::packOptions()
{
    // The first checked button wins. With none checked, the digit keeps its earlier value.
    for (const OrderButton& button : kSlideshowOrderButtons) {
        if (action(QLatin1String(button.name))->isChecked()) {
            options_.setDigit(OptionsString::SlideshowOrder, button.digit);
            break;
        }
    }

    // A "Default to:" folder stays as chosen; only a remembered one follows the tree.
    const QString treePath = folderTreePath();
    if (options_.digit(OptionsString::RememberLastFolder) == 1 && !treePath.isEmpty())
        settings_.setText(Setting::LastDir, treePath);
    options_.setDigit(OptionsString::SlideshowLoops, action(QStringLiteral("loopbtn"))->isChecked() ? 1 : 0);
    options_.setDigit(OptionsString::DelayTens, DelayTrack_->value() / 10);
    options_.setDigit(OptionsString::DelayUnits, DelayTrack_->value() % 10);
    for (int unused : {OptionsString::Unused10, OptionsString::Unused18, OptionsString::Unused19,
                       OptionsString::Unused21})
        options_.setDigit(unused, 0);
}

// Copies what the widgets and members hold now into settings_, without writing anything to the
// registry. It belongs directly before a write, while the widgets still exist and have their final
// sizes.
void MainWindow::captureLiveSettings()
{
    settings_.setText(Setting::Options, options_.packed());
    // Storing the running version is what makes firstRunOfVersion_ false at the next start.
    settings_.setText(Setting::Version, QStringLiteral("Quiv Viewer ") + GetAppVersion());
    settings_.setText(Setting::InstallDir, folders_.programFolder());
    settings_.setText(Setting::ExePath, folders_.programFile());
    settings_.setFlag(Setting::LargeToolbarImages, largeToolbarImages_);
    settings_.setNumber(Setting::threewidth, tbsDrives_->width());
    settings_.setFlag(Setting::Fast, action(QStringLiteral("btnFast"))->isChecked());
    settings_.setFlag(Setting::ShowSSName, action(QStringLiteral("Btnssname"))->isChecked());
    settings_.setNumber(Setting::FileGridWidth, bandLayout(layout_) ? settingsContext().leftPanelSize().height()
                                                                   : settingsContext().leftPanelSize().width());
    settings_.setNumber(Setting::FileGridTop, sideBySideModePages(layout_) ? pgcModes_->width() : pgcModes_->height());
    // Only the height belonging to the current mode is updated, so the one remembered for the
    // other mode is kept.
    if (browseMode_ == 3)
        settings_.setNumber(Setting::Mode3Height, pgcModes_->height());
    else if (browseMode_ == 4)
        settings_.setNumber(Setting::Mode4Height, pgcModes_->height());
    // With nothing chosen in the box, the previously stored bookmark stays instead of being
    // overwritten.
    if (edtbookmark_->currentIndex() >= 0)
        settings_.setText(Setting::CurrentBookmark, edtbookmark_->currentText());
}

void MainWindow::restoreToolbarPositions()
{
    const auto state = RegistryStore::readString(HKEY_CURRENT_USER, settingsKey() + kToolbarsKey, kToolbarStateValue);
    // The state is QMainWindow's own byte array, stored as Base64 because the registry value is
    // text. restoreState matches toolbars by object name, so renaming a toolbar loses its saved
    // position.
    if (state)
        restoreState(QByteArray::fromBase64(state->toLatin1()));
}

// Builds the changes without applying them, so that saveAllSettings can put them into the same
// write as the settings.
RegistryChanges MainWindow::toolbarPositionChanges() const
{
    RegistryChanges changes;
    const QString key = settingsKey() + kToolbarsKey;
    changes.createKey(key);
    changes.writeString(key, kToolbarStateValue, QString::fromLatin1(saveState().toBase64()));
    return changes;
}

// Everything is written in one atomic change of the settings store.
void MainWindow::saveAllSettings()
{
    // Must come before changesForWrite, which would otherwise write the values from before the
    // session's last changes.
    captureLiveSettings();
    WriteContext context;
    context.fullScreen = fullScreen_;
    context.modePagesLarge = pgcModes_->height() > 60 && pgcModes_->width() > 60;
    context.favouritesListChosen = edtbookmark_->currentIndex() >= 0;
    // After a reset in this session the warning flags are left out; writing them again would bring
    // back what the reset deleted.
    context.includeWarnings = !reminderFlagsDeleted_;

    RegistryChanges changes = toolbarPositionChanges();
    changes.writeString(AppSettingsKey(QStringLiteral("Common"), QString()), QStringLiteral("Quiv Viewer_Path"),
                        folders_.programFolder());
    changes.append(settings_.changesForWrite(settingsKey(), context));
    // A failed write is reported and goes no further, so the caller carries on as after a
    // successful save.
    try {
        RegistryStore::apply(HKEY_CURRENT_USER, changes);
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error encountered writing your settings to the registry!"),
             PromptIcon::Warning);
    }
}

// The start-up password's verifier survives a reset of the settings key, so
// a reset never unlocks the program.
void MainWindow::resetStoredSettings(bool keepMainKey)
{
    const QString mainKey = settingsKey();
    RegistryChanges changes;
    changes.deleteKey(mainKey + QStringLiteral("\\Warning"));
    if (!keepMainKey) {
        const QLatin1String verifierName(Settings::definition(Setting::TwainHandle).name);
        // Read while the key still exists; the deletion is only queued here and takes effect in
        // apply below. The queued order matters too, since a write placed before deleteKey would
        // be deleted with the key.
        const auto verifier = RegistryStore::readString(HKEY_CURRENT_USER, mainKey, verifierName);
        changes.deleteKey(mainKey);
        if (verifier)
            changes.writeString(mainKey, verifierName, *verifier);
    }
    RegistryStore::apply(HKEY_CURRENT_USER, changes);
    // Reached only when apply did not throw. A failure passes to the caller and leaves the flag
    // unset, so a later save still includes the warnings.
    reminderFlagsDeleted_ = true;
}

void MainWindow::resetViewOptions()
{
    // stopLoadOrReset clears loading_ before calling this, so on that path no second cancel is
    // requested.
    if (loading_)
        cancelRequest_ = true;
    for (int position = 1; position <= 4; ++position)
        options_.setDigit(position, 1);

    for (Setting shown : {Setting::MenuViz, Setting::SlideshowViz, Setting::ToolbarViz, Setting::StatusViz})
        settings_.setFlag(shown, true);
    for (Setting hidden : {Setting::EditingViz, Setting::ZoomingViz})
        settings_.setFlag(hidden, false);
    // Follows the flags above, as the toolbars are to be updated from the new values.
    UpdateToolbars();

    // A window that has become too small is enlarged first, because the panel sizes below are
    // worked out from its width and height.
    if (height() < 200)
        resize(width(), 460);
    if (width() < 250)
        resize(624, height());
    // Set before the panel sizes, since the last branch below reads one of these two heights back.
    settings_.setNumber(Setting::Mode3Height, ScaleForDPI(220));
    settings_.setNumber(Setting::Mode4Height, ScaleForDPI(130));

    switch (layout_) {
    case 3:
        setLeadingSize(splMain_, PercentOf(width(), 60));
        break;
    case 4:
        setLeadingSize(splMain_, PercentOf(width(), 40));
        break;
    case 5:
    case 6:
        setLeadingSize(splMain_, PercentOf(height(), 40));
        break;
    default:
        setLeadingSize(splMain_, 344);
        break;
    }
    // Measured only now, after the main splitter has been moved, so the halves are taken from the
    // new panel size.
    const QSize left = settingsContext().leftPanelSize();
    if (layout_ == 3 || layout_ == 4)
        setLeadingSize(splModes_, left.height() / 2);
    else if (layout_ == 5 || layout_ == 6)
        setLeadingSize(splModes_, left.width() / 2);
    else
        setLeadingSize(splModes_, settings_.number(browseMode_ == 4 ? Setting::Mode4Height : Setting::Mode3Height));
}

} // namespace quiv

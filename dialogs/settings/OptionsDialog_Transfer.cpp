// The options dialog's showing (settings into controls) and OK (controls back into settings, in their order).
#include "dialogs/settings/OptionsDialog.h"

#include "browser/mainwindow/MainWindow.h"
#include "browser/mainwindow/StartupPassword.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "dialogs/settings/OptionsRules.h"
#include "foundation/core/AppCaption.h"
#include "foundation/widgets/ColorPickerBox.h"
#include "foundation/files/FileRoutines.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace quiv {

namespace {

// Check boxes that stand for one flag setting each.
struct FlagBox {
    // Object name that findChild() looks up. It must match a QCheckBox in the dialog, as
    // showFlags() and applyFlags() use the result without a null check.
    const char* name;
    Setting setting;
    // True when the box says the opposite of its setting. Both directions compare with != against
    // this, which flips the value for an inverted row and leaves it alone otherwise.
    bool inverted = false;
};
// Read in both directions, so a row added here is shown and stored without further code.
constexpr FlagBox kFlagBoxes[] = {
    {"chkBeepOnError", Setting::BeepOnError},
    {"chkmakenewwinfull", Setting::NewWindowFullSize, true},
    {"chkHideAllInFS", Setting::HideAllInFS},
    {"ChkRememberGIFDelay", Setting::RememberGIFDelay},
    {"ChkDefaultJPEGComp", Setting::AlwaysUseDefaultJPEGQuality},
    {"chkSSToolbar", Setting::SlideshowViz},
    {"chkFullScreenSlideshow", Setting::FullScreenSlideshow},
    {"Chkconfirmdeletefile", Setting::ConfirmDeleteFile},
    {"ChkMoveToRecycleBin", Setting::MoveToRecycleBin},
    {"chkConfirmDragDrop", Setting::ConfirmDragDrop},
    {"chkUseWindowsMoveCopy", Setting::UseWindowsMoveCopy},
    {"chkShowDlgProgress", Setting::ShowDlgProgress},
    {"chkLaunch16bitNames", Setting::Launch16bitNames},
    {"chkusemousewheel", Setting::UseMouseWheel},
    {"chkAdvancedFunctionsAvailable", Setting::AdvancedFunctionsAvailable},
};

// The main window's slideshow buttons behind the dialog's own.
constexpr const char* kOrderActions[] = {"btnssdown", "btnssup", "btnssrandom"};

// Load methods: 1 the direct route during slideshows, 2 always, anything else never.
int loadMethodChoice(int digit)
{
    // The result is a combo index as well as a digit: applySettings() writes the index back
    // unchanged. A stored 7 shows as 0 and is stored as 0 on OK.
    return digit == 1 || digit == 2 ? digit : 0;
}

} // namespace

// Every control is set from the main window's current state, so edits left from an earlier showing
// that was cancelled do not survive.
void OptionsDialog::fillControls()
{
    // Marks the main window as not ready while the controls are filled. The method has no early
    // return, and one added later would have to call setReady(true) first.
    main_.setReady(false);
    gifReminderShown_ = false;
    const Settings& settings = main_.settings();
    const OptionsString& options = main_.options();
    showFlags();
    showInterface();
    trckgifmultiplier_->setValue(settings.number(Setting::AnimGIFDefault));
    // The text is read back from the slider, not from the setting, so it shows the value the
    // slider accepted if the stored one lies outside its range.
    edtgifmultiplier_->setText(QString::number(trckgifmultiplier_->value()) + QStringLiteral(" ms"));
    cmbincrdisplay_->setCurrentIndex(loadMethodChoice(options.digit(OptionsString::LoadMethod)));
    // Digits 1 to 4 map to indexes 0 to 3. A digit of 0 gives -1, which is clamped to 0, and a 9
    // gives 8, which is clamped to 3.
    cmbFast_->setCurrentIndex(std::clamp(options.digit(OptionsString::FastMode) - 1, 0, 3));
    QualityTrack_->setValue(settings.number(Setting::DefaultJPEGQuality));
    EdtalwaysuseJPEGcomp_->setText(QString::number(QualityTrack_->value()));
    showSlideshow();
    const options::RenameAffix affix = options::shownRenameAffix(settings.text(Setting::RenameSuffix));
    edtRenameSuffix_->setText(affix.text);
    // Index 0 puts the affix before the name and index 1 after it; applySettings() tests for 0 in
    // the same way.
    cmbRenameSuffix_->setCurrentIndex(affix.before ? 0 : 1);
    showThumbnails();
    showSecurity();
    showEmail();
    ViewerEdit_->setText(settings.text(Setting::ExtView));
    showStartFolder();
    chkcancancel_->setChecked(options.digit(OptionsString::NewShowCancelsLoad) == 1);
    main_.setReady(true);
}

void OptionsDialog::showFlags()
{
    // With an inverted row, a set flag gives true != true, so the box is unchecked; a cleared flag
    // checks it.
    for (const FlagBox& box : kFlagBoxes)
        findChild<QCheckBox*>(QLatin1String(box.name))->setChecked(main_.settings().flag(box.setting) != box.inverted);
}

void OptionsDialog::showInterface()
{
    const Settings& settings = main_.settings();
    chkbgcolour_->setChecked(settings.flag(Setting::OverrideBGColor));
    // Set directly, because setChecked() emits toggled only when the state really changes.
    cmbbgcolour_->setEnabled(chkbgcolour_->isChecked());
    cmbbgcolour_->setColorValue(settings.colour(Setting::BGColor));
    chkLargeButtons_->setChecked(main_.LargeToolbarImages());
    cmbShowModifiedDate_->setCurrentIndex(main_.ThumbGrid()->ShowModifiedDate() ? 1 : 0);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // six buttons are set. A layout outside 1 to 6 leaves none checked, which applyInterface()
    // reads as layout 1.
    layoutButtons_->setExclusive(false);
    for (int layout = 1; layout <= 6; ++layout)
        btnLayout_[layout - 1]->setChecked(layout == main_.windowLayout());
    layoutButtons_->setExclusive(true);
}

void OptionsDialog::showSlideshow()
{
    const std::array<QToolButton*, 3> order{btnSSBackward_, btnSSForward_, btnSSRandom_};
    // The array and kOrderActions are paired by index, so both must keep the order backward,
    // forward, random. The states come from the main window's actions, not from settings.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i]->setChecked(main_.action(QLatin1String(kOrderActions[i]))->isChecked());
    chkSSLoop_->setChecked(main_.action(QStringLiteral("loopbtn"))->isChecked());
    chkShowSlideshowFilename_->setChecked(main_.action(QStringLiteral("Btnssname"))->isChecked());
    spnsshorzcount_->setValue(main_.settings().number(Setting::SSMultiHorz));
    spnssvertcount_->setValue(main_.settings().number(Setting::SSMultiVert));
    // The delay starts from the main window's own slider; applySlideshowDelay() follows because it
    // has to work with the value just set.
    DelayTrack_->setValue(main_.DelayTrack()->value());
    applySlideshowDelay();
}

void OptionsDialog::showThumbnails()
{
    const ThumbnailGrid& grid = *main_.ThumbGrid();
    cmbDiskCacheMaxCount_->setCurrentIndex(
        options::CacheCountToCombo(main_.settings().number(Setting::DiskCacheMaxCount)));
    // The flag is a two-way choice here: index 0 means on and index 1 means off, the reverse of
    // the usual 0 and 1.
    cmbJPEGThumbnails_->setCurrentIndex(main_.settings().flag(Setting::JPEGThumbnails) ? 0 : 1);
    // Column widths, sizes and most of the boxes come from the live grid, while applyThumbnails()
    // writes them to the settings and then has the main window apply them.
    spnFilenameColumnWidth_->setValue(grid.FilenameColumnWidth());
    spnIconInfoColumnWidth_->setValue(grid.IconInfoColumnWidth());
    chkThumbnailButtons_->setChecked(grid.ThumbButtons());
    chkHideFileExt_->setChecked(grid.HideFileExtensions());
    chkHighThumbQuality_->setChecked(grid.ThumbQualityHigh());
    chkThumbTracking_->setChecked(main_.GetThumbTracking());
    trkThumbWidth_->setValue(grid.ThumbnailWidth());
    trkThumbHeight_->setValue(grid.ThumbnailHeight());
    previewThumbnailSize();
}

void OptionsDialog::showSecurity()
{
    const Settings& settings = main_.settings();
    // The setting holds the verifier of the startup password. Only whether one is set is shown,
    // never anything of its content.
    chkUsePassword_->setChecked(isStartupPasswordSet(settings.text(Setting::TwainHandle)));
    const QString afterPassword = settings.text(Setting::AfterPWApp);
    // There is no flag for this box: a non-empty text means on. Checking it with an empty edit box
    // therefore shows as unchecked next time.
    chkafterpw_->setChecked(!afterPassword.isEmpty());
    edtafterpw_->setText(afterPassword);
    chkfalseext_->setChecked(settings.flag(Setting::SupportFalseExt));
}

void OptionsDialog::showEmail()
{
    const Settings& settings = main_.settings();
    const options::EmailConversion conversion =
        options::shownEmailConversion(settings.number(Setting::ConvertEmailFiles));
    chkConvertEmail_->setChecked(conversion.convert);
    chkEmailmin_->setChecked(conversion.onlyLarger);
    if (conversion.minimumKb > 0)
        spnemailmin_->setValue(conversion.minimumKb);
    // A share of the screen is stored in pixels, so it is recognised again only by comparing it
    // with the current screen size.
    const options::EmailSize size = options::shownEmailSize(
        {settings.number(Setting::ConvertEmailSizeX), settings.number(Setting::ConvertEmailSizeY)}, main_.screenSize());
    chkEmailSize_->setChecked(size.limit);
    cmbConvertEmailSize_->setCurrentIndex(size.choice);
    // Without a limit, custom is a default QSize of (-1, -1), which must not reach the spin boxes.
    if (size.custom.isValid()) {
        spnEmailCustomSizeX_->setValue(size.custom.width());
        spnEmailCustomSizeY_->setValue(size.custom.height());
    }
    // Comes last, since which controls are enabled depends on the boxes and the choice set above.
    enableEmailControls();
}

void OptionsDialog::showStartFolder()
{
    // Any digit other than 1 selects the default folder.
    const bool remember = main_.options().digit(OptionsString::RememberLastFolder) == 1;
    Savelastrdb_->setChecked(remember);
    defaultdirrdb_->setChecked(!remember);
    enableStartFolder();
}

// A default folder that does not exist refuses OK before anything is taken over.
void OptionsDialog::applySettings()
{
    if (defaultFolderRefused()) {
        tell(appCaption(), QStringLiteral("The folder that you have entered as the default folder for Browse mode is "
                                          "not valid."),
             PromptIcon::Warning);
        // Returning without accept() keeps the dialog open with the user's entries, and no setting
        // has been touched yet.
        return;
    }
    Settings& settings = main_.settings();
    OptionsString& options = main_.options();
    settings.setNumber(Setting::SSMultiHorz, spnsshorzcount_->value());
    settings.setNumber(Setting::SSMultiVert, spnssvertcount_->value());
    applyThumbnails();
    applySlideshowButtons();
    applyFlags();
    // The current setting is passed in as the fallback for an empty edit box, so it is read before
    // it is overwritten.
    settings.setText(Setting::RenameSuffix,
                     options::storedRenameAffix(settings.text(Setting::RenameSuffix),
                                                {edtRenameSuffix_->text(), cmbRenameSuffix_->currentIndex() == 0}));
    applySecurity();
    applyInterface();
    settings.setNumber(Setting::DefaultJPEGQuality, QualityTrack_->value());
    main_.UpdateToolbars();
    applyEmail();
    settings.setNumber(Setting::AnimGIFDefault, trckgifmultiplier_->value());
    options.setDigit(OptionsString::NewShowCancelsLoad, chkcancancel_->isChecked() ? 1 : 0);
    // Undoes the shift in fillControls(): indexes 0 to 3 become digits 1 to 4.
    options.setDigit(OptionsString::FastMode, cmbFast_->currentIndex() + 1);
    settings.setText(Setting::ExtView, ViewerEdit_->text());
    applyStartFolder();
    options.setDigit(OptionsString::LoadMethod, cmbincrdisplay_->currentIndex());
    // Saving follows the last change to the settings and the options string; a value set below
    // this line would miss this save.
    main_.saveAllSettings();
    accept();
}

void OptionsDialog::applyThumbnails()
{
    Settings& settings = main_.settings();
    settings.setFlag(Setting::ThumbTracking, chkThumbTracking_->isChecked());
    settings.setFlag(Setting::JPEGThumbnails, cmbJPEGThumbnails_->currentIndex() == 0);
    // An index outside the list, such as -1 for no selection, is stored as the typical count of
    // 500.
    settings.setNumber(Setting::DiskCacheMaxCount, options::CacheCountFromCombo(cmbDiskCacheMaxCount_->currentIndex()));
    settings.setNumber(Setting::ThumbHeight, trkThumbHeight_->value());
    settings.setNumber(Setting::ThumbWidth, trkThumbWidth_->value());
    settings.setNumber(Setting::FilenameColWidth, spnFilenameColumnWidth_->value());
    settings.setNumber(Setting::IconInfoColWidth, spnIconInfoColumnWidth_->value());
    settings.setFlag(Setting::HideFileExt, chkHideFileExt_->isChecked());
    settings.setFlag(Setting::ThumbQualityHigh, chkHighThumbQuality_->isChecked());
    settings.setFlag(Setting::ThumbnailButtons, chkThumbnailButtons_->isChecked());
    settings.setFlag(Setting::ShowModifiedDate, cmbShowModifiedDate_->currentIndex() == 1);
    // Takes no values, so all the thumbnail settings have to be stored before this call.
    main_.applyThumbnailSettings();
}

void OptionsDialog::applySlideshowButtons()
{
    const std::array<QToolButton*, 3> order{btnSSBackward_, btnSSForward_, btnSSRandom_};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Only a checked button is passed on. If none is checked, the main window's three order
        // actions stay as they were.
        if (order[i]->isChecked())
            main_.action(QLatin1String(kOrderActions[i]))->setChecked(true);
    }
    main_.action(QStringLiteral("loopbtn"))->setChecked(chkSSLoop_->isChecked());
    main_.action(QStringLiteral("Btnssname"))->setChecked(chkShowSlideshowFilename_->isChecked());
}

void OptionsDialog::applyFlags()
{
    // The same != undoes the one in showFlags(): an unchecked inverted box gives false != true, so
    // its flag is set.
    for (const FlagBox& box : kFlagBoxes)
        main_.settings().setFlag(box.setting,
                                 findChild<QCheckBox*>(QLatin1String(box.name))->isChecked() != box.inverted);
}

void OptionsDialog::applySecurity()
{
    Settings& settings = main_.settings();
    // Unchecking removes the password. A checked box changes nothing here, so the stored verifier
    // stays.
    if (!chkUsePassword_->isChecked())
        settings.setText(Setting::TwainHandle, noPasswordVerifier());
    // An empty text is the stored form of "off", so unchecking the box also drops the program that
    // was entered.
    settings.setText(Setting::AfterPWApp, chkafterpw_->isChecked() ? edtafterpw_->text() : QString());
    const bool falseExtensions = chkfalseext_->isChecked();
    // The folder is listed again only when the flag really changed, and after the new value is
    // stored.
    if (falseExtensions != settings.flag(Setting::SupportFalseExt)) {
        settings.setFlag(Setting::SupportFalseExt, falseExtensions);
        main_.relistFolder(false);
    }
}

void OptionsDialog::applyInterface()
{
    Settings& settings = main_.settings();
    settings.setFlag(Setting::OverrideBGColor, chkbgcolour_->isChecked());
    // The colour is stored even with the override off, so the choice is still there when it is
    // turned on again. Both values precede applyBackground().
    settings.setColour(Setting::BGColor, cmbbgcolour_->colorValue());
    main_.applyBackground();
    // Layouts count from 1 and the button array from 0: layout 4 is btnLayout_[3]. Layout 1 needs
    // no test, as it is the result when none of the others is checked.
    int layout = 1;
    for (int candidate = 2; candidate <= 6; ++candidate) {
        if (btnLayout_[candidate - 1]->isChecked()) {
            layout = candidate;
            break;
        }
    }
    settings.setNumber(Setting::FRMLayout, layout);
    main_.applyWindowLayout(layout, true);
    main_.SetLargeToolbarImages(chkLargeButtons_->isChecked());
}

void OptionsDialog::applyEmail()
{
    Settings& settings = main_.settings();
    // A choice such as HalfScreen is turned into pixels here, using the same screen size source as
    // showEmail() so that the choice is found again.
    const QSize size = options::storedEmailSize(
        {chkEmailSize_->isChecked(), cmbConvertEmailSize_->currentIndex(),
         QSize(spnEmailCustomSizeX_->value(), spnEmailCustomSizeY_->value())},
        main_.screenSize());
    settings.setNumber(Setting::ConvertEmailSizeX, size.width());
    settings.setNumber(Setting::ConvertEmailSizeY, size.height());
    settings.setNumber(Setting::ConvertEmailFiles,
                       options::storedEmailConversion(
                           {chkConvertEmail_->isChecked(), chkEmailmin_->isChecked(), spnemailmin_->value()}));
}

bool OptionsDialog::defaultFolderRefused() const
{
    // The folder matters only when the default folder is chosen; with remembering on, a wrong path
    // in the edit box does not hold up OK.
    return defaultdirrdb_->isChecked() && !FolderExistsSafe(Defaultdiredit_->text());
}

void OptionsDialog::applyStartFolder()
{
    const bool remember = Savelastrdb_->isChecked();
    main_.options().setDigit(OptionsString::RememberLastFolder, remember ? 1 : 0);
    // LastDir serves both modes. With remembering on, it is left alone and the text in the edit
    // box is not stored.
    if (!remember)
        main_.settings().setText(Setting::LastDir, Defaultdiredit_->text());
}

QString OptionsDialog::askProgram()
{
    // Gives an empty string when the user cancels, so the caller has to test for that before
    // replacing a path.
    return QFileDialog::getOpenFileName(this, QStringLiteral("Select External Viewing Program"));
}

} // namespace quiv

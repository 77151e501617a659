// The options dialog's change handlers and the buttons that act at once.
#include "dialogs/settings/OptionsDialog.h"

#include "browser/mainwindow/MainWindow.h"
#include "browser/mainwindow/StartupPassword.h"
#include "browser/thumbnails/ThumbnailProvider.h"
#include "dialogs/settings/NewPasswordDialog.h"
#include "dialogs/settings/AssociationsDialog.h"
#include "dialogs/files/ExtensionRenamerDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace quiv {

namespace {

// The boxes of the file page that the defaults buttons set, and their values
// for the safety, general and speed defaults.
struct FileDefaultBox {
    // The object name of the check box. applyFileDefaults looks it up with findChild and uses the
    // result at once, so it must match the name given to the control exactly, including its
    // capitals.
    const char* name;
    // Indexed by the FileDefaults value converted to int, so the order here must follow that
    // enumeration.
    std::array<bool, 3> values;
};
// ChkMoveToRecycleBin, for example, is switched on by the safety defaults and off by the other
// two. A box with the same value in all three columns is still listed, so that each defaults
// button also resets it.
constexpr FileDefaultBox kFileDefaultBoxes[] = {
    {"Chkconfirmdeletefile", {true, true, false}},
    {"chkConfirmDragDrop", {true, true, false}},
    {"ChkMoveToRecycleBin", {true, false, false}},
    {"chkShowDlgProgress", {true, true, true}},
    {"chkUseWindowsMoveCopy", {false, false, false}},
};

constexpr int kDefaultThumbWidth = 100;
constexpr int kDefaultThumbHeight = 90;

} // namespace

OptionsDialog::OptionsDialog(MainWindow& main, QWidget* parent) : QDialog(parent), main_(main)
{
    // Must come first: the lookup of Helpbtn below uses its result at once, so the button has to
    // exist by then.
    buildPages();
    // The help pages are not part of this program yet.
    findChild<QPushButton*>(QStringLiteral("Helpbtn"))->setEnabled(false);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::showEvent(QShowEvent* event)
{
    // Filled at each showing and not in the constructor, so a dialog object shown a second time
    // gets fresh values.
    fillControls();
    QDialog::showEvent(event);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Gaining focus only triggers the reminder. The event still goes on to the base class, so the
    // slider receives its focus as usual.
    if (watched == trckgifmultiplier_ && event->type() == QEvent::FocusIn)
        remindOfGifSpeedKeys();
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::remindOfGifSpeedKeys()
{
    // At most one reminder per dialog object. While the main window is not ready the method leaves
    // without noting it as shown, so a later focus can still bring it up.
    if (gifReminderShown_ || !main_.ready())
        return;
    // Set before the prompt opens: when the prompt closes, the focus can return to the slider, and
    // that second FocusIn must not ask again.
    gifReminderShown_ = true;
    Settings& settings = main_.settings();
    if (!settings.flag(Setting::WarningGIFAnim))
        return;
    // The answer becomes the new value of the flag, so false keeps the reminder away from later
    // dialogs too.
    settings.setFlag(Setting::WarningGIFAnim,
                     main_.showReminderWarning(QStringLiteral("GIF Animation Speed"),
                                       QStringLiteral("Remember that you can also change the GIF animation speed for "
                                                      "individual files by using the '.' and ',' keys while the "
                                                      "image is displayed.  Quiv Viewer will remember your preferred "
                                                      "animation setting for each file (if it differs from the "
                                                      "default)."),
                                       true));
}

// The delay is the main window's at once, even when the dialog is cancelled.
void OptionsDialog::applySlideshowDelay()
{
    // The order matters: the main window gets the value, applies it, and only then is its text
    // copied back, so both windows show the same delay.
    main_.DelayTrack()->setValue(DelayTrack_->value());
    main_.applySlideshowDelay();
    DelayEdit_->setText(main_.DelayEdit()->text());
}

void OptionsDialog::editAssociations()
{
    // The window works on the main window's settings directly, so what its OK writes stays even if
    // this dialog is cancelled afterwards.
    AssociationsDialog associations(main_.programFile(), &main_.settings(), this);
    associations.exec();
}

// The renamer hides pictures while the false extensions are on, and restores
// them otherwise.
void OptionsDialog::runExtensionRenamer()
{
    // Takes the present state of the check box, which may not have been saved yet.
    ExtensionRenamerDialog renamer(main_, chkfalseext_->isChecked(), this);
    renamer.exec();
}

void OptionsDialog::changePassword()
{
    NewPasswordDialog password(main_.settings(), this);
    password.exec();
    // Set from the stored verifier and not from the result of exec(). Cancelling thus leaves the
    // box checked if a password was already set, and unchecked if there was none.
    chkUsePassword_->setChecked(isStartupPasswordSet(main_.settings().text(Setting::TwainHandle)));
}

void OptionsDialog::resetReminders()
{
    // The reset runs first; the two flags set after it end up true whatever it does to them.
    main_.resetStoredSettings(true);
    main_.settings().setFlag(Setting::TipsOnStart, true);
    main_.settings().setFlag(Setting::GetStarted, true);
    tell(appCaption(), QStringLiteral("This change will not take effect until you restart Quiv Viewer"),
         PromptIcon::Information);
}

void OptionsDialog::clearThumbnailCache()
{
    // Override cursors are stacked, so this call needs the matching restore at the end; a return
    // added in between would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ThumbnailProvider& thumbnails = main_.thumbnails();
    const QString folder = thumbnails.diskCache().directory();
    thumbnails.ClearMemoryCache();
    thumbnails.ClearDiskCache();
    // With no cache folder there is no place to look for the remaining ~x* files, so this step is
    // skipped.
    if (!folder.isEmpty())
        DeleteFilesByMask(folder, QStringLiteral("~x*"));
    QGuiApplication::restoreOverrideCursor();
}

void OptionsDialog::applyFileDefaults(FileDefaults defaults)
{
    // Only the check boxes change here; the settings themselves are not written by this method.
    for (const FileDefaultBox& box : kFileDefaultBoxes)
        findChild<QCheckBox*>(QLatin1String(box.name))->setChecked(box.values[int(defaults)]);
}

void OptionsDialog::previewThumbnailSize()
{
    // The panel is drawn at the real size in pixels, with the small one 4 pixels to its right at
    // half size less 3. At 100 by 90, the panel reads "(100,90)" and the small one starts at x 104
    // and measures 47 by 42.
    const int width = trkThumbWidth_->value();
    const int height = trkThumbHeight_->value();
    pnlThumbPreview_->setGeometry(0, 0, width, height);
    pnlThumbPreview_->setText(QStringLiteral("(%1,%2)").arg(width).arg(height));
    shpSmallThumb_->setGeometry(width + 4, 0, width / 2 - 3, height / 2 - 3);
}

void OptionsDialog::resetThumbnailSize()
{
    trkThumbHeight_->setValue(kDefaultThumbHeight);
    trkThumbWidth_->setValue(kDefaultThumbWidth);
}

void OptionsDialog::enableEmailControls()
{
    // Each finer choice also requires convert, so switching conversion off greys everything below
    // it. The ticks themselves are kept and count again once it is switched on.
    const bool convert = chkConvertEmail_->isChecked();
    const bool minimum = convert && chkEmailmin_->isChecked();
    // Index 3 is the entry that takes its size from the two spin boxes. Adding or moving entries
    // in the combo box before it means changing this number.
    const bool custom = convert && chkEmailSize_->isChecked() && cmbConvertEmailSize_->currentIndex() == 3;
    lblKB_->setEnabled(minimum);
    spnemailmin_->setEnabled(minimum);
    // These depend on convert alone: the two check boxes have to be reachable before they can be
    // ticked.
    for (QWidget* control : std::initializer_list<QWidget*>{chkEmailmin_, chkEmailSize_, cmbConvertEmailSize_,
                                                            lblCustomSize_})
        control->setEnabled(convert);
    for (QWidget* control : std::initializer_list<QWidget*>{lblCustomParts_[0], lblCustomParts_[1],
                                                            lblCustomParts_[2], spnEmailCustomSizeX_,
                                                            spnEmailCustomSizeY_})
        control->setEnabled(custom);
}

void OptionsDialog::enableStartFolder()
{
    const bool defaultFolder = defaultdirrdb_->isChecked();
    Defaultdiredit_->setEnabled(defaultFolder);
    // The text is replaced on each call, by the stored folder or by nothing, so a folder chosen
    // but not yet saved is lost.
    Defaultdiredit_->setText(defaultFolder ? main_.settings().text(Setting::LastDir) : QString());
}

void OptionsDialog::browseForStartFolder()
{
    defaultdirrdb_->setChecked(true);
    // Has to run before the chosen folder is entered, since it overwrites the field with the
    // stored one. If the choice is cancelled, that stored folder remains.
    enableStartFolder();
    const QString folder = main_.chooseFolder(QStringLiteral("Please select a default folder"));
    if (!folder.isEmpty())
        Defaultdiredit_->setText(folder);
    // The chooser is opened through the main window, so this dialog is brought back to the front
    // afterwards.
    raise();
    activateWindow();
}

} // namespace quiv

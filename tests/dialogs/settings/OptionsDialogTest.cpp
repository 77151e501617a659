// The options dialog: its pages, settings shown and taken over, the refusal, and the buttons that act at once.
#include "dialogs/settings/OptionsDialog.h"

#include "browser/mainwindow/StartupPassword.h"
#include "browser/mainwindow/WarningDialog.h"
#include "browser/support/MainWindowFixture.h"
#include "browser/thumbnails/ThumbnailProvider.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/ScopedXdgTree.h"
#include "common/TestSupport.h"
#include "dialogs/settings/AssociationsDialog.h"
#include "dialogs/files/ExtensionRenamerDialog.h"
#include "foundation/widgets/ColorPickerBox.h"
#include "platform/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <QToolButton>

namespace quiv {
namespace {

// Drives the options dialog against the main window of the fixture and checks what OK, Cancel and
// the immediate buttons do to it. A test prepares the window, opens the dialog, changes controls
// found by their object names and calls applySettings, then looks at the window's settings, its
// packed options digits, its widgets and the registry store. Opening a second dialog afterwards
// checks the way back from stored value to control. A start folder has to be settled before
// applySettings, or the dialog refuses and stays open.
const QString kKey = QStringLiteral("SOFTWARE\\Tovane\\Quiv Viewer");

class OptionsDialogTest : public test::MainWindowFixture {
protected:
    // Shown without a modal loop, so the test goes on while the dialog is open. The caller owns
    // the dialog, which is destroyed at the end of the test body, before the fixture takes its
    // window down.
    std::unique_ptr<OptionsDialog> open()
    {
        auto dialog = std::make_unique<OptionsDialog>(*window);
        dialog->show();
        return dialog;
    }

    // The name must be the widget's objectName and Control a class it belongs to; otherwise
    // findChild gives null and the failure message says which name was looked for.
    template <typename Control>
    static Control* control(const OptionsDialog& dialog, const char* name)
    {
        auto* found = dialog.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // An empty optional means that the value is not in the store at all, which the Cancel and
    // refusal tests need to tell from a stored empty text.
    static std::optional<QString> stored(const QString& name)
    {
        return RegistryStore::readString(HKEY_CURRENT_USER, kKey, name);
    }

    // Chooses "Remember folder from previous Session", so that OK is not refused.
    static void rememberStartFolder(const OptionsDialog& dialog)
    {
        control<QRadioButton>(dialog, "Savelastrdb")->click();
    }
};

TEST_F(OptionsDialogTest, NinePagesWithTheSecurityPageHidden)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Options"));
    QTabWidget* pages = dialog->optionTabs();
    const QStringList captions{"Interface", "Image Types",  "Slideshow", "File Management", "Thumbnails",
                               "Thumbnail Size", "Security", "E-mailing", "Other"};
    // The hidden page still counts as a tab, so there are nine captions and the indexes do not
    // shift. An assertion, because the loop indexes the captions by tab.
    ASSERT_EQ(pages->count(), captions.size());
    for (int index = 0; index < pages->count(); ++index) {
        EXPECT_EQ(pages->tabText(index), captions[index]);
        EXPECT_EQ(pages->isTabVisible(index), captions[index] != QStringLiteral("Security")) << index;
    }
    EXPECT_EQ(pages->currentIndex(), 0);
    QSet<QString> reached;
    // Eighteen steps over eight reachable pages go round at least twice, so wrapping past the last
    // page is covered too. The set keeps each caption once.
    for (int step = 0; step < 2 * pages->count(); ++step) {
        QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);
        reached.insert(pages->tabText(pages->currentIndex()));
    }
    EXPECT_EQ(reached.size(), 8) << "Ctrl+Tab goes through every page but Security";
    EXPECT_FALSE(reached.contains(QStringLiteral("Security")));
    EXPECT_FALSE(control<QGroupBox>(*dialog, "grpMultiShow")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(control<QCheckBox>(*dialog, "chkAdvancedFunctionsAvailable")->isVisibleTo(dialog.get()));
    EXPECT_EQ(control<QPushButton>(*dialog, "btnassociations")->text(), QStringLiteral("Quiv Viewer Image Associations"));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(OptionsDialogTest, FlagBoxesShowTheirSettingsAndOkWritesThem)
{
    const struct {
        const char* box;
        Setting setting;
        // True where the box says the opposite of its setting. With NewWindowFullSize on,
        // chkmakenewwinfull opens unchecked; checking it stores False.
        bool inverted;
    } cases[] = {
        {"chkBeepOnError", Setting::BeepOnError, false},
        {"chkmakenewwinfull", Setting::NewWindowFullSize, true},
        {"chkHideAllInFS", Setting::HideAllInFS, false},
        {"ChkRememberGIFDelay", Setting::RememberGIFDelay, false},
        {"ChkDefaultJPEGComp", Setting::AlwaysUseDefaultJPEGQuality, false},
        {"chkFullScreenSlideshow", Setting::FullScreenSlideshow, false},
        {"Chkconfirmdeletefile", Setting::ConfirmDeleteFile, false},
        {"ChkMoveToRecycleBin", Setting::MoveToRecycleBin, false},
        {"chkConfirmDragDrop", Setting::ConfirmDragDrop, false},
        {"chkUseWindowsMoveCopy", Setting::UseWindowsMoveCopy, false},
        {"chkShowDlgProgress", Setting::ShowDlgProgress, false},
        {"chkLaunch16bitNames", Setting::Launch16bitNames, false},
        {"chkusemousewheel", Setting::UseMouseWheel, false},
        {"chkThumbnailButtons", Setting::ThumbnailButtons, false},
        {"chkHideFileExt", Setting::HideFileExt, false},
        {"chkHighThumbQuality", Setting::ThumbQualityHigh, false},
    };
    // Every setting starts as true and every box is flipped once, so after OK each setting must be
    // false, whether its box is inverted or not.
    Settings& settings = window->settings();
    for (const auto& c : cases)
        settings.setFlag(c.setting, true);
    // Brings the window in line with the changed flags before the dialog opens, so that the grid
    // checks at the end see a change made by OK.
    window->applyThumbnailSettings();
    auto dialog = open();
    for (const auto& c : cases) {
        QCheckBox* box = control<QCheckBox>(*dialog, c.box);
        EXPECT_EQ(box->isChecked(), !c.inverted) << c.box;
        box->setChecked(!box->isChecked());
    }
    rememberStartFolder(*dialog);
    dialog->applySettings();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    for (const auto& c : cases) {
        EXPECT_FALSE(settings.flag(c.setting)) << c.box;
        // Flags are stored as the words "True" and "False", under the name given by the setting's
        // definition.
        EXPECT_EQ(stored(QLatin1String(Settings::definition(c.setting).name)), QStringLiteral("False")) << c.box;
    }
    EXPECT_FALSE(window->ThumbGrid()->ThumbButtons());
    EXPECT_FALSE(window->ThumbGrid()->HideFileExtensions());
}

TEST_F(OptionsDialogTest, AnOddCacheCountShowsTypicalAndIsStoredAsFiveHundred)
{
    // 750 is not one of the offered counts. The box falls back to the typical entry, and OK stores
    // what the box shows, so 750 becomes 500 although nobody touched the control. The new count
    // also has to reach the running disk cache.
    window->settings().setNumber(Setting::DiskCacheMaxCount, 750);
    auto dialog = open();
    EXPECT_EQ(control<QComboBox>(*dialog, "cmbDiskCacheMaxCount")->currentText(),
              QStringLiteral("Typical (500 Thumbnails)"));
    rememberStartFolder(*dialog);
    dialog->applySettings();
    EXPECT_EQ(window->settings().number(Setting::DiskCacheMaxCount), 500);
    EXPECT_EQ(stored(QStringLiteral("DiskCacheMaxCount")), QStringLiteral("500"));
    EXPECT_EQ(window->thumbnails().diskCache().maxCount(), 500);
}

TEST_F(OptionsDialogTest, FastModeAndLoadMethodGoIntoTheOptionsDigits)
{
    auto dialog = open();
    control<QComboBox>(*dialog, "cmbFast")->setCurrentText(QStringLiteral("Always scale to half size"));
    control<QComboBox>(*dialog, "cmbincrdisplay")->setCurrentText(QStringLiteral("Always"));
    control<QCheckBox>(*dialog, "chkcancancel")->setChecked(false);
    rememberStartFolder(*dialog);
    dialog->applySettings();
    // The digit is not always the combo index: the third entry of cmbFast (index 2) is stored as
    // 3, while the third entry of cmbincrdisplay is stored as 2.
    EXPECT_EQ(window->options().digit(OptionsString::FastMode), 3);
    EXPECT_EQ(window->options().digit(OptionsString::LoadMethod), 2);
    EXPECT_EQ(window->options().digit(OptionsString::NewShowCancelsLoad), 0);
    // All these digits live in one packed text, stored under the single name "Options".
    EXPECT_EQ(stored(QStringLiteral("Options")), window->options().packed());

    // A fresh dialog has to turn the digits back into the same entries, here digit 3 into index 2
    // for cmbFast.
    auto again = open();
    EXPECT_EQ(control<QComboBox>(*again, "cmbFast")->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(*again, "cmbincrdisplay")->currentIndex(), 2);
    EXPECT_FALSE(control<QCheckBox>(*again, "chkcancancel")->isChecked());
}

TEST_F(OptionsDialogTest, ThePrefixAffixKeepsItsMeaning)
{
    // A leading "^" marks an affix that goes before the name. The dialog splits it into the bare
    // text and the before/after choice, so choosing "after" stores "Copy of " without the mark.
    window->settings().setText(Setting::RenameSuffix, QStringLiteral("^Copy of "));
    auto dialog = open();
    EXPECT_EQ(control<QLineEdit>(*dialog, "edtRenameSuffix")->text(), QStringLiteral("Copy of "));
    EXPECT_EQ(control<QComboBox>(*dialog, "cmbRenameSuffix")->currentText(), QStringLiteral("before"));
    control<QComboBox>(*dialog, "cmbRenameSuffix")->setCurrentText(QStringLiteral("after"));
    rememberStartFolder(*dialog);
    dialog->applySettings();
    EXPECT_EQ(window->settings().text(Setting::RenameSuffix), QStringLiteral("Copy of "));

    auto again = open();
    EXPECT_EQ(control<QComboBox>(*again, "cmbRenameSuffix")->currentText(), QStringLiteral("after"));
    // Clearing the box does not clear the setting: OK takes an empty text as "leave the stored
    // affix alone".
    control<QLineEdit>(*again, "edtRenameSuffix")->clear();
    rememberStartFolder(*again);
    again->applySettings();
    EXPECT_EQ(window->settings().text(Setting::RenameSuffix), QStringLiteral("Copy of ")) << "an empty box keeps it";
}

TEST_F(OptionsDialogTest, EmailConversionWithoutLimitsStoresZeroAndNoSize)
{
    auto dialog = open();
    auto* convert = control<QCheckBox>(*dialog, "chkConvertEmail");
    auto* minimum = control<QCheckBox>(*dialog, "chkEmailmin");
    auto* size = control<QCheckBox>(*dialog, "chkEmailSize");
    // The controls depend on each other in two levels: chkConvertEmail enables the two limit
    // boxes, and each of those enables its own spin boxes.
    convert->setChecked(false);
    EXPECT_FALSE(minimum->isEnabled());
    EXPECT_FALSE(size->isEnabled());
    convert->setChecked(true);
    minimum->setChecked(false);
    size->setChecked(false);
    EXPECT_TRUE(minimum->isEnabled());
    EXPECT_FALSE(control<QSpinBox>(*dialog, "spnemailmin")->isEnabled());
    EXPECT_FALSE(control<QSpinBox>(*dialog, "spnEmailCustomSizeX")->isEnabled());
    rememberStartFolder(*dialog);
    dialog->applySettings();
    // Zero means convert whatever the file size, unlike the -1 that stands for no conversion. In
    // the two size settings -1 means that the picture size is not limited.
    EXPECT_EQ(window->settings().number(Setting::ConvertEmailFiles), 0);
    EXPECT_EQ(window->settings().number(Setting::ConvertEmailSizeX), -1);
    EXPECT_EQ(window->settings().number(Setting::ConvertEmailSizeY), -1);
}

TEST_F(OptionsDialogTest, EmailSizesFollowTheWindowsScreen)
{
    // The fixture's screen is 1024 x 768.
    window->settings().setNumber(Setting::ConvertEmailFiles, 300);
    // The width alone picks the entry: 1024 equals the screen's width, so "Screen size" is chosen
    // although 700 is not its height. The spin box still gets the stored 700.
    window->settings().setNumber(Setting::ConvertEmailSizeX, 1024);
    window->settings().setNumber(Setting::ConvertEmailSizeY, 700);
    auto dialog = open();
    auto* choice = control<QComboBox>(*dialog, "cmbConvertEmailSize");
    EXPECT_EQ(choice->currentText(), QStringLiteral("Screen size"));
    EXPECT_EQ(control<QSpinBox>(*dialog, "spnemailmin")->value(), 300);
    EXPECT_EQ(control<QSpinBox>(*dialog, "spnEmailCustomSizeY")->value(), 700);
    choice->setCurrentText(QStringLiteral("3/4 screen size"));
    rememberStartFolder(*dialog);
    dialog->applySettings();
    // A quarter of each screen side times three: 1024 / 4 x 3 = 768 and 768 / 4 x 3 = 576. The
    // stored 700 is replaced, since only the custom entry takes its size from the spin boxes.
    EXPECT_EQ(window->settings().number(Setting::ConvertEmailSizeX), 768);
    EXPECT_EQ(window->settings().number(Setting::ConvertEmailSizeY), 576);
    EXPECT_EQ(window->settings().number(Setting::ConvertEmailFiles), 300);
}

TEST_F(OptionsDialogTest, TheDelayMovesAtOnceAndStaysAfterCancel)
{
    window->DelayTrack()->setValue(2);
    auto dialog = open();
    auto* delay = control<QSlider>(*dialog, "DelayTrack");
    EXPECT_EQ(delay->value(), 2);
    // This slider moves the window's own DelayTrack directly instead of waiting for OK, so reject
    // has nothing to hold back and the window stays at 7.
    delay->setValue(7);
    EXPECT_EQ(window->DelayTrack()->value(), 7);
    EXPECT_EQ(control<QLineEdit>(*dialog, "DelayEdit")->text(), window->DelayEdit()->text());
    dialog->reject();
    EXPECT_EQ(window->DelayTrack()->value(), 7);
    // The moved delay lives only in the running window at this point; the packed options text has
    // not been stored.
    EXPECT_FALSE(stored(QStringLiteral("Options")).has_value()) << "Cancel writes nothing";
}

TEST_F(OptionsDialogTest, AMissingDefaultFolderRefusesBeforeAnythingIsApplied)
{
    const int height = window->ThumbGrid()->ThumbnailHeight();
    auto dialog = open();
    control<QRadioButton>(*dialog, "defaultdirrdb")->click();
    control<QLineEdit>(*dialog, "Defaultdiredit")->setText(path(QStringLiteral("missing")));
    // Picks a height that differs from the current one: 160 if the grid starts at 150, otherwise
    // 150. With an equal value the check for an unchanged height would pass even if the refused
    // dialog had applied it.
    control<QSlider>(*dialog, "trkThumbHeight")->setValue(height == 150 ? 160 : 150);
    control<QCheckBox>(*dialog, "chkBeepOnError")->setChecked(false);
    // The folder is checked before any other page is taken over. If that order changed, a refused
    // OK would leave the window half updated while the dialog is still open.
    dialog->applySettings();
    EXPECT_EQ(askedTexts(),
              QStringList({"The folder that you have entered as the default folder for Browse mode is not valid."}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(window->ThumbGrid()->ThumbnailHeight(), height);
    EXPECT_TRUE(window->settings().flag(Setting::BeepOnError));
    EXPECT_FALSE(stored(QStringLiteral("BeepOnError")).has_value());

    // The dialog kept the edits from the refused attempt, so correcting the folder is enough for
    // the second OK to apply the new height as well.
    control<QLineEdit>(*dialog, "Defaultdiredit")->setText(pics());
    dialog->applySettings();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(window->settings().text(Setting::LastDir), pics());
    // Digit 0 stands for a fixed default folder and 1 for remembering the last one. LastDir holds
    // the folder in both cases, so the digit decides how it is read.
    EXPECT_EQ(window->options().digit(OptionsString::RememberLastFolder), 0);
    EXPECT_EQ(window->ThumbGrid()->ThumbnailHeight(), height == 150 ? 160 : 150);
}

TEST_F(OptionsDialogTest, StartFolderChoices)
{
    window->settings().setText(Setting::LastDir, pics());
    window->options().setDigit(OptionsString::RememberLastFolder, 1);
    auto dialog = open();
    auto* edit = control<QLineEdit>(*dialog, "Defaultdiredit");
    EXPECT_TRUE(control<QRadioButton>(*dialog, "Savelastrdb")->isChecked());
    EXPECT_FALSE(edit->isEnabled());
    // While the last folder is remembered the box stays empty, although LastDir has a value.
    // Choosing the default folder enables the box and fills it from that setting.
    EXPECT_TRUE(edit->text().isEmpty());
    control<QRadioButton>(*dialog, "defaultdirrdb")->click();
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->text(), pics());
}

TEST_F(OptionsDialogTest, FileDefaultsButtons)
{
    // The order here is the order of the values in each row below. "Safety" and "General" differ
    // only in ChkMoveToRecycleBin; "Speed" also turns off both confirmations.
    const char* boxes[] = {"Chkconfirmdeletefile", "chkConfirmDragDrop", "ChkMoveToRecycleBin", "chkShowDlgProgress",
                           "chkUseWindowsMoveCopy"};
    const struct {
        const char* button;
        std::array<bool, 5> values;
    } cases[] = {
        {"btnSafetyDefaults", {true, true, true, true, false}},
        {"btnGeneralDefaults", {true, true, false, true, false}},
        {"btnSpeedDefaults", {false, false, false, true, false}},
    };
    auto dialog = open();
    for (const auto& c : cases) {
        // Each box is first set to the opposite of what is expected, so a button that leaves a box
        // alone fails. chkUseWindowsMoveCopy, for example, is checked before each click because
        // all three buttons must clear it.
        for (std::size_t i = 0; i < c.values.size(); ++i)
            control<QCheckBox>(*dialog, boxes[i])->setChecked(!c.values[i]);
        control<QPushButton>(*dialog, c.button)->click();
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(control<QCheckBox>(*dialog, boxes[i])->isChecked(), c.values[i]) << c.button << " " << boxes[i];
    }
}

TEST_F(OptionsDialogTest, ThumbnailSizePreviewAndItsDefault)
{
    auto dialog = open();
    control<QSlider>(*dialog, "trkThumbWidth")->setValue(120);
    control<QSlider>(*dialog, "trkThumbHeight")->setValue(80);
    auto* preview = control<QLabel>(*dialog, "pnlThumbPreview");
    // The preview label takes the real thumbnail size and shows it as text, so both follow the
    // sliders before OK is pressed.
    EXPECT_EQ(preview->size(), QSize(120, 80));
    EXPECT_EQ(preview->text(), QStringLiteral("(120,80)"));
    // The small frame follows as well: 57 x 37 is 3 less than half of 120 x 80 each way.
    EXPECT_EQ(control<QLabel>(*dialog, "shpSmallThumb")->size(), QSize(57, 37));
    // The button goes through the same preview, and OK then applies 100 x 90, not the 120 x 80 set
    // earlier.
    control<QPushButton>(*dialog, "btnThumbDefault")->click();
    EXPECT_EQ(preview->text(), QStringLiteral("(100,90)"));
    rememberStartFolder(*dialog);
    dialog->applySettings();
    EXPECT_EQ(window->ThumbGrid()->ThumbnailWidth(), 100);
    EXPECT_EQ(window->ThumbGrid()->ThumbnailHeight(), 90);
    EXPECT_EQ(stored(QStringLiteral("ThumbWidth")), QStringLiteral("100"));
}

TEST_F(OptionsDialogTest, LayoutBackgroundAndToolbarSizeShowAtOnce)
{
    auto dialog = open();
    EXPECT_TRUE(control<QToolButton>(*dialog, "btnLayout1")->isChecked());
    control<QToolButton>(*dialog, "btnLayout3")->click();
    control<QCheckBox>(*dialog, "chkbgcolour")->setChecked(true);
    EXPECT_TRUE(control<ColorPickerBox>(*dialog, "cmbbgcolour")->isEnabled());
    control<ColorPickerBox>(*dialog, "cmbbgcolour")->setColorValue(QColor(0, 128, 0));
    // The toggle is relative to the window's present state, so the test does not depend on the
    // size the fixture starts with.
    control<QCheckBox>(*dialog, "chkLargeButtons")->setChecked(!window->LargeToolbarImages());
    // Read before OK, because afterwards the window already reports the new size and the negation
    // would give the wrong expectation.
    const bool large = !window->LargeToolbarImages();
    rememberStartFolder(*dialog);
    dialog->applySettings();
    EXPECT_EQ(window->windowLayout(), 3);
    EXPECT_EQ(stored(QStringLiteral("FRMLayout")), QStringLiteral("3"));
    EXPECT_EQ(window->ImageScrollBox()->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(window->LargeToolbarImages(), large);

    auto again = open();
    EXPECT_TRUE(control<QToolButton>(*again, "btnLayout3")->isChecked());
    // Without a background colour of its own the image area goes back to black; the green from the
    // first round must not remain.
    control<QCheckBox>(*again, "chkbgcolour")->setChecked(false);
    rememberStartFolder(*again);
    again->applySettings();
    EXPECT_EQ(window->ImageScrollBox()->palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(OptionsDialogTest, SlideshowButtonsAreCopiedBothWays)
{
    // The window's actions hold the slideshow state, and the dialog reads them when it opens, so
    // they are set beforehand.
    window->action(QStringLiteral("btnssrandom"))->setChecked(true);
    window->action(QStringLiteral("loopbtn"))->setChecked(false);
    auto dialog = open();
    EXPECT_TRUE(control<QToolButton>(*dialog, "btnSSRandom")->isChecked());
    EXPECT_FALSE(control<QToolButton>(*dialog, "btnSSForward")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*dialog, "chkSSLoop")->isChecked());
    // The names differ between the two sides: btnSSBackward goes with the action btnssdown, and
    // chkShowSlideshowFilename with Btnssname. The directions exclude each other, so choosing
    // backward must also release btnssrandom in the window.
    control<QToolButton>(*dialog, "btnSSBackward")->click();
    control<QCheckBox>(*dialog, "chkSSLoop")->setChecked(true);
    control<QCheckBox>(*dialog, "chkShowSlideshowFilename")->setChecked(true);
    rememberStartFolder(*dialog);
    dialog->applySettings();
    EXPECT_TRUE(window->action(QStringLiteral("btnssdown"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("btnssrandom"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("loopbtn"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("Btnssname"))->isChecked());
    EXPECT_EQ(stored(QStringLiteral("ShowSSName")), QStringLiteral("True"));
}

TEST_F(OptionsDialogTest, TheHiddenPasswordBoxesCarryTheStoredValues)
{
    const QString verifier = makePasswordVerifier(QStringLiteral("secret"), 10);
    // TwainHandle is the setting that holds the password verifier, despite its name.
    window->settings().setText(Setting::TwainHandle, verifier);
    window->settings().setText(Setting::AfterPWApp, QStringLiteral("/usr/bin/tool"));
    auto dialog = open();
    EXPECT_TRUE(control<QCheckBox>(*dialog, "chkUsePassword")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*dialog, "chkafterpw")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*dialog, "edtafterpw")->text(), QStringLiteral("/usr/bin/tool"));
    // OK also takes over the boxes of the hidden page. A checked chkUsePassword has to leave the
    // verifier as it is; otherwise pressing OK for some other option would change the password
    // lock.
    rememberStartFolder(*dialog);
    dialog->applySettings();
    EXPECT_EQ(stored(QStringLiteral("TwainHandle")), verifier) << "OK leaves the lock as it is";
    EXPECT_EQ(stored(QStringLiteral("AfterPWApp")), QStringLiteral("/usr/bin/tool"));

    auto again = open();
    control<QCheckBox>(*again, "chkUsePassword")->setChecked(false);
    control<QCheckBox>(*again, "chkafterpw")->setChecked(false);
    rememberStartFolder(*again);
    again->applySettings();
    // Unchecking the box replaces the verifier with the value for "no password" instead of
    // deleting the entry.
    EXPECT_EQ(stored(QStringLiteral("TwainHandle")), noPasswordVerifier());
    // The comparison needs a stored value: AfterPWApp is written as an empty text, and a missing
    // entry would fail here.
    EXPECT_EQ(stored(QStringLiteral("AfterPWApp")), QString());
}

TEST_F(OptionsDialogTest, ResettingTheWarningsDeletesTheRemindersAndKeepsThemDeleted)
{
    // Both flags are switched off and saved first, so the reminder really is in the store; the
    // assertion makes sure there is something to delete.
    window->settings().setFlag(Setting::WarningRename, false);
    window->settings().setFlag(Setting::TipsOnStart, false);
    window->saveAllSettings();
    ASSERT_TRUE(RegistryStore::readString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Warning"),
                                          QStringLiteral("WarningRename")));
    auto dialog = open();
    control<QPushButton>(*dialog, "btnResetWarnings")->click();
    EXPECT_EQ(askedTexts(), QStringList({"This change will not take effect until you restart Quiv Viewer"}));
    EXPECT_TRUE(window->settings().flag(Setting::TipsOnStart));
    EXPECT_TRUE(window->settings().flag(Setting::GetStarted));
    // The reset took effect with the click, so leaving through Cancel must not bring the old
    // reminders back.
    dialog->reject();
    // Saving again is the real check: a reset that only deleted the stored entries would have them
    // written anew from the flags still in memory.
    window->saveAllSettings();
    EXPECT_FALSE(RegistryStore::readString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Warning"),
                                           QStringLiteral("WarningRename")));
    EXPECT_EQ(stored(QStringLiteral("TipsOnStart")), QStringLiteral("True"));
}

TEST_F(OptionsDialogTest, ClearCacheDeletesTheStoredThumbnails)
{
    const QString cache = path(QStringLiteral("cache"));
    window->thumbnails().SetDiskCacheDirectory(cache);
    // Two files in the same folder show that clearing picks its files: the leftover bitmap goes,
    // while a file that is not a thumbnail stays.
    test::writeFile(cache + QStringLiteral("/~xleft-over.bmp"), "old");
    test::writeFile(cache + QStringLiteral("/keep.txt"), "mine");
    auto dialog = open();
    control<QPushButton>(*dialog, "btnClearCache")->click();
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/~xleft-over.bmp")));
    EXPECT_TRUE(QFileInfo::exists(cache + QStringLiteral("/keep.txt")));
}

TEST_F(OptionsDialogTest, TheGifReminderShowsOncePerShowing)
{
    window->settings().setFlag(Setting::WarningGIFAnim, true);
    auto dialog = open();
    QString heading;
    // Queued before the reminder opens, because remindOfGifSpeedKeys does not return until its
    // modal box is closed. The timer fires inside that box's event loop and answers it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<WarningDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        heading = box->headingLabel()->text();
        box->remindAgainCheckBox()->setChecked(false);
        box->okButton()->click();
    });
    dialog->remindOfGifSpeedKeys();
    EXPECT_EQ(heading, QStringLiteral("GIF Animation Speed"));
    EXPECT_FALSE(window->settings().flag(Setting::WarningGIFAnim));
    // Switched on again, so only the dialog's own memory of having shown the reminder can suppress
    // it. No timer is waiting this time, so a second box would have nobody to close it.
    window->settings().setFlag(Setting::WarningGIFAnim, true);
    dialog->remindOfGifSpeedKeys();
    EXPECT_TRUE(window->settings().flag(Setting::WarningGIFAnim)) << "no second reminder in the same showing";
}

// Runs `act` on the modal window of the given class once it is shown.
template <typename Window>
void whenShown(const std::function<void(Window&)>& act)
{
    // Must be called before the action that opens the window, since that action blocks until the
    // window closes. The function is copied into the timer and outlives this call, but whatever it
    // captured by reference still has to exist when the timer fires.
    QTimer::singleShot(0, [act] {
        auto* shown = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        act(*shown);
    });
}

TEST_F(OptionsDialogTest, TheAssociationsButtonOpensTheAssociationsWindow)
{
    // Stands before the dialog and so outlives it; the last check asks this tree where
    // mimeapps.list would be.
    test::ScopedXdgTree desktop;
    auto dialog = open();
    auto* button = control<QPushButton>(*dialog, "btnassociations");
    ASSERT_TRUE(button->isEnabled());
    // Without this flag the test could pass on a button that opens nothing, because no file would
    // be written then either.
    bool shown = false;
    whenShown<AssociationsDialog>([&](AssociationsDialog& associations) {
        shown = true;
        associations.reject();
    });
    button->click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(QFileInfo::exists(desktop.config(QStringLiteral("mimeapps.list")))) << "cancelled: nothing written";
}

TEST_F(OptionsDialogTest, TheRenamerFollowsTheFalseExtensionBox)
{
    auto dialog = open();
    // The same dialog is used for both states, so the renamer has to read the box each time it
    // opens.
    for (const bool hide : {true, false}) {
        control<QCheckBox>(*dialog, "chkfalseext")->setChecked(hide);
        // No combo entry has the index -1, so a renamer that never appeared fails the comparison
        // below.
        int from = -1;
        whenShown<ExtensionRenamerDialog>([&](ExtensionRenamerDialog& renamer) {
            from = renamer.fromExtensionComboBox()->currentIndex();
            renamer.reject();
        });
        dialog->runExtensionRenamer(); // its button lies on the page that is not offered
        EXPECT_EQ(from, hide ? ExtensionRenamerDialog::AllImages : ExtensionRenamerDialog::FromKlv) << hide;
    }
}

TEST_F(OptionsDialogTest, TheOptionsCommandOpensTheDialog)
{
    // The menu command and the toolbar button are separate actions, and each has to open the
    // dialog.
    for (const char* command : {"mkOptions", "OptionsButton"}) {
        QAction* options = window->action(QLatin1String(command));
        ASSERT_TRUE(options->isEnabled()) << command;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            dialog->reject();
        });
        // Returns only after the timer has rejected the dialog, so the flag and the window's state
        // can be checked right away.
        options->trigger();
        EXPECT_TRUE(shown) << command;
        EXPECT_TRUE(window->KeyPreview()) << "the busy state ends with the dialog";
    }
}

} // namespace
} // namespace quiv

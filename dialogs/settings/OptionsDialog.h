// The options dialog OptionsDialog: nine pages of user settings of the main window, some buttons acting at once.
#pragma once

#include <QDialog>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace quiv {

class ColorPickerBox;
class MainWindow;

// Shown modally by the main window. Showing copies the window's settings,
// controls and thumbnail-grid properties into the controls; OK copies them
// back, applies what shows at once and writes every setting (saveAllSettings).
// Cancel writes nothing, but what acts at once keeps its effect: the
// associations, the reminder reset, clearing the cache and the slideshow
// delay. The controls carry their component names as object names.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(MainWindow& main, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    enum class FileDefaults { Safety, General, Speed };

    // Fills every control from its setting.
    void fillControls();
    // Applies the controls in their order and closes with OK; a missing
    // default folder refuses before anything is applied, and the dialog
    // stays open.
    void applySettings();

    void applySlideshowDelay();
    void editAssociations();
    void runExtensionRenamer();
    void changePassword();
    void resetReminders();
    void clearThumbnailCache();
    void applyFileDefaults(FileDefaults defaults);
    void previewThumbnailSize();
    void resetThumbnailSize();
    void enableEmailControls();
    void enableStartFolder();
    void browseForStartFolder();
    void remindOfGifSpeedKeys();

    QTabWidget* optionTabs() const { return pgcOptions_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, one page a routine (OptionsDialog_Pages.cpp).
    void buildPages();
    QWidget* addPage(const char* name, const QString& caption, int helpContext);
    QGroupBox* addGroup(QWidget* page, const char* name, const QString& caption);
    QCheckBox* addCheck(QWidget* parent, const char* name, const QString& caption);
    void buildInterfacePage();
    void buildImageTypesPage();
    void buildSlideshowPage();
    void buildFileManagementPage();
    void buildThumbnailsPage();
    void buildThumbnailSizePage();
    void buildSecurityPage();
    void buildEmailPage();
    void buildOtherPage();
    void connectHandlers();

    // Showing and taking over (OptionsDialog_Transfer.cpp).
    void showFlags();
    void showInterface();
    void showSlideshow();
    void showThumbnails();
    void showSecurity();
    void showEmail();
    void showStartFolder();
    void applyThumbnails();
    void applySlideshowButtons();
    void applySecurity();
    void applyInterface();
    void applyEmail();
    void applyFlags();
    bool defaultFolderRefused() const;
    void applyStartFolder();
    QString askProgram();

    MainWindow& main_;
    bool gifReminderShown_ = false;

    QTabWidget* pgcOptions_ = nullptr;
    QVBoxLayout* pageLayout_ = nullptr;

    // Interface
    QCheckBox* chkbgcolour_ = nullptr;
    ColorPickerBox* cmbbgcolour_ = nullptr;
    QCheckBox* chkLargeButtons_ = nullptr;
    QComboBox* cmbShowModifiedDate_ = nullptr;
    QButtonGroup* layoutButtons_ = nullptr;
    std::array<QToolButton*, 6> btnLayout_{};
    QPushButton* btnassociations_ = nullptr;

    // Image Types
    QSlider* trckgifmultiplier_ = nullptr;
    QLineEdit* edtgifmultiplier_ = nullptr;
    QComboBox* cmbincrdisplay_ = nullptr;
    QComboBox* cmbFast_ = nullptr;
    QSlider* QualityTrack_ = nullptr;
    QLineEdit* EdtalwaysuseJPEGcomp_ = nullptr;

    // Slideshow
    QSlider* DelayTrack_ = nullptr;
    QLineEdit* DelayEdit_ = nullptr;
    QToolButton* btnSSBackward_ = nullptr;
    QToolButton* btnSSForward_ = nullptr;
    QToolButton* btnSSRandom_ = nullptr;
    QCheckBox* chkSSLoop_ = nullptr;
    QCheckBox* chkShowSlideshowFilename_ = nullptr;
    QGroupBox* grpMultiShow_ = nullptr;
    QSpinBox* spnsshorzcount_ = nullptr;
    QSpinBox* spnssvertcount_ = nullptr;

    // File Management
    QLineEdit* edtRenameSuffix_ = nullptr;
    QComboBox* cmbRenameSuffix_ = nullptr;

    // Thumbnails and their size
    QComboBox* cmbDiskCacheMaxCount_ = nullptr;
    QComboBox* cmbJPEGThumbnails_ = nullptr;
    QSpinBox* spnFilenameColumnWidth_ = nullptr;
    QSpinBox* spnIconInfoColumnWidth_ = nullptr;
    QCheckBox* chkThumbnailButtons_ = nullptr;
    QCheckBox* chkHideFileExt_ = nullptr;
    QCheckBox* chkHighThumbQuality_ = nullptr;
    QCheckBox* chkThumbTracking_ = nullptr;
    QSlider* trkThumbWidth_ = nullptr;
    QSlider* trkThumbHeight_ = nullptr;
    QLabel* pnlThumbPreview_ = nullptr;
    QLabel* shpSmallThumb_ = nullptr;

    // Security (its page's tab is hidden)
    QCheckBox* chkUsePassword_ = nullptr;
    QCheckBox* chkafterpw_ = nullptr;
    QLineEdit* edtafterpw_ = nullptr;
    QCheckBox* chkfalseext_ = nullptr;
    QPushButton* btnfilerenamer_ = nullptr;

    // E-mailing
    QCheckBox* chkConvertEmail_ = nullptr;
    QCheckBox* chkEmailmin_ = nullptr;
    QSpinBox* spnemailmin_ = nullptr;
    QLabel* lblKB_ = nullptr;
    QCheckBox* chkEmailSize_ = nullptr;
    QComboBox* cmbConvertEmailSize_ = nullptr;
    QLabel* lblCustomSize_ = nullptr;
    std::array<QLabel*, 3> lblCustomParts_{};
    QSpinBox* spnEmailCustomSizeX_ = nullptr;
    QSpinBox* spnEmailCustomSizeY_ = nullptr;

    // Other
    QLineEdit* ViewerEdit_ = nullptr;
    QRadioButton* Savelastrdb_ = nullptr;
    QRadioButton* defaultdirrdb_ = nullptr;
    QLineEdit* Defaultdiredit_ = nullptr;
    QCheckBox* chkcancancel_ = nullptr;
};

} // namespace quiv

// The camera and scanner acquisition wizard: source, destination and names, then the transfer or the scan.
#pragma once

#include "dialogs/acquisition/CameraTransfer.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace quiv {

class MainWindow;
class DiskScanner;

class CameraWizardDialog : public QDialog {
    Q_OBJECT
public:
    explicit CameraWizardDialog(MainWindow& window);
    ~CameraWizardDialog() override;

    // The value of CameraSource that stands for the scanner.
    static QString twainSource() { return QStringLiteral("TWAIN"); }

    void fillFromSettings();
    void updateSourceControls();
    void browseForFolder(QLineEdit* edit);
    void goToNextStep();
    void goToPreviousStep();
    void turnStep(bool forward);
    void showCurrentStep();
    void updateDestinationControls();
    void chooseSpecifiedName();
    void chooseScanner();
    void finishWizard();
    void collectSourceFile(const QString& file);

    // Scans pages and saves each under the first free name for the template
    // (folder + stem + extension); what was saved goes into `retrieved`.
    void acquireScannerImages(const QString& fileTemplate, QStringList& retrieved);
    // Saves the main window's working image; false ends the loop over the pages.
    bool SaveAcquiredImage(const QString& file, bool several, QStringList& retrieved);
    // Reads a scanned page (PNM) into the main window's working image.
    bool loadScannedPage(const QString& page);

    // The files found on the camera and the files written, in order.
    const QStringList& sourceFiles() const { return lbxSource_; }
    const QStringList& retrievedFiles() const { return lbxRetrieved_; }

    QStackedWidget* wizardPages() const { return pgcAlbum_; }
    QRadioButton* saneRadioButton() const { return rdbTwain_; }
    QPushButton* saneSourceButton() const { return btnselecttwain_; }
    QRadioButton* usbRadioButton() const { return rdbUSB_; }
    QLineEdit* usbFolderEdit() const { return edtUSBFolder_; }
    QPushButton* usbBrowseButton() const { return btnUSB_; }
    QPushButton* sourcePageBackButton() const { return BitBtn8_; }
    QPushButton* sourcePageNextButton() const { return BitBtn9_; }
    QRadioButton* myPicturesRadioButton() const { return rdbMyPicFolder_; }
    QRadioButton* destinationFolderRadioButton() const { return rdbDestFolder_; }
    QLineEdit* destinationFolderEdit() const { return edtDestFolder_; }
    QPushButton* destinationBrowseButton() const { return btnDestFolder_; }
    QRadioButton* defaultNameRadioButton() const { return rdbDefaultname_; }
    QRadioButton* fileNameStemRadioButton() const { return rdbSpecifyName_; }
    QLineEdit* fileNameStemEdit() const { return edtFilenameStem_; }
    QLabel* saveFormatLabel() const { return lblDestFormat_; }
    QComboBox* destinationFormatComboBox() const { return fcmbDestFormat_; }
    QCheckBox* deleteFromCameraCheckBox() const { return chkDeletefromCamera_; }
    QPushButton* finishButton() const { return btnCreateHTML_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWizardPages();
    QWidget* makeSourcePage();
    QWidget* makeDestinationPage();
    void fillSaveFormats();
    bool finishRefused() const;
    QString destinationFolder();
    // What Finish does once the transfer has run: report and close, stay
    // open, or close without a report.
    enum class FinishOutcome { Report, Stay, Close };
    FinishOutcome retrieveFromFolder(const QString& destination);
    void reportRetrieved();

    MainWindow& window_;
    QStringList lbxSource_;
    QStringList lbxRetrieved_;
    TransferEnd transferEnd_ = TransferEnd::Complete;
    DiskScanner* DiskScan_ = nullptr;
    bool shownOnce_ = false;

    QStackedWidget* pgcAlbum_ = nullptr;
    QRadioButton* rdbTwain_ = nullptr;
    QPushButton* btnselecttwain_ = nullptr;
    QRadioButton* rdbUSB_ = nullptr;
    QLabel* lblUSB_ = nullptr;
    QLineEdit* edtUSBFolder_ = nullptr;
    QPushButton* btnUSB_ = nullptr;
    QPushButton* BitBtn8_ = nullptr;
    QPushButton* BitBtn9_ = nullptr;
    QPushButton* BitBtn32_ = nullptr;
    QPushButton* BitBtn10_ = nullptr;
    QRadioButton* rdbMyPicFolder_ = nullptr;
    QRadioButton* rdbDestFolder_ = nullptr;
    QLineEdit* edtDestFolder_ = nullptr;
    QPushButton* btnDestFolder_ = nullptr;
    QRadioButton* rdbDefaultname_ = nullptr;
    QRadioButton* rdbSpecifyName_ = nullptr;
    QLineEdit* edtFilenameStem_ = nullptr;
    QLabel* lblDestFormat_ = nullptr;
    QComboBox* fcmbDestFormat_ = nullptr;
    QCheckBox* chkDeletefromCamera_ = nullptr;
    QPushButton* BitBtn1_ = nullptr;
    QPushButton* btnCreateHTML_ = nullptr;
    QPushButton* BitBtn3_ = nullptr;
    QPushButton* BitBtn4_ = nullptr;
};

} // namespace quiv

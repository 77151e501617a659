// The scanner's own small dialog (device, resolution, mode) and the acquisition of scanned pages through SANE.
#pragma once

#include "platform/SaneScanner.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace quiv {

// Lets the user pick a scanner, its resolution and its mode. Opened by the
// wizard's "Select SANE Source" button to choose, and before every scan with
// a "Scan" button, as a scanner's own window would be.
class ScannerSourceDialog : public QDialog {
    Q_OBJECT
public:
    ScannerSourceDialog(std::vector<ScannerDevice> devices, const ScanRequest& preset, bool forScanning,
                      QWidget* parent = nullptr);

    // The choice as the controls stand.
    ScanRequest request() const;

    QComboBox* deviceComboBox() const { return cmbDevice_; }
    QComboBox* resolutionComboBox() const { return cmbResolution_; }
    QComboBox* modeComboBox() const { return cmbMode_; }
    QPushButton* okButton() const { return btnOK_; }

private:
    void showDeviceCapabilities();
    void fillCapabilities(const ScannerCapabilities& capabilities, const ScanRequest& preset);

    std::vector<ScannerDevice> devices_;
    QComboBox* cmbDevice_ = nullptr;
    QComboBox* cmbResolution_ = nullptr;
    QComboBox* cmbMode_ = nullptr;
    QPushButton* btnOK_ = nullptr;
};

// The scanner choice of this run, kept from one use of the wizard to the next.
ScanRequest& chosenScanner();

// The scanners present; empty after telling the user why there are none
// (SANE not installed, no scanner found, or the list could not be read).
std::vector<ScannerDevice> presentScannersOrTell();

// "Select source": the dialog over the present scanners; OK keeps the choice.
bool selectScannerSource(QWidget* parent);

// "Acquire": the dialog, then one scan. The pages scanned, as PNM files in the
// program's private temporary folder that the caller removes; empty when the
// user cancelled, no scanner is present or the scan failed (then told why).
QStringList acquireScannedPages(QWidget* parent);

} // namespace quiv

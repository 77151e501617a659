// The scanner dialog and the acquisition of pages through SANE's scanimage.
#include "dialogs/acquisition/ScannerSourceDialog.h"

#include "dialogs/widgets/OkCancelButtons.h"
#include "platform/WaitCursor.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quiv {
namespace {

// Lets the user pick a scanner with its resolution and mode, and scans one page with that choice.
// Both entry points, selectScannerSource and acquireScannedPages, first list the devices, then
// show the dialog preset from the request held by chosenScanner, and write the accepted request
// back there, so a choice made in one is the preset in the other. Inside the dialog the combo
// boxes hold the state: each entry carries its raw value as item data, and request reads the
// result from that data, not from the visible text.
QString deviceDefault()
{
    return QStringLiteral("The scanner's own setting");
}

} // namespace

ScannerSourceDialog::ScannerSourceDialog(std::vector<ScannerDevice> devices, const ScanRequest& preset, bool forScanning,
                                     QWidget* parent)
    : QDialog(parent), devices_(std::move(devices))
{
    setObjectName(QStringLiteral("dlgScannerSource"));
    setWindowTitle(QStringLiteral("Scanner"));
    cmbDevice_ = new QComboBox(this);
    cmbDevice_->setObjectName(QStringLiteral("cmbDevice"));
    for (const ScannerDevice& device : devices_)
        cmbDevice_->addItem(device.description, device.name);
    cmbResolution_ = new QComboBox(this);
    cmbResolution_->setObjectName(QStringLiteral("cmbResolution"));
    cmbMode_ = new QComboBox(this);
    cmbMode_->setObjectName(QStringLiteral("cmbMode"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Scanner:"), cmbDevice_);
    form->addRow(QStringLiteral("Resolution:"), cmbResolution_);
    form->addRow(QStringLiteral("Mode:"), cmbMode_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const OkCancelButtons buttons = addOkCancelRow(layout, this);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    btnOK_ = buttons.ok;
    btnOK_->setText(forScanning ? QStringLiteral("Scan") : QStringLiteral("OK"));
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);

    // findData gives -1 when the preset device is not among those present, for instance on first
    // use or after it was unplugged; the first device is then selected.
    const int presetIndex = cmbDevice_->findData(preset.device);
    cmbDevice_->setCurrentIndex(presetIndex >= 0 ? presetIndex : 0);
    // The first fill is done by hand and the signal connected only afterwards. Connected earlier,
    // selecting the device above could run the slot while the other two boxes are still empty, and
    // the device would be queried twice.
    fillCapabilities(scannerCapabilities(cmbDevice_->currentData().toString()), preset);
    connect(cmbDevice_, &QComboBox::currentIndexChanged, this, &ScannerSourceDialog::showDeviceCapabilities);
}

ScanRequest ScannerSourceDialog::request() const
{
    return {cmbDevice_->currentData().toString(), cmbMode_->currentData().toString(),
            cmbResolution_->currentData().toInt()};
}

void ScannerSourceDialog::showDeviceCapabilities()
{
    const WaitCursor hourglass;
    // request is evaluated before fillCapabilities clears the boxes, so the resolution and mode
    // chosen for the previous device serve as the preset for the new one.
    fillCapabilities(scannerCapabilities(cmbDevice_->currentData().toString()), request());
}

// Offers what the device offers, keeping the preset where it still applies,
// else the device's own current setting.
void ScannerSourceDialog::fillCapabilities(const ScannerCapabilities& capabilities, const ScanRequest& preset)
{
    cmbResolution_->clear();
    // With no resolutions reported, the single entry carries 0, which request passes on as the
    // resolution; the mode box does the same with an empty string.
    if (capabilities.resolutions.isEmpty())
        cmbResolution_->addItem(deviceDefault(), 0);
    for (const int resolution : capabilities.resolutions)
        cmbResolution_->addItem(QStringLiteral("%1 dpi").arg(resolution), resolution);
    // With 75, 150 and 300 offered, a default of 150 and a preset of 200, the preset is not in the
    // list, so 150 is looked up and index 1 selected. A default that is not listed either gives
    // -1, which max turns into the first entry.
    const int resolution = capabilities.resolutions.contains(preset.resolution) ? preset.resolution
                                                                                : capabilities.defaultResolution;
    cmbResolution_->setCurrentIndex(std::max(0, cmbResolution_->findData(resolution)));

    cmbMode_->clear();
    if (capabilities.modes.isEmpty())
        cmbMode_->addItem(deviceDefault(), QString());
    for (const QString& mode : capabilities.modes)
        cmbMode_->addItem(mode, mode);
    const QString mode = capabilities.modes.contains(preset.mode) ? preset.mode : capabilities.defaultMode;
    cmbMode_->setCurrentIndex(std::max(0, cmbMode_->findData(mode)));
}

// Returned by reference to a function static, so callers assign through it and the choice lasts
// until the program ends.
ScanRequest& chosenScanner()
{
    static ScanRequest chosen;
    return chosen;
}

// An empty result means the user has already been told why, so callers just return without a
// message of their own.
std::vector<ScannerDevice> presentScannersOrTell()
{
    if (scanimageProgram().isEmpty()) {
        tell(appCaption(),
             QStringLiteral("Scanning needs SANE's scanimage program, which is not installed (on Debian and Ubuntu "
                            "it comes with the package sane-utils)."),
             PromptIcon::Information);
        return {};
    }
    QString error;
    std::optional<std::vector<ScannerDevice>> devices;
    {
        // The inner block ends the wait cursor before a message is shown.
        const WaitCursor hourglass;
        devices = listScanners(&error);
    }
    // No value means the listing itself failed and error says why; an empty vector means it worked
    // but found nothing.
    if (!devices) {
        tell(appCaption(), QStringLiteral("The scanners could not be listed: ") + error, PromptIcon::Warning);
        return {};
    }
    if (devices->empty())
        tell(appCaption(),
             QStringLiteral("No scanner was found.  Check that it is connected and switched on, and that SANE "
                            "supports it."),
             PromptIcon::Information);
    return std::move(*devices);
}

bool selectScannerSource(QWidget* parent)
{
    std::vector<ScannerDevice> devices = presentScannersOrTell();
    if (devices.empty())
        return false;
    ScannerSourceDialog dialog(std::move(devices), chosenScanner(), false, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after acceptance, so cancelling keeps the earlier choice.
    chosenScanner() = dialog.request();
    return true;
}

QStringList acquireScannedPages(QWidget* parent)
{
    std::vector<ScannerDevice> devices = presentScannersOrTell();
    if (devices.empty())
        return {};
    ScannerSourceDialog dialog(std::move(devices), chosenScanner(), true, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Stored before the scan starts, so the choice survives a failed scan and is preset at the
    // next attempt.
    chosenScanner() = dialog.request();
    QString page;
    try {
        page = GetTempCopyName(QStringLiteral("scan.pnm"));
    } catch (const std::exception& error) {
        tell(appCaption(), QString::fromUtf8(error.what()), PromptIcon::Warning);
        return {};
    }
    QString error;
    bool scanned = false;
    {
        const WaitCursor hourglass;
        scanned = scanToPnmFile(chosenScanner(), page, &error);
    }
    if (!scanned) {
        // A failed scan may leave a partly written file behind, so it is removed before the
        // message.
        QFile::remove(page);
        tell(appCaption(), QStringLiteral("The scan failed: ") + error, PromptIcon::Warning);
        return {};
    }
    // The list holds one path at most, and the file stays on disk for the caller. An empty list
    // covers both cancelling and failure.
    return {page};
}

} // namespace quiv

// Scanners through SANE's command-line front end scanimage, always run as a program with an argument list.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quiv {

struct ScannerDevice {
    QString name;        // what scanimage's --device-name takes, e.g. "epson2:libusb:001:004"
    QString description; // vendor, model and kind, e.g. "Epson Perfection V39 flatbed scanner"
};

// What a scanner offers for the two choices the program lets the user make;
// empty lists where the device does not say (its own default is then used).
struct ScannerCapabilities {
    QStringList modes;
    QString defaultMode;
    QList<int> resolutions;
    int defaultResolution = 0;
};

// One scan: empty mode and resolution 0 leave the device's own settings.
struct ScanRequest {
    QString device;
    QString mode;
    int resolution = 0;
};

// The scanimage program found on PATH; empty when SANE's tools are not installed.
QString scanimageProgram();

// The scanners SANE can reach; none, with the reason, when scanimage cannot be
// run or fails. Network scanners can take a while to answer.
std::optional<std::vector<ScannerDevice>> listScanners(QString* error);

// The modes and resolutions a scanner offers; empty when it cannot be asked.
ScannerCapabilities scannerCapabilities(const QString& device);

// Scans one page into a PNM file (written whole or not at all is not
// promised: the caller reads it and discards it). False, with scanimage's own
// reason, when the scan fails.
bool scanToPnmFile(const ScanRequest& request, const QString& pnmFile, QString* error);

// The pieces above, open to tests: the device list printed by the format
// given in deviceListArguments(), the option list of "scanimage --all-options"
// and the argument list of one scan.
QStringList deviceListArguments();
std::vector<ScannerDevice> parseScannerList(const QByteArray& output);
ScannerCapabilities parseScannerOptions(const QByteArray& output);
QStringList scanArguments(const ScanRequest& request);

} // namespace quiv

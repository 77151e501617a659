// Scanners through SANE's scanimage: the device list, a device's modes and resolutions, and one scan to a PNM file.
#include "platform/SaneScanner.h"

#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quiv {
namespace {

// Limits in milliseconds, counted from when scanimage has started; the one for a scan is 15
// minutes.
constexpr int kListTimeoutMs = 60'000;
constexpr int kOptionsTimeoutMs = 30'000;
constexpr int kScanTimeoutMs = 15 * 60'000;

// The resolutions offered from a scanner that accepts a whole range.
constexpr int kCommonResolutions[] = {75, 100, 150, 200, 300, 600, 1200, 2400};

// When ok is false, error holds a text to show. output stays empty when standard output was sent
// to a file.
struct RunResult {
    bool ok = false;
    QByteArray output;
    QString error;
};

// Runs scanimage with a time limit, its standard output into `outputFile` when
// one is given, else collected. The event loop keeps running meanwhile, so the
// windows still paint while a scanner warms up.
RunResult runScanimage(const QStringList& arguments, int timeoutMs, const QString& outputFile = QString())
{
    RunResult result;
    const QString program = scanimageProgram();
    if (program.isEmpty()) {
        result.error = QStringLiteral("SANE's scanimage program is not installed.");
        return result;
    }
    QProcess process;
    // With the null device as input, scanimage sees the end of input at once and cannot wait for
    // an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile, QIODevice::Truncate);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    // Whichever comes first, the end of the process, an error or the time limit, ends the loop.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        result.error = QStringLiteral("scanimage could not be started: ") + process.errorString();
        return result;
    }
    limit.start(timeoutMs);
    // A process that has already ended sent its signal before the loop ran, and the loop would
    // then wait for the full time limit. User input is held back meanwhile, so a click cannot
    // start a second run from inside this one.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // Waits without limit for the killed process to end, so that the QProcess is not destroyed
        // while it still runs.
        process.waitForFinished(-1);
        result.error = QStringLiteral("The scanner did not answer in time.");
        return result;
    }
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // The exit code means something only after a normal exit, so a crash is checked for as well.
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (outputFile.isEmpty())
        result.output = process.readAllStandardOutput();
    // When there are several lines of error output, the last one is reported.
    if (!result.ok)
        result.error = errors.isEmpty() ? QStringLiteral("scanimage ended with an error.") : errors.split(u'\n').last();
    return result;
}

// "1..1200dpi (in steps of 1)" or "75|150|300dpi": the values offered.
QList<int> resolutionsOf(const QString& values)
{
    QList<int> offered;
    static const QRegularExpression range(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\.\\.(\\d+(?:\\.\\d+)?)"));
    // For "1..1200dpi" this offers the common values from 75 to 1200 and leaves out 2400. A range
    // that holds none of them gives an empty list.
    if (const auto match = range.match(values); match.hasMatch()) {
        const double low = match.captured(1).toDouble();
        const double high = match.captured(2).toDouble();
        for (const int resolution : kCommonResolutions) {
            if (resolution >= low && resolution <= high)
                offered << resolution;
        }
        return offered;
    }
    // Cuts at the first blank and drops the unit: "75|150|300dpi" becomes "75|150|300". Entries
    // that are not positive whole numbers are passed over below.
    QString list = values.section(QLatin1Char(' '), 0, 0);
    list.remove(QStringLiteral("dpi"));
    for (const QString& value : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int resolution = value.toInt(&ok);
        if (ok && resolution > 0)
            offered << resolution;
    }
    std::sort(offered.begin(), offered.end());
    return offered;
}

} // namespace

// Searches the PATH anew on each call, so a program installed meanwhile is found. The result is
// empty when there is none.
QString scanimageProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("scanimage"));
}

// The tab separates the device name from the vendor, model and type, which may hold blanks
// themselves. parseScannerList() relies on this layout.
QStringList deviceListArguments()
{
    return {QStringLiteral("--formatted-device-list=%d\t%v %m %t%n")};
}

std::vector<ScannerDevice> parseScannerList(const QByteArray& output)
{
    std::vector<ScannerDevice> devices;
    for (const QByteArray& line : output.split('\n')) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (text.isEmpty())
            continue;
        const QString name = text.section(QLatin1Char('\t'), 0, 0).trimmed();
        if (name.isEmpty())
            continue;
        const QString description = text.section(QLatin1Char('\t'), 1).simplified();
        // A device without a description is shown by its name.
        devices.push_back({name, description.isEmpty() ? name : description});
    }
    // Devices of one model (SANE's test:0 and test:1, two scanners of a kind)
    // are told apart by their device names.
    QHash<QString, int> modelCount;
    // Counting needs a pass of its own, since the first of two equal devices must get the suffix
    // too. Two devices "test:0" and "test:1" with one description end in " (test:0)" and "
    // (test:1)".
    for (const ScannerDevice& device : devices)
        ++modelCount[device.description];
    for (ScannerDevice& device : devices) {
        if (modelCount.value(device.description) > 1 && device.description != device.name)
            device.description += QStringLiteral(" (") + device.name + u')';
    }
    return devices;
}

// Works line by line and passes over lines without a bracketed current value. An option that is
// not found leaves its fields at their defaults.
ScannerCapabilities parseScannerOptions(const QByteArray& output)
{
    ScannerCapabilities capabilities;
    // "    --mode Lineart|Gray|Color [Color]"; a value may hold blanks.
    static const QRegularExpression option(QStringLiteral("^\\s*--(mode|resolution)\\s+(.+?)\\s*\\[([^\\]]*)\\]\\s*$"));
    for (const QByteArray& line : output.split('\n')) {
        const auto match = option.match(QString::fromLocal8Bit(line));
        if (!match.hasMatch())
            continue;
        const QString values = match.captured(2);
        const QString current = match.captured(3).trimmed();
        if (match.captured(1) == QLatin1String("mode")) {
            capabilities.modes = values.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            // A bracket may hold a word that is no mode, such as "inactive"; then no default is
            // set.
            if (capabilities.modes.contains(current))
                capabilities.defaultMode = current;
        } else {
            capabilities.resolutions = resolutionsOf(values);
            // Text that is no number converts to 0 and is ignored by the checks below.
            const int resolution = static_cast<int>(std::lround(current.toDouble()));
            // The scanner's current resolution is offered even when it is not a common one. With
            // "1..1200dpi [50]", 50 joins the list, is sorted to the front and becomes the
            // default.
            if (resolution > 0 && !capabilities.resolutions.contains(resolution)) {
                capabilities.resolutions << resolution;
                std::sort(capabilities.resolutions.begin(), capabilities.resolutions.end());
            }
            if (resolution > 0)
                capabilities.defaultResolution = resolution;
        }
    }
    return capabilities;
}

// An empty mode or a resolution of 0 is left out, so the device's own setting applies. Joining
// name and value with "=" keeps each pair in one argument, even when a mode holds blanks.
QStringList scanArguments(const ScanRequest& request)
{
    QStringList arguments{QStringLiteral("--device-name=") + request.device, QStringLiteral("--format=pnm")};
    if (!request.mode.isEmpty())
        arguments << QStringLiteral("--mode=") + request.mode;
    if (request.resolution > 0)
        arguments << QStringLiteral("--resolution=") + QString::number(request.resolution);
    return arguments;
}

// Nothing means that scanimage failed; an empty list means that it ran and named no device. error
// may be null and is written only on failure.
std::optional<std::vector<ScannerDevice>> listScanners(QString* error)
{
    const RunResult run = runScanimage(deviceListArguments(), kListTimeoutMs);
    if (!run.ok) {
        if (error)
            *error = run.error;
        return std::nullopt;
    }
    return parseScannerList(run.output);
}

// A failed run gives default capabilities and no error text, so the caller cannot tell it from a
// device that lists neither option.
ScannerCapabilities scannerCapabilities(const QString& device)
{
    const RunResult run = runScanimage({QStringLiteral("--device-name=") + device, QStringLiteral("--all-options")},
                                       kOptionsTimeoutMs);
    return run.ok ? parseScannerOptions(run.output) : ScannerCapabilities{};
}

// Returns when the scan has ended, with the event loop running meanwhile. The image goes straight
// into pnmFile, replacing its content; after a failure the file may hold part of an image, and it
// is not removed here.
bool scanToPnmFile(const ScanRequest& request, const QString& pnmFile, QString* error)
{
    const RunResult run = runScanimage(scanArguments(request), kScanTimeoutMs, pnmFile);
    if (!run.ok && error)
        *error = run.error;
    return run.ok;
}

} // namespace quiv

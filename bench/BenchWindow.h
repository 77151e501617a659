// What the window benches share: settings in a private folder, the moments a
// widget paints, the process's resident memory, and the outside decoders
// timed on the same files.
#pragma once

#include "PhotoFolder.h"

#include "browser/mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace quiv::bench {

// Runs the event loop for the time, calling back after every turn.
inline void runEventsFor(int milliseconds, const std::function<void()>& each = {})
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (each)
            each();
    }
}

// Points HOME, the XDG folders and the program's settings into the folder;
// without an X display the window goes to the offscreen platform.
inline void isolateSettings(const QTemporaryDir& root)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "QUIV_CONFIG_DIR"}) {
        const QString folder = root.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
}

inline QString programFile(const QTemporaryDir& root)
{
    return root.filePath(QStringLiteral("bin/quivview"));
}

// Opens the window once, makes it 1600 × 1000 and closes it, so that the
// windows opened afterwards start at that size.
inline void rememberWindowSize(const QTemporaryDir& root)
{
    MainWindow::StartOptions options;
    options.programFile = programFile(root);
    MainWindow window(std::move(options));
    window.show();
    runEventsFor(500);
    window.resize(1600, 1000);
    runEventsFor(500);
    window.close();
}

// Notes the paints of a widget; poll() reports, once the event loop is
// back, the time since the clock started when a paint happened since the
// last poll.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget& widget, const QElapsedTimer& clock, std::function<void(double)> painted)
        : clock_(clock), painted_(std::move(painted))
    {
        widget.installEventFilter(this);
    }

    void poll()
    {
        if (pending_) {
            pending_ = false;
            painted_(double(clock_.nsecsElapsed()) / 1e6);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            pending_ = true;
        return false;
    }

private:
    const QElapsedTimer& clock_;
    std::function<void(double)> painted_;
    bool pending_ = false;
};

inline double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Median wall time of one full decode by djpeg and by vips, one file after
// the other.
inline void printOutsideDecoders(const QStringList& photos)
{
    std::vector<double> djpeg;
    std::vector<double> vips;
    for (const QString& photo : photos) {
        djpeg.push_back(runBatch(QStringLiteral("djpeg"), {{QStringLiteral("-outfile"), QStringLiteral("/dev/null"), photo}}));
        vips.push_back(runBatch(QStringLiteral("vips"), {{QStringLiteral("avg"), photo}}));
    }
    std::printf("outside decoders, one 12-MP photo: djpeg %.1f ms, vips avg %.1f ms (median of %lld)\n",
                median(djpeg), median(vips), static_cast<long long>(photos.size()));
}

} // namespace quiv::bench

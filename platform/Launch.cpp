/*
 * Starts other programs through QProcess and hands URLs to the desktop. The three functions that
 * run a program first pass its name and arguments through firstPathQtMisses() and start nothing
 * when it returns one of them. The child gets the null device as its input, so it cannot wait for
 * typing. They differ in how long they wait and in how they report a failure.
 */
#include "platform/Launch.h"

#include "platform/SystemPath.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace quiv {

bool startProgram(const QString& program, const QStringList& arguments, QString* error)
{
    if (const QString missed = firstPathQtMisses(QStringList(program) + arguments); !missed.isEmpty()) {
        if (error)
            *error = unreachablePathText(missed);
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

int runProgramAndWait(const QString& program, const QStringList& arguments)
{
    if (!firstPathQtMisses(QStringList(program) + arguments).isEmpty())
        return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    return process.exitCode();
}

bool runProgramQuietly(const QString& program, const QStringList& arguments, int timeoutMs, QByteArray* output)
{
    if (!firstPathQtMisses(QStringList(program) + arguments).isEmpty())
        return false;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return false;
    // The limit applies to the start and to the run separately, so with 5000 the call can take
    // about ten seconds. After kill() the wait without a limit collects the ended child before the
    // QProcess object goes.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool openWithDesktop(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace quiv

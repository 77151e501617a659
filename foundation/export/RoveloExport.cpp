#include "foundation/export/RoveloExport.h"

#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/Prompts.h"
#include "platform/FileText.h"

#include <QFile>
#include <QStandardPaths>

namespace quiv {
namespace {

const QString kProduct = QStringLiteral("DVD Rovelo");
const QString kProgramValue = QStringLiteral("EXEPath");
const QString kDefaultProgramName = QStringLiteral("rovelo");
const QString kSoundFiles = QStringLiteral("*.MP3;*.WAV;");
const QString kExportError = QStringLiteral("An error was encountered exporting your files to DVD Rovelo.");

QStringList listedPaths(const QStringList& files, const QStringList* extraFiles)
{
    QStringList paths = files;
    if (extraFiles) {
        for (const QString& extra : *extraFiles) {
            if (MatchesFilterList(extra, kSoundFiles))
                paths.append(extra);
        }
    }
    return paths;
}

void writeList(const QString& listFile, const QStringList& paths)
{
    QByteArray text;
    for (const QString& path : paths)
        text += fileBytesFromText(path) + "\r\n";
    QFile file(listFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        throw OperationError(QStringLiteral("The list file %1 cannot be written.").arg(listFile));
}

// Runs the program on the list; the list file goes in every case.
void runOnList(const QString& program, const QStringList& paths, bool automatic, int delay)
{
    const QString listFile = GetTempCopyName(QStringLiteral("export.drl"));
    QStringList arguments{listFile};
    if (automatic)
        arguments << QStringLiteral("/AUTO") << QStringLiteral("/DELAY:") + QString::number(delay);
    int exitCode = -1;
    try {
        writeList(listFile, paths);
        exitCode = RunAndWait(program, arguments);
    } catch (...) {
        QFile::remove(listFile);
        throw;
    }
    QFile::remove(listFile);
    if (exitCode == -1)
        throw OperationError(QStringLiteral("Launch Error"));
}

} // namespace

QString FindRoveloProgram()
{
    const QString setting = ReadAppSetting(kProduct, QString(), kProgramValue);
    if (!setting.isEmpty() && FileExistsSafe(setting))
        return setting;
    const QString installed = QStandardPaths::findExecutable(kDefaultProgramName);
    return installed.isEmpty() ? setting : installed;
}

void ExportToRovelo(const QString& program, const QStringList& files, const QStringList* extraFiles, bool automatic,
                    int delay, bool deleteSources)
{
    try {
        runOnList(program, listedPaths(files, extraFiles), automatic, delay);
    } catch (const OperationError&) {
        tell(appCaption(), kExportError, PromptIcon::Error);
        return;
    }
    if (deleteSources) {
        for (const QString& file : files)
            QFile::remove(file);
    }
}

} // namespace quiv

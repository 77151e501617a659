#include "browser/mainwindow/CommandLine.h"

#include <QFileInfo>

namespace quiv {

namespace {

bool namesNoFile(const QString& argument)
{
    return !QFileInfo::exists(argument);
}

} // namespace

bool isResetArgument(const QString& argument)
{
    if (argument.compare(u"--reset", Qt::CaseInsensitive) == 0)
        return true;
    return argument.compare(u"/RESET", Qt::CaseInsensitive) == 0 && namesNoFile(argument);
}

bool isUninstallArgument(const QString& argument)
{
    return argument == u"--uninstall" || (argument == u"/UNINSTALL" && namesNoFile(argument));
}

std::optional<QString> isCameraParam(const QString& argument)
{
    static const QString kOption = QStringLiteral("--cam=");
    if (argument.startsWith(kOption, Qt::CaseInsensitive))
        return argument.mid(kOption.size());
    const qsizetype marker = argument.indexOf(u"/CAM:", 0, Qt::CaseInsensitive);
    if (marker < 0 || !namesNoFile(argument))
        return std::nullopt;
    return argument.mid(marker + 5);
}

} // namespace quiv

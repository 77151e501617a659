// The program's command-line switches and the hand-over of a second start's arguments.
#include "browser/mainwindow/CommandLine.h"

#include "platform/FileIdentity.h"

#include <QDir>

namespace quiv {

namespace {

// An older switch such as "/RESET" could equally be an absolute path, so it counts as a switch
// only when fileIdentity() finds nothing under that text.
bool namesNoFile(const QString& argument)
{
    return !fileIdentity(argument);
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
    static const QString kOldOption = QStringLiteral("/CAM:");
    if (!argument.startsWith(kOldOption, Qt::CaseInsensitive) || !namesNoFile(argument))
        return std::nullopt;
    return argument.mid(kOldOption.size());
}

// Anything that begins with "--" counts here, whether or not the other tests know it.
bool isSwitchArgument(const QString& argument)
{
    return argument.startsWith(u"--") || isResetArgument(argument) || isUninstallArgument(argument)
           || isCameraParam(argument).has_value();
}

QStringList absoluteArguments(const QStringList& arguments, const QString& currentFolder)
{
    // An empty path stays empty, so "--cam=" without a device comes through unchanged. A relative
    // "../a.jpg" against "/home/pics" becomes "/home/a.jpg".
    const auto absolutePath = [&currentFolder](const QString& path) {
        if (path.isEmpty() || QDir::isAbsolutePath(path))
            return path;
        return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
    };
    QStringList absolute;
    for (const QString& argument : arguments) {
        // The camera test comes first because isSwitchArgument() also accepts camera switches and
        // would leave their folder relative. For "--cam=dcim" the device takes 4 of the 10
        // characters, so the first 6, "--cam=", are kept as typed and only "dcim" is made
        // absolute.
        if (const auto device = isCameraParam(argument)) {
            const QString option = argument.left(argument.size() - device->size());
            absolute += option + absolutePath(*device);
        } else if (isSwitchArgument(argument)) {
            absolute += argument;
        } else {
            absolute += absolutePath(argument);
        }
    }
    return absolute;
}

} // namespace quiv

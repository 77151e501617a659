/*
 * Answers where the user's folders are by asking Qt at each call and keeping nothing in between.
 * The answer is a path and no promise that the folder exists: nothing here creates one, so code
 * that writes there has to make it first.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace quiv {
namespace {

QString location(QStandardPaths::StandardLocation which)
{
    return QStandardPaths::writableLocation(which);
}

} // namespace

QString userHomeFolder()
{
    return QDir::homePath();
}

QString userDataFolder()
{
    return location(QStandardPaths::GenericDataLocation);
}

QString userCacheFolder()
{
    return location(QStandardPaths::GenericCacheLocation);
}

QString userConfigFolder()
{
    return location(QStandardPaths::GenericConfigLocation);
}

QString picturesFolder()
{
    return location(QStandardPaths::PicturesLocation);
}

QString documentsFolder()
{
    return location(QStandardPaths::DocumentsLocation);
}

QString desktopFolder()
{
    return location(QStandardPaths::DesktopLocation);
}

QString applicationsFolder()
{
    return userDataFolder() + QStringLiteral("/applications");
}

} // namespace quiv

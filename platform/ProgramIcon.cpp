// The program's icon: given to its windows, and installed into the user's icon theme folder for its desktop entries.
#include "platform/ProgramIcon.h"

#include "platform/SaveWhole.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include <vector>

namespace quiv {

namespace {

struct IconFile {
    QString resource;  // in the program
    QString themePath; // under the theme folder
};

std::vector<IconFile> iconFiles()
{
    std::vector<IconFile> files;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        files.push_back({QStringLiteral(":/program-icon/quivview-%1.png").arg(size),
                         QStringLiteral("%1x%1/apps/quivview.png").arg(size)});
    files.push_back({QStringLiteral(":/program-icon/quivview.svg"), QStringLiteral("scalable/apps/quivview.svg")});
    return files;
}

QString themeFolder()
{
    return userDataFolder() + QStringLiteral("/icons/hicolor/");
}

QByteArray resourceBytes(const QString& resource)
{
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString programIconName()
{
    return QStringLiteral("quivview");
}

QIcon programIcon()
{
    QIcon icon;
    for (const IconFile& file : iconFiles())
        icon.addFile(file.resource);
    return icon;
}

bool installProgramIcon()
{
    bool written = true;
    for (const IconFile& file : iconFiles()) {
        const QString target = themeFolder() + file.themePath;
        const QByteArray bytes = resourceBytes(file.resource);
        written = !bytes.isEmpty() && QDir().mkpath(QFileInfo(target).path()) && saveWhole(target, bytes) && written;
    }
    return written;
}

bool removeProgramIcon()
{
    bool removed = true;
    for (const IconFile& file : iconFiles()) {
        const QString target = themeFolder() + file.themePath;
        removed = (QFile::remove(target) || !QFileInfo::exists(target)) && removed;
        // The size and apps folders, the theme's and the icons folder itself, each only when empty.
        const QString icons = userDataFolder() + QStringLiteral("/icons");
        for (QString folder = QFileInfo(target).path(); folder.startsWith(icons) && QDir().rmdir(folder);)
            folder = QFileInfo(folder).path();
    }
    return removed;
}

} // namespace quiv

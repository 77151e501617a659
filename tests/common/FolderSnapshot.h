// What a folder holds, entry by entry, so that a copied or moved tree can be compared with the original.
#pragma once

#include "common/TestSupport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <unistd.h>

namespace quiv::test {

// Every entry below `folder` by its relative path: "dir" for a folder,
// "link:" + target for a symbolic link (never followed), else the SHA-1 of
// the file's bytes.
inline QString rawLinkTarget(const QString& link)
{
    char buffer[4096];
    const ssize_t size = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(buffer, size));
}

inline QMap<QString, QString> folderSnapshot(const QString& folder)
{
    QMap<QString, QString> entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QFileInfo info(path);
        const QString relative = path.mid(folder.size() + 1);
        if (info.isSymLink())
            entries[relative] = QStringLiteral("link:") + rawLinkTarget(path);
        else if (info.isDir())
            entries[relative] = QStringLiteral("dir");
        else
            entries[relative] = QString::fromLatin1(
                QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha1).toHex());
    }
    return entries;
}

// A small tree: nested files, an empty folder and a relative symbolic link.
inline void makeSampleTree(const QString& folder)
{
    writeFile(folder + QStringLiteral("/top.jpg"), QByteArray("top picture bytes"));
    writeFile(folder + QStringLiteral("/sub/deeper/nested.png"), QByteArray(5000, 'n'));
    writeFile(folder + QStringLiteral("/sub/notes.txt"), QByteArray("notes"));
    QDir().mkpath(folder + QStringLiteral("/empty"));
    QFile::link(QStringLiteral("sub/notes.txt"), folder + QStringLiteral("/notes-link"));
}

} // namespace quiv::test

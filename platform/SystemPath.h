// Paths as the system knows them: the bytes behind a path text, and back.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

class QFile;
class QUrl;

namespace quiv {

// A name read from the system keeps every byte that is not UTF-8 as an
// escaped character (the mapping of platform/FileText), so that the text of
// a listed path always gives back that file's own bytes. Every system call
// on a path goes through systemPath; every name the system hands over
// (folder entries, arguments) comes through pathFromSystem.
QByteArray systemPath(QStringView path);
QString pathFromSystem(QByteArrayView bytes);

// The program's arguments (those Qt has not taken) and the current folder,
// each byte kept.
QStringList argumentsFromSystem(int argc, char** argv);
QString currentFolder();
bool setCurrentFolder(const QString& folder);

// Whether Qt's classes that take a file name (QFile, QFileInfo, QDir, QUrl,
// QProcess arguments) reach this very path. They encode every name as UTF-8,
// so a path holding bytes that are not UTF-8 would reach another file.
bool qtReachesPath(QStringView path);
// The first of the paths that Qt's classes would not reach; empty when none.
QString firstPathQtMisses(const QStringList& paths);
// Whether a path that Qt's classes produced (the folder tree's) names one
// entry only: Qt reads each stray byte of a name as U+FFFD, so "x\xe9" and
// the valid "x\uFFFD" both come out as "x\uFFFD", and such a path is refused.
bool qtPathIsUnambiguous(const QString& path);
// The message that refuses such a path for a command that cannot carry it.
QString unreachablePathText(const QString& path);

// The file: address of an absolute path, and the path of a local file:
// address (empty for any other address), each byte kept: other programs
// receive the file's own name.
QUrl fileUrl(const QString& path);
QString pathOfFileUrl(const QUrl& url);

// A path for a message: each byte that is not UTF-8 shown as "\xE9", so that
// the user can tell two such names apart.
QString displayedPath(QStringView path);

// Whether anything exists at the path, symbolic links followed.
bool pathExists(const QString& path);
// Opens the file for reading by its own bytes (a name starting with ":" is
// one of the program's built-in resources). False on failure, with the
// system's reason in *reason when given.
bool openForReading(QFile& file, const QString& path, QString* reason = nullptr);
// Removes a file (or link) by its own bytes.
bool removeFile(const QString& path);

} // namespace quiv

// Sending files by e-mail: one new message with the files attached, completed by the user in the mail program.
#pragma once

#include <QString>
#include <QStringList>

namespace quiv {

// The subject of a message carrying the files: the only file's name, or the
// number of files and " Files".
QString emailSubject(const QStringList& files);

// Opens one new message with the files attached in the desktop's mail
// program; nothing happens for an empty list. When the mail program cannot
// be started the user is told so; a message the user closes unsent is no
// failure.
void SendFilesByEmail(const QStringList& files);

} // namespace quiv

// A new mail message handed to the desktop's mail program through xdg-email.
#pragma once

#include <QString>
#include <QStringList>

namespace quiv {

// The arguments of xdg-email for a message with the given subject, body and
// attached files (each one its own argument, never joined).
QStringList mailProgramArguments(const QString& subject, const QString& body, const QStringList& attachments);

// Opens a new message in the desktop's mail program for the user to complete
// and send there. Whether it is sent is not known here. False, with a reason,
// when the mail program cannot be started.
bool composeMail(const QString& subject, const QString& body, const QStringList& attachments,
                 QString* error = nullptr);

} // namespace quiv

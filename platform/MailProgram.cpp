// Starting xdg-email with the message's subject, body and attachments as separate arguments.
#include "platform/MailProgram.h"

#include "platform/Launch.h"

#include <QStandardPaths>

namespace quiv {
namespace {

const QString kMailProgram = QStringLiteral("xdg-email");

} // namespace

QStringList mailProgramArguments(const QString& subject, const QString& body, const QStringList& attachments)
{
    // Each file gets its own --attach, so two files add four arguments after the body.
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--body"), body};
    for (const QString& file : attachments)
        arguments << QStringLiteral("--attach") << file;
    return arguments;
}

bool composeMail(const QString& subject, const QString& body, const QStringList& attachments, QString* error)
{
    // Looked up in PATH beforehand, so that a missing program gives a reason naming it.
    const QString program = QStandardPaths::findExecutable(kMailProgram);
    if (program.isEmpty()) {
        if (error)
            *error = kMailProgram + QStringLiteral(" is not installed");
        return false;
    }
    // True means only that xdg-email was started; its own exit code is not seen, since
    // startProgram does not wait.
    return startProgram(program, mailProgramArguments(subject, body, attachments), error);
}

} // namespace quiv

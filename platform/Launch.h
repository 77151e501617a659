#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QUrl;

namespace quiv {

// Programs are always started as a program and a list of arguments, never
// through a shell, so no file name can change what runs.

// Starts a program and returns without waiting for it. False, with a reason,
// when it cannot be started.
bool startProgram(const QString& program, const QStringList& arguments, QString* error = nullptr);

// Runs a program, waits without a time limit for it to end and returns its
// exit code; -1 when it cannot be started. Its output goes where ours goes.
int runProgramAndWait(const QString& program, const QStringList& arguments);

// Runs a program with a time limit and returns whether it ran and ended with
// exit code 0; a program still running at the limit is ended. Its standard
// output, when asked for, is returned.
bool runProgramQuietly(const QString& program, const QStringList& arguments, int timeoutMs,
                       QByteArray* output = nullptr);

// Hands a file, folder or address to the desktop's default handler, which
// opens it in its application (a folder in the file manager).
bool openWithDesktop(const QUrl& url);

} // namespace quiv

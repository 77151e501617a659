#pragma once

#include <QByteArray>
#include <QString>

namespace quiv::test {

// The source tree's folder of files that tests read.
QString fixturePath(const QString& relative);

// Writes bytes to a file, creating the folders on the way; fails the test on error.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// Writes a shell script (or any program text) that its owner may run.
void writeScript(const QString& path, const QByteArray& text);

} // namespace quiv::test

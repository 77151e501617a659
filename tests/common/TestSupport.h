#pragma once

#include <QByteArray>
#include <QString>

namespace quiv::test {

// Folders of the source tree that tests read from.
QString fixturePath(const QString& relative);
QString conformancePath(const QString& relative);

// Writes bytes to a file, creating the folders on the way; fails the test on error.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

} // namespace quiv::test

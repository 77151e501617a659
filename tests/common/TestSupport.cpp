/*
 * Reads and writes the files that tests work on, reporting errors as test failures so that callers
 * need no checks of their own.
 */
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quiv::test {

QString fixturePath(const QString& relative)
{
    return QStringLiteral(QUIV_FIXTURES_DIR "/") + relative;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion leaves this function only; the calling test carries on, marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void writeScript(const QString& path, const QByteArray& text)
{
    writeFile(path, text);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        << path.toStdString();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Records a failure without stopping, and the caller gets empty bytes.
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

} // namespace quiv::test

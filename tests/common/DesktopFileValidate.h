// Runs desktop-file-validate over a desktop entry where the tool is installed.
#pragma once

#include "platform/Launch.h"

#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

namespace quiv::test {

// Fails the test with the tool's complaints; skips the check without the tool.
inline void expectValidDesktopEntry(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        return;
    QByteArray output;
    EXPECT_TRUE(runProgramQuietly(tool, {path}, 30000, &output)) << output.toStdString();
    EXPECT_FALSE(output.contains("error")) << output.toStdString();
}

} // namespace quiv::test

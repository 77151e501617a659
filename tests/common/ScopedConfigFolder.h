#pragma once

#include "common/ScopedEnvironment.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv::test {

// Points the registry store (QUIV_CONFIG_DIR) at a fresh empty folder for the
// lifetime of the object, so that each test starts with empty settings.
class ScopedConfigFolder {
public:
    ScopedConfigFolder()
    {
        EXPECT_TRUE(folder_.isValid());
        environment_.set("QUIV_CONFIG_DIR", path());
    }
    ScopedConfigFolder(const ScopedConfigFolder&) = delete;
    ScopedConfigFolder& operator=(const ScopedConfigFolder&) = delete;

    QString path() const { return folder_.path() + QStringLiteral("/config"); }
    QString filePath(const QString& name) const { return path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir folder_;
    ScopedEnvironment environment_;
};

} // namespace quiv::test

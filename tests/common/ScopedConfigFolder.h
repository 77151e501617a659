#pragma once

#include "common/ScopedEnvironment.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv::test {

// Points the registry store (QUIV_CONFIG_DIR) and the user's data, cache and
// configuration folders at a fresh empty tree for the lifetime of the object,
// so that each test starts with empty settings and touches nothing of the
// user's.
class ScopedConfigFolder {
public:
    ScopedConfigFolder()
    {
        EXPECT_TRUE(folder_.isValid());
        environment_.set("QUIV_CONFIG_DIR", path());
        environment_.set("XDG_DATA_HOME", folder_.path() + QStringLiteral("/data"));
        environment_.set("XDG_CACHE_HOME", folder_.path() + QStringLiteral("/cache"));
        environment_.set("XDG_CONFIG_HOME", folder_.path() + QStringLiteral("/xdg-config"));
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

// Points the XDG folders, the registry store and the desktop name at a fresh temporary tree for one test.
#pragma once

#include "common/ScopedEnvironment.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv::test {

class ScopedXdgTree {
public:
    explicit ScopedXdgTree(const QString& desktop = QString())
    {
        EXPECT_TRUE(root_.isValid());
        // Each folder is named after its variable in lower case, so XDG_DATA_HOME becomes
        // xdg_data_home; config(), data() and runtime() repeat those names and must change with
        // them.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = path(QString::fromLatin1(name).toLower());
            QDir().mkpath(folder);
            // The XDG rules require the runtime folder to be open to its owner alone.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment_.set(name, folder);
        }
        environment_.set("QUIV_CONFIG_DIR", path(QStringLiteral("registry")));
        // Without an argument the variable is still set, to an empty value, which hides the real
        // desktop's name.
        environment_.set("XDG_CURRENT_DESKTOP", desktop);
    }
    ScopedXdgTree(const ScopedXdgTree&) = delete;
    ScopedXdgTree& operator=(const ScopedXdgTree&) = delete;

    QString path(const QString& relative) const { return root_.path() + u'/' + relative; }
    QString config(const QString& name) const { return path(QStringLiteral("xdg_config_home/")) + name; }
    QString data(const QString& name) const { return path(QStringLiteral("xdg_data_home/")) + name; }
    QString runtime() const { return path(QStringLiteral("xdg_runtime_dir")); }

private:
    QTemporaryDir root_;
    // Declared after root_, so the variables are restored before the tree is deleted.
    ScopedEnvironment environment_;
};

} // namespace quiv::test

// Every test program runs with a QApplication on the offscreen platform and
// with HOME, the temporary folder and the XDG folders pointed into a private
// tree, so no test ever reads or writes the files, settings, data or caches
// of the person running it, nor depends on what their home or /tmp holds.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes `name` an owner-only folder inside `root` and points the variable at it.
bool pointIntoTree(const QTemporaryDir& root, const char* variable, const QString& name)
{
    const QString folder = root.filePath(name);
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return qputenv(variable, QFile::encodeName(folder));
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir tree;
    if (!tree.isValid())
        return 2;
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},
        {"TMPDIR", "tmp"},
        {"XDG_CONFIG_HOME", "xdg_config_home"},
        {"XDG_DATA_HOME", "xdg_data_home"},
        {"XDG_CACHE_HOME", "xdg_cache_home"},
        {"XDG_RUNTIME_DIR", "xdg_runtime_dir"},
    };
    for (const auto& [variable, name] : folders) {
        if (!pointIntoTree(tree, variable, QString::fromLatin1(name)))
            return 2;
    }
    qunsetenv("QUIV_CONFIG_DIR");
    qunsetenv("XDG_PICTURES_DIR");
    qunsetenv("XDG_DOCUMENTS_DIR");

    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once

#include <QDir>
#include <QString>

namespace quiv::test {

// Puts the process's current folder back when the guard goes. Listing a
// folder in the main window makes it the current folder, and a test's
// temporary folder is gone once the test ends.
class ScopedCurrentFolder {
public:
    ScopedCurrentFolder() = default;
    ~ScopedCurrentFolder() { QDir::setCurrent(saved_); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    QString saved_ = QDir::currentPath();
};

} // namespace quiv::test

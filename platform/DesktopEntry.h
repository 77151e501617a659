// Desktop entries (the freedesktop .desktop files) in the user's applications folder.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

namespace quiv {

// A desktop entry that cannot be written or a value it cannot hold.
class EDesktopEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of an Exec line, always in double quotes so that no blank,
// quote or shell character in it can split it or change what runs; the
// characters the format reserves are escaped. Throws EDesktopEntryError for a
// line break, which an Exec line cannot hold.
QString desktopExecArgument(const QString& argument);

// The keys of one "[Desktop Entry]" group, in the order they are written.
// Values are written as given (string values escaped for the format): lists
// such as MimeType end with ";" when the caller writes them so.
class DesktopEntry {
public:
    void set(const QString& key, const QString& value);
    QString value(const QString& key) const;
    QByteArray text() const;

private:
    std::vector<std::pair<QString, QString>> keys_;
};

// The path of a desktop entry in applicationsFolder() ("quivview.desktop" ->
// ".../applications/quivview.desktop").
QString desktopEntryPath(const QString& fileId);

// Writes the entry in one piece (a temporary file renamed into place), making
// the applications folder when it is missing. Throws EDesktopEntryError.
void writeDesktopEntry(const QString& fileId, const DesktopEntry& entry);

// Deletes the entry; true when it is gone afterwards.
bool removeDesktopEntry(const QString& fileId);

} // namespace quiv

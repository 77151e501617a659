// Desktop entries (the freedesktop .desktop files) in the user's applications folder.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

namespace quiv {

// A desktop entry that cannot be written or a value it cannot hold.
class DesktopEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of an Exec line: as it stands, or in double quotes when it
// holds a character that the format reserves (a blank, a quote, a shell
// character), so that nothing in it can split it or change what runs; inside
// the quotes those characters are escaped. Readers such as xdg-mime take an
// unreserved first word as the program, quotes and all, so a plain path is
// never quoted. Throws DesktopEntryError for a line break, which an Exec
// line cannot hold.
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
// the applications folder when it is missing. Throws DesktopEntryError.
void writeDesktopEntry(const QString& fileId, const DesktopEntry& entry);

// Deletes the entry; true when it is gone afterwards.
bool removeDesktopEntry(const QString& fileId);

// The program name (the Name key) of the installed desktop entry of that id,
// found in the user's and the system's applications folders as menus find
// it; empty when there is no such entry or it has no name.
QString installedEntryName(const QString& fileId);

} // namespace quiv

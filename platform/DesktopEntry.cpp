// Desktop entries (the freedesktop .desktop files) in the user's applications folder.

#include "platform/DesktopEntry.h"

#include "platform/SaveWhole.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace quiv {

namespace {

// The escapes of a string value: a backslash doubled, control characters as
// their escape sequences.
QString escapeStringValue(const QString& value)
{
    // Reserves room for the unescaped length only; each escape adds one character and the string
    // grows as needed.
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        // The backslash has to be escaped as well, or text that holds a backslash followed by n
        // would read back as a line break: the two characters \n are written as the three
        // characters \\n.
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

} // namespace

// Works in two layers: this function quotes for the Exec format, and DesktopEntry::text() then
// escapes the result as a string value. A program a\b is returned as "a\\b" and stands in the file
// as "a\\\\b".
QString desktopExecArgument(const QString& argument)
{
    if (argument.contains(u'\n') || argument.contains(u'\r'))
        throw DesktopEntryError("a program path or argument holds a line break");
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#`()");
    // An empty argument is quoted too, since without the quotes it would vanish from the line.
    const bool quoted = argument.isEmpty()
                        || std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    QString written = quoted ? QStringLiteral("\"") : QString();
    for (const QChar c : argument) {
        // Of the reserved characters only these four need a backslash inside the quotes; a blank
        // or an ampersand stands there as it is.
        if (quoted && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            written += u'\\';
        // A percent sign starts a field code such as %f, so a literal one is doubled, quoted or
        // not: /opt/100%/my app becomes "/opt/100%%/my app".
        if (c == u'%')
            written += u'%';
        written += c;
    }
    if (quoted)
        written += u'"';
    return written;
}

// A key that is set again keeps its place in the order and only its value changes, so text()
// writes no key twice.
void DesktopEntry::set(const QString& key, const QString& value)
{
    for (auto& [name, stored] : keys_) {
        if (name == key) {
            stored = value;
            return;
        }
    }
    keys_.emplace_back(key, value);
}

QString DesktopEntry::value(const QString& key) const
{
    for (const auto& [name, stored] : keys_) {
        if (name == key)
            return stored;
    }
    // A missing key and a key with an empty value give the same answer.
    return {};
}

// Values are escaped here and not in set(), so value() returns just what was set. Key names are
// written unescaped.
QByteArray DesktopEntry::text() const
{
    QString text = QStringLiteral("[Desktop Entry]\n");
    for (const auto& [name, value] : keys_)
        text += name + u'=' + escapeStringValue(value) + u'\n';
    return text.toUtf8();
}

QString desktopEntryPath(const QString& fileId)
{
    return applicationsFolder() + u'/' + fileId;
}

void writeDesktopEntry(const QString& fileId, const DesktopEntry& entry)
{
    const QString path = desktopEntryPath(fileId);
    // mkpath also succeeds when the folder is there already. When it fails, the save is not tried.
    if (!QDir().mkpath(QFileInfo(path).path()) || !saveWhole(path, entry.text()))
        throw DesktopEntryError("the desktop entry " + path.toStdString() + " cannot be written");
}

QString installedEntryName(const QString& fileId)
{
    const QString path = fileId.isEmpty() ? QString() : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, fileId);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each group header switches the flag, so the Name of another group, such as a "[Desktop
        // Action ...]", is not taken. Blanks before the equals sign are allowed, while a
        // translated "Name[de]=" does not match because a bracket follows the first four
        // characters.
        if (line.startsWith(u'['))
            inMainGroup = line == u"[Desktop Entry]";
        else if (inMainGroup && line.startsWith(u"Name") && line.mid(4).trimmed().startsWith(u'='))
            return line.mid(line.indexOf(u'=') + 1).trimmed();
    }
    return {};
}

bool removeDesktopEntry(const QString& fileId)
{
    const QString path = desktopEntryPath(fileId);
    // QFile::remove also fails for a file that is not there, which counts as success here.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

} // namespace quiv

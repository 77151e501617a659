// An INI file held whole in memory and written back whole.

#include "foundation/settings/IniDocument.h"

#include "foundation/settings/IniEscaping.h"
#include "platform/FileText.h"
#include "platform/SaveWhole.h"

#include <QFile>

#include <algorithm>

namespace quiv {
namespace {

// Returns the line without its line end, which toBytes adds for every line.
QByteArray entryLine(const QString& key, const QString& value)
{
    return fileBytesFromText(escapeIniKey(key) + QLatin1Char('=') + escapeIniValue(value));
}

// The section name of a header line, or none.
std::optional<QString> headerName(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('[') || !trimmed.contains(']'))
        return std::nullopt;
    return textFromFileBytes(trimmed.mid(1, trimmed.indexOf(']') - 1)).trimmed();
}

} // namespace

bool IniDocument::load(const QString& path)
{
    // Earlier contents go first, so a file that cannot be opened leaves the document empty rather
    // than holding the previous one.
    sections_.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(file.readAll());
    return file.error() == QFileDevice::NoError;
}

void IniDocument::parse(const QByteArray& bytes)
{
    // A nameless section takes the lines before the first header, so that sections_.back() exists
    // from the first line on.
    sections_.push_back({});
    QList<QByteArray> lines = bytes.split('\n');
    // Text ending in a line end splits into one empty piece too many; keeping it would add a blank
    // line at every load and save.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (const auto name = headerName(line)) {
            sections_.push_back({*name, {}});
            continue;
        }
        Line parsed{line, std::nullopt};
        const bool comment = line.startsWith(';') || line.trimmed().isEmpty();
        const qsizetype separator = comment ? -1 : iniSeparatorOf(line);
        // Lines before the first header get no key. They are written back but cannot be found,
        // changed or removed by key.
        if (separator >= 0 && !sections_.back().name.isEmpty())
            parsed.key = unescapeIni(line.left(separator));
        sections_.back().lines.push_back(std::move(parsed));
    }
}

QByteArray IniDocument::toBytes() const
{
    QByteArray bytes;
    for (const Section& section : sections_) {
        if (!section.name.isEmpty())
            bytes += '[' + fileBytesFromText(section.name) + "]\r\n";
        for (const Line& line : section.lines)
            bytes += line.raw + "\r\n";
    }
    return bytes;
}

bool IniDocument::save(const QString& path) const
{
    return saveWhole(path, toBytes());
}

// The first section of that name wins, and the nameless one is not found even for an empty name.
// The pointer leads into sections_ and holds only until a section is added or the document is
// loaded again.
IniDocument::Section* IniDocument::findSection(const QString& name)
{
    const auto found = std::find_if(sections_.begin(), sections_.end(), [&](const Section& section) {
        return !section.name.isEmpty() && section.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == sections_.end() ? nullptr : &*found;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const
{
    return const_cast<IniDocument*>(this)->findSection(name);
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    for (const Line& line : found->lines) {
        // A line without a key differs from every key, the empty one included. The first match
        // wins, and its separator exists because only lines with one carry a key.
        if (line.key == key)
            return unescapeIni(line.raw.mid(iniSeparatorOf(line.raw) + 1));
    }
    return std::nullopt;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* found = findSection(section);
    if (!found) {
        sections_.push_back({section, {}});
        // Taken after push_back, which may move all sections to new storage.
        found = &sections_.back();
    }
    const auto existing =
        std::find_if(found->lines.begin(), found->lines.end(), [&](const Line& line) { return line.key == key; });
    if (existing != found->lines.end()) {
        existing->raw = entryLine(key, value);
        return;
    }
    // After the last entry, so that blank lines closing the section stay last.
    auto position = found->lines.end();
    // Steps back over lines without a key. For "a=1", "b=2" and a blank line it stops before the
    // blank one, and the new entry becomes the third line.
    while (position != found->lines.begin() && !std::prev(position)->key)
        --position;
    // Without a single entry the walk reaches the beginning; the new line then goes after the
    // section's comments and not above them.
    if (position == found->lines.begin())
        position = found->lines.end();
    found->lines.insert(position, Line{entryLine(key, value), key});
}

bool IniDocument::remove(const QString& section, const QString& key)
{
    Section* found = findSection(section);
    if (!found)
        return false;
    // Drops every line with this key, where setValue changes only the first, so no later duplicate
    // comes to light after a removal.
    const auto removed =
        std::remove_if(found->lines.begin(), found->lines.end(), [&](const Line& line) { return line.key == key; });
    const bool any = removed != found->lines.end();
    found->lines.erase(removed, found->lines.end());
    return any;
}

} // namespace quiv

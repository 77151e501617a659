// One mimeapps.list file edited line by line, so that every line this program did not write stays byte for byte.

#include "platform/MimeAppsList.h"

#include <QList>

namespace quiv {

namespace {

const QByteArray kGroup = QByteArrayLiteral("[Default Applications]");

bool isGroupHeader(const QByteArray& text)
{
    return text.trimmed().startsWith('[');
}

bool isBlankOrComment(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith('#');
}

} // namespace

// Cuts the bytes after each \n and keeps a line's ending apart from its text, so bytes() can join
// them again unchanged. For "a\r\nb" this gives {"a", "\r\n"} and {"b", ""}. Only the last line
// can have an empty end, and a final \n adds no extra blank line.
MimeAppsList::MimeAppsList(const QByteArray& bytes)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines_.push_back({bytes.mid(start), {}});
            break;
        }
        // The newline > start test keeps a blank line from looking at the byte before its own
        // start.
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        lines_.push_back({bytes.mid(start, textEnd - start), crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n")});
        start = newline + 1;
    }
}

QByteArray MimeAppsList::bytes() const
{
    QByteArray out;
    for (const Line& line : lines_)
        out += line.text + line.end;
    return out;
}

int MimeAppsList::groupHeader() const
{
    for (int i = 0; i < int(lines_.size()); ++i) {
        if (lines_[i].text.trimmed() == kGroup)
            return i;
    }
    return -1;
}

// Blank lines and comments count only when an entry follows them, so a new entry lands right after
// the last one. With the header at 0, an entry at 1, a blank line at 2 and the next header at 3,
// the result is 2.
int MimeAppsList::groupEnd(int header) const
{
    int end = header + 1;
    for (int i = header + 1; i < int(lines_.size()) && !isGroupHeader(lines_[i].text); ++i) {
        if (!isBlankOrComment(lines_[i].text))
            end = i + 1;
    }
    return end;
}

int MimeAppsList::findType(const QString& mimeType) const
{
    const int header = groupHeader();
    if (header < 0)
        return -1;
    // The search stops at the next header, because other groups may list the same type. The first
    // match wins.
    for (int i = header + 1; i < int(lines_.size()) && !isGroupHeader(lines_[i].text); ++i) {
        const QByteArray& text = lines_[i].text;
        const qsizetype equals = text.indexOf('=');
        if (equals > 0 && !isBlankOrComment(text)
            && QString::fromUtf8(text.left(equals).trimmed()).compare(mimeType, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QByteArray> MimeAppsList::defaultLine(const QString& mimeType) const
{
    const int index = findType(mimeType);
    if (index < 0)
        return std::nullopt;
    return lines_[index].text;
}

QString MimeAppsList::defaultHandler(const QString& mimeType) const
{
    const auto line = defaultLine(mimeType);
    if (!line)
        return {};
    // findType() only returns lines with an equals sign, so indexOf() cannot fail here.
    // "image/png=a.desktop;b.desktop;" gives "a.desktop".
    const QByteArray value = line->mid(line->indexOf('=') + 1);
    return QString::fromUtf8(value.split(';').value(0).trimmed());
}

void MimeAppsList::setDefaultLine(const QString& mimeType, const QByteArray& line)
{
    if (const int index = findType(mimeType); index >= 0) {
        // Only the text changes; the line keeps its own ending.
        lines_[index].text = line;
        return;
    }
    int header = groupHeader();
    if (header < 0) {
        appendLine(kGroup);
        header = int(lines_.size()) - 1;
    }
    const int position = groupEnd(header);
    if (position == int(lines_.size()))
        appendLine(line);
    else
        lines_.insert(lines_.begin() + position, Line{line, QByteArrayLiteral("\n")});
}

void MimeAppsList::appendLine(const QByteArray& text)
{
    // Without this break bytes() would run the new text into the last line.
    if (!lines_.empty() && lines_.back().end.isEmpty())
        lines_.back().end = QByteArrayLiteral("\n");
    lines_.push_back({text, QByteArrayLiteral("\n")});
}

void MimeAppsList::removeDefaultLine(const QString& mimeType)
{
    if (const int index = findType(mimeType); index >= 0)
        lines_.erase(lines_.begin() + index);
}

// Comments and blank lines do not count as entries, and they stay when the header goes.
void MimeAppsList::removeEmptyGroup()
{
    const int header = groupHeader();
    if (header >= 0 && groupEnd(header) == header + 1)
        lines_.erase(lines_.begin() + header);
}

void MimeAppsList::removeFinalLineBreak()
{
    if (!lines_.empty())
        lines_.back().end.clear();
}

bool MimeAppsList::endsWithLineBreak() const
{
    // An empty list counts as ending in a break, since adding to it needs no repair.
    return lines_.empty() || !lines_.back().end.isEmpty();
}

QByteArray MimeAppsList::lineFor(const QString& mimeType, const QString& desktopFileId)
{
    return (mimeType + u'=' + desktopFileId + u';').toUtf8();
}

} // namespace quiv

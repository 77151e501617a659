// The comma text of a list of lines, the form in which descriptions are stored.

#include "foundation/text/CommaText.h"

namespace quiv {
namespace {

// Covers every code up to and including U+0020; a no-break space (U+00A0) does not count.
bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

bool needsQuotes(const QString& line)
{
    for (const QChar c : line) {
        if (isBlankOrControl(c) || c == u'"' || c == u',')
            return true;
    }
    return false;
}

// Turns a"b into "a""b", which readQuoted takes back to a"b.
QString quoted(QString line)
{
    line.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + line + QLatin1Char('"');
}

// Reads a quoted item starting at the opening quote; `at` ends after the
// closing quote, or at the end of the text when there is none.
QString readQuoted(const QString& text, qsizetype& at)
{
    QString item;
    ++at;
    while (at < text.size()) {
        const QChar c = text[at++];
        if (c != u'"') {
            item += c;
            continue;
        }
        // Two quotes in a row stand for one quote in the item; a single one closes it.
        if (at < text.size() && text[at] == u'"') {
            item += c;
            ++at;
            continue;
        }
        break;
    }
    return item;
}

void skipBlanks(const QString& text, qsizetype& at)
{
    while (at < text.size() && isBlankOrControl(text[at]))
        ++at;
}

} // namespace

QString toCommaText(const QStringList& lines)
{
    // An empty line needs no quotes among others, but alone it would give an empty text, which
    // reads back as no lines at all.
    if (lines.size() == 1 && lines.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList items;
    items.reserve(lines.size());
    for (const QString& line : lines)
        items << (needsQuotes(line) ? quoted(line) : line);
    return items.join(QLatin1Char(','));
}

// Each pass takes one item and at most one comma, so "a,b c" gives three lines, and two commas in
// a row give an empty one between them. Text right after a closing quote starts an item of its
// own.
QStringList fromCommaText(const QString& text)
{
    QStringList lines;
    qsizetype at = 0;
    skipBlanks(text, at);
    while (at < text.size()) {
        if (text[at] == u'"') {
            lines << readQuoted(text, at);
        } else {
            const qsizetype start = at;
            while (at < text.size() && !isBlankOrControl(text[at]) && text[at] != u',')
                ++at;
            lines << text.mid(start, at - start);
        }
        skipBlanks(text, at);
        if (at < text.size() && text[at] == u',') {
            // A comma at the very end is followed by one more empty line, which the loop would not
            // reach. That way "," gives two empty lines, just as toCommaText writes them.
            if (at + 1 == text.size())
                lines << QString();
            ++at;
            skipBlanks(text, at);
        }
    }
    return lines;
}

QString joinCommaText(const QString& text)
{
    QString joined;
    for (const QString& line : fromCommaText(text)) {
        joined += line;
        // The lines "a " and "b" become "a b", with no second blank between them.
        if (!line.endsWith(QLatin1Char(' ')))
            joined += QLatin1Char(' ');
    }
    if (joined.endsWith(QLatin1Char(' ')))
        joined.chop(1);
    return joined;
}

} // namespace quiv

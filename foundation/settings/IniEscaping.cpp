// Escaping of keys and values in the INI files the program writes itself.

#include "foundation/settings/IniEscaping.h"

#include "platform/FileText.h"

namespace quiv {
namespace {

QString escapedLineBreaks(QString text)
{
    // The backslash must go first. Done last, it would double the backslashes that the two
    // replacements below put in, and a line feed would read back as a backslash and an "n".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

} // namespace

QString escapeIniKey(const QString& key)
{
    // The general escapes come before the "=" escape for the same reason. The key ";a=b" ends up
    // as "\;a\=b".
    QString text = escapedLineBreaks(key);
    text.replace(QLatin1Char('='), QStringLiteral("\\="));
    if (text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('[')))
        text.prepend(QLatin1Char('\\'));
    return text;
}

QString escapeIniValue(const QString& value)
{
    return escapedLineBreaks(value);
}

QString unescapeIni(const QByteArray& text)
{
    QByteArray plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == text.size()) {
            plain.append(c);
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case 'r': plain.append('\r'); break;
        case 'n': plain.append('\n'); break;
        case '\\':
        case '=':
        case ';':
        case '[': plain.append(next); break;
        default:
            plain.append('\\');
            plain.append(next);
        }
    }
    return textFromFileBytes(plain);
}

// Expects the line still escaped, since unescaping first would make a key's own "=" look like the
// separator. In "a\=b=c" the backslash at 1 skips the "=" at 2, and the result is 4.
qsizetype iniSeparatorOf(const QByteArray& line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '=')
            return i;
    }
    return -1;
}

} // namespace quiv

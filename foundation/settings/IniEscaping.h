// Escaping of keys and values in the INI files the program writes itself.
#pragma once

#include <QByteArray>
#include <QString>

namespace quiv {

// "\" becomes "\\", CR "\r" and LF "\n"; in a key also "=" becomes "\=" and a
// leading ";" or "[" is preceded by "\", so that no key or value is misread
// as a line end, a separator, a comment or a section header.
QString escapeIniKey(const QString& key);
QString escapeIniValue(const QString& value);

// The text of an escaped key or value; an unknown escape stays as written.
QString unescapeIni(const QByteArray& text);

// The position of the first "=" of a line that is not escaped, or -1.
qsizetype iniSeparatorOf(const QByteArray& line);

} // namespace quiv

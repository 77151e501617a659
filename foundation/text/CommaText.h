// The comma text of a list of lines, the form in which descriptions are stored.
#pragma once

#include <QString>
#include <QStringList>

namespace quiv {

// The lines joined by ","; a line holding a blank, a control character, a
// double quote or a comma is put in double quotes with each double quote
// inside it doubled. A single empty line is written as a pair of double quotes.
QString toCommaText(const QStringList& lines);

// The lines of a comma text: split at commas and, outside double quotes, at
// blanks and control characters; blanks before an item are skipped.
QStringList fromCommaText(const QString& text);

// The lines of a comma text as one line: each line followed by one blank
// unless it already ends in one, without the last trailing blank.
QString joinCommaText(const QString& text);

} // namespace quiv

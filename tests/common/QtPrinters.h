// How failed comparisons show Qt texts: as texts, not as lists of characters. Included first in every test source.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

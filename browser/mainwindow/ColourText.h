#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace quiv {

// Colours as stored in the settings: a colour name such as "clBlack", or "$"
// and eight hexadecimal digits holding 0x00BBGGRR (red in the low byte).
// Decimal numbers are read too. Only plain RGB values count as colours.

std::optional<QColor> colourFromText(const QString& text);
QString colourToText(const QColor& colour);

} // namespace quiv

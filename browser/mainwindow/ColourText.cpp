/*
 * Converts colours to and from settings text by way of a number with blue in the high byte and red
 * in the low one. Both directions search the same name table before they turn to numbers, so a
 * colour written as a name reads back as the same colour.
 */
#include "browser/mainwindow/ColourText.h"

#include <array>

namespace quiv {

namespace {

struct NamedColour {
    const char* name;
    quint32 value; // 0x00BBGGRR
};

constexpr std::array<NamedColour, 20> kNamedColours{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
}};

QColor fromBgr(quint32 value)
{
    // For example 0xF0CAA6 gives red 166, green 202 and blue 240.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 toBgr(const QColor& colour)
{
    // Transparency is not carried over; only the three colour channels are kept.
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

std::optional<quint32> numberFromText(const QString& text)
{
    bool ok = false;
    qint64 value = 0;
    if (text.startsWith(u'$'))
        value = text.mid(1).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    // The 64-bit value lets oversized numbers be turned down here rather than cut to 24 bits.
    if (!ok || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return quint32(value);
}

} // namespace

std::optional<QColor> colourFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const NamedColour& named : kNamedColours) {
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return fromBgr(named.value);
    }
    // Plain digits are decimal, so "255" is pure red, as is "$0000FF".
    if (const auto value = numberFromText(trimmed))
        return fromBgr(*value);
    return std::nullopt;
}

QString colourToText(const QColor& colour)
{
    const quint32 value = toBgr(colour);
    for (const NamedColour& named : kNamedColours) {
        if (named.value == value)
            return QLatin1String(named.name);
    }
    // Red 18, green 52 and blue 86 make 0x563412, written as "$00563412"; arg() gives lower-case
    // digits, hence toUpper().
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace quiv

/*
 * Holds a fixed-length run of option digits as small integers and converts it to and from stored
 * text. Reading cuts off the last two characters, compares them with the digit sum of the rest and
 * hands that rest to assign, which takes a text whole or leaves the array untouched.
 */
#include "browser/mainwindow/OptionsString.h"

namespace quiv {

namespace {

bool allDigits(const QString& text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

OptionsString::OptionsString()
{
    assign(QString::fromLatin1(kDefaultDigits));
}

QString OptionsString::checkDigitsOf(const QString& digits)
{
    if (!allDigits(digits))
        return {};
    int sum = 0;
    for (QChar c : digits)
        sum = (sum + (c.unicode() - u'0')) % 100;
    // Padding keeps the result two characters wide, as read expects: a sum of 7 gives "07", and
    // the default digits add up to "18".
    return QStringLiteral("%1").arg(sum, 2, 10, QLatin1Char('0'));
}

OptionsString::ReadResult OptionsString::read(const QString& stored, bool firstRunOfVersion)
{
    const QString check = stored.right(2);
    QString digits = stored.left(qMax<qsizetype>(0, stored.size() - 2));
    ReadResult result = ReadResult::Accepted;
    // An empty digit part skips the check, so a missing setting is reported as ReplacedByDefault,
    // not as Corrupted.
    const bool checkFails = !digits.isEmpty() && (!allDigits(check) || checkDigitsOf(digits) != check);
    if (checkFails && !firstRunOfVersion) {
        result = ReadResult::Corrupted;
        digits.clear();
    }
    if (!assign(digits)) {
        assign(QString::fromLatin1(kDefaultDigits));
        if (result == ReadResult::Accepted)
            result = ReadResult::ReplacedByDefault;
    }
    return result;
}

bool OptionsString::assign(const QString& digits)
{
    if (digits.size() != kDigitCount || !allDigits(digits))
        return false;
    for (int i = 0; i < kDigitCount; ++i)
        digits_[i] = digits[i].unicode() - u'0';
    return true;
}

QString OptionsString::digits() const
{
    QString text;
    text.reserve(kDigitCount);
    for (int value : digits_)
        text += QChar(u'0' + value);
    return text;
}

QString OptionsString::packed() const
{
    const QString text = digits();
    return text + checkDigitsOf(text);
}

void OptionsString::setDigit(int position, int value)
{
    digits_.at(position) = qBound(0, value, 9);
}

} // namespace quiv

/*
 * Turns a byte count into display text, choosing bytes or rounded Kb by the length of its decimal
 * form.
 */
#include "dialogs/editing/SizeText.h"

namespace quiv {

namespace {

QString withThousandsComma(QString digits)
{
    if (digits.size() > 3)
        digits.insert(digits.size() - 3, QLatin1Char(','));
    return digits;
}

} // namespace

QString formatFileSize(std::int64_t size, bool shortForm)
{
    const QString decimal = QString::number(size);
    // In short form 1536 has four characters, so (1536 + 512) / 1024 gives "2 Kb"; the long form
    // gives "1,536 bytes".
    if (decimal.size() > (shortForm ? 3 : 6))
        return withThousandsComma(QString::number((size + 512) / 1024)) + QStringLiteral(" Kb");
    return withThousandsComma(decimal) + QStringLiteral(" bytes");
}

} // namespace quiv

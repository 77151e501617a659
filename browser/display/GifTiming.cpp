// Speed keys of the GIF animation and the "giftiming.ini" file.

#include "browser/display/GifTiming.h"

#include "foundation/settings/IniDocument.h"
#include "foundation/core/Numbers.h"

#include <QDir>

#include <algorithm>

namespace quiv::giftiming {

namespace {

const QString kSection = QStringLiteral("Timing");

} // namespace

int shorterInterval(int milliseconds)
{
    // The product is truncated, then held at the lower limit: 15 gives 13, and 10 would give 9 but
    // stays 10.
    return int(std::max<std::int64_t>(kShortestInterval, truncToInt64(ExtendedFloat(milliseconds) * 0.9L)));
}

int longerInterval(int milliseconds)
{
    // The limit is applied in 64 bits before the narrowing, so a large input cannot overflow int.
    // 15 gives 16.
    return int(std::min<std::int64_t>(kLongestInterval, truncToInt64(ExtendedFloat(milliseconds) * 1.1L)));
}

QString timingFile(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("giftiming.ini"));
}

std::optional<int> storedInterval(const QString& timingFile, const QString& imageFile)
{
    IniDocument document;
    if (!document.load(timingFile))
        return std::nullopt;
    const std::optional<QString> text = document.value(kSection, imageFile);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Text that is no number, or one too large for int, leaves ok false and counts as nothing
    // stored.
    const int value = text->trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::clamp(value, kShortestInterval, kLongestInterval);
}

bool storeInterval(const QString& timingFile, const QString& imageFile, int milliseconds)
{
    IniDocument document;
    // Loaded before the change so that the entries of other images go back into the file with this
    // one. The interval is written as given; storedInterval applies the limits on reading.
    if (!document.load(timingFile))
        return false;
    document.setValue(kSection, imageFile, QString::number(milliseconds));
    return document.save(timingFile);
}

} // namespace quiv::giftiming

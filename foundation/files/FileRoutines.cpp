// Path, name and text routines: pure text work apart from the
// existence tests behind the unique names.

#include "foundation/files/FileRoutines.h"

#include "platform/SystemPath.h"
#include "platform/TempFiles.h"

#include <QLocale>

#include <algorithm>

#include <sys/stat.h>

namespace quiv {
namespace {

const QString kBytes = QStringLiteral("bytes");
const QString kKilobytes = QStringLiteral("KB");
const QString kMegabytes = QStringLiteral("MB");

qsizetype lastSeparator(const QString& path)
{
    return path.lastIndexOf(QLatin1Char('/'));
}

QString fileNameOf(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

// The extension with its dot: what follows the name's last ".", or nothing.
QString extensionOf(const QString& path)
{
    const QString name = fileNameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString paddedNumber(int n, int digits)
{
    return QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
}

QString groupedInThrees(const QString& digits)
{
    QString grouped = digits;
    const qsizetype start = grouped.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = grouped.size() - 3; at > start; at -= 3)
        grouped.insert(at, QLatin1Char(','));
    return grouped;
}

// Hundredths of a megabyte, rounded half up, in the user's notation.
QString megabytesWithTwoDecimals(std::int64_t bytes)
{
    const std::int64_t hundredths = (bytes * 100 + 524288) / 1048576;
    return QString::number(hundredths / 100) + QLocale().decimalPoint()
           + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// The day number in fixed notation with five decimals and ten significant
// digits, always with "." as its decimal point.
QString fixedDayNumber(double days)
{
    const QString whole = QString::number(static_cast<std::int64_t>(days < 0 ? -days : days));
    const int decimals = std::clamp(10 - static_cast<int>(whole.size()), 0, 5);
    QString text = QString::number(days, 'f', decimals);
    if (decimals == 0)
        text += QLatin1Char('.');
    return text + QString(5 - decimals, QLatin1Char('0'));
}

std::uint32_t pathHash(const QByteArray& bytes)
{
    std::uint32_t h = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(bytes[i]);
        h = i == 0 ? code : h * 31u + code;
    }
    return h & 134217727u;
}

std::uint32_t pathFold(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return 0;
    const QByteArray padded = QByteArray((4 - bytes.size() % 4) % 4, '\0') + bytes;
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4) {
        std::uint32_t word = 0;
        for (int b = 3; b >= 0; --b)
            word = (word << 8) | static_cast<std::uint8_t>(padded[i + b]);
        sum += word;
    }
    return (sum >> 16) ^ (sum & 0xFFFFu);
}

// The locale's long time format without its time-zone part.
QString longTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

} // namespace

bool nameTaken(const QString& path)
{
    struct stat info {};
    return ::lstat(systemPath(path).constData(), &info) == 0;
}

DriveReadError::DriveReadError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString DriveReadError::message() const
{
    return QString::fromStdString(what());
}

QString GetTempFolder()
{
    return privateTempFolder();
}

QString IncludeTrailingSlash(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char('/')))
        return trimmed;
    return trimmed + QLatin1Char('/');
}

QString ExcludeTrailingSlash(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        return trimmed.chopped(1);
    return trimmed;
}

QString ExtractLastFolderName(const QString& path)
{
    return fileNameOf(ExcludeTrailingSlash(path));
}

QString ExtractFileStem(const QString& file)
{
    const QString name = fileNameOf(file);
    return name.left(name.size() - extensionOf(name).size());
}

bool HasExtension(const QString& file, const QString& ext)
{
    const QString wanted = ext.startsWith(QLatin1Char('*')) ? ext.mid(1) : ext;
    return extensionOf(file).compare(wanted, Qt::CaseInsensitive) == 0;
}

bool MatchesFilterList(const QString& file, const QString& filterList)
{
    QString ext = extensionOf(file).toUpper();
    if (ext.isEmpty() || ext == QLatin1String("."))
        ext = QStringLiteral(".NOTHING");
    if (filterList == QLatin1String("*.*") || filterList == QLatin1String("*.*;"))
        return true;
    return (filterList.toUpper() + QLatin1Char(';')).contains(ext + QLatin1Char(';'));
}

bool matchesFileMask(const QString& name, const QString& mask)
{
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    // Iterative wildcard match: remember the last "*" and retry from there.
    qsizetype n = 0, m = 0, starMask = -1, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            starMask = m++;
            starName = n;
        } else if (m < mask.size()
                   && (mask[m] == QLatin1Char('?')
                       || mask[m].toCaseFolded() == name[n].toCaseFolded())) {
            ++m;
            ++n;
        } else if (starMask >= 0) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

QString GetShortPath(const QString& path)
{
    return path;
}

QString GetTempCopyName(const QString& file)
{
    const QString folder = GetTempFolder();
    if (folder.isEmpty())
        throw OperationError(QStringLiteral("The temporary folder cannot be made."));
    // Another process may take the free name between the test and the
    // creation; then the next free one is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = UniqueFileName(folder + fileNameOf(file), QStringLiteral("_"), 0);
        if (createExclusiveFile(name))
            return name;
    }
    throw OperationError(QStringLiteral("No temporary file can be made for %1.").arg(fileNameOf(file)));
}

QString firstFreeName(const std::function<QString(int)>& candidate, int limit)
{
    for (int n = 1; n <= limit; ++n) {
        const QString name = candidate(n);
        if (!nameTaken(name))
            return name;
    }
    throw OperationError(QStringLiteral("No free name can be found for %1.").arg(candidate(1)));
}

QString UniqueFileName(const QString& file, const QString& separator, int digits)
{
    const QString sep = separator.isEmpty() ? QStringLiteral("_") : separator;
    const QString ext = extensionOf(file);
    const QString base = file.left(lastSeparator(file) + 1) + ExtractFileStem(file);
    return firstFreeName(
        [&](int n) {
            if (digits == 0 && n == 1)
                return file;
            const QString number = paddedNumber(n, digits);
            if (sep == QLatin1String("("))
                return base + QStringLiteral(" (") + number + QLatin1Char(')') + ext;
            return base + sep + number + ext;
        },
        kUniqueNameLimit);
}

QString UniqueFolderName(const QString& folder, const QString& separator)
{
    const QString base = ExcludeTrailingSlash(folder);
    return firstFreeName(
        [&](int n) {
            if (n == 1)
                return folder;
            if (separator == QLatin1String("("))
                return base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
            return base + separator + QString::number(n);
        },
        kUniqueNameLimit);
}

QString DateTimeToFileText(bool replace, const QDateTime& value)
{
    const QLocale locale;
    QString text = locale.toString(value.date(), QLocale::ShortFormat);
    if (value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(value.time(), longTimeFormat());
    const struct {
        QChar from;
        QChar to;
    } changes[] = {{QLatin1Char(':'), QLatin1Char('.')}, {QLatin1Char('/'), QLatin1Char('-')},
                   {QLatin1Char(' '), QLatin1Char('_')}};
    for (const auto& change : changes) {
        if (replace)
            text.replace(change.from, change.to);
        else
            text.remove(change.from);
    }
    return text;
}

QString FileSizeToText(std::int64_t size, int digits)
{
    const QString s = QString::number(size);
    QString number;
    QString unit;
    if (s.size() > 6 * digits && size >= 1048576) {
        const std::int64_t b = size + 512;
        number = b < 10485760 ? megabytesWithTwoDecimals(b) : QString::number(b / 1048576);
        unit = kMegabytes;
    } else if (s.size() > 3 * digits) {
        number = QString::number((size + 512) / 1024);
        unit = kKilobytes;
    } else {
        number = groupedInThrees(s);
        unit = kBytes;
    }
    return number + QLatin1Char(' ') + unit;
}

double dateTimeToDays(const QDateTime& value)
{
    const QDateTime local = value.toLocalTime();
    return static_cast<double>(QDate(1899, 12, 30).daysTo(local.date()))
           + local.time().msecsSinceStartOfDay() / 86400000.0;
}

QString ThumbCacheKey(const QString& fileName, const QDateTime& date)
{
    const QByteArray bytes = systemPath(fileName);
    QString dateDigits;
    if (date.isValid())
        dateDigits = fixedDayNumber(dateTimeToDays(date)).mid(2).remove(QLatin1Char('.'));
    return QString::number(pathHash(bytes)) + dateDigits + QLatin1Char('F') + QString::number(pathFold(bytes));
}

} // namespace quiv

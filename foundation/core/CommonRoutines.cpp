/*
 * Gathers the small helpers the rest of the program leans on: stored settings, conversions between
 * text and numbers, screen scaling, text replacement, version and date text, and keyboard focus.
 * Settings writes pass through writeToStore, so callers meet OperationError instead of the store's
 * RegistryError, while a read ignores a failure to create its missing key. The scaling functions
 * get their density from screenPixelsPerInch, which first looks at an override shared by the whole
 * process and set by ScopedPixelsPerInch. The repeated replacements share one loop, and the
 * callers must rule out an empty search text before entering it.
 */
#include "foundation/core/CommonRoutines.h"

#include "foundation/core/Numbers.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <atomic>

#include <sys/stat.h>

namespace quiv {
namespace {

const QString savingRegistryError = QStringLiteral("Error encountered saving registry");

// Zero means that no override is in force; screenPixelsPerInch heeds only positive values.
std::atomic<int> pixelsPerInchOverride{0};

// Runs one write to the store, turning its failure into the routine's own error.
template <typename Write>
void writeToStore(Write&& write)
{
    try {
        write();
    } catch (const RegistryError&) {
        throw OperationError(savingRegistryError);
    }
}

// Replaces the leftmost occurrence again and again, starting over after each
// one. No occurrence can start left of lastHit - oldText.size() + 1 (that text
// held none before and is unchanged), so the search resumes there, which finds
// the same leftmost occurrence as a search from the beginning. growthLimit < 0
// means none.
QString replaceRepeatedly(QString text, const QString& oldText, const QString& newText,
                          Qt::CaseSensitivity sensitivity, qsizetype growthLimit)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(oldText, from, sensitivity);
        if (hit < 0)
            return text;
        text.replace(hit, oldText.size(), newText);
        if (growthLimit >= 0 && text.size() > growthLimit)
            throw OperationError(QStringLiteral("Circular replacement error"));
        // Stepping back catches an occurrence formed across the seam. Removing "ab" from "aabb"
        // hits at 1 and leaves "ab"; from becomes 1 - 2 + 1 = 0, and the next pass finds the new
        // "ab" and leaves nothing.
        from = std::max<qsizetype>(0, hit - oldText.size() + 1);
    }
}

// A replacement that keeps or shrinks the length always ends. A growing one
// that forms new occurrences may never end; once the text is well past what
// replacing every original occurrence could give, it is taken as endless.
qsizetype growthLimitFor(const QString& text, const QString& oldText, const QString& newText)
{
    // oldText must not be empty, since its size is a divisor below. For a text of 10 characters,
    // with 2 replaced by 5, growth is 3 and directOccurrences is 10 / 2 + 1 = 6, so the limit is
    // 10 + 4 * 6 * 3 + 1024 = 1106 characters.
    const qsizetype growth = newText.size() - oldText.size();
    if (growth <= 0)
        return -1;
    const qsizetype directOccurrences = text.size() / oldText.size() + 1;
    return text.size() + 4 * directOccurrences * growth + 1024;
}

// Compares device and inode instead of path text, so different spellings of a path and symbolic
// links to the same file match. If either stat fails the answer is false.
bool sameFile(const QString& a, const char* b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(a.toLocal8Bit().constData(), &first) == 0 && ::stat(b, &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

// toStdString stores the message as UTF-8, which is why message() decodes what() as UTF-8. The two
// must stay in step or non-ASCII text is garbled.
OperationError::OperationError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString OperationError::message() const
{
    return QString::fromUtf8(what());
}

// ---- Settings in the registry store ----------------------------------------

QString AppSettingsKey(const QString& product, const QString& section)
{
    return QStringLiteral("SOFTWARE\\Tovane\\") + product + QLatin1Char('\\') + section;
}

void RegistryWriteString(RegistryRoot root, const QString& key, const QString& name, const QString& value)
{
    // Creating the key and changing the value are collected first and handed to the store in one
    // apply call.
    RegistryChanges changes;
    changes.createKey(key);
    if (value.isEmpty())
        changes.deleteValue(key, name);
    else
        changes.writeString(key, name, value);
    writeToStore([&] { RegistryStore::apply(root, changes); });
}

void WriteAppSetting(const QString& product, const QString& section, const QString& name, const QString& value)
{
    RegistryWriteString(HKEY_CURRENT_USER, AppSettingsKey(product, section), name, value);
}

QString RegistryReadString(RegistryRoot root, const QString& key, const QString& name)
{
    // A value that is present but empty returns here too, so only a missing value leads on to the
    // key check.
    if (const std::optional<QString> value = RegistryStore::readString(root, key, name))
        return *value;
    if (!RegistryStore::keyExists(root, key)) {
        try {
            RegistryStore::createKey(root, key);
        } catch (const RegistryError&) {
            // Reading never fails; the key is simply not left behind.
        }
    }
    return {};
}

QString ReadAppSetting(const QString& product, const QString& section, const QString& name)
{
    return RegistryReadString(HKEY_CURRENT_USER, AppSettingsKey(product, section), name);
}

void RegistryDeleteKey(RegistryRoot root, const QString& key)
{
    // Checking first keeps a missing key from becoming a store operation that could raise an
    // error.
    if (RegistryStore::keyExists(root, key))
        writeToStore([&] { RegistryStore::deleteKey(root, key); });
}

void RegistryDeleteValue(RegistryRoot root, const QString& key, const QString& name)
{
    if (RegistryStore::valueExists(root, key, name))
        writeToStore([&] { RegistryStore::deleteValue(root, key, name); });
}

// ---- Boolean and number text -------------------------------------------------

QString BoolToStr(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

bool StrToBoolDef(const QString& text, bool defaultValue)
{
    const QString upper = upperCaseAscii(text);
    if (upper == QLatin1String("TRUE"))
        return true;
    if (upper == QLatin1String("FALSE"))
        return false;
    return defaultValue;
}

int StrToIntRange(const QString& text, int lo, int hi, int defaultValue)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    // The default is clamped as well: "abc" with the range 1 to 10 and a default of 50 gives 10. A
    // number too large for int fails to parse and takes the same route.
    return Clamp(ok ? number : defaultValue, lo, hi);
}

int Clamp(int value, int lo, int hi)
{
    if (value > hi)
        return hi;
    if (value < lo)
        return lo;
    return value;
}

int Max(int a, int b)
{
    return a > b ? a : b;
}

int MaxInteger(int a, int b)
{
    return Max(a, b);
}

int Min(int a, int b)
{
    return a < b ? a : b;
}

int PercentOf(int a, int b)
{
    // The product is formed in 64 bits because two int factors can overflow 32. With a = 5 and b =
    // 50 it is 250, and 2.5 rounds to 2; with a = 7 the 3.5 rounds to 4.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    return roundToInt(static_cast<ExtendedFloat>(product) / 100);
}

int ScaleForDPI(int size)
{
    return ScaleForDPI(size, screenPixelsPerInch());
}

int ScaleForDPI(int size, int pixelsPerInch)
{
    // Multiplying before dividing keeps the fraction until the end: 15 at 120 pixels per inch is
    // 1800 / 96 = 18.75, which gives 18. The 64-bit product avoids overflow on the way.
    return static_cast<int>(static_cast<std::int64_t>(size) * pixelsPerInch / 96);
}

int screenPixelsPerInch()
{
    if (const int forced = pixelsPerInchOverride.load(); forced > 0)
        return forced;
    // Screens exist only under a GUI application. In a console program, or before the application
    // object is built, the cast gives null and the 96 below is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return roundToInt(screen->logicalDotsPerInch());
    }
    return 96;
}

ScopedPixelsPerInch::ScopedPixelsPerInch(int pixelsPerInch)
    : previous_(pixelsPerInchOverride.exchange(pixelsPerInch))
{
}

ScopedPixelsPerInch::~ScopedPixelsPerInch()
{
    pixelsPerInchOverride.store(previous_);
}

// ---- Text helpers ------------------------------------------------------------

QString upperCaseAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return result;
}

QString RemoveAllText(const QString& text, const QString& part)
{
    // An empty part is found at every position, so the replacement loop would never end.
    if (part.isEmpty())
        return text;
    return replaceRepeatedly(text, part, QString(), Qt::CaseSensitive, -1);
}

QString ReplaceTextAll(const QString& text, const QString& oldText, const QString& newText)
{
    if (oldText.isEmpty())
        return text;
    // If newText holds oldText, each replacement makes a fresh match. This is tested before
    // looking at the text, so it raises even when oldText does not occur there.
    if (newText.contains(oldText, Qt::CaseInsensitive))
        throw OperationError(QStringLiteral("Circular replacement error"));
    // The check above cannot see matches formed together with neighbouring characters; the growth
    // limit stops those that go on for ever.
    return replaceRepeatedly(text, oldText, newText, Qt::CaseInsensitive,
                             growthLimitFor(text, oldText, newText));
}

QString ReplaceChar(const QString& text, QChar from, QChar to)
{
    QString result = text;
    return result.replace(from, to);
}

QString TextAfter(const QString& text, const QString& marker)
{
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    return text.mid(at + marker.size());
}

QString DeleteFirstChars(const QString& text, int count)
{
    if (count <= 0)
        return text;
    return text.mid(count);
}

// ---- Version, date and focus -------------------------------------------------

QString GetFileProductVersion(const QString& fileName)
{
    if (!fileName.isEmpty() && sameFile(fileName, "/proc/self/exe"))
        return QStringLiteral(QUIV_VERSION_TEXT);
    return QStringLiteral("?.?");
}

QString GetAppVersion()
{
    return GetFileProductVersion(QStringLiteral("/proc/self/exe"));
}

namespace {

// The locale's short time format without its seconds: some locales (C among
// them) give seconds in their short format.
QString hoursAndMinutesFormat(const QLocale& locale)
{
    // Takes the separator along with the seconds, so "HH:mm:ss" becomes "HH:mm" and "h:mm:ss AP"
    // becomes "h:mm AP". Letters, quotes and blanks are not accepted as separators and stay in
    // place.
    static const QRegularExpression seconds(QStringLiteral("[^A-Za-z' ]?s{1,2}(?:[.,]z{1,3})?"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

} // namespace

QString DateTimeToText(const QDateTime& value)
{
    const QLocale locale;
    const QString date = locale.toString(value.date(), QLocale::ShortFormat);
    const QString time = locale.toString(value.time(), hoursAndMinutesFormat(locale));
    // An invalid date or time formats to empty text; falling back to Qt's own conversion avoids
    // returning a lone blank.
    if (date.isEmpty() || time.isEmpty())
        return value.toString();
    return date + QLatin1Char(' ') + time;
}

void SafeSetFocus(QWidget* control)
{
    // isVisible is also false while the window around the control is hidden, so a call made before
    // a dialog is shown has no effect.
    if (control != nullptr && control->isEnabled() && control->isVisible())
        control->setFocus();
}

void FocusAndSelectAll(QLineEdit* edit)
{
    if (edit == nullptr || !edit->isEnabled() || !edit->isVisible())
        return;
    edit->setFocus();
    edit->setSelection(0, static_cast<int>(edit->text().size()));
}

} // namespace quiv

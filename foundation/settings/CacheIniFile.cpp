/*
 * Keeps one INI section as a key-value store in memory that follows a file other processes may
 * also change. Reading and writing both start with refresh, which compares the file's stamp with
 * stamp_ and parses on from parsedBytes_, or from the start after a reset. A changed value then
 * goes out as one appended line or through a full rewrite. The entries, stamp, offset and section
 * flags must describe the same state of the file, so a failed write drops them together and the
 * next call reads afresh.
 */
#include "foundation/settings/CacheIniFile.h"

#include "foundation/settings/IniEscaping.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/FileText.h"
#include "platform/SaveWhole.h"
#include "platform/SystemPath.h"

#include <QFile>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {
namespace {

// Rewrite once the outdated lines clearly outnumber the live ones, so the
// cost of a rewrite is spread over many appends.
constexpr std::int64_t kOutdatedLineAllowance = 1000;

QByteArray entryLine(const QString& key, const QString& value)
{
    return fileBytesFromText(CacheIniFile::escapeKey(key) + QLatin1Char('=') + CacheIniFile::escapeValue(value)) + '\n';
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        // The system may take only part of the data, so each pass goes on from the first byte not
        // yet taken.
        const ssize_t written = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

CacheIniFile::CacheIniFile(QString path, QString section) : path_(std::move(path)), section_(std::move(section)) {}

QString CacheIniFile::escapeKey(const QString& key)
{
    return escapeIniKey(key);
}

QString CacheIniFile::escapeValue(const QString& value)
{
    return escapeIniValue(value);
}

std::optional<QString> CacheIniFile::read(const QString& key)
{
    refresh();
    const auto found = entries_.constFind(key);
    if (found == entries_.constEnd())
        return std::nullopt;
    // A key cleared by an empty value gives an empty text here while its line is in the file, and
    // none once a rewrite has dropped it.
    return *found;
}

void CacheIniFile::write(const QString& key, const QString& value)
{
    refresh();
    const auto stored = entries_.constFind(key);
    const bool unchanged = stored == entries_.constEnd() ? value.isEmpty() : *stored == value;
    if (unchanged)
        return;
    entries_.insert(key, value);
    // Counts the line about to be written, so that needsRewrite judges the file as it would be
    // after the append.
    ++entryLines_;
    // Appending needs a file that was read, whose last header is ours and whose bytes are all
    // parsed. After an unfinished last line the new entry would be glued onto that line, so such a
    // file is rewritten instead.
    const bool appendable = stamp_.size >= 0 && ourSectionLast_ && stamp_.size == parsedBytes_;
    if (appendable && !needsRewrite())
        appendLine(entryLine(key, value));
    else
        rewrite();
}

CacheIniFile::FileStamp CacheIniFile::stampFrom(const struct stat& info)
{
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return {info.st_dev, info.st_ino, info.st_size, std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec};
}

std::optional<CacheIniFile::FileStamp> CacheIniFile::stampOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return stampFrom(info);
}

std::optional<CacheIniFile::FileStamp> CacheIniFile::stampOf(const QString& path)
{
    struct stat info {};
    // Anything but a regular file counts as absent, and refresh then empties the memory copy.
    if (::stat(systemPath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return stampFrom(info);
}

void CacheIniFile::reset()
{
    entries_.clear();
    otherSections_.clear();
    inOurSection_ = false;
    ourSectionLast_ = false;
    entryLines_ = 0;
    parsedBytes_ = 0;
    // The default size of -1 matches no existing file, so the next refresh parses from the first
    // byte.
    stamp_ = {};
}

// Brings the memory copy up to date: nothing to do while the file is
// unchanged, only the new lines when it has grown, everything otherwise.
void CacheIniFile::refresh()
{
    const auto now = stampOf(path_);
    if (!now) {
        reset();
        return;
    }
    if (*now == stamp_)
        return;
    // Growth within the same inode is taken for appended lines. Another inode, a smaller size or a
    // new time at the same size leads to a full read.
    const bool grown = stamp_.size >= 0 && now->device == stamp_.device && now->inode == stamp_.inode
                       && now->size > stamp_.size && parsedBytes_ <= now->size;
    if (!grown)
        reset();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(parsedBytes_)) {
        reset();
        return;
    }
    // This stamp was taken before the read, so a change made in between shows up as a difference
    // at the next refresh.
    stamp_ = *now;
    parse(file.readAll(), parsedBytes_);
}

void CacheIniFile::parse(const QByteArray& bytes, std::int64_t startOffset)
{
    // Only complete lines are taken. For "a=1\nb=" read from offset 100, end is 4 and parsedBytes_
    // becomes 104, so "b=" is read again once its line is finished. Without any line end, end is 0
    // and the offset stays.
    const qsizetype end = bytes.lastIndexOf('\n') + 1;
    qsizetype start = 0;
    while (start < end) {
        const qsizetype lineEnd = bytes.indexOf('\n', start);
        parseLine(bytes.mid(start, lineEnd - start));
        start = lineEnd + 1;
    }
    parsedBytes_ = startOffset + end;
}

void CacheIniFile::parseLine(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith('[') && line.contains(']')) {
        const QString name = QString::fromUtf8(line.mid(1, line.indexOf(']') - 1)).trimmed();
        inOurSection_ = name.compare(section_, Qt::CaseInsensitive) == 0;
        ourSectionLast_ = inOurSection_;
    }
    // This also holds for lines before the first header, as reset leaves the flag false. The flag
    // outlives one parse call, so appended lines continue in the section where the last parse
    // stopped.
    if (!inOurSection_) {
        otherSections_ += line + '\n';
        return;
    }
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('['))
        return;
    const qsizetype separator = iniSeparatorOf(line);
    if (separator < 0)
        return;
    entries_.insert(unescapeIni(line.left(separator)), unescapeIni(line.mid(separator + 1)));
    ++entryLines_;
}

bool CacheIniFile::needsRewrite() const
{
    // With 10 keys in memory the limit is 2 * 10 + 1000 = 1020 lines, and the 1021st brings the
    // rewrite.
    return entryLines_ > 2 * static_cast<std::int64_t>(entries_.size()) + kOutdatedLineAllowance;
}

void CacheIniFile::appendLine(const QByteArray& line)
{
    // O_APPEND puts the line at the current end even if another process has just written. The file
    // is not created here; if it has vanished, opening fails and the write is reported as failed.
    const int fd = ::open(systemPath(path_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool written = fd >= 0 && writeAll(fd, line);
    const auto after = fd >= 0 ? stampOf(fd) : std::nullopt;
    if (fd >= 0)
        ::close(fd);
    if (!written) {
        reset();
        throw OperationError(QStringLiteral("Unable to write to %1").arg(path_));
    }
    // When someone else wrote in between, the next read takes up their lines.
    if (after && after->inode == stamp_.inode && after->size == stamp_.size + line.size()) {
        stamp_ = *after;
        parsedBytes_ = after->size;
    }
}

void CacheIniFile::rewrite()
{
    QByteArray contents = otherSections_;
    if (!contents.isEmpty() && !contents.endsWith("\n\n"))
        contents += '\n';
    contents += '[' + section_.toUtf8() + "]\n";
    QHash<QString, QString> live;
    for (auto entry = entries_.constBegin(); entry != entries_.constEnd(); ++entry) {
        // Cleared keys end here: they get no line and are left out of the new memory copy too.
        if (entry.value().isEmpty())
            continue;
        contents += entryLine(entry.key(), entry.value());
        live.insert(entry.key(), entry.value());
    }
    if (!saveWhole(path_, contents)) {
        reset();
        throw OperationError(QStringLiteral("Unable to write to %1").arg(path_));
    }
    // reset clears otherSections_ as well, so the text is copied first and put back afterwards.
    const QByteArray keptSections = otherSections_;
    reset();
    otherSections_ = keptSections;
    entries_ = std::move(live);
    entryLines_ = entries_.size();
    inOurSection_ = true;
    ourSectionLast_ = true;
    parsedBytes_ = contents.size();
    if (const auto now = stampOf(path_))
        stamp_ = *now;
}

} // namespace quiv

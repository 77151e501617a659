#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

#include <sys/stat.h>

namespace quiv {

// One section of an INI file used as a persistent cache, read and written by
// our own code (UTF-8, "key=value" lines under "[section]").
//
// Keys keep their case and compare with it. Keys and values are escaped
// where the format would misread them: "\" as "\\", CR as "\r", LF as "\n",
// "=" in a key as "\=", and a key's leading ";" or "[" as "\;" and "\[".
//
// A write that changes what the file holds appends one line (a key's value
// written again as it is, or an empty value for a key the file does not hold,
// writes nothing); the last line of a key wins, and a line without
// its line end (a write cut short) is ignored. The file is rewritten without
// the outdated lines once they outnumber the live ones. What is read is kept
// in memory and checked against the file on every read, so entries that
// another running instance writes are seen.
class CacheIniFile {
public:
    CacheIniFile(QString path, QString section);

    const QString& path() const { return path_; }

    // The key's value; none when the file holds no entry for it.
    std::optional<QString> read(const QString& key);
    // Raises OperationError when the file cannot be written.
    void write(const QString& key, const QString& value);

    static QString escapeKey(const QString& key);
    static QString escapeValue(const QString& value);

private:
    // What tells one state of the file from another.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

    void refresh();
    void reset();
    void parse(const QByteArray& bytes, std::int64_t startOffset);
    void parseLine(QByteArray line);
    void appendLine(const QByteArray& line);
    void rewrite();
    bool needsRewrite() const;
    static FileStamp stampFrom(const struct stat& info);
    static std::optional<FileStamp> stampOf(int fd);
    static std::optional<FileStamp> stampOf(const QString& path);

    QString path_;
    QString section_;
    QHash<QString, QString> entries_;
    QByteArray otherSections_;   // lines of other sections, kept when rewriting
    bool inOurSection_ = false;  // the parser is in our section
    bool ourSectionLast_ = false; // appended lines land in our section
    std::int64_t entryLines_ = 0;
    std::int64_t parsedBytes_ = 0; // through the last complete line
    FileStamp stamp_;
};

} // namespace quiv

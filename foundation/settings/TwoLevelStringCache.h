#pragma once

#include "foundation/settings/CacheIniFile.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <list>
#include <memory>
#include <utility>

namespace quiv {

// Text values under text keys in two levels: a bounded list in memory and an
// INI file on disk (section "Dimensions_Cache"). The main window keeps the
// pixel dimensions of pictures in one, keyed by their full paths; keys keep
// their case, as paths do.
class TwoLevelStringCache : public QObject {
    Q_OBJECT
public:
    explicit TwoLevelStringCache(QObject* parent = nullptr);
    ~TwoLevelStringCache() override;

    // Folder of the cache file, stored with a trailing "/"; empty means
    // memory only.
    QString cacheDirectory() const { return cacheDirectory_; }
    void setCacheDirectory(const QString& folder);
    // Name of the cache file inside the folder; "~ImgeDim.che" by default.
    QString cacheFilename() const { return cacheFilename_; }
    void setCacheFilename(const QString& name);
    // Most entries kept in memory while a cache folder is set; 0 means no limit.
    int memoryCacheCount() const { return memoryCacheCount_; }
    void setMemoryCacheCount(int count) { memoryCacheCount_ = count; }

    // The value from memory, else (with a cache folder) from the file; a value
    // found only in the file is not copied into memory. Empty: nothing known.
    QString ReadValue(const QString& key);
    QString ReadMemoryValue(const QString& key) const;
    // Empty without a cache folder or when the file holds nothing for the key.
    QString ReadFileValue(const QString& key);
    // A non-empty value replaces the key's value in memory (keeping its age)
    // or adds it as the newest; an empty value removes the key from memory.
    // The oldest entries go while more than the limit are held. With a cache
    // folder the key and value are written to the file at once (an empty
    // value as an empty entry); raises OperationError when the file cannot be written.
    void WriteValue(const QString& key, const QString& value);

    // Entries held in memory.
    int memoryEntryCount() const { return static_cast<int>(order_.size()); }

private:
    using Entry = std::pair<QString, QString>;

    void forgetOldest();
    CacheIniFile* cacheFile();

    QString cacheDirectory_;
    QString cacheFilename_ = QStringLiteral("~ImgeDim.che");
    int memoryCacheCount_ = 0;
    std::list<Entry> order_; // oldest first
    QHash<QString, std::list<Entry>::iterator> index_;
    std::unique_ptr<CacheIniFile> file_;
};

} // namespace quiv

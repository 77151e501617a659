/*
 * Serves values from a list in memory first and from a CacheIniFile second, and writes to both.
 * order_ holds the entries by age while index_ maps each key to its list position, so the two must
 * change together. An empty value stands for "nothing known" and is not held in memory. The file
 * object is made on first use and dropped when folder or name changes.
 */
#include "foundation/settings/TwoLevelStringCache.h"

#include "foundation/files/FileRoutines.h"

namespace quiv {
namespace {

// Under another name, entries already in a file would no longer be found.
const QString kSection = QStringLiteral("Dimensions_Cache");

} // namespace

TwoLevelStringCache::TwoLevelStringCache(QObject* parent) : QObject(parent) {}

TwoLevelStringCache::~TwoLevelStringCache() = default;

void TwoLevelStringCache::setCacheDirectory(const QString& folder)
{
    cacheDirectory_ = IncludeTrailingSlash(folder);
    // The next access opens the file at the new path; entries in memory stay.
    file_.reset();
}

void TwoLevelStringCache::setCacheFilename(const QString& name)
{
    cacheFilename_ = name;
    file_.reset();
}

CacheIniFile* TwoLevelStringCache::cacheFile()
{
    if (cacheDirectory_.isEmpty())
        return nullptr;
    if (!file_)
        file_ = std::make_unique<CacheIniFile>(cacheDirectory_ + cacheFilename_, kSection);
    return file_.get();
}

QString TwoLevelStringCache::ReadValue(const QString& key)
{
    const QString value = ReadMemoryValue(key);
    return value.isEmpty() ? ReadFileValue(key) : value;
}

QString TwoLevelStringCache::ReadMemoryValue(const QString& key) const
{
    const auto found = index_.constFind(key);
    return found == index_.constEnd() ? QString() : (*found)->second;
}

QString TwoLevelStringCache::ReadFileValue(const QString& key)
{
    CacheIniFile* file = cacheFile();
    return file ? file->read(key).value_or(QString()) : QString();
}

void TwoLevelStringCache::WriteValue(const QString& key, const QString& value)
{
    const auto found = index_.find(key);
    if (found != index_.end()) {
        if (value.isEmpty()) {
            // The list entry goes first, because its position is read from the index entry erased
            // next. Other positions stay valid, as a list does not move its elements.
            order_.erase(*found);
            index_.erase(found);
        } else {
            (*found)->second = value;
        }
    } else if (!value.isEmpty()) {
        index_.insert(key, order_.insert(order_.end(), Entry{key, value}));
    }
    forgetOldest();
    if (CacheIniFile* file = cacheFile())
        file->write(key, value);
}

void TwoLevelStringCache::forgetOldest()
{
    // Without a cache folder memory holds the only copy, so nothing is dropped.
    if (memoryCacheCount_ <= 0 || cacheDirectory_.isEmpty())
        return;
    while (order_.size() > static_cast<std::size_t>(memoryCacheCount_)) {
        // The index entry goes first, while the front element still supplies its key.
        index_.remove(order_.front().first);
        order_.pop_front();
    }
}

} // namespace quiv

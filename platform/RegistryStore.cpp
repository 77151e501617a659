/*
 * Keeps registry-style keys and values in one text file per root. A read goes through
 * currentTree(), which takes the parsed file from load() and lays this thread's uncommitted batch
 * changes over it. A write goes through RegistryStore::apply(), which queues the changes while a
 * batch is open and otherwise hands them to writeChanges(); that locks, loads, changes and
 * replaces the file, then refreshes the cache. The cache is shared by all threads under a mutex,
 * while a batch belongs to the thread that opened it.
 */
#include "platform/RegistryStore.h"

#include "platform/RegistryTree.h"
#include "platform/SystemPath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {
namespace {

// A store file larger than this is not read (and so never overwritten).
constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

// The depth counts the thread's open RegistryWriteBatch objects. The pending changes are found by
// the root's enumerator number, which must stay within 0 to 2 unless this array and parsedFiles
// grow.
struct BatchState {
    int depth = 0;
    std::array<RegistryChanges, 3> pending;
};

thread_local BatchState batch;

RegistryChanges& pendingFor(RegistryRoot root)
{
    return batch.pending[static_cast<std::size_t>(root)];
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What tells one state of a store file from another. Every write replaces the
// file by a rename, so a changed file has another inode, size or time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    // The change time moves on even when a program sets the modification time back after an edit.
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;

    static FileStamp of(const struct stat& info)
    {
        const auto ns = [](const timespec& time) { return std::int64_t{time.tv_sec} * 1000000000 + time.tv_nsec; };
        return {info.st_dev, info.st_ino, info.st_size, ns(info.st_mtim), ns(info.st_ctim)};
    }
};

// Readable with an empty tree can mean that there is no file yet, and a write may create it. Not
// readable means that something is there which could not be taken in: reads then see an empty
// tree, but writeChanges() refuses to replace it.
struct LoadedFile {
    bool readable = true;
    std::shared_ptr<const RegistryTree> tree = std::make_shared<const RegistryTree>();
};

// The last parsed state of each root's file, shared by every thread: a read
// parses the file again only when it has changed since.
struct ParsedFile {
    QString path;
    FileStamp stamp;
    std::shared_ptr<const RegistryTree> tree;
};

// Guards parsedFiles and stays held during a parse, so two threads that notice the same change do
// not both parse the file. The trees are const and reference-counted, so a reader keeps its tree
// when the cache moves on.
std::mutex parsedFilesMutex;
std::array<std::optional<ParsedFile>, 3> parsedFiles;
std::atomic<std::uint64_t> parseCount{0};

std::optional<ParsedFile>& parsedFileFor(RegistryRoot root)
{
    return parsedFiles[static_cast<std::size_t>(root)];
}

LoadedFile load(RegistryRoot root)
{
    const QString path = RegistryStore::filePath(root);
    LoadedFile loaded;
    struct stat info {};
    if (::stat(systemPath(path).constData(), &info) != 0) {
        // A missing file is the normal first start. A symbolic link whose target is missing gives
        // ENOENT too, but counts as unreadable, so a write does not put a new file in its place.
        loaded.readable = errno == ENOENT && !QFileInfo(path).isSymLink();
        return loaded;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > maximumFileSize) {
        loaded.readable = false;
        return loaded;
    }
    const std::lock_guard guard(parsedFilesMutex);
    std::optional<ParsedFile>& parsed = parsedFileFor(root);
    if (parsed && parsed->path == path && parsed->stamp == FileStamp::of(info)) {
        loaded.tree = parsed->tree;
        return loaded;
    }
    // The stale tree holds the old file's text; it goes before the new text comes.
    parsed.reset();
    QFile file(path);
    // Another file may have been renamed into place since the stat() above. The stamp kept in the
    // cache is therefore taken from the opened file, before its text is read.
    struct stat opened {};
    if (!file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &opened) != 0) {
        loaded.readable = false;
        return loaded;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        loaded.readable = false;
        return loaded;
    }
    loaded.tree = std::make_shared<const RegistryTree>(RegistryTree::parse(bytes));
    ++parseCount;
    parsed = ParsedFile{path, FileStamp::of(opened), loaded.tree};
    return loaded;
}

// Keeps the tree just written as the file's parsed state. Called under the
// store's lock file, so no other writer can have come in between.
void rememberWritten(RegistryRoot root, RegistryTree tree)
{
    const QString path = RegistryStore::filePath(root);
    struct stat info {};
    const std::lock_guard guard(parsedFilesMutex);
    std::optional<ParsedFile>& parsed = parsedFileFor(root);
    if (::stat(systemPath(path).constData(), &info) != 0) {
        parsed.reset();
        return;
    }
    parsed = ParsedFile{path, FileStamp::of(info), std::make_shared<const RegistryTree>(std::move(tree))};
}

// What a read on this thread sees: the file plus the changes of an open batch.
std::shared_ptr<const RegistryTree> currentTree(RegistryRoot root)
{
    std::shared_ptr<const RegistryTree> tree = load(root).tree;
    const RegistryChanges& pending = pendingFor(root);
    if (pending.isEmpty())
        return tree;
    // The cached tree may be in use by other threads, so the pending changes go into a copy. Every
    // read of a root with pending changes makes such a copy.
    auto withPending = std::make_shared<RegistryTree>(*tree);
    withPending->apply(pending);
    return withPending;
}

// A path that cannot be split gives nullptr, just like a key that is not there. The result points
// into the tree, so the caller must hold the tree while using it.
const RegistryTree::Key* findKey(const RegistryTree& tree, const QString& key)
{
    const std::optional<QStringList> path = splitRegistryKeyPath(key);
    return path ? tree.findKey(*path) : nullptr;
}

void ensureFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw RegistryError(QStringLiteral("Cannot create the settings folder %1").arg(folder));
    // Reached only for a folder just created; one that already exists keeps its permissions.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// An exclusive flock on a lock file beside the store file, for the lifetime of
// the object.
class FileLock {
public:
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile; an inherited copy would
    // hold the lock after this object has closed its own.
    explicit FileLock(const QString& path)
        : fd_(::open(systemPath(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ < 0)
            throw RegistryError(QStringLiteral("Cannot open the lock file %1: %2").arg(path, systemError()));
        // Waits without a time limit, and again after a signal. Each object opens the file anew,
        // so the lock also keeps threads of this process apart, and a thread that took it twice
        // would wait for itself.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                // The reason is read before close(), which may overwrite errno.
                const QString reason = systemError();
                ::close(fd_);
                throw RegistryError(QStringLiteral("Cannot lock %1: %2").arg(path, reason));
            }
        }
    }
    ~FileLock() { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes a temporary file and renames it on commit(), so readers find either the old
    // file or the whole new one. Leaving by an exception before that drops the temporary file.
    QSaveFile file(path);
    const auto fail = [&] {
        throw RegistryError(QStringLiteral("Cannot write the settings file %1: %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    // Qt 6.4's commit() reports success even when the buffered data failed to
    // reach the file, so the write and the flush are checked here.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0 || file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        fail();
    }
    if (!file.commit())
        fail();
}

void writeChanges(RegistryRoot root, const RegistryChanges& changes)
{
    const QString path = RegistryStore::filePath(root);
    ensureFolder(RegistryStore::folder());
    // The lock sits on a file of its own because each write replaces the store file, and a lock on
    // that would stay with the old inode. It is taken before load(), so that changes of another
    // process between reading and writing are not lost.
    const FileLock lock(path + QStringLiteral(".lock"));
    const LoadedFile current = load(root);
    if (!current.readable)
        throw RegistryError(QStringLiteral("The settings file %1 cannot be read").arg(path));
    const QString heading = registryRootName(root);
    const QByteArray before = current.tree->serialise(heading);
    RegistryTree changed = *current.tree;
    changed.apply(changes);
    const QByteArray after = changed.serialise(heading);
    // Both texts come from serialise(), so writing a value that is already there leaves the file
    // untouched, even when its layout differs from what serialise() produces.
    if (after == before)
        return;
    writeAtomically(path, after);
    rememberWritten(root, std::move(changed));
}

QStringList namesOf(const auto& map)
{
    QStringList names;
    for (const auto& [foldedName, entry] : map)
        names.append(entry->name);
    return names;
}

// Whether the text holds a line that is neither blank nor a comment.
bool holdsDataLines(const QByteArray& bytes)
{
    // Skips a UTF-8 byte order mark, which would otherwise make a comment on the first line look
    // like data.
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = QByteArrayView(bytes).sliced(at, end - at).trimmed();
        if (!line.isEmpty() && !line.startsWith(';') && !line.startsWith('#'))
            return true;
        at = end + 1;
    }
    return false;
}

} // namespace

QString registryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryRoot::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    }
    return {};
}

RegistryError::RegistryError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString RegistryError::message() const
{
    return QString::fromUtf8(what());
}

// The calls only record; nothing is checked or changed before the list is applied. The order is
// kept because deleting a key and then writing to it differs from the reverse.
void RegistryChanges::createKey(const QString& key)
{
    changes_.push_back({Kind::CreateKey, key, {}, {}});
}

void RegistryChanges::writeString(const QString& key, const QString& name, const QString& value)
{
    changes_.push_back({Kind::WriteString, key, name, value});
}

void RegistryChanges::deleteValue(const QString& key, const QString& name)
{
    changes_.push_back({Kind::DeleteValue, key, name, {}});
}

void RegistryChanges::deleteKey(const QString& key)
{
    changes_.push_back({Kind::DeleteKey, key, {}, {}});
}

void RegistryChanges::append(const RegistryChanges& other)
{
    changes_.insert(changes_.end(), other.changes_.begin(), other.changes_.end());
}

QString RegistryStore::folder()
{
    // The environment is read at each call. load() compares the path as well as the stamp, so a
    // folder changed while running does not bring up the tree of the old one. A relative
    // XDG_CONFIG_HOME is ignored.
    const QString override = qEnvironmentVariable("QUIV_CONFIG_DIR");
    if (!override.isEmpty())
        return override;
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg + QStringLiteral("/Tovane");
    return QDir::homePath() + QStringLiteral("/.config/Tovane");
}

QString RegistryStore::filePath(RegistryRoot root)
{
    return folder() + QLatin1Char('/') + registryRootName(root) + QStringLiteral(".reg");
}

bool RegistryStore::keyExists(RegistryRoot root, const QString& key)
{
    return findKey(*currentTree(root), key) != nullptr;
}

bool RegistryStore::valueExists(RegistryRoot root, const QString& key, const QString& name)
{
    return readString(root, key, name).has_value();
}

std::optional<QString> RegistryStore::readString(RegistryRoot root, const QString& key, const QString& name)
{
    // Holding the tree here keeps the found key valid, even if another thread replaces the cached
    // tree meanwhile.
    const std::shared_ptr<const RegistryTree> tree = currentTree(root);
    const RegistryTree::Key* found = findKey(*tree, key);
    if (found == nullptr)
        return std::nullopt;
    // Values are stored under their case-folded names, so "Width" and "width" find the same one.
    const auto value = found->values().find(name.toCaseFolded());
    if (value == found->values().end())
        return std::nullopt;
    return value->second.text;
}

QStringList RegistryStore::subKeyNames(RegistryRoot root, const QString& key)
{
    const std::shared_ptr<const RegistryTree> tree = currentTree(root);
    const RegistryTree::Key* found = findKey(*tree, key);
    return found ? namesOf(found->subKeys) : QStringList();
}

QStringList RegistryStore::valueNames(RegistryRoot root, const QString& key)
{
    const std::shared_ptr<const RegistryTree> tree = currentTree(root);
    const RegistryTree::Key* found = findKey(*tree, key);
    QStringList names;
    if (found != nullptr) {
        for (const auto& [foldedName, value] : found->values())
            names.append(value.name);
    }
    return names;
}

// Like the three methods below, this makes a list of one change for apply(). Outside a batch each
// call locks and loads the file and may rewrite it, so several changes belong in one list or
// batch.
void RegistryStore::createKey(RegistryRoot root, const QString& key)
{
    RegistryChanges changes;
    changes.createKey(key);
    apply(root, changes);
}

void RegistryStore::writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value)
{
    RegistryChanges changes;
    changes.writeString(key, name, value);
    apply(root, changes);
}

void RegistryStore::deleteValue(RegistryRoot root, const QString& key, const QString& name)
{
    RegistryChanges changes;
    changes.deleteValue(key, name);
    apply(root, changes);
}

void RegistryStore::deleteKey(RegistryRoot root, const QString& key)
{
    RegistryChanges changes;
    changes.deleteKey(key);
    apply(root, changes);
}

QString RegistryStore::setAsideUnreadable(RegistryRoot root)
{
    const QString path = filePath(root);
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || info.size() > maximumFileSize)
        return {};
    try {
        const FileLock lock(path + QStringLiteral(".lock"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        // Only a file that has data lines but parses to nothing is moved. load() would take it as
        // readable and empty, and the next write would replace those lines.
        if (!holdsDataLines(bytes) || !RegistryTree::parse(bytes).isEmpty())
            return {};
        const QString stem = folder() + u'/' + registryRootName(root) + QStringLiteral(".unreadable-")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString kept = stem + QStringLiteral(".reg");
        // rename() would overwrite an existing target, so a second file within the same second
        // gets "-2" before ".reg", the next "-3". The link test catches links without a target,
        // for which exists() is false.
        for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
            kept = stem + u'-' + QString::number(n) + QStringLiteral(".reg");
        if (::rename(systemPath(path).constData(), systemPath(kept).constData()) != 0)
            return {};
        return kept;
    } catch (const RegistryError&) {
        return {};
    }
}

std::uint64_t RegistryStore::filesParsed()
{
    return parseCount;
}

void RegistryStore::apply(RegistryRoot root, const RegistryChanges& changes)
{
    if (changes.isEmpty())
        return;
    // Changes that cannot be applied throw before they are queued, so they do not spoil what the
    // batch already holds.
    if (batch.depth > 0) {
        RegistryTree().apply(changes); // refuses key names the file cannot hold, now
        pendingFor(root).append(changes);
        return;
    }
    writeChanges(root, changes);
}

// The flag is set before the depth is raised, so only the first batch of a thread is the
// outermost. Changes made inside a nested one wait for the outermost commit().
RegistryWriteBatch::RegistryWriteBatch() : outermost_(batch.depth == 0)
{
    ++batch.depth;
}

// Ending the outermost batch drops whatever was not committed. Ending a nested one withdraws
// nothing.
RegistryWriteBatch::~RegistryWriteBatch()
{
    --batch.depth;
    if (outermost_)
        batch.pending = {};
}

void RegistryWriteBatch::commit()
{
    if (!outermost_)
        return;
    for (std::size_t index = 0; index < batch.pending.size(); ++index) {
        // Each list is taken out before it is written. If writeChanges() throws, that root's
        // changes are gone, files of earlier roots stay written and later roots stay pending: the
        // files do not change as one unit.
        RegistryChanges changes = std::exchange(batch.pending[index], RegistryChanges());
        if (!changes.isEmpty())
            writeChanges(static_cast<RegistryRoot>(index), changes);
    }
}

} // namespace quiv

#include "platform/RegistryStore.h"

#include "platform/RegistryTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {
namespace {

// A store file larger than this is not read (and so never overwritten).
constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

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

struct LoadedFile {
    bool readable = true;
    RegistryTree tree;
};

LoadedFile load(const QString& path)
{
    LoadedFile loaded;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return loaded;
    QFile file(path);
    if (!info.isFile() || info.size() > maximumFileSize || !file.open(QIODevice::ReadOnly)) {
        loaded.readable = false;
        return loaded;
    }
    loaded.tree = RegistryTree::parse(file.readAll());
    if (file.error() != QFileDevice::NoError)
        loaded.readable = false;
    return loaded;
}

// What a read on this thread sees: the file plus the changes of an open batch.
RegistryTree currentTree(RegistryRoot root)
{
    RegistryTree tree = load(RegistryStore::filePath(root)).tree;
    tree.apply(pendingFor(root));
    return tree;
}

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
        throw ERegistryException(QStringLiteral("Cannot create the settings folder %1").arg(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// An exclusive flock on a lock file beside the store file, for the lifetime of
// the object.
class FileLock {
public:
    explicit FileLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ < 0)
            throw ERegistryException(QStringLiteral("Cannot open the lock file %1: %2").arg(path, systemError()));
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const QString reason = systemError();
                ::close(fd_);
                throw ERegistryException(QStringLiteral("Cannot lock %1: %2").arg(path, reason));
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
    QSaveFile file(path);
    const auto fail = [&] {
        throw ERegistryException(QStringLiteral("Cannot write the settings file %1: %2").arg(path, file.errorString()));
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
    const FileLock lock(path + QStringLiteral(".lock"));
    LoadedFile current = load(path);
    if (!current.readable)
        throw ERegistryException(QStringLiteral("The settings file %1 cannot be read").arg(path));
    const QString heading = registryRootName(root);
    const QByteArray before = current.tree.serialise(heading);
    current.tree.apply(changes);
    const QByteArray after = current.tree.serialise(heading);
    if (after != before)
        writeAtomically(path, after);
}

QStringList namesOf(const auto& map)
{
    QStringList names;
    for (const auto& [foldedName, entry] : map)
        names.append(entry->name);
    return names;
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

ERegistryException::ERegistryException(const QString& message) : std::runtime_error(message.toStdString()) {}

QString ERegistryException::message() const
{
    return QString::fromUtf8(what());
}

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
    return findKey(currentTree(root), key) != nullptr;
}

bool RegistryStore::valueExists(RegistryRoot root, const QString& key, const QString& name)
{
    return readString(root, key, name).has_value();
}

std::optional<QString> RegistryStore::readString(RegistryRoot root, const QString& key, const QString& name)
{
    const RegistryTree tree = currentTree(root);
    const RegistryTree::Key* found = findKey(tree, key);
    if (found == nullptr)
        return std::nullopt;
    const auto value = found->values.find(name.toCaseFolded());
    if (value == found->values.end())
        return std::nullopt;
    return value->second.text;
}

QStringList RegistryStore::subKeyNames(RegistryRoot root, const QString& key)
{
    const RegistryTree tree = currentTree(root);
    const RegistryTree::Key* found = findKey(tree, key);
    return found ? namesOf(found->subKeys) : QStringList();
}

QStringList RegistryStore::valueNames(RegistryRoot root, const QString& key)
{
    const RegistryTree tree = currentTree(root);
    const RegistryTree::Key* found = findKey(tree, key);
    QStringList names;
    if (found != nullptr) {
        for (const auto& [foldedName, value] : found->values)
            names.append(value.name);
    }
    return names;
}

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

void RegistryStore::apply(RegistryRoot root, const RegistryChanges& changes)
{
    if (changes.isEmpty())
        return;
    if (batch.depth > 0) {
        RegistryTree().apply(changes); // refuses key names the file cannot hold, now
        pendingFor(root).append(changes);
        return;
    }
    writeChanges(root, changes);
}

RegistryWriteBatch::RegistryWriteBatch() : outermost_(batch.depth == 0)
{
    ++batch.depth;
}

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
        RegistryChanges changes = std::exchange(batch.pending[index], RegistryChanges());
        if (!changes.isEmpty())
            writeChanges(static_cast<RegistryRoot>(index), changes);
    }
}

} // namespace quiv

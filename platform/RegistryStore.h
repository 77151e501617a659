#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quiv {

// The three registry roots the program uses. Each is kept in one text file of
// the configuration folder.
enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;
inline constexpr RegistryRoot HKEY_CLASSES_ROOT = RegistryRoot::ClassesRoot;

// "HKEY_CURRENT_USER" and so on.
QString registryRootName(RegistryRoot root);

// A store file that cannot be read for an update or cannot be written.
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const QString& message);
    QString message() const;
};

// An ordered list of changes to one root, applied together in one atomic write.
// Key paths use backslashes ("SOFTWARE\Tovane\Quiv Viewer"); empty segments,
// leading and trailing backslashes are ignored. An empty value name is the
// key's default value.
class RegistryChanges {
public:
    enum class Kind { CreateKey, WriteString, DeleteValue, DeleteKey };
    struct Change {
        Kind kind;
        QString key;
        QString name;
        QString value;
    };

    void createKey(const QString& key);
    void writeString(const QString& key, const QString& name, const QString& value);
    void deleteValue(const QString& key, const QString& name);
    // Deletes the key with all of its sub-keys.
    void deleteKey(const QString& key);

    void append(const RegistryChanges& other);
    bool isEmpty() const { return changes_.empty(); }
    const std::vector<Change>& changes() const { return changes_; }

private:
    std::vector<Change> changes_;
};

// The file-backed registry. Key and value names compare without regard to case
// and keep the spelling they were created with. Every change is written through
// a temporary file and a rename while a lock file is held, and the file is read
// again under that lock first, so concurrent writers never lose each other's
// values. A damaged line in a file is skipped; everything readable is kept.
// A file is parsed once and kept in memory; it is read again only when it has
// changed (its inode, size or times), as every write by any process does.
//
// Reads never fail: a missing or unreadable file reads as empty. Writes throw
// RegistryError when the file cannot be written (the file stays as it was).
class RegistryStore {
public:
    // $QUIV_CONFIG_DIR, else $XDG_CONFIG_HOME/Tovane, else ~/.config/Tovane.
    static QString folder();
    static QString filePath(RegistryRoot root);

    static bool keyExists(RegistryRoot root, const QString& key);
    static bool valueExists(RegistryRoot root, const QString& key, const QString& name);
    // The value, or nothing when the key or the value does not exist.
    static std::optional<QString> readString(RegistryRoot root, const QString& key, const QString& name);
    // Names in their stored spelling, sorted without regard to case.
    static QStringList subKeyNames(RegistryRoot root, const QString& key);
    static QStringList valueNames(RegistryRoot root, const QString& key);

    static void createKey(RegistryRoot root, const QString& key);
    static void writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value);
    static void deleteValue(RegistryRoot root, const QString& key, const QString& name);
    static void deleteKey(RegistryRoot root, const QString& key);

    // Applies all changes in one atomic write (or queues them in the active batch).
    static void apply(RegistryRoot root, const RegistryChanges& changes);

    // A store file of which not one line could be read (say, one overwritten
    // with other data) would be replaced by the next write. This moves it aside
    // under a dated name beside it ("HKEY_CURRENT_USER.unreadable-20270104-101500.reg")
    // and returns that path; empty when the file is readable, missing or could
    // not be moved.
    static QString setAsideUnreadable(RegistryRoot root);

    // How many times this process has read and parsed a store file.
    static std::uint64_t filesParsed();
};

// While a batch exists on a thread, every change made through RegistryStore on
// that thread is collected instead of written; reads on that thread already see
// the collected changes. commit() writes them, one atomic write per root. A
// batch destroyed without commit() discards its changes. A batch started while
// another is active on the thread joins the outer one: its commit() does nothing
// and the outer batch writes everything.
class RegistryWriteBatch {
public:
    RegistryWriteBatch();
    ~RegistryWriteBatch();
    RegistryWriteBatch(const RegistryWriteBatch&) = delete;
    RegistryWriteBatch& operator=(const RegistryWriteBatch&) = delete;

    // Throws RegistryError; roots written before a failing one stay written.
    void commit();

private:
    bool outermost_;
};

} // namespace quiv

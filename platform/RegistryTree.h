#pragma once

#include "platform/RegistryStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace quiv {

// The keys and values of one registry root in memory, and their text form:
//
//   ; comment
//   "value of the root"="text"
//   [SOFTWARE\Tovane\Quiv Viewer]
//   "FRMLayout"="1"
//   @="the key's default value"
//
// Value names and texts are quoted with the escapes \\ \" \n \r \t and \xHH.
// Lookups ignore case (by case folding); names keep their first spelling.
class RegistryTree {
public:
    struct Value {
        QString name;
        QString text;
    };
    using Values = std::map<QString, Value>; // by folded name

    // A parsed file keeps its text, and each key reads its value lines the
    // first time its values are asked for: start-up reads a few keys of a
    // file that other programs' keys may have grown large, and holding every
    // value as strings and map nodes would cost many times the file's size.
    class Key {
    public:
        QString name;
        std::map<QString, std::unique_ptr<Key>> subKeys; // by folded name

        const Values& values() const;
        // Calls visit with the values; ones not read yet are read for this
        // call only, so that writing a whole file keeps no key's values.
        template <class Visit>
        void visitValues(Visit&& visit) const;

    private:
        friend class RegistryTree;
        Values& editableValues();
        void readUnreadLines(Values& into) const;
        // Under the lock that guards the reading of unread lines.
        void copyFrom(const Key& other);

        mutable Values values_;
        // The file's text and the stretches of it that hold the key's value
        // lines not read yet, as [start, end) offsets.
        mutable QByteArray fileText_;
        mutable std::vector<std::pair<qsizetype, qsizetype>> unreadLines_;
    };

    RegistryTree() = default;
    RegistryTree(const RegistryTree& other);
    RegistryTree& operator=(const RegistryTree& other);
    RegistryTree(RegistryTree&&) noexcept = default;
    RegistryTree& operator=(RegistryTree&&) noexcept = default;

    // Reads the text form; lines that cannot be read are skipped, and so are the
    // values under a key line that cannot be read.
    static RegistryTree parse(const QByteArray& bytes);
    // No key and no value could be read.
    bool isEmpty() const { return root_.subKeys.empty() && root_.values().empty(); }
    QByteArray serialise(const QString& heading) const;

    const Key* findKey(const QStringList& path) const;
    // Throws RegistryError for a key path that cannot be stored.
    void apply(const RegistryChanges::Change& change);
    void apply(const RegistryChanges& changes);

private:
    static void copyKey(const Key& from, Key& to);
    static std::unique_lock<std::mutex> lockUnreadLines();
    Key& ensureKey(const QStringList& path);
    Key* findKey(const QStringList& path);

    Key root_;
};

template <class Visit>
void RegistryTree::Key::visitValues(Visit&& visit) const
{
    const std::unique_lock lock = lockUnreadLines();
    if (unreadLines_.empty()) {
        visit(values_);
        return;
    }
    Values read;
    readUnreadLines(read);
    visit(read);
}

// The segments of a key path; empty segments are dropped. Nothing for a path
// whose names hold control characters, which the text form cannot keep.
std::optional<QStringList> splitRegistryKeyPath(const QString& key);

} // namespace quiv

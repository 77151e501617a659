#pragma once

#include "platform/RegistryStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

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
    struct Key {
        QString name;
        std::map<QString, Value> values;                 // by folded name
        std::map<QString, std::unique_ptr<Key>> subKeys; // by folded name
    };

    RegistryTree() = default;
    RegistryTree(const RegistryTree& other);
    RegistryTree& operator=(const RegistryTree& other);
    RegistryTree(RegistryTree&&) noexcept = default;
    RegistryTree& operator=(RegistryTree&&) noexcept = default;

    // Reads the text form; lines that cannot be read are skipped, and so are the
    // values under a key line that cannot be read.
    static RegistryTree parse(const QByteArray& bytes);
    QByteArray serialise(const QString& heading) const;

    const Key* findKey(const QStringList& path) const;
    // Throws ERegistryException for a key path that cannot be stored.
    void apply(const RegistryChanges::Change& change);
    void apply(const RegistryChanges& changes);

private:
    static void copyKey(const Key& from, Key& to);
    Key& ensureKey(const QStringList& path);
    Key* findKey(const QStringList& path);

    Key root_;
};

// The segments of a key path; empty segments are dropped. Nothing for a path
// whose names hold control characters, which the text form cannot keep.
std::optional<QStringList> splitRegistryKeyPath(const QString& key);

} // namespace quiv

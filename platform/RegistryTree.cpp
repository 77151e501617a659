/*
 * Turns the text form of a registry root into a tree of keys and back, and applies changes to that
 * tree. Parsing finds the key lines and notes, per key, which stretches of the text hold its value
 * lines; those are decoded when the values are first asked for. That late reading changes fields
 * of const keys, so one process-wide mutex guards it. Changes go through editableValues(), which
 * reads the pending lines first. Serialising walks the tree by recursion and reads pending lines
 * into a temporary map, so the tree stays unread.
 */
#include "platform/RegistryTree.h"

#include "platform/FileText.h"

#include <QStringView>

namespace quiv {
namespace {

// The result is the map key for sub-keys and values, so "Quiv" and "QUIV" meet in one entry; the
// spelling to show is kept apart, in the entry's name.
QString folded(const QString& name)
{
    return name.toCaseFolded();
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// Line feeds must be escaped because the parser cuts the text at line feeds before it looks at
// quotes. Other control characters become two upper-case hex digits, so 0x1F is written as \x1F.
QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (isControl(c))
                out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0')).toUpper();
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted text starting at line[pos] (the opening quote); on success
// pos is left just after the closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return text;
        }
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        // A backslash at the end of the line escapes nothing, so the whole text is rejected, as it
        // is for an unknown escape.
        if (++pos >= line.size())
            return std::nullopt;
        switch (line[pos].unicode()) {
        case '\\': text += QLatin1Char('\\'); break;
        case '"': text += QLatin1Char('"'); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'x': {
            bool ok = false;
            const int code = line.mid(pos + 1, 2).toInt(&ok, 16);
            if (!ok || pos + 2 >= line.size())
                return std::nullopt;
            text += QChar(code);
            // Stops on the second hex digit; the loop's own step then moves past it. For \x1F, pos
            // goes from the x to the F.
            pos += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void skipBlanks(QStringView line, qsizetype& pos)
{
    while (pos < line.size() && (line[pos] == QLatin1Char(' ') || line[pos] == QLatin1Char('\t')))
        ++pos;
}

// "name"="text" or @="text".
std::optional<RegistryTree::Value> readValueLine(QStringView line)
{
    qsizetype pos = 0;
    RegistryTree::Value value;
    if (line.startsWith(QLatin1Char('@'))) {
        pos = 1;
    } else {
        std::optional<QString> name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        value.name = std::move(*name);
    }
    skipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != QLatin1Char('='))
        return std::nullopt;
    ++pos;
    skipBlanks(line, pos);
    std::optional<QString> text = readQuoted(line, pos);
    if (!text)
        return std::nullopt;
    skipBlanks(line, pos);
    // Anything left after the closing quote makes the whole line unreadable, so no half-understood
    // value is kept.
    if (pos != line.size())
        return std::nullopt;
    value.text = std::move(*text);
    return value;
}

// [path]; nothing when the line is no readable key line.
std::optional<QStringList> readKeyLine(QStringView line)
{
    // The caller has already seen the opening bracket. "[A\B]" gives A and B, while "[]" gives an
    // empty path, which stands for the root.
    if (line.size() < 2 || !line.endsWith(QLatin1Char(']')))
        return std::nullopt;
    return splitRegistryKeyPath(line.mid(1, line.size() - 2).toString());
}

// The root has an empty path and gets no key line, so its values must come before the first key
// line, where the parser assigns them to the root. A key without values still gets its line and so
// survives a round trip.
void serialiseKey(const RegistryTree::Key& key, const QString& path, QByteArray& out)
{
    QString text;
    if (!path.isEmpty())
        text += QLatin1Char('[') + path + QLatin1String("]\n");
    // The visitor runs while the unread-lines mutex is held. The recursion into sub-keys stays
    // outside it, because locking that mutex twice on one thread would deadlock.
    key.visitValues([&text](const RegistryTree::Values& values) {
        for (const auto& [foldedName, value] : values) {
            text += value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
            text += QLatin1Char('=') + quoted(value.text) + QLatin1Char('\n');
        }
    });
    out += fileBytesFromText(text);
    for (const auto& [foldedName, subKey] : key.subKeys) {
        out += '\n';
        serialiseKey(*subKey, path.isEmpty() ? subKey->name : path + QLatin1Char('\\') + subKey->name, out);
    }
}

// A value keeps the spelling of its name from when it was first written.
void setValue(RegistryTree::Values& values, const QString& name, const QString& text)
{
    // try_emplace leaves an existing entry alone, so writing "Width" and then "WIDTH" gives one
    // value named "Width" with the second text.
    const auto [slot, added] = values.try_emplace(folded(name), RegistryTree::Value{name, QString()});
    slot->second.text = text;
}

// The line of text from start to the next line feed, trimmed; end is left at
// the line feed or the end of the text.
QString lineAt(const QByteArray& text, qsizetype start, qsizetype limit, qsizetype& end)
{
    end = text.indexOf('\n', start);
    if (end < 0 || end > limit)
        end = limit;
    // Trimming also removes the carriage return of a CRLF line end. Blanks inside quotes are not
    // touched.
    return textFromFileBytes(QByteArrayView(text).sliced(start, end - start)).trimmed();
}

// Only a line whose first character past blanks is "[" can be a key line; a
// line whose first such byte is another ASCII character is passed over
// without being decoded.
bool mayBeKeyLine(const QByteArray& text, qsizetype start, qsizetype end)
{
    for (qsizetype at = start; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == ' ' || (byte >= '\t' && byte <= '\r'))
            continue;
        // A byte from 0x80 up may begin a non-ASCII blank that trimming would remove, so such a
        // line has to be decoded to be sure. The cast to unsigned char makes this comparison work
        // where char is signed.
        return byte == '[' || byte >= 0x80;
    }
    return false;
}

QStringList requirePath(const QString& key)
{
    std::optional<QStringList> path = splitRegistryKeyPath(key);
    if (!path)
        throw RegistryError(QStringLiteral("The registry key name \"%1\" holds control characters").arg(key));
    return *path;
}

} // namespace

// One mutex serves the keys of all trees. It is not recursive, so code that holds it must not call
// values() or visitValues().
std::unique_lock<std::mutex> RegistryTree::lockUnreadLines()
{
    static std::mutex unreadLines;
    return std::unique_lock(unreadLines);
}

const RegistryTree::Values& RegistryTree::Key::values() const
{
    const std::unique_lock lock = lockUnreadLines();
    // The lines are read once. Clearing fileText_ afterwards gives up this key's share of the
    // file's text, and later calls leave values_ as it is.
    if (!unreadLines_.empty()) {
        readUnreadLines(values_);
        unreadLines_.clear();
        fileText_.clear();
    }
    return values_;
}

RegistryTree::Values& RegistryTree::Key::editableValues()
{
    // Pending lines must be read before an edit. Read afterwards, they would overwrite a newly
    // written text or bring back a deleted value.
    values();
    return values_;
}

// The caller holds the lock. Stretches are read in file order, so for a name that occurs twice the
// last text wins and the first spelling stays.
void RegistryTree::Key::readUnreadLines(Values& into) const
{
    for (const auto& [start, end] : unreadLines_) {
        for (qsizetype at = start; at < end;) {
            qsizetype lineEnd = 0;
            const QString line = lineAt(fileText_, at, end, lineEnd);
            at = lineEnd + 1;
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
                continue;
            if (std::optional<Value> value = readValueLine(line))
                setValue(into, value->name, value->text);
        }
    }
}

// Leaves the sub-keys to copyKey(). Unread lines are copied as they are, so the copy can read them
// later by itself.
void RegistryTree::Key::copyFrom(const Key& other)
{
    name = other.name;
    values_ = other.values_;
    fileText_ = other.fileText_;
    unreadLines_ = other.unreadLines_;
}

RegistryTree::RegistryTree(const RegistryTree& other)
{
    copyKey(other.root_, root_);
}

RegistryTree& RegistryTree::operator=(const RegistryTree& other)
{
    if (this != &other) {
        // The copy is completed before root_ is touched, so an exception while copying leaves this
        // tree unchanged.
        Key copy;
        copyKey(other.root_, copy);
        root_ = std::move(copy);
    }
    return *this;
}

void RegistryTree::copyKey(const Key& from, Key& to)
{
    {
        // The inner block releases the lock before the recursion, which takes it again for every
        // sub-key.
        const std::unique_lock lock = lockUnreadLines();
        to.copyFrom(from);
    }
    to.subKeys.clear();
    for (const auto& [foldedName, subKey] : from.subKeys)
        copyKey(*subKey, *to.subKeys.emplace(foldedName, std::make_unique<Key>()).first->second);
}

std::optional<QStringList> splitRegistryKeyPath(const QString& key)
{
    if (std::any_of(key.begin(), key.end(), isControl))
        return std::nullopt;
    // "\A\\B\" gives A and B; an empty string gives an empty list, meaning the root.
    return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// For the twelve bytes of [A], a line feed, "x"="1" and a line feed, the key line ends at offset 3
// and key A gets the stretch [4, 12). A key line that occurs again adds another stretch to the
// same key.
RegistryTree RegistryTree::parse(const QByteArray& bytes)
{
    RegistryTree tree;
    Key* current = &tree.root_;
    const qsizetype size = bytes.size();
    qsizetype valuesStart = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto keepValueLines = [&](qsizetype end) {
        if (current != nullptr && end > valuesStart) {
            current->fileText_ = bytes;
            current->unreadLines_.emplace_back(valuesStart, end);
        }
    };
    for (qsizetype at = valuesStart; at < size;) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = size;
        if (mayBeKeyLine(bytes, at, end)) {
            const QString line = lineAt(bytes, at, size, end);
            if (line.startsWith(QLatin1Char('['))) {
                // The stretch before this line belongs to the previous key, so it must be stored
                // before current changes.
                keepValueLines(at);
                const std::optional<QStringList> path = readKeyLine(line);
                // With a null current, the value lines that follow are dropped until the next
                // readable key line.
                current = path ? &tree.ensureKey(*path) : nullptr;
                valuesStart = end + 1;
            }
        }
        at = end + 1;
    }
    keepValueLines(size);
    return tree;
}

QByteArray RegistryTree::serialise(const QString& heading) const
{
    QByteArray out = fileBytesFromText(QString(QStringLiteral("; ") + heading + QLatin1Char('\n')));
    serialiseKey(root_, QString(), out);
    return out;
}

// Stops with null at the first missing segment and creates nothing. An empty path gives the root.
const RegistryTree::Key* RegistryTree::findKey(const QStringList& path) const
{
    const Key* key = &root_;
    for (const QString& segment : path) {
        const auto found = key->subKeys.find(folded(segment));
        if (found == key->subKeys.end())
            return nullptr;
        key = found->second.get();
    }
    return key;
}

RegistryTree::Key* RegistryTree::findKey(const QStringList& path)
{
    return const_cast<Key*>(std::as_const(*this).findKey(path));
}

// Creates the missing keys along the path. Existing ones keep their spelling, even if the path is
// written in another case.
RegistryTree::Key& RegistryTree::ensureKey(const QStringList& path)
{
    Key* key = &root_;
    for (const QString& segment : path) {
        std::unique_ptr<Key>& slot = key->subKeys[folded(segment)];
        if (!slot) {
            slot = std::make_unique<Key>();
            slot->name = segment;
        }
        key = slot.get();
    }
    return *key;
}

void RegistryTree::apply(const RegistryChanges::Change& change)
{
    // A bad path throws here, before this change has touched the tree.
    const QStringList path = requirePath(change.key);
    switch (change.kind) {
    case RegistryChanges::Kind::CreateKey:
        ensureKey(path);
        break;
    case RegistryChanges::Kind::WriteString:
        setValue(ensureKey(path).editableValues(), change.name, change.value);
        break;
    case RegistryChanges::Kind::DeleteValue:
        if (Key* key = findKey(path))
            key->editableValues().erase(folded(change.name));
        break;
    case RegistryChanges::Kind::DeleteKey:
        // The root itself cannot be deleted, and path.last() needs at least one segment.
        if (path.isEmpty())
            break;
        if (Key* parent = findKey(path.mid(0, path.size() - 1)))
            parent->subKeys.erase(folded(path.last()));
        break;
    }
}

// Changes take effect in list order. If one throws, the earlier ones stay applied to this tree.
void RegistryTree::apply(const RegistryChanges& changes)
{
    for (const RegistryChanges::Change& change : changes.changes())
        apply(change);
}

} // namespace quiv

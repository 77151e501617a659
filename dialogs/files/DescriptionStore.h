// The description store: free-text descriptions of picture files kept in
// "descrip.dat" in the data folder.
#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace quiv {

class IniDocument;

// One INI section, "Descriptions", keyed by each file's full path; a value is
// ">", the description's lines as comma text, and "<". The file is read for
// every request and rewritten whole for every change, so two running
// instances see each other's descriptions and a failed write leaves the old
// file as it was. An empty path means that no store could be set up.
class DescriptionStore {
public:
    explicit DescriptionStore(QString path = {}) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }

    // The file's entry as stored, markers included; empty when it has none.
    QString entry(const QString& file) const;
    // The file's description as comma text, without the markers.
    QString commaText(const QString& file) const;
    // The file's description lines.
    QStringList lines(const QString& file) const;

    // Writes the file's description (comma text); an empty one removes the
    // entry. False, after a warning, when there is no store or the store
    // could not be written.
    bool storeDescription(const QString& file, const QString& commaText) const;
    // Moves a description to another file's key, in one rewrite of the store;
    // an empty new file deletes it. A file without a description moves
    // nothing. False, after a warning, as above.
    bool moveDescription(const QString& oldFile, const QString& newFile) const;

    // The comma text without one leading ">" and one trailing "<".
    static QString stripDescriptionMarkers(const QString& entry);

private:
    // Loads the store, lets change edit it and saves it, unless change
    // returns false for nothing to write. False, after a warning, when there
    // is no store or it could not be read or written.
    bool rewrite(const std::function<bool(IniDocument&)>& change) const;
    bool warnMissingStore() const;
    static void warnWriteFailure();

    QString path_;
};

} // namespace quiv

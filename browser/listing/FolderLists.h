#pragma once

#include <QString>
#include <QStringList>

namespace quiv {

// The favourite folders ("favdir.txt", sorted without regard to case) and the
// recent destination folders ("recent.dat", most recent first), kept in the
// data folder as UTF-8 text, one folder a line, each line ended by CR LF.
// Without a data folder (none that outlives the run) they live in memory only.
class FolderLists {
public:
    explicit FolderLists(QString dataFolder = {});

    void setDataFolder(const QString& dataFolder) { dataFolder_ = dataFolder; }
    QString favouritesFile() const;
    QString recentFile() const;

    // Reads the favourite folders again when they are stale; an empty result
    // gets the given folder (the user's pictures folder).
    void reloadFavouriteFolders(const QString& fallbackFolder);
    void markStale() { stale_ = true; }
    bool stale() const { return stale_; }

    // The recent folders from "recent.dat", or the single given folder when
    // the file does not exist.
    void loadRecent(const QString& fallbackFolder);

    // Writes the favourite folders (unless stale, so that an edit made outside
    // the program is not overwritten) and the recent folders. An empty list is
    // written too, so that folders the user removed stay removed. False when a
    // file could not be written; the old file is then left as it was.
    bool save() const;

    const QStringList& favourites() const { return favourites_; }
    const QStringList& recent() const { return recent_; }
    void setFavourites(QStringList folders);
    void setRecent(QStringList folders);

    bool menusNeedRebuild() const { return rebuildMenus_; }
    void setMenusNeedRebuild(bool on) { rebuildMenus_ = on; }

private:
    QString dataFolder_;
    QStringList favourites_;
    QStringList recent_;
    bool stale_ = true;
    bool rebuildMenus_ = true;
};

// Text list files shared with the favourites lists.
QStringList readLineList(const QString& file, bool* ok = nullptr);
bool writeLineList(const QString& file, const QStringList& lines);

} // namespace quiv

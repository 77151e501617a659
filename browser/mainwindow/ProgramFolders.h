#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quiv {

// How the data folder choice looks at the disk; tests replace it.
struct FolderProbe {
    std::function<bool(const QString& file)> fileExists;
    std::function<bool(const QString& folder)> ensureFolder; // exists, or could be made
    std::function<bool(const QString& folder)> isWritable;

    static FolderProbe disk();
};

struct DataFolderChoice {
    QString dataFolder;
    QString tempBaseFolder;
    // False when no folder that outlives the run could be had: the data folder
    // is then the private temporary folder, and nothing may be saved in it.
    bool persistent = true;
};

// The data folder: the program folder when "dirs.lst" lies beside the
// program, else "Tovane/Quiv Viewer/" in the user's data folder. A folder
// that cannot be made or written gives way to "Quiv Viewer/"
// in the configuration folder (and the temporary base folder becomes the
// private temporary folder), and when that cannot be made or written either,
// to the private temporary folder, which is not persistent. Every folder given
// and returned ends with "/".
DataFolderChoice chooseDataFolder(const QString& programFolder, const QString& userDataFolder,
                                  const QString& configFolder, const QString& tempFolder, const FolderProbe& probe);

// The program's folders, as GetFolder numbers them. Every folder ends with "/".
class ProgramFolders {
public:
    enum Number : int {
        Program = 0,
        Cache = 3,
        Data = 4,
        Current = 5,
        Temporary = 9,
        Pictures = 11,
    };

    // Chooses the data folder for the program file given and the user's folders.
    void choose(const QString& programFile, const FolderProbe& probe = FolderProbe::disk());

    QString GetFolder(int number) const;
    // Where the caches may go, best first: the user's cache folder (the
    // Cache folder above), then the usual one in the home folder for when
    // $XDG_CACHE_HOME names something that cannot hold them.
    QStringList cacheFolders() const;
    QString programFile() const { return programFile_; }
    QString programFolder() const { return programFolder_; }
    QString dataFolder() const { return dataFolder_; }
    // Whether what is saved in the data folder is still there at the next start.
    bool dataFolderPersistent() const { return dataFolderPersistent_; }
    QString tempBaseFolder() const { return tempBaseFolder_; }

private:
    QString programFile_;
    QString programFolder_;
    QString dataFolder_;
    QString tempBaseFolder_;
    bool dataFolderPersistent_ = true;
};

} // namespace quiv

// The main window's folder commands: create a sub-folder, rename, move, copy and delete a folder, favourite folders.
#pragma once

#include <QString>

namespace quiv {

class MainWindow;

// Every command refuses drive roots (IsDriveRoot), keeps the folder tree off
// a folder that is about to disappear, and refreshes the trees and the
// listing afterwards. The folder chooser and the move/copy dialog call the
// same routines from their own trees.
class FolderCommands {
public:
    explicit FolderCommands(MainWindow& main) : main_(main) {}

    // Asks for a name and creates it in `parent`; on success the new folder's
    // path is left in the main window's shared result text.
    bool createSubfolder(const QString& parent);
    void renameFolder(const QString& folder);
    void deleteFolder(const QString& folder);
    // Asks for the destination with the folder chooser, then moves or copies.
    void moveOrCopyFolder(const QString& folder, bool move);
    // Moves or copies a folder into the target folder; failures are reported.
    bool MoveCopyDirectory(const QString& source, const QString& target, bool move);

    // Adds a folder to the favourite folders unless it is listed already;
    // a full list (20 folders) refuses it with a message. True when it was added.
    bool addFavouriteFolder(const QString& folder);
    static constexpr int kFavouriteFolderLimit = 20;

private:
    // Moves the main tree to the folder's parent when it shows the folder or
    // a folder inside it, so that nothing there is held or shown.
    bool moveTreeOffFolder(const QString& folder);
    void refreshAfterChange();

    MainWindow& main_;
};

// Whether `path` is `folder` or a path inside it, comparing whole components
// ("/a/bc" is not inside "/a/b").
bool isPathInside(const QString& path, const QString& folder);

} // namespace quiv

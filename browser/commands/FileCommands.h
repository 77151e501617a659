// The main window's commands on files: deleting, renaming and the other
// commands over the selection, moving and copying, saving the shown picture.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quiv {

class MainWindow;
class RenameDialog;

// The flags of one file operation, shared by the commands and dialogs that
// delete, copy, move or overwrite files. Each operation clears the ones it
// uses when it starts.
struct FileOperationFlags {
    bool overwriteAll = false; // "All" was answered to a delete or overwrite question
    bool errorMute = false;    // "All" was answered to an error report: no more of them
    bool cancelAll = false;    // an overwrite question was cancelled: stop the loop
    // The existing file an overwrite would replace, and the incoming file (or
    // only its name when nothing is copied from a file). After an overwrite
    // question answered with a new name the target holds that name.
    QString overwriteTarget;
    QString overwriteSource;
};

// What the command loop does with each selected item.
enum class FileAction { Rename, Launch, Drag, Email, Description, AddToFavourites };

// How deleteFiles removes a file: for good, or into the Trash when the
// MoveToRecycleBin setting is on.
enum class DeleteMethod { Direct = 0, Trash = 1 };

class FileCommands {
public:
    explicit FileCommands(MainWindow& window);
    ~FileCommands();
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    FileOperationFlags& flags() { return flags_; }

    // Deletes one file, or clears the way for a file about to be written over
    // it (overwrite: the overwrite question instead of the delete question).
    // True when the file is gone, or when the overwrite question gave a new
    // name (then in flags().overwriteTarget). Every failure is reported here.
    bool deleteFiles(const QString& path, bool confirm, bool overwrite, DeleteMethod method);
    // Moves or copies one file or folder; a moved file takes its description
    // along once it has arrived.
    bool MoveCopyFile(const QString& source, const QString& target, bool move, bool useShell);

    // The overwrite question for an existing file about to be replaced by
    // flags().overwriteSource, without deleting anything: the path to write
    // (the file itself, or the new name the user gave), none to write nothing.
    std::optional<QString> askOverwrite(const QString& path);

    void runFileAction(FileAction action);
    void deleteSelection();
    void runDeferredDelete();
    void runDeferredRename();
    void saveShownPicture();
    // Save as: asks for the name, then saveAsTo.
    void saveShownPictureAs();
    // Saves the shown picture under the chosen name. An existing other file is
    // replaced only when the overwrite question allows it, and only once the
    // new file is complete; the current file itself is saved in place.
    bool saveAsTo(const QString& chosen);

    // The favourites index of the item the command loop is working on.
    int processedFavouriteIndex() const { return processedFavourite_; }
    // The files the last drag or e-mail loop collected.
    const QStringList& collectedFiles() const { return collected_; }

private:
    QStringList deletionTargets() const;
    bool confirmDeletion(const QStringList& files) const;
    void deleteTargets(const QStringList& files);
    void deleteOne(const QString& file, bool confirm, bool& anythingDeleted);
    bool askDeleteQuestion(const QString& path, bool readOnly);
    bool removeFile(const QString& path, bool overwrite, DeleteMethod method);
    void reportDeleteError(const QString& path, bool overwrite);

    bool runAction(FileAction action, bool multiple, int position);
    bool renameCurrent(bool multiple);
    bool launchCurrent(int position);
    void addCurrentToFavourites();
    void runOverSelection(FileAction action, const QString& progressText);
    void sendCollectedEmail();
    void finishLoop(FileAction action);

    MainWindow& window_;
    FileOperationFlags flags_;
    QStringList deferredTargets_;
    RenameDialog* renameDialog_ = nullptr;
    QStringList collected_;
    int processedFavourite_ = -1;
};

} // namespace quiv

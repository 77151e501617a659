// The "Watch Folder" dialog, which also watches the folder and shows each picture added to it.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quiv {

class FolderChangeNotifier;
class MainWindow;

// The name added to a folder listing: the first name that differs from the
// snapshot's at the same position, else the listing's last name; empty when
// the listing holds no more names than the snapshot.
QString addedFileName(const QStringList& snapshot, const QStringList& listing);

// What tells one state of a file's content from another.
struct FileStamp {
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;

    static FileStamp of(const QString& file);
};

// Tells when a file on a folder where writers are not seen closing it (a
// network folder) is complete: its size and modification time stayed the same
// over a number of looks in a row, long enough for a writer's pauses.
class CompleteFileWait {
public:
    // Starts over with a new file; the first look only records it.
    void start(const QString& file, int quietLooks);
    // One look at the file: true once it is complete. A file that is gone
    // ends the wait.
    bool complete();
    const QString& file() const { return file_; }
    void clear() { file_.clear(); }

private:
    QString file_;
    FileStamp stamp_;
    int quietLooks_ = 1;
    int unchangedLooks_ = 0;
};

// Lives for as long as watching is on: the main window keeps it after it
// closes and frees it when watching is turned off.
class WatchFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit WatchFolderDialog(MainWindow& main, QWidget* parent = nullptr);
    ~WatchFolderDialog() override;

    // The picture files the watch reacts to.
    static const QStringList& pictureMasks();
    // On a network folder, how often the added or shown file is looked at,
    // and for how many looks it must stay the same to count as complete.
    static constexpr int kCompleteCheckMs = 500;
    static constexpr int kNetworkQuietLooks = 20;

    void browseForWatchFolder();
    // Takes the folder and the check box; the dialog stays open after a
    // refusal.
    void applyWatchChoice();
    void enableFolderChoice();
    // One reported change of the folder's names.
    void handleFolderChange();
    // A writer closed a file of the folder: the added file waiting for it is
    // shown, and so is the shown file again when its content changed.
    void handleFileClosed(const QString& name);
    // One look, on a network folder, at the added file (shown once complete)
    // and at the shown file (shown again once it changed and is complete).
    void checkAddedFile();

    QCheckBox* watchFolderCheckBox() const { return chkwatchdirectory_; }
    QLineEdit* watchFolderEdit() const { return edtWatchDir_; }
    QPushButton* browseButton() const { return Browsebtn_; }
    QPushButton* okButton() const { return BitBtn1_; }
    const QStringList& snapshot() const { return lbxstate_; }
    const FolderChangeNotifier* FileNotify() const { return FileNotify_; }
    // The added file waiting to be complete.
    const QString& addedFile() const { return waitingFile_.isEmpty() ? addedFile_.file() : waitingFile_; }

private:
    void createControls();
    QStringList listFolder() const;
    bool startWatching(const QString& folder);
    void showAddedFile(const QString& file);

    MainWindow& main_;
    FolderChangeNotifier* FileNotify_;
    QStringList lbxstate_;
    QString waitingFile_;        // an added file whose writer has not closed it yet
    CompleteFileWait addedFile_; // on a network folder: the file waited for
    QTimer completeCheck_;
    QString shownFile_;
    FileStamp shownStamp_;

    QCheckBox* chkwatchdirectory_ = nullptr;
    QLineEdit* edtWatchDir_ = nullptr;
    QPushButton* Browsebtn_ = nullptr;
    QPushButton* BitBtn1_ = nullptr;
    QPushButton* BitBtn2_ = nullptr;
};

} // namespace quiv

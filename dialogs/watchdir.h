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
class TfrmMain;

// The name added to a folder listing: the first name that differs from the
// snapshot's at the same position, else the listing's last name; empty when
// the listing holds no more names than the snapshot.
QString addedFileName(const QStringList& snapshot, const QStringList& listing);

// Tells when a file that is being written is complete: its size and
// modification time stayed the same from one look to the next.
class CompleteFileWait {
public:
    // Starts over with a new file; the first look only records it.
    void start(const QString& file);
    // One look at the file: true once it is complete. A file that is gone
    // ends the wait.
    bool complete();
    const QString& file() const { return file_; }
    void clear() { file_.clear(); }

private:
    QString file_;
    qint64 size_ = -1;
    QDateTime modified_;
};

// Lives for as long as watching is on: the main window keeps it after it
// closes and frees it when watching is turned off.
class Tdlgwatchdirectory : public QDialog {
    Q_OBJECT
public:
    explicit Tdlgwatchdirectory(TfrmMain& main, QWidget* parent = nullptr);
    ~Tdlgwatchdirectory() override;

    // The picture files the watch reacts to.
    static const QStringList& pictureMasks();
    // How often a newly added file is looked at until it is complete.
    static constexpr int kCompleteCheckMs = 250;

    void BrowsebtnClick();
    // Takes the folder and the check box; the dialog stays open after a
    // refusal.
    void BitBtn1Click();
    void chkwatchdirectoryClick();
    // One reported change of the folder's names.
    void FileNotifyNotify();
    // One look at the added file; shows it once it is complete.
    void checkAddedFile();

    QCheckBox* chkwatchdirectory() const { return chkwatchdirectory_; }
    QLineEdit* edtWatchDir() const { return edtWatchDir_; }
    QPushButton* Browsebtn() const { return Browsebtn_; }
    QPushButton* BitBtn1() const { return BitBtn1_; }
    const QStringList& snapshot() const { return lbxstate_; }
    const QString& addedFile() const { return addedFile_.file(); }

private:
    void FormCreate();
    QStringList listFolder() const;
    bool startWatching(const QString& folder);
    void showAddedFile(const QString& file);

    TfrmMain& main_;
    FolderChangeNotifier* FileNotify_;
    QStringList lbxstate_;
    CompleteFileWait addedFile_;
    QTimer completeCheck_;

    QCheckBox* chkwatchdirectory_ = nullptr;
    QLineEdit* edtWatchDir_ = nullptr;
    QPushButton* Browsebtn_ = nullptr;
    QPushButton* BitBtn1_ = nullptr;
    QPushButton* BitBtn2_ = nullptr;
};

} // namespace quiv

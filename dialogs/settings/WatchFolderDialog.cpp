// The watch-folder dialog: its folder and check box, the snapshot of the folder, and showing each added picture once complete.
#include "dialogs/settings/WatchFolderDialog.h"

#include "browser/mainwindow/MainWindow.h"
#include "foundation/core/AppCaption.h"
#include "platform/FolderChangeNotifier.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quiv {

// Shows pictures in the main window as they are added to the watched folder. OK stores the folder,
// sets the notifier on it and takes a sorted snapshot; a reported change lists the folder again
// and compares the two by position, so both must come from listFolder(). Where the notifier
// reports closed files, an unfinished file waits in waitingFile_ for its writer; elsewhere
// completeCheck_ polls addedFile_ until it stops changing. Both routes end in showAddedFile(),
// which stamps the file so that a later change shows it again.
QString addedFileName(const QStringList& snapshot, const QStringList& listing)
{
    if (listing.size() <= snapshot.size())
        return {};
    for (qsizetype i = 0; i < snapshot.size(); ++i) {
        if (listing[i] != snapshot[i])
            return listing[i];
    }
    return listing.back();
}

FileStamp FileStamp::of(const QString& file)
{
    const QFileInfo info(file);
    // A missing file keeps the default size of -1, which complete() and checkAddedFile() take to
    // mean it is gone.
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified()};
}

void CompleteFileWait::start(const QString& file, int quietLooks)
{
    file_ = file;
    // An empty stamp matches no existing file, so the first look below counts as a change. With 20
    // quiet looks, 20 equal looks must follow; at 500 ms each that is about 10 seconds.
    stamp_ = {};
    quietLooks_ = quietLooks;
    unchangedLooks_ = 0;
    complete();
}

bool CompleteFileWait::complete()
{
    const FileStamp now = FileStamp::of(file_);
    // Clearing the name ends the wait, as an empty file() means nothing is waited for.
    if (file_.isEmpty() || now.size < 0) {
        file_.clear();
        return false;
    }
    // Any change in size or time starts the count again from 0, so the equal looks must be
    // consecutive.
    unchangedLooks_ = now == stamp_ ? unchangedLooks_ + 1 : 0;
    stamp_ = now;
    return unchangedLooks_ >= quietLooks_;
}

const QStringList& WatchFolderDialog::pictureMasks()
{
    // .jpeg and .tiff are listed beside the short extensions: the viewer shows them all.
    static const QStringList masks = QStringLiteral("*.JPE;*.JPG;*.JPEG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;"
                                                    "*.EMF;*.JIF;*.PNG;*.TIF;*.TIFF;*.TGA;*.PBM;*.PGM;*.PPM")
                                         .split(u';');
    return masks;
}

WatchFolderDialog::WatchFolderDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), main_(main), FileNotify_(new FolderChangeNotifier(this))
{
    createControls();
    completeCheck_.setInterval(kCompleteCheckMs);
    // Only connected here; applyWatchChoice() starts the timer when it is needed.
    connect(&completeCheck_, &QTimer::timeout, this, &WatchFolderDialog::checkAddedFile);
    connect(FileNotify_, &FolderChangeNotifier::changed, this, &WatchFolderDialog::handleFolderChange);
    connect(FileNotify_, &FolderChangeNotifier::closedAfterWriting, this, &WatchFolderDialog::handleFileClosed);
}

WatchFolderDialog::~WatchFolderDialog() = default;

void WatchFolderDialog::createControls()
{
    setObjectName(QStringLiteral("dlgwatchdirectory"));
    setWindowTitle(QStringLiteral("Watch Folder"));
    chkwatchdirectory_ =
        new QCheckBox(QStringLiteral("Automatically display files that are added to the following Folder:"), this);
    chkwatchdirectory_->setObjectName(QStringLiteral("chkwatchdirectory"));
    edtWatchDir_ = new QLineEdit(this);
    edtWatchDir_->setObjectName(QStringLiteral("edtWatchDir"));
    edtWatchDir_->setMinimumWidth(300);
    Browsebtn_ = new QPushButton(QStringLiteral("Browse..."), this);
    Browsebtn_->setObjectName(QStringLiteral("Browsebtn"));
    BitBtn1_ = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1_->setDefault(true);
    BitBtn2_ = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("BitBtn3"));
    help->setEnabled(false);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Watch Folder:"), this));
    folderRow->addWidget(edtWatchDir_, 1);
    folderRow->addWidget(Browsebtn_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1_);
    buttons->addWidget(BitBtn2_);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkwatchdirectory_);
    layout->addLayout(folderRow);
    layout->addLayout(buttons);

    connect(chkwatchdirectory_, &QCheckBox::toggled, this, &WatchFolderDialog::enableFolderChoice);
    connect(Browsebtn_, &QPushButton::clicked, this, &WatchFolderDialog::browseForWatchFolder);
    // OK goes to applyWatchChoice() instead of accept(), so a refusal can leave the dialog open.
    connect(BitBtn1_, &QPushButton::clicked, this, &WatchFolderDialog::applyWatchChoice);
    connect(BitBtn2_, &QPushButton::clicked, this, &QDialog::reject);
    // Called once by hand, because the box starts unchecked and has emitted no toggled signal yet.
    enableFolderChoice();
}

void WatchFolderDialog::enableFolderChoice()
{
    edtWatchDir_->setEnabled(chkwatchdirectory_->isChecked());
    Browsebtn_->setEnabled(chkwatchdirectory_->isChecked());
}

void WatchFolderDialog::browseForWatchFolder()
{
    const QString folder = main_.chooseFolder(QStringLiteral("Please select the directory you want to watch"));
    if (!folder.isEmpty())
        edtWatchDir_->setText(folder);
    raise();
    activateWindow();
}

void WatchFolderDialog::applyWatchChoice()
{
    const QString folder = edtWatchDir_->text().trimmed();
    if (folder.isEmpty()) {
        tell(appCaption(), QStringLiteral("You have not entered a folder to watch!"), PromptIcon::Warning);
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        tell(appCaption(), QStringLiteral("The folder you have entered cannot be located!"), PromptIcon::Warning);
        return;
    }
    // Stored whether or not watching starts, so the folder is kept while watching is off.
    main_.settings().setText(Setting::WatchDirectoryDirectory, folder);
    // startWatching() runs only with the box checked. If it fails, its message has been shown and
    // the dialog goes on as if watching were off.
    const bool watching = chkwatchdirectory_->isChecked() && startWatching(folder);
    if (!watching) {
        FileNotify_->stop();
        completeCheck_.stop();
    }
    // Forgets files of the previous folder, which could otherwise still be shown after the change.
    waitingFile_.clear();
    addedFile_.clear();
    shownFile_.clear();
    if (watching && !FileNotify_->reportsClosedFiles())
        completeCheck_.start();
    main_.setWatchingFolder(watching);
    accept();
}

bool WatchFolderDialog::startWatching(const QString& folder)
{
    if (FileNotify_->setFolder(folder)) {
        // Must follow setFolder(), as listFolder() asks the notifier for its folder. Pictures
        // already there go into the snapshot and so do not count as added.
        lbxstate_ = listFolder();
        return true;
    }
    tell(appCaption(), QStringLiteral("Error setting Watch Directory"));
    return false;
}

QStringList WatchFolderDialog::listFolder() const
{
    return QDir(FileNotify_->folder()).entryList(pictureMasks(), QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void WatchFolderDialog::handleFolderChange()
{
    // Returns before the snapshot is replaced, so the next change that is handled still compares
    // with the older listing.
    if (FileNotify_->folder().isEmpty() || !main_.KeyPreview())
        return;
    const QStringList listing = listFolder();
    const QString added = addedFileName(lbxstate_, listing);
    // Replaced even when nothing was added. After a deletion takes three names to two, the next
    // addition gives three again, which only counts as longer against the new snapshot.
    lbxstate_ = listing;
    if (added.isEmpty())
        return;
    // The name is appended directly, so the folder has to come back with its closing separator.
    // handleFileClosed() builds its path the same way, as it compares the two as strings.
    const QString file = main_.normalizeFolderPath(FileNotify_->folder(), true) + added;
    if (!FileNotify_->reportsClosedFiles())
        addedFile_.start(file, kNetworkQuietLooks);
    else if (FileNotify_->beingWritten(added) || QFileInfo(file).size() == 0) // a new name has no content yet
        waitingFile_ = file;
    else
        showAddedFile(file);
}

void WatchFolderDialog::handleFileClosed(const QString& name)
{
    const QString file = main_.normalizeFolderPath(FileNotify_->folder(), true) + name;
    // The wait ends here even if KeyPreview() is false. For the file already shown, the stamp
    // keeps a close that changed nothing from showing it again.
    if (file == waitingFile_) {
        waitingFile_.clear();
        if (main_.KeyPreview())
            showAddedFile(file);
    } else if (file == shownFile_ && FileStamp::of(file) != shownStamp_ && main_.KeyPreview()) {
        showAddedFile(file);
    }
}

void WatchFolderDialog::checkAddedFile()
{
    // The shown file is looked at only while no added file is waited for. A changed one goes
    // through the full wait again before it is shown.
    if (addedFile_.file().isEmpty() && !shownFile_.isEmpty()) {
        const FileStamp now = FileStamp::of(shownFile_);
        if (now.size < 0)
            shownFile_.clear();
        else if (now != shownStamp_)
            addedFile_.start(shownFile_, kNetworkQuietLooks);
    }
    // Each call of complete() counts as one look, so it must be called no more than once per timer
    // tick.
    if (addedFile_.file().isEmpty() || !addedFile_.complete())
        return;
    // A copy, because file() returns a reference to the name that clear() empties.
    const QString file = addedFile_.file();
    addedFile_.clear();
    if (main_.KeyPreview())
        showAddedFile(file);
}

void WatchFolderDialog::showAddedFile(const QString& file)
{
    shownFile_ = file;
    // Taken before the file is displayed, so a write that comes later differs from this stamp.
    shownStamp_ = FileStamp::of(file);
    // Only the minimized bit is removed, which keeps a maximized window maximized; raise() alone
    // would not restore a minimized one.
    main_.setWindowState(main_.windowState() & ~Qt::WindowMinimized);
    main_.raise();
    main_.activateWindow();
    main_.showFileInItsFolder(file);
}

} // namespace quiv

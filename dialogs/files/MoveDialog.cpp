// The move/copy dialog MoveDialog: the destination from a folder tree, the recent or favourite folders, or typed.
#include "dialogs/files/MoveDialog.h"

#include "browser/listing/BrowseList.h"
#include "browser/listing/ListEntryDelegate.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/files/FolderTreeBox.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "dialogs/files/OverwriteDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/FileCopy.h"
#include "platform/FileIdentity.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include <sys/stat.h>

namespace quiv {

namespace {

// Lets the user pick a destination folder and then moves or copies the main window's current files
// into it. On first show the dialog proposes the most recent destination on the page used last.
// From then on the tree, the shared folder list and typing feed the same destination box, and
// processing reads only that box. processFiles validates the text, creates the folder if needed,
// remembers it and hands over to processList, which calls MoveCopyCurrentFile for one file at a
// time. The overwrite-all and cancel answers are members, so that they carry from one file to the
// next. The hidden radio buttons hold the choice between move and copy.
enum Page { FoldersPage = 0, RecentPage = 1, FavouritesPage = 2 };

// The page shown last, for the rest of the run.
int rememberedPage = FoldersPage;

// Browse modes in which the current list can be processed; processList does nothing in other
// modes.
constexpr int kFolderMode = 3;
constexpr int kFavouritesMode = 4;

bool entryExists(const QString& path)
{
    struct stat info {};
    // lstat looks at the link itself, so a link whose target is gone still counts as an occupied
    // name.
    return ::lstat(systemPath(path).constData(), &info) == 0;
}

QString fileNameOf(const QString& path)
{
    // "/a/b.jpg" gives "b.jpg". Without a slash lastIndexOf returns -1, so the whole text is
    // returned.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// A typed destination as a folder path: trimmed, absolute, without "." and
// ".." components; empty when it is not an absolute path.
QString normalisedDestination(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (!trimmed.startsWith(u'/'))
        return QString();
    // For example " /home/a/../b/ " becomes "/home/b".
    return ExcludeTrailingSlash(QDir::cleanPath(trimmed));
}

} // namespace

MoveDialog::MoveDialog(MainWindow& main, QWidget* parent) : QDialog(parent), main_(main)
{
    buildMoveDialog();
}

bool MoveDialog::run(MainWindow& main)
{
    MoveDialog dialog(main, &main);
    return dialog.exec() == QDialog::Accepted;
}

// Never calls exec, so showEvent and proposeDestination do not run and no recent folder replaces
// the given destination. result() starts as Rejected and changes only when processFiles reaches
// accept, so a refused destination returns false.
bool MoveDialog::runTo(MainWindow& main, bool move, const QString& destination)
{
    MoveDialog dialog(main, &main);
    dialog.moveRadioButton()->setChecked(move);
    dialog.copyRadioButton()->setChecked(!move);
    dialog.destinationEdit()->setText(destination);
    dialog.processFiles();
    return dialog.result() == QDialog::Accepted;
}

// Adds one tab with an empty vertical layout. buildMoveDialog and switchFolderPage rely on that
// layout when they place widgets on the page.
QWidget* MoveDialog::page(const char* name, const QString& caption)
{
    auto* widget = new QWidget(tbcDirectories_);
    widget->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(2, 2, 2, 2);
    tbcDirectories_->addTab(widget, caption);
    return widget;
}

void MoveDialog::buildMoveDialog()
{
    setObjectName(QStringLiteral("movedlg"));
    setWindowTitle(QStringLiteral("Move/Copy Dialog"));
    resize(420, 460);
    auto* layout = new QVBoxLayout(this);
    movedlglabel_ = new QLabel(this);
    movedlglabel_->setWordWrap(true);
    layout->addWidget(movedlglabel_);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Folder:"), this));
    Edtmovedir_ = new QLineEdit(this);
    Edtmovedir_->setObjectName(QStringLiteral("Edtmovedir"));
    folderRow->addWidget(Edtmovedir_, 1);
    layout->addLayout(folderRow);

    tbcDirectories_ = new QTabWidget(this);
    tbcDirectories_->setObjectName(QStringLiteral("tbcDirectories"));
    // The tabs must be added in the order of the Page values, because the tab index is stored in
    // rememberedPage and compared with them.
    tabFolders_ = page("tabFolders", QStringLiteral("  Folders  "));
    tabRecent_ = page("tabRecent", QStringLiteral("Recent Folders"));
    ElTabSheet2_ = page("ElTabSheet2", QStringLiteral("Favorite Folders"));
    directorylist_ = new FolderTreeBox(main_, FolderTreeBox::kMoveDialogCaptions, tabFolders_);
    tabFolders_->layout()->addWidget(directorylist_);
    auto* treeButtons = new QHBoxLayout;
    btnewdir_ = new QPushButton(QStringLiteral("New Folder"), tabFolders_);
    btnrefresh_ = new QPushButton(QStringLiteral("Refresh"), tabFolders_);
    btnShowFavDir_ = new QPushButton(QStringLiteral("Add Folder"), tabFolders_);
    btnShowFavDir_->setToolTip(QStringLiteral("Add the folder to your favorite folders"));
    for (QPushButton* button : {btnewdir_, btnrefresh_, btnShowFavDir_}) {
        // Without this, a focused tree button would take over Enter from OK.
        button->setAutoDefault(false);
        treeButtons->addWidget(button);
    }
    treeButtons->addStretch();
    static_cast<QVBoxLayout*>(tabFolders_->layout())->addLayout(treeButtons);
    // The recent and favourite pages share this one list. It starts on the recent page and
    // switchFolderPage moves it to whichever page is shown.
    LbxDirs_ = new QListWidget(tabRecent_);
    LbxDirs_->setObjectName(QStringLiteral("LbxDirs"));
    LbxDirs_->setItemDelegate(new ListEntryDelegate(*LbxDirs_, style()->standardIcon(QStyle::SP_DirIcon),
                                                     ListEntryLayout{}, true));
    tabRecent_->layout()->addWidget(LbxDirs_);
    layout->addWidget(tbcDirectories_, 1);

    moverdb_ = new QRadioButton(QStringLiteral("Move Files"), this);
    copyrdb_ = new QRadioButton(QStringLiteral("Copy Files"), this);
    // The buttons stay hidden and serve as state: the title, the prompt and the processing all
    // read moverdb_.
    moverdb_->hide();
    copyrdb_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKbtn_ = new QPushButton(QStringLiteral("OK"), this);
    OKbtn_->setDefault(true);
    Cancelbtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OKbtn_);
    buttons->addWidget(Cancelbtn_);
    layout->addLayout(buttons);

    connect(moverdb_, &QRadioButton::clicked, this, &MoveDialog::showMoveOrCopy);
    connect(copyrdb_, &QRadioButton::clicked, this, &MoveDialog::showMoveOrCopy);
    // Connected only after the tabs exist. Adding the first tab already changes the current index,
    // which would otherwise overwrite rememberedPage with 0.
    connect(tbcDirectories_, &QTabWidget::currentChanged, this, &MoveDialog::switchFolderPage);
    connect(LbxDirs_, &QListWidget::itemClicked, this, &MoveDialog::takeListedFolder);
    connect(LbxDirs_, &QListWidget::itemDoubleClicked, this, &MoveDialog::processListedFolder);
    connect(directorylist_, &FolderTreeBox::folderChosen, this, &MoveDialog::takeTreeFolder);
    connect(btnewdir_, &QPushButton::clicked, this, &MoveDialog::createNewFolder);
    connect(btnrefresh_, &QPushButton::clicked, this, &MoveDialog::rereadFolderTree);
    connect(btnShowFavDir_, &QPushButton::clicked, this, &MoveDialog::addChosenFolderToFavourites);
    connect(OKbtn_, &QPushButton::clicked, this, &MoveDialog::processFiles);
    connect(Cancelbtn_, &QPushButton::clicked, this, &QDialog::reject);
}

// The proposal is made on the first show only, so showing the same dialog again keeps the
// destination the user left in the box.
void MoveDialog::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        proposeDestination();
    }
    QDialog::showEvent(event);
}

QString MoveDialog::subjectText() const
{
    const BrowseList* list = main_.currentList();
    const int mode = main_.browseMode();
    // Only a selection of two or more gives a count, such as "these 3 files". With one file or
    // none, or in another mode, the current file is named instead.
    if ((mode == kFolderMode || mode == kFavouritesMode) && list && list->selectedCount() > 1)
        return QStringLiteral("these %1 files").arg(list->selectedCount());
    return QStringLiteral("the file, ") + fileNameOf(main_.getCurrentListFile());
}

// Sets up the state for the first show: the stored move or copy choice, the last page and the most
// recent destination. Text already in the destination box is left alone.
void MoveDialog::proposeDestination()
{
    const bool move = main_.settings().flag(Setting::MoveFiles);
    moverdb_->setChecked(move);
    copyrdb_->setChecked(!move);
    showMoveOrCopy();
    {
        // Signals are held back so that the index change does not fill the list once through
        // currentChanged and again through the call below. That call is needed anyway, as an
        // unchanged index emits nothing.
        const QSignalBlocker quiet(tbcDirectories_);
        tbcDirectories_->setCurrentIndex(rememberedPage);
    }
    switchFolderPage();
    const QStringList& recent = main_.folderLists().recent();
    if (!recent.isEmpty() && Edtmovedir_->text().isEmpty()) {
        const QString proposed = recent.first();
        if (rememberedPage == FoldersPage) {
            directorylist_->setPath(proposed);
        } else {
            // Destinations are remembered with a trailing slash, and the favourites are compared
            // without one. A recent "/pics/a/" is therefore looked up as it stands on the recent
            // page, but as "/pics/a" on the favourites page.
            const QString wanted = rememberedPage == RecentPage ? proposed : ExcludeTrailingSlash(proposed);
            for (int row = 0; row < LbxDirs_->count(); ++row) {
                if (LbxDirs_->item(row)->data(Qt::UserRole).toString() == wanted)
                    LbxDirs_->setCurrentRow(row);
            }
        }
        // Selecting a row in code does not emit itemClicked, so the box has to be filled here.
        Edtmovedir_->setText(proposed);
    }
    if (Edtmovedir_->text().isEmpty())
        directorylist_->setPath(main_.folderTreePath());
}

void MoveDialog::showMoveOrCopy()
{
    const bool move = moverdb_->isChecked();
    setWindowTitle(move ? QStringLiteral("Move Files") : QStringLiteral("Copy Files"));
    movedlglabel_->setText((move ? QStringLiteral("Where would you like to move ")
                                 : QStringLiteral("Where would you like to copy "))
                           + subjectText() + u'?');
}

// Runs on each tab change and once from proposeDestination. It must store the new index before
// fillFolderList, which picks its source from rememberedPage.
void MoveDialog::switchFolderPage()
{
    rememberedPage = tbcDirectories_->currentIndex();
    if (rememberedPage == FoldersPage)
        return;
    QWidget* shown = tbcDirectories_->currentWidget();
    if (LbxDirs_->parentWidget() != shown) {
        // Adding the list to the other page's layout also changes its parent, which can leave it
        // hidden, hence the explicit show.
        shown->layout()->addWidget(LbxDirs_);
        LbxDirs_->show();
    }
    fillFolderList();
}

void MoveDialog::fillFolderList()
{
    LbxDirs_->clear();
    FolderLists& lists = main_.folderLists();
    QStringList folders;
    if (rememberedPage == RecentPage) {
        LbxDirs_->setToolTip(QStringLiteral("A list of folders that you have recently moved files to"));
        folders = lists.recent();
    } else {
        LbxDirs_->setToolTip(
            QStringLiteral("A list of your favorite folders (that you have specified while in Disk Browse mode)"));
        // Favourites are reloaded before they are read, so a folder added from the tree page can
        // appear without reopening the dialog.
        lists.reloadFavouriteFolders(main_.GetFolder(ProgramFolders::Pictures));
        folders = lists.favourites();
    }
    for (const QString& folder : folders) {
        auto* item = new QListWidgetItem(main_.GetFolderDisplayName(folder), LbxDirs_);
        // The label is only a display name. The real path travels in UserRole, where
        // takeListedFolder and proposeDestination read it.
        item->setData(Qt::UserRole, folder);
        item->setToolTip(folder);
    }
}

void MoveDialog::takeListedFolder()
{
    // With no current row the box keeps its text.
    if (const QListWidgetItem* item = LbxDirs_->currentItem())
        Edtmovedir_->setText(item->data(Qt::UserRole).toString());
}

void MoveDialog::processListedFolder()
{
    // The box must be filled first, because processFiles takes the destination from it and not
    // from the list.
    takeListedFolder();
    processFiles();
}

void MoveDialog::takeTreeFolder()
{
    Edtmovedir_->setText(directorylist_->path());
}

void MoveDialog::createNewFolder()
{
    directorylist_->createSubfolderInTree();
}

void MoveDialog::rereadFolderTree()
{
    directorylist_->refresh();
}

void MoveDialog::addChosenFolderToFavourites()
{
    directorylist_->addTreeFolderToFavourites();
}

// Moves the folder to the front of the recent list. With A, B, C stored, choosing B gives B, A, C.
// Duplicates are found by exact text, so callers must pass one spelling; processFiles passes the
// form with a trailing slash.
void MoveDialog::rememberDestination(const QString& folder)
{
    FolderLists& lists = main_.folderLists();
    QStringList recent = lists.recent();
    recent.removeAll(folder);
    recent.prepend(folder);
    // A new folder added to 15 stored ones makes 16, and the oldest is dropped.
    while (recent.size() > kRecentLimit)
        recent.removeLast();
    lists.setRecent(recent);
    lists.setMenusNeedRebuild(true);
}

// Returns without closing when the text is no absolute path or when the folder is missing and does
// not get created. Past those two checks the dialog is accepted, even if single files are skipped,
// fail or are cancelled.
void MoveDialog::processFiles()
{
    const bool move = moverdb_->isChecked();
    const QString verb = move ? QStringLiteral("Moving the file,") : QStringLiteral("Copying the file,");
    const QString folder = normalisedDestination(Edtmovedir_->text());
    if (folder.isEmpty()) {
        tell(appCaption(), QStringLiteral("You have not entered a folder to move or copy to!"), PromptIcon::Warning);
        return;
    }
    // Answers given for an earlier batch must not decide clashes in this one.
    overwriteAll_ = false;
    cancelAll_ = false;
    // Stored before the folder check, so the choice is kept even if the user then declines to
    // create the folder.
    main_.settings().setFlag(Setting::MoveFiles, move);
    if (!FolderExistsSafe(folder) && !offerToCreateFolder(folder))
        return;
    // Only a move takes the shown file away from its place; a copy leaves the image as it is.
    if (move)
        main_.ClearImage();
    const WaitCursor hourglass;
    // The slash is required: MoveCopyCurrentFile joins folder and file name directly, as in
    // "/pics/a/" + "b.jpg".
    const QString destination = IncludeTrailingSlash(folder);
    Edtmovedir_->setText(destination);
    rememberDestination(destination);
    processList(destination, verb);
    main_.fileLabel()->setText(main_.getCurrentListFile());
    main_.showProgressState(false, false, 0, 0, QString());
    accept();
}

// Works through the selection, or through the single file shown full screen. Each file is first
// made the main window's current one, because MoveCopyCurrentFile asks the main window for its
// source path.
void MoveDialog::processList(const QString& folder, const QString& verb)
{
    BrowseList* list = main_.currentList();
    const int mode = main_.browseMode();
    if (!list || (mode != kFolderMode && mode != kFavouritesMode))
        return;
    if (main_.fullScreen()) {
        // The file shown full screen alone; in Folders mode the position
        // then steps back onto the file before it.
        const int index = main_.fullScreenIndex();
        main_.takeCurrentListFile();
        MoveCopyCurrentFile(folder);
        // The lower bound keeps the position valid: index 5 goes to 4, while index 0 stays at 0.
        if (mode == kFolderMode)
            main_.SetCurrentPosition(std::max(0, index - 1));
        return;
    }
    // The indexes are taken once before the loop, since the loop itself changes the list's current
    // index.
    const QList<int> selected = list->selectedIndexes();
    const bool useDialog = !main_.settings().flag(Setting::UseWindowsMoveCopy);
    int done = 0;
    for (const int index : selected) {
        list->setCurrentIndex(index);
        main_.takeCurrentListFile();
        // done is raised before it is passed, so the first of three files is reported as 1 of 3.
        main_.showProgressState(true, useDialog, ++done, int(selected.size()),
                           verb + u' ' + fileNameOf(main_.getCurrentListFile()));
        MoveCopyCurrentFile(folder);
        // Cancel stops the remaining files; those already transferred stay at the destination.
        if (cancelAll_)
            break;
    }
}

// Transfers the main window's current file and returns true only if that succeeded. The folder
// must end in a slash. Skipping, cancelling, an identical source and destination, and errors all
// return false; only cancelling also sets cancelAll_.
bool MoveDialog::MoveCopyCurrentFile(const QString& folder)
{
    const bool move = moverdb_->isChecked();
    const QString file = main_.getCurrentListFile();
    QString destination = folder + fileNameOf(file);
    try {
        // The text comparison settles the plain case; isSameFile also catches one file reached
        // through two different paths.
        if (destination == file || isSameFile(destination, file)) {
            tell(appCaption(),
                 QStringLiteral("The source folder and destination folder for this file are the same, so it will be "
                                "ignored"),
                 PromptIcon::Information);
            return false;
        }
        // Replace is passed on only after the user has agreed to overwrite, for this file or for
        // all. Otherwise the transfer is told to refuse a clash.
        Collision collision = Collision::Refuse;
        if (entryExists(destination)) {
            if (!overwriteAll_) {
                const OverwriteDecision decision = promptOverwrite(destination, file, main_.settings());
                switch (decision.answer) {
                case OverwriteAnswer::Cancel: cancelAll_ = true; return false;
                case OverwriteAnswer::Skip: return false;
                case OverwriteAnswer::OverwriteAll: overwriteAll_ = true; break;
                case OverwriteAnswer::Overwrite: break;
                case OverwriteAnswer::Renamed: destination = decision.target; break;
                }
            }
            // Tells overwriting from renaming. If the user renamed "/b/x.jpg" to "/b/y.jpg", the
            // destination no longer matches, so the collision stays Refuse and the existing file
            // keeps its thumbnail.
            if (destination == folder + fileNameOf(file)) {
                collision = Collision::Replace;
                // The stored thumbnail shows the file about to be replaced.
                main_.deleteThumbnail(destination);
            }
        }
        if (move)
            main_.deleteThumbnail(file);
        QString reason;
        const bool transferred = move ? moveEntry(file, destination, collision, &reason)
                                      : copyFile(file, destination, collision, &reason);
        // The description follows the file only once the move has succeeded. A copy leaves it with
        // the source.
        if (transferred && move)
            main_.descriptions().moveDescription(file, destination);
        if (!transferred)
            tell(appCaption(), FileTransferFailureText(move, fileNameOf(file), reason), PromptIcon::Warning);
        return transferred;
    } catch (const std::exception&) {
        // Catching here keeps the failure to one file, so processList goes on with the next.
        tell(appCaption(), QStringLiteral("Error transferring file!"), PromptIcon::Warning);
        return false;
    }
}

} // namespace quiv

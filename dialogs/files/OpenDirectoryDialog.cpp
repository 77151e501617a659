// The folder chooser: a folder tree, a path box, new folder, refresh and the favourite folders.
#include "dialogs/files/OpenDirectoryDialog.h"

#include "browser/mainwindow/MainWindow.h"
#include "dialogs/files/FolderTreeBox.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace quiv {

namespace {

// Shows a folder tree with a path box and hands the chosen folder back through the main window's
// shared result text. That text carries the prompt in and the folder out: fillChooser reads and
// clears it on show, and chooseTypedFolder writes it on OK. The tree and the "Go to.." menu only
// fill the path box, and the box alone decides what is chosen. The dialog can be shown repeatedly,
// keeping its tree position between shows and its height in the settings.
constexpr int kMinimumHeight = 286;
// A stored height below this is replaced by the default. One from 276 to 285 passes the check, and
// the minimum height then raises the window to 286.
constexpr int kSmallestRememberedHeight = 276;
constexpr int kFallbackTop = 30;
const QString kDefaultPrompt = QStringLiteral("Please select a folder");

QRect screenArea(const QWidget* window)
{
    // Falls back from the window's own screen to the primary one, and to a fixed area when there
    // is no screen, so placeOnScreen has a size to work with.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

OpenDirectoryDialog::OpenDirectoryDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , main_(main)
{
    buildChooser();
}

void OpenDirectoryDialog::buildChooser()
{
    setObjectName(QStringLiteral("dlgOpenDirectory"));
    setWindowTitle(QStringLiteral("Select folder"));
    auto* layout = new QVBoxLayout(this);
    lbldlgopen_ = new QLabel(kDefaultPrompt, this);
    lbldlgopen_->setWordWrap(true);
    layout->addWidget(lbldlgopen_);

    auto* toolbar = new QHBoxLayout;
    btnShowFavDir_ = new QPushButton(QStringLiteral("Go to.."), this);
    btnewdir_ = new QPushButton(QStringLiteral("New Folder"), this);
    btnrefresh_ = new QPushButton(QStringLiteral("Refresh"), this);
    for (QPushButton* button : {btnShowFavDir_, btnewdir_, btnrefresh_}) {
        // Keeps Enter on OK while one of these buttons has the focus.
        button->setAutoDefault(false);
        toolbar->addWidget(button);
    }
    toolbar->addStretch();
    layout->addLayout(toolbar);
    dlgopenpopfavdir_ = new QMenu(this);
    dlgopenpopfavdir_->setObjectName(QStringLiteral("dlgopenpopfavdir"));
    btnShowFavDir_->setMenu(dlgopenpopfavdir_);

    directorylist_ = new FolderTreeBox(main_, FolderTreeBox::kChooserCaptions, this);
    layout->addWidget(directorylist_, 1);
    directoryedit_ = new QLineEdit(this);
    directoryedit_->setObjectName(QStringLiteral("directoryedit"));
    layout->addWidget(directoryedit_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKbtn_ = new QPushButton(QStringLiteral("OK"), this);
    OKbtn_->setDefault(true);
    OKcancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OKbtn_);
    buttons->addWidget(OKcancel_);
    layout->addLayout(buttons);

    // Only the height can be changed by the user, which is why it is the only size that done
    // stores.
    setFixedWidth(kWidth);
    setMinimumHeight(kMinimumHeight);
    resize(kWidth, kDefaultHeight);

    connect(directorylist_, &FolderTreeBox::folderChosen, directoryedit_, &QLineEdit::setText);
    // Also follows changes of the current row that do not come through folderChosen, such as
    // keyboard movement. The connection belongs to the selection model in use now; a tree given
    // another model would need it again.
    connect(directorylist_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { directoryedit_->setText(directorylist_->path()); });
    // The menu is filled when it opens, so it reflects the lists at that moment.
    connect(dlgopenpopfavdir_, &QMenu::aboutToShow, this, &OpenDirectoryDialog::showFavouriteFolders);
    connect(btnewdir_, &QPushButton::clicked, this, &OpenDirectoryDialog::createNewFolder);
    connect(btnrefresh_, &QPushButton::clicked, this, &OpenDirectoryDialog::rereadFolderTree);
    connect(OKbtn_, &QPushButton::clicked, this, &OpenDirectoryDialog::chooseTypedFolder);
    connect(OKcancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool OpenDirectoryDialog::execute()
{
    return exec() == QDialog::Accepted;
}

// Runs before the base class on each show, so the prompt, the path and the position are renewed
// every time the dialog is reused.
void OpenDirectoryDialog::showEvent(QShowEvent* event)
{
    fillChooser();
    QDialog::showEvent(event);
}

void OpenDirectoryDialog::fillChooser()
{
    // The tree is read in full on the first show only. Later shows reuse it, and the Refresh
    // button reads it again.
    if (!refreshedOnce_) {
        refreshedOnce_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        directorylist_->refresh();
        QApplication::restoreOverrideCursor();
    }
    // A prompt that is a path names where the caller stands, not a question.
    const QString prompt = main_.sharedResult();
    lbldlgopen_->setText(prompt.isEmpty() || prompt.startsWith(u'/') ? kDefaultPrompt : prompt);
    // Cleared once the prompt has been copied, so that Cancel leaves an empty result instead of
    // the caller's prompt.
    main_.sharedResult().clear();
    // A folder left from an earlier show wins. Otherwise the main window's tree folder is tried,
    // and the home folder if the tree cannot go there.
    if (directorylist_->path().isEmpty() && !directorylist_->setPath(main_.folderTreePath()))
        directorylist_->setPath(QDir::homePath());
    directoryedit_->setText(directorylist_->path());
    placeOnScreen();
}

// Restores the stored height and centres the window in the available area. With an area of 1024 by
// 768 at 0,0 and height 400, top is 384 - 200 = 184 and left is (1024 - 366) / 2 = 329.
void OpenDirectoryDialog::placeOnScreen()
{
    const QRect area = screenArea(this);
    int height = main_.settings().number(Setting::OpenDlgHeight);
    if (height > area.height() || height < kSmallestRememberedHeight)
        height = kDefaultHeight;
    resize(kWidth, height);
    int top = area.top() + area.height() / 2 - height / 2;
    // Needed on a screen lower than the default height: with an area of 300 at top 0, top would be
    // 150 - 200 = -50, which puts the title bar off screen.
    if (top < area.top() || top > area.bottom())
        top = kFallbackTop;
    move(area.left() + (area.width() - kWidth) / 2, top);
}

// Both accept() and reject() pass through here, so the height is stored after OK and after Cancel.
void OpenDirectoryDialog::done(int result)
{
    main_.settings().setNumber(Setting::OpenDlgHeight, height());
    QDialog::done(result);
}

// Accepts only an absolute path. The dialog stays open if the text is refused or a missing folder
// is not created.
void OpenDirectoryDialog::chooseTypedFolder()
{
    const QString typed = directoryedit_->text().trimmed();
    if (typed.isEmpty() || !typed.startsWith(u'/')) {
        tell(appCaption(), QStringLiteral("Please select a folder."), PromptIcon::Warning);
        return;
    }
    const QString folder = ExcludeTrailingSlash(QDir::cleanPath(typed));
    // The callback lets offerToCreateFolder re-read the tree after a failed attempt to create the
    // folder.
    if (!FolderExistsSafe(folder) && !offerToCreateFolder(folder, [this] { directorylist_->refresh(); }))
        return;
    // Written before accept, because the caller reads it as soon as execute returns.
    main_.sharedResult() = folder;
    accept();
}

void OpenDirectoryDialog::createNewFolder()
{
    directorylist_->createSubfolderInTree();
}

void OpenDirectoryDialog::rereadFolderTree()
{
    directorylist_->refresh();
}

void OpenDirectoryDialog::showFavouriteFolders()
{
    // Starts from an empty menu; otherwise each opening would add the same folders again.
    dlgopenpopfavdir_->clear();
    FolderLists& lists = main_.folderLists();
    lists.reloadFavouriteFolders(main_.GetFolder(ProgramFolders::Pictures));
    const auto addFolder = [this](QMenu* menu, const QString& folder) {
        QAction* item = menu->addAction(style()->standardIcon(QStyle::SP_DirIcon), main_.GetFolderDisplayName(folder));
        item->setToolTip(folder);
        // The folder is captured by value, since the action fires long after the loop variable is
        // gone.
        connect(item, &QAction::triggered, this, [this, folder] { goToFavouriteFolder(folder); });
    };
    // A disabled row explains the empty menu and cannot be chosen.
    if (lists.favourites().isEmpty())
        dlgopenpopfavdir_->addAction(QStringLiteral("There are no folders in your favorites list"))->setEnabled(false);
    for (const QString& folder : lists.favourites())
        addFolder(dlgopenpopfavdir_, folder);
    if (lists.recent().isEmpty())
        return;
    dlgopenpopfavdir_->addSeparator();
    QMenu* recent = dlgopenpopfavdir_->addMenu(QStringLiteral("Recent Destination Folders"));
    for (const QString& folder : lists.recent())
        addFolder(recent, folder);
}

void OpenDirectoryDialog::goToFavouriteFolder(const QString& folder)
{
    main_.folderLists().reloadFavouriteFolders(main_.GetFolder(ProgramFolders::Pictures));
    const QString before = directorylist_->path();
    // Recent entries can end in a slash, so it is removed before comparing: "/pics/a/" counts as
    // the "/pics/a" already shown, and nothing happens.
    const QString wanted = ExcludeTrailingSlash(folder);
    if (wanted == before)
        return;
    // Success needs both a true result and a tree that has really moved. Otherwise the user is
    // warned and the path box keeps its text.
    if (!directorylist_->setPath(wanted) || directorylist_->path() == before) {
        tell(appCaption(),
             QStringLiteral("Error encountered changing to the selected folder, it may be on a drive which is "
                            "unavailable!"),
             PromptIcon::Warning);
        return;
    }
    directoryedit_->setText(directorylist_->path());
}

} // namespace quiv

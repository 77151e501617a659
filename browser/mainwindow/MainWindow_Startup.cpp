// Creation, one-time set-up, shut-down and the program's folders.

#include "browser/mainwindow/MainWindow.h"

#include "browser/commands/DragDrop.h"

#include "browser/commands/Favourites.h"
#include "browser/commands/FolderCommands.h"
#include "browser/exports/ListExports.h"
#include "browser/mainwindow/CommandLine.h"
#include "browser/listing/PathHelpers.h"
#include "browser/mainwindow/SplitterSizes.h"
#include "browser/windows/ImageWindows.h"
#include "dialogs/output/HtmlExportDialog.h"
#include "browser/mainwindow/StartupPassword.h"
#include "dialogs/files/OpenDirectoryDialog.h"
#include "dialogs/settings/WatchFolderDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/Launch.h"
#include "platform/ProgramIcon.h"
#include "platform/Prompts.h"
#include "platform/UserFolders.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace quiv {

namespace {

// Builds the main window, runs its one-time set-up just before it is first shown, and saves its
// state when it closes. The constructor creates widgets and commands, then prepares settings and
// folders; the first setVisible(true) runs Setup, which loads settings, takes the command line and
// asks for the start-up password before opening the user's folder. Set-up steps run in guarded
// groups, so an exception costs the rest of its group but not the groups after it. The flags
// setupPending_, shutDown_ and endRequested_ mark the phase, and shutDownProgram does nothing
// while set-up is pending or once it has begun.
void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

// Runs one guarded group of set-up steps: an error inside it shows its
// message and set-up goes on with the next group.
template <typename Steps>
void guarded(const QString& message, Steps steps, PromptIcon icon = PromptIcon::Warning)
{
    // Only exceptions derived from std::exception are caught. The steps left in the group are
    // skipped, and what the earlier ones did stays done.
    try {
        steps();
    } catch (const std::exception&) {
        tell(appCaption(), message, icon);
    }
}

} // namespace

// The order of the calls matters: setupWidgets makes the panes and setupActions fills actions_,
// and later steps look their commands up by name. setupWatchFolder, for one, uses the pointer from
// action() at once, so moving it before setupActions would make it use a null pointer.
MainWindow::MainWindow(StartOptions options, QWidget* parent)
    : QMainWindow(parent),
      start_(std::move(options)),
      idle_(std::make_unique<IdleDispatcher>(*this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(appCaption());
    setContextMenuPolicy(Qt::NoContextMenu);
    setupWidgets();
    setupActions();
    setupThumbGrid();
    setupBrowseMenus();
    setupImagePane();
    setupFileCommands();
    setupWatchFolder();
    setupFolderCommands();
    setupDragDrop();
    setupSlideshow();
    setupGifAnimation();
    setupFullScreen();
    setupEditCommands();
    setupBars();
    setupKeyboard();
    setupImageWindows();
    setupPrintCommands();
    setupExportCommands();
    setupHelp();
    setupLayouts();
    settleLayout();
    prepareMainWindow();
}

// The drag-and-drop watchers come off while the members still exist; Qt deletes the child widgets
// later, in the QWidget base destructor.
MainWindow::~MainWindow()
{
    removeDragDropWatchers();
    SetDropTargets(false, true);
}

// The patterns are upper case and joined by semicolons, so a case-sensitive match against them
// would miss a name such as photo.jpg.
QString MainWindow::supportedFormats()
{
    return QStringLiteral("*.JPE;*.JPEG;*.JPG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;*.EMF;*.JIF;*.PNG;*.TIF;"
                          "*.TIFF;*.TGA;*.PBM;*.PGM;*.PPM;*.KLV;*.VRL;*.TVN;*.X;*.XXX");
}

void MainWindow::prepareMainWindow()
{
    QApplication::setWindowIcon(programIcon());
    // A page change would otherwise emit currentChanged and run changeBrowseMode before any
    // settings have been loaded.
    const QSignalBlocker quiet(pgcModes_);
    pgcModes_->setCurrentWidget(tbsDrives_);
    hideUnofferedCommands();
    // An uninstall run stops here. endRequested_ makes setVisible ignore every request to show the
    // window, so Setup never starts.
    if (isUninstallArgument(firstArgument())) {
        uninstallShellIntegration();
        endRequested_ = true;
        return;
    }
    setAcceptDrops(true);
    // Must come before the first read of a setting below, so that an unreadable file is put aside
    // before anything uses the store.
    setAsideUnreadableSettings();
    chooseFolders();
    const QString large = RegistryReadString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("LargeToolbarImages"));
    // Without a usable stored value the screen decides: a width of 1024 gives large images, a
    // width of 800 small ones.
    SetLargeToolbarImages(StrToBoolDef(large, screenSize().width() > 800));
}

// A settings file that cannot be read at all is kept for the user to look
// at, rather than replaced without a word when the window closes.
void MainWindow::setAsideUnreadableSettings()
{
    for (const RegistryRoot root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}) {
        const QString kept = RegistryStore::setAsideUnreadable(root);
        if (!kept.isEmpty())
            unreadableSettingsKept_.append(kept);
    }
}

// The constructor only collects the paths; the message waits until Setup and names all kept files
// at once, one to a line.
void MainWindow::reportUnreadableSettings()
{
    if (unreadableSettingsKept_.isEmpty())
        return;
    warn(QStringLiteral("Your settings could not be read and have been reset. The unreadable file is kept as:\n")
         + unreadableSettingsKept_.join(u'\n'));
}

void MainWindow::chooseFolders()
{
    // A path given in the start options wins over the path of the running program.
    QString programFile = start_.programFile;
    if (programFile.isEmpty())
        programFile = QCoreApplication::applicationFilePath();
    folders_.choose(programFile, start_.probe);
    // An empty folder is passed when the data folder will not last; loadFolderLists warns the user
    // about it later.
    folderLists_.setDataFolder(folders_.dataFolderPersistent() ? folders_.dataFolder() : QString());
}

QString MainWindow::firstArgument() const
{
    // value(0) gives an empty string when there are no arguments, so callers need no check of
    // their own.
    return start_.arguments.value(0);
}

void MainWindow::takeSplash(std::unique_ptr<QWidget> splash)
{
    // The window owns the splash from here on and Setup deletes it.
    splash_ = std::move(splash);
}

// show() and its relatives end up in this override, which makes it the one place to catch the
// first showing.
void MainWindow::setVisible(bool visible)
{
    if (visible && endRequested_)
        return;
    if (visible && firstShow_) {
        finishFirstShow();
        // Set-up can end in a request to close, as after three wrong passwords; the window then
        // stays hidden.
        if (idle_->closeRequested())
            return;
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::finishFirstShow()
{
    // Cleared before Setup, so that a nested setVisible(true), while a set-up dialog is open, does
    // not start Setup again.
    firstShow_ = false;
    Setup();
    SetDropTargets(true, false);
}

void MainWindow::Setup()
{
    ready_ = false;
    // The inner groups catch their own errors, so this message is for the steps called directly
    // here. If one of those throws, everything after it in the outer group is skipped too: a
    // failure in prepareCacheFolder also skips the user settings and the command line.
    guarded(QStringLiteral("Error encountered setting options!"), [this] {
        helpFile_ = findHelpFile();
        reportUnreadableSettings();
        startWorkingState();
        loadFolderLists();
        findReplacementThumbnails();
        prepareCacheFolder();
        // Has to precede loadUserSettings, so that the settings read below are those left after
        // the reset.
        handleResetRequest();
        guarded(QStringLiteral("Error encountered loading user settings from registry!"),
                [this] {
                    loadUserSettings();
                    registerFavouritesListType();
                });
        guarded(QStringLiteral("Quiv Viewer encountered an error loading your preferences from the registry, if "
                               "this problem should continue please delete the registry key; "
                               "'HKEY_CURRENT_USER\\Software\\Tovane\\Quiv Viewer."),
                [this] {
                    runFirstRunTasks();
                    applyOptionsAndWindow();
                }, PromptIcon::None);
        guarded(QStringLiteral("Error encountered on start up"), [this] {
            prepareDescriptionStore();
            splash_.reset();
            takeCommandLineFile();
        }, PromptIcon::None);
    });
    startFavourites();
    prepareThumbGrid();
    if (askStartupPassword())
        openStartContent();
    // Covers the case where an error skipped the reset above; resetting an empty pointer does
    // nothing.
    splash_.reset();
    // Until this is cleared, shutDownProgram returns without saving and endWithoutQuestions keeps
    // putting itself off. It is cleared after a refused password as well.
    setupPending_ = false;
    ready_ = true;
    idle_->requestReshow();
}

void MainWindow::startWorkingState()
{
    // Also read by endWithoutQuestions, which takes false to mean that a command is still busy.
    keyPreview_ = true;
    loading_ = false;
    idleReady_ = true;
    cancelRequest_ = false;
    pictureUnavailable_ = true;
    repaintOnFirstScroll_ = false;
    hideAll_ = false;
    sharedResult_.clear();
}

void MainWindow::loadFolderLists()
{
    tempFiles_ = TempFileQueue();
    randomSlideshow_.clear();
    folderLists_.markStale();
    folderLists_.reloadFavouriteFolders(GetFolder(ProgramFolders::Pictures));
    folderLists_.loadRecent(GetFolder(ProgramFolders::Pictures));
    if (!folders_.dataFolderPersistent())
        warn(QStringLiteral("No folder could be made or written for your favourites, recent folders and "
                            "descriptions. They will not be kept after Quiv Viewer closes."));
}

// Pictures beside the program replace the program's own.
void MainWindow::findReplacementThumbnails()
{
    const auto beside = [this](const char* name, const char* builtIn) {
        // The name is appended without a separator, so programFolder() has to end with one. A
        // directory of that name does not count as a replacement.
        const QString file = folders_.programFolder() + QLatin1String(name);
        return QFileInfo(file).isFile() ? file : QLatin1String(builtIn);
    };
    errorThumb_ = beside("missing.res", ":/thumbnails/missing.png");
    nonSupportedThumb_ = beside("invalid.res", ":/thumbnails/invalid.png");
}

void MainWindow::prepareCacheFolder()
{
    cacheFolder_.clear();
    // The order of the list is the order of preference: the first folder that can be made and
    // written to wins.
    for (const QString& folder : folders_.cacheFolders()) {
        if (EnsureFolder(folder, false) && FolderProbe::disk().isWritable(folder)) {
            cacheFolder_ = folder;
            break;
        }
    }
    // With the temporary folder as a last resort, the dimensions cache below is handed a folder in
    // either case.
    if (cacheFolder_.isEmpty()) {
        cacheFolder_ = GetFolder(ProgramFolders::Temporary);
        warn(QStringLiteral("No folder could be made or written for the thumbnail cache (%1). Thumbnails will be "
                            "made again each time Quiv Viewer starts.")
                 .arg(GetFolder(ProgramFolders::Cache)));
    }
    dimensionsCache_.setCacheDirectory(cacheFolder_);
}

void MainWindow::handleResetRequest()
{
    bool requested = isResetArgument(firstArgument());
    // A reset is asked for by the first argument or by a stored DoReset of "TRUE" in any letter
    // case. A failed read is ignored, so the argument still counts.
    try {
        const QString stored = RegistryReadString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("DoReset"));
        requested = requested || stored.compare(u"TRUE", Qt::CaseInsensitive) == 0;
    } catch (const std::exception&) {
    }
    if (!requested)
        return;
    try {
        resetStoredSettings(false);
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error resetting registry"));
    }
    // The request is cleared even if the reset failed, or a stored one would be tried again at
    // each start.
    try {
        RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("DoReset"), BoolToStr(false));
    } catch (const std::exception&) {
    }
}

void MainWindow::applyOptionsAndWindow()
{
    if (options_.read(settings_.text(Setting::Options), firstRunOfVersion_) == OptionsString::ReadResult::Corrupted)
        warn(QStringLiteral("Your options have been corrupted and will need to be reset."));
    // An empty last folder is filled in here, so openStartContent tries the Pictures folder first.
    if (settings_.text(Setting::LastDir).isEmpty())
        settings_.setText(Setting::LastDir, GetFolder(ProgramFolders::Pictures));
    unpackOptions();

    // Height and width are taken separately, and values up to 50 are ignored. A stored height of
    // 700 with a width of 0 turns the 800 by 600 design size into 800 by 700.
    if (settings_.number(Setting::FRHeight) > 50)
        resize(width(), settings_.number(Setting::FRHeight));
    if (settings_.number(Setting::FRWidth) > 50)
        resize(settings_.number(Setting::FRWidth), height());
    // Position and size are set before maximising, so they are what the window returns to when it
    // is restored.
    move(settings_.number(Setting::FRLeft), settings_.number(Setting::FRTop));
    if (settings_.flag(Setting::FRMax))
        setWindowState(windowState() | Qt::WindowMaximized);
    // The panel width was read while the window still had its design size.
    layout()->activate();
    applySettingEffect(SettingEffect::LeftPanelSize);
}

void MainWindow::prepareDescriptionStore()
{
    // The path starts out empty and is set only once the file exists, so each early return leaves
    // the descriptions without a file.
    descriptions_.setPath(QString());
    if (!folders_.dataFolderPersistent())
        return;
    const QString path = folders_.dataFolder() + QStringLiteral("descrip.dat");
    if (!QFileInfo::exists(path)) {
        QFile store(path);
        // NewOnly makes the open fail rather than empty a file that has appeared since the check
        // above.
        if (!store.open(QIODevice::WriteOnly | QIODevice::NewOnly) || store.write("[Descriptions]\r\n") < 0)
            return;
    }
    if (QFileInfo::exists(path))
        descriptions_.setPath(path);
}

void MainWindow::takeCommandLineFile()
{
    const QString argument = firstArgument();
    if (argument.isEmpty()) {
        const int startMode = options_.digit(OptionsString::StartMode);
        // Keeps changeBrowseMode from running; the mode is set by hand just below.
        const QSignalBlocker quiet(pgcModes_);
        if (startMode == 4)
            pgcModes_->setCurrentWidget(tabfavorites_);
        else if (startMode == 3)
            pgcModes_->setCurrentWidget(tbsDrives_);
        // Taken from the page really shown, not from the stored digit: a digit of 0 leaves the
        // page as it is, and the folder page then gives 3.
        browseMode_ = pgcModes_->currentWidget() == tabfavorites_ ? 4 : 3;
        applyModePageHeight();
    } else if (!isCameraParam(argument) && FileExistsSafe(argument)) {
        // Only remembered here; openStartContent passes it on after the password. The absolute
        // path stays right if the current directory changes.
        startFile_ = QFileInfo(argument).absoluteFilePath();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        colours256_ = screen->depth() < 16;
}

// Where the mode pages lie above the grid they take the height remembered
// for the browse mode.
void MainWindow::applyModePageHeight()
{
    if (layout_ != 1 && layout_ != 2 && layout_ != 4)
        return;
    // A height of 0 counts as nothing stored and leaves the splitter alone.
    const int height = settings_.number(browseMode_ == 4 ? Setting::Mode4Height : Setting::Mode3Height);
    if (height != 0)
        setLeadingSize(splModes_, height);
}

bool MainWindow::askStartupPassword()
{
    const QString verifier = settings_.text(Setting::TwainHandle);
    if (!isStartupPasswordSet(verifier))
        return true;
    constexpr int kTries = 3;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const QString answer = askPasswordOnce();
        // An empty answer uses up an attempt without being checked. Attempts 1 and 2 lead to the
        // retry message, the third goes straight to the final one.
        if (!answer.isEmpty() && checkPassword(answer, verifier)) {
            startAfterPasswordProgram();
            return true;
        }
        if (attempt < kTries)
            warn(QStringLiteral("The password you entered was incorrect please try again!"));
    }
    warn(QStringLiteral("You failed to enter the correct password.  Quiv Viewer cannot be opened!"));
    // Only a request, because Setup is still running; setVisible looks at it when Setup returns.
    idle_->requestClose();
    return false;
}

void MainWindow::startAfterPasswordProgram()
{
    const QString program = settings_.text(Setting::AfterPWApp);
    if (program.isEmpty())
        return;
    // A failed launch only warns, and the accepted password still opens the program.
    if (!startProgram(program, {}))
        warn(QStringLiteral("There was a problem encountered whilst trying to run your specified post-password "
                            "application.  You may have moved or deleted it."));
}

// What shows the user's folders and files waits until a stored start-up
// password has been accepted.
void MainWindow::openStartContent()
{
    // The first of the three folders that exists is shown; if none does, the tree is left alone.
    for (const QString& folder : {settings_.text(Setting::LastDir), GetFolder(ProgramFolders::Pictures),
                                  userHomeFolder()}) {
        if (FolderExistsSafe(folder)) {
            setFolderTreePath(folder);
            break;
        }
    }
    if (!startFile_.isEmpty())
        idle_->setPendingFile(startFile_);
    // takeCommandLineFile does not take a camera argument as a file, so one argument cannot start
    // both.
    if (const auto device = isCameraParam(firstArgument()))
        idle_->setCameraDevice(*device);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    shutDownProgram();
    // The close is accepted whatever the user answers, so the questions asked in shutDownProgram
    // cannot keep the window open.
    event->accept();
}

void MainWindow::shutDownProgram()
{
    if (setupPending_ || shutDown_)
        return;
    // Set before the first question, so that a second close arriving while a dialog is open does
    // not save everything twice.
    shutDown_ = true;
    if (imageChanged_ && !endingWithoutQuestions_)
        AskSaveChanges();
    enterBusyState();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // takeCommandLineFile reads this digit at the next start to choose the page. It has to be set
    // before packOptions.
    options_.setDigit(OptionsString::StartMode, browseMode_);
    deleteOldTempFiles();
    convertedFiles_.deleteOldTempFiles();
    saveFolderLists();
    if (endingWithoutQuestions_)
        favourites_->saveNamedListWithoutAsking();
    else
        offerToSaveList();
    packOptions();
    rememberWindowBounds();
    // Comes after packOptions and rememberWindowBounds, so that their values are among those
    // saved.
    saveAllSettings();
    QGuiApplication::restoreOverrideCursor();
    closeImageWindows();
}

void MainWindow::endWithoutQuestions()
{
    // Set-up is let finish (the main event loop is not running yet). A command
    // in its own event loop gets a few moments to end once its dialog is gone
    // or its cancel is seen; then the program ends anyway.
    constexpr int kAttempts = 50;
    constexpr int kAttemptPauseMs = 100;
    endingWithoutQuestions_ = true;
    cancelRequest_ = true;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    // Tested again after the dialog was told to close: one that stays open, or opens another,
    // still counts as busy.
    const bool busy = !keyPreview_ || QApplication::activeModalWidget();
    // Waiting for set-up is not counted as an attempt. A busy command gets 49 waits of 100 ms,
    // about 4.9 seconds, and on the fiftieth attempt the program ends.
    if (setupPending_ || (busy && ++endAttempts_ < kAttempts)) {
        QTimer::singleShot(kAttemptPauseMs, this, &MainWindow::endWithoutQuestions);
        return;
    }
    close();
    QCoreApplication::exit(0);
}

void MainWindow::saveFolderLists()
{
    if (!folderLists_.save())
        warn(QStringLiteral("Error encountered saving your Favorite Folder list."));
}

void MainWindow::rememberWindowBounds()
{
    // The bounds of a full-screen window are not worth keeping, so the earlier values stand.
    if (fullScreen_)
        return;
    const bool maximised = isMaximized();
    settings_.setFlag(Setting::FRMax, maximised);
    // Only the flag changes for a maximised window; the stored size stays the one to restore to.
    if (maximised)
        return;
    settings_.setNumber(Setting::FRHeight, height());
    settings_.setNumber(Setting::FRWidth, width());
    settings_.setNumber(Setting::FRLeft, x());
    settings_.setNumber(Setting::FRTop, y());
}

QString MainWindow::normalizeFolderPath(const QString& path, bool addTrailingSeparator) const
{
    // The quiv:: prefix picks the free function; without it the name would mean this class's own
    // member. The wrappers below rely on the same thing.
    return quiv::normalizeFolderPath(path, addTrailingSeparator, folders_.programFolder());
}

QString MainWindow::GetPathInfo(const QString& path, bool firstPart)
{
    return quiv::GetPathInfo(path, firstPart);
}

QString MainWindow::ExtractJustExt(const QString& file)
{
    return quiv::ExtractJustExt(file);
}

QString MainWindow::ExtractJustName(const QString& file)
{
    return quiv::ExtractJustName(file);
}

QString MainWindow::makeTempFileName(const QString& file, bool inDataFolder)
{
    // The copy goes beside the original unless the data folder is asked for or the name has no
    // folder part. With inDataFolder false, "/pics/a.jpg" gives "/pics/" and a bare "a.jpg" gives
    // the data folder.
    QString folder = inDataFolder ? QString() : QFileInfo(file).path();
    if (inDataFolder || !file.contains(u'/'))
        folder = folders_.dataFolder();
    return tempFiles_.createTempCopy(normalizeFolderPath(folder, true), file);
}

void MainWindow::deleteOldTempFiles()
{
    tempFiles_.deleteOldTempFiles();
}

bool MainWindow::IsRunningFromRemovableMedia() const
{
    // Judged by where the program file lies, not by the current or the data folder.
    return IsRemovablePath(folders_.programFile());
}

} // namespace quiv

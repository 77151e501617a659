#pragma once

#include "browser/commands/EditCommands.h"
#include "browser/exports/TextListExport.h"
#include "browser/commands/FileCommands.h"
#include "browser/mainwindow/BusyGuard.h"
#include "browser/listing/FolderLists.h"
#include "browser/mainwindow/IdleDispatcher.h"
#include "browser/listing/ListingTable.h"
#include "browser/mainwindow/OptionsString.h"
#include "browser/mainwindow/ProgramFolders.h"
#include "browser/mainwindow/Settings.h"
#include "browser/mainwindow/WheelSteps.h"
#include "browser/thumbnails/ThumbnailProvider.h"
#include "browser/mainwindow/TempFileQueue.h"
#include "dialogs/files/DescriptionStore.h"
#include "foundation/settings/TwoLevelStringCache.h"
#include "foundation/text/StringTableSorter.h"
#include "foundation/widgets/NotifyingScrollBox.h"
#include "imaging/PixelGraphic.h"
#include "platform/Prompts.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QFileSystemModel;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;

namespace quiv {

class BrowseList;
class DragDrop;
class Favourites;
class FolderCommands;
class OpenDirectoryDialog;
class WatchFolderDialog;
class GifAnimation;
class ListExports;
class HtmlExportDialog;
class ImageView;
class ImageLoader;
class ImageWindows;
class ProgressDialog;
class FullScreenThumbnailView;
class FileListDialog;
class ThumbnailSheetsDialog;
class ImagePicture;
class ThumbnailGrid;
struct ImageLoadRequest;
struct ImageLoadResult;
namespace keys {
struct KeyOutcome;
struct KeyState;
} // namespace keys

// The main window: folder tree, thumbnail grid and image pane, with its menus
// and toolbars. Its routines live in several source files by concern:
// MainWindow_Widgets.cpp (widgets, menus, toolbars), MainWindow_Startup.cpp
// (creation, set-up, shut-down, folders), MainWindow_Settings.cpp (reading and
// writing the settings), MainWindow_Idle.cpp (idle work, private messages,
// the busy state), MainWindow_Listing.cpp (folder listing, browse modes, the
// thumbnail grid and the status line), MainWindow_Display.cpp (loading and
// showing the picture), MainWindow_Zoom.cpp (fitting and zoom),
// MainWindow_Keyboard.cpp (keys, wheel and double click), MainWindow_Bars.cpp
// (toolbar, status bar and menu visibility, menu enabling),
// MainWindow_Windows.cpp (the reminder box, progress and small shared helpers)
// and MainWindow_Shell.cpp (shell integration, a second start's hand-over).
class MainWindow : public QMainWindow, public IdleActions, public BusyTarget {
    Q_OBJECT
public:
    struct StartOptions {
        QString programFile;    // the running program; its folder is the program folder
        QStringList arguments;  // the command-line arguments, without the program
        QSize screen;           // empty: the primary screen's size
        FolderProbe probe = FolderProbe::disk();
        // Whether the first run of a version opens the file associations
        // window; the program asks, tests leave it closed.
        bool askAssociationsOnFirstRun = false;
    };

    explicit MainWindow(StartOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The files the thumbnail grid lists.
    static QString supportedFormats();

    // ---- Start-up and shut-down -------------------------------------------
    // The first show runs the one-time set-up; a program locked by a start-up
    // password that is not given is never shown.
    void setVisible(bool visible) override;
    // True when the program was asked to end while its window was created
    // (an uninstall start); it is then neither set up nor shown.
    bool endRequested() const { return endRequested_; }
    void takeSplash(std::unique_ptr<QWidget> splash);

    QString GetFolder(int number) const { return folders_.GetFolder(number); }
    QString findDataFolder() const { return folders_.dataFolder(); }
    QString programFile() const { return folders_.programFile(); }
    // Whether what is saved in the data folder is still there at the next start.
    bool dataFolderPersistent() const { return folders_.dataFolderPersistent(); }
    QString normalizeFolderPath(const QString& path, bool addTrailingSeparator) const;
    static QString GetPathInfo(const QString& path, bool firstPart);
    static QString ExtractJustExt(const QString& file);
    static QString ExtractJustName(const QString& file);
    // A new, empty temporary file for a copy of `file`, in the data folder or
    // beside the file; deleted by deleteOldTempFiles(). Empty when it cannot be made.
    QString makeTempFileName(const QString& file, bool inDataFolder);
    void deleteOldTempFiles();
    bool IsRunningFromRemovableMedia() const;

    // ---- Settings --------------------------------------------------------
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    OptionsString& options() { return options_; }
    QString settingsKey() const;
    void saveAllSettings();
    void resetStoredSettings(bool keepMainKey);
    void resetViewOptions();
    QColor GetBackgroundColour(const QColor& fallback) const;
    // Colours the image pane with GetBackgroundColour (black).
    void applyBackground();
    // The screen the window's sizes and defaults refer to.
    QSize screenSize() const;
    bool LargeToolbarImages() const { return largeToolbarImages_; }
    void SetLargeToolbarImages(bool large);
    void UpdateToolbars();

    // ---- Idle work and the busy state --------------------------------------
    IdleDispatcher& idle() { return *idle_; }
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on);
    void enterBusyState() override;
    void leaveBusyState() override { setKeyPreview(true); }
    void StopSlideshow();
    void showReadyState(bool slideshowTimerOn);
    void PostStartupMessages();
    // Ends the program as a close does, but asks nothing (the system asked it
    // to end): dialogs are dismissed, a running command is asked to stop, and
    // an edited picture is not saved.
    void endWithoutQuestions();
    void RefreshFolderTree() override;
    void showTipsOnStart() {}
    void showFeatures() {}
    void showAboutBox();

    // ---- State other windows read ----------------------------------------
    bool ready() const { return ready_; }
    // The options dialog clears the ready flag while it fills its controls.
    void setReady(bool on) { ready_ = on; }
    bool setupPending() const { return setupPending_; }
    bool firstRunOfVersion() const { return firstRunOfVersion_; }
    bool colours256() const { return colours256_; }
    int browseMode() const { return browseMode_; }
    QString descriptionStorePath() const { return descriptions_.path(); }
    const DescriptionStore& descriptions() const { return descriptions_; }
    QString helpFile() const { return helpFile_; }
    QString errorThumbFile() const { return errorThumb_; }
    QString nonSupportedFormatThumbFile() const { return nonSupportedThumb_; }
    QString thumbnailCacheFolder() const { return cacheFolder_; }
    TwoLevelStringCache& ImageDimensionsCache() { return dimensionsCache_; }
    FolderLists& folderLists() { return folderLists_; }
    TempFileQueue& tempFiles() { return tempFiles_; }
    // The copies made for sending by e-mail: the mail program may read them
    // at any time, so they go only when the program ends.
    TempFileQueue& convertedFiles() { return convertedFiles_; }
    QStringList& randomSlideshowList() { return randomSlideshow_; }

    // The named commands of the menus and toolbars ("mkSave", "btnFast", ...).
    QAction* action(const QString& name) const;
    QTreeView* DirBox() const { return DirBox_; }
    QWidget* fileGridPanel() const { return pnlFileGrid_; }
    QWidget* ImagePanel() const { return ImagePanel_; }
    NotifyingScrollBox* ImageScrollBox() const { return ImageScrollBox_; }
    QTabWidget* modeTabs() const { return pgcModes_; }
    QComboBox* favouritesListComboBox() const { return edtbookmark_; }
    QSlider* DelayTrack() const { return DelayTrack_; }
    QLineEdit* DelayEdit() const { return DelayEdit_; }
    QString folderTreePath() const;
    void setFolderTreePath(const QString& folder);

    // ---- Folder listing and browse modes ------------------------------------
    // Lists a folder (empty: the tree's folder) into the folder list, sorted
    // by the current field; without list only the last listing is sorted
    // again. With showFirst the current item is shown afterwards.
    void SetDirectory(const QString& folder, bool list, bool showFirst);
    void relistFolder(bool showFirst);
    void listClickedTreeFolder();
    void followTreeFolderChange();
    // Follows the active mode page; sender is empty for a change the program made.
    void changeBrowseMode(QObject* sender);
    void UpdateThumbGrid();
    // Gives the grid and its caches the thumbnail settings.
    void applyThumbnailSettings();
    QString getCurrentListFile() const;
    void takeCurrentListFile();
    void clearCurrentListFile();
    bool hasListItems(bool selectedOnly) const;
    void SetCurrentPosition(int index);
    void rememberListPosition(bool firstSelected);
    void restoreListPosition();
    // True when an end of the list was reached.
    bool MoveBy(int count);
    void moveByAndShow(int count);
    void showClickedListItem(Qt::MouseButton button);
    void selectAllItems();
    // True when the key was taken.
    bool handleKeyDown(int key, Qt::KeyboardModifiers shift);
    void applyFileFilter(const QString& filter);
    // A sort field (0 name, 1 type, 2 size, 3 date) or kSortDescending.
    void changeSortOrder(int field);
    static constexpr int kSortDescending = -1;
    void cycleThumbnailMode(bool advance);
    void changeThumbnailMode(int mode);
    // The menus check the current filter, sort order and display mode as they open.
    void prepareThumbnailsMenu();
    void prepareSortMenu();
    void prepareThumbModeMenu();
    QMenu* popFileSort() const { return popFileSort_; }
    QMenu* popThumbMode() const { return popThumbMode_; }
    // The full-screen thumbnail view; it runs modally until it is closed.
    void toggleFullScreenThumbnails();
    void setFullScreenThumbnails(bool on);
    bool fsThumbsOpen() const { return thumbView_ != nullptr; }
    QString GetImageDimensions(const QString& file, bool useCache);
    static int countImagesInFile(const QString& file);
    QString GetFolderDisplayName(const QString& folder) const;
    bool GetThumbTracking() const;
    void SetThumbTracking(bool on);
    void updateSelectionStatus();
    BrowseList* fileList() const { return lbxDirectory_; }
    BrowseList* favouriteFilesList() const { return LbxBookmarks_; }
    // The list of the browse mode.
    BrowseList* currentList() const;
    ThumbnailGrid* ThumbGrid() const { return ThumbGrid_; }
    ThumbnailProvider& thumbnails() { return *thumbnails_; }
    int fullScreenIndex() const { return fullScreenIndex_; }
    QLabel* selectionLabel() const { return lblselected_; }

    // ---- Image display -------------------------------------------------------
    // Shows the current item; without load the pane is emptied, without force
    // the file shown last is not loaded again. The decoding runs on a worker;
    // the picture is fitted and labelled when it arrives.
    void ShowImage(bool load, bool force);
    void showFileInItsFolder(const QString& file);
    // Drops the file's cached thumbnails after it was changed on disk.
    void deleteThumbnail(const QString& file);
    // The save question for a changed picture, always about the file that
    // picture came from.
    void AskSaveChanges();
    bool offerConversion(const QString& file);
    bool copyPictureToGraphic(std::unique_ptr<PixelGraphic>& graphic) const;
    bool copyGraphicToPicture(const PixelGraphic& graphic);
    void ClearImage();
    void discardChanges();
    void applyFastDisplayButton();
    void toggleFastDisplay();
    void showStopButton(bool visible);
    void SetImageChanged(bool changed);
    static bool isSupportedFormat(const QString& file, bool saveableOnly);
    bool imageChanged() const { return imageChanged_; }
    bool loading() const { return loading_; }
    bool pictureUnavailable() const { return pictureUnavailable_; }
    QString lastShownFile() const { return lastShownFile_; }
    // The file whose picture the pane holds; empty when it holds none.
    QString shownPictureFile() const { return shownPictureFile_; }
    // The picture expected next, decoded while the shown one is looked at.
    QString fileDecodedAhead() const;
    int fastDisplayScale() const { return fastScale_; }
    std::unique_ptr<PixelGraphic>& workingImage() { return workingImage_; }
    ImagePicture* Image() const { return Image_; }
    QLabel* fileLabel() const { return lblfile_; }
    QProgressBar* pbrload() const { return pbrload_; }

    // ---- Slideshow and multishow (MainWindow_Slideshow.cpp) -----------------------
    void ActivateSlideshow(bool on);
    void applySlideshowButton();
    void applyMultishowButton();
    void startOrStopSlideshow();
    void toggleMultishow();
    void applySlideshowDelay();
    void advanceSlideshow();
    // True when the random round had run out and nothing moved.
    bool moveToRandomSlideshowItem(bool show);
    // The random show's next item; none when the round has run out.
    std::optional<int> takeRandomSlideshowItem();
    std::optional<int> upcomingRandomSlideshowItem();
    void moveToRandomItem(bool show);
    void rebuildRandomSlideShowList();
    void reportNoImagesLeft();
    void toggleSlideshowFileName();
    bool isSlideshowRunning() const { return slideshowRunning_; }
    bool multishowMode() const { return multishowMode_; }
    // Replaces the random source of the shows (a clock-seeded one by default).
    void setSlideshowRandom(std::function<std::uint32_t(std::uint32_t)> random) { slideshowRandom_ = std::move(random); }
    ImageView* slideshowView() const { return PGImage_; }
    QTimer* slideshowTimer() const { return slideshowtimer_; }

    // ---- Layouts, full screen and hide-all (MainWindow_Layouts.cpp, MainWindow_FullScreen.cpp)
    void applyWindowLayout(int layout, bool resetSizes);
    int windowLayout() const { return layout_; }
    void switchFullScreen(bool on, bool keepSavedBounds, bool resizeWindow);
    void applyFullScreenButton();
    void toggleFullScreen();
    void setWindowFullScreen(bool on);
    void setHideAll(bool on);
    bool fullScreen() const { return fullScreen_; }
    bool hideAll() const { return hideAll_; }

    // ---- The bars and the menus' enabling (MainWindow_Bars.cpp) -------------------
    // The View menu's bar items: while hide-all is on they only leave it.
    void toggleMainToolbar();
    void toggleEditingToolbar();
    void toggleSlideshowToolbar();
    void toggleStatusBar();
    void toggleZoomToolbar();
    void toggleMenuBar();
    void setMenusVisible(bool visible);
    // The zoom toolbar's close: it stays closed.
    void closeZoomToolbar();
    // A toolbar closed by the user stays closed.
    void toolbarClosedByUser(QToolBar* bar);
    // A docked toolbar that does not fit its row beside the ones before it
    // starts a row of its own; runs once the layout has settled.
    void fitToolbarRows();
    // The File, Edit and View menus check and enable their items as they open.
    void prepareImageMenu();
    void prepareEditMenu();
    void prepareViewMenu();
    // Arranges the buttons under the folder tree and on the favourites page.
    void fitPanelButtons();

    // ---- Help (MainWindow_Help.cpp) ---------------------------------------------------
    void showHelpContents();
    void showKeyboardHelp();

    // ---- Keyboard, mouse wheel and double click (MainWindow_Keyboard.cpp) ---------
    // The window sees every key before its focused control, except while a
    // tool command runs or a text field or an item editor has the focus.
    // The key-up command table; true when the key is kept from the control.
    bool handleKeyUp(int key, Qt::KeyboardModifiers shift);
    // A typed character: the digits 2, 4, 6 and 8 scroll the picture.
    void handleKeyPress(QChar key);
    // One whole wheel step: positive away from the user.
    void scrollByWheel(int direction);
    void toggleHideAllOnDoubleClick();
    bool KeysGoToImages() const;
    void ScrollImageBy(int dx, int dy);

    // ---- GIF animation (MainWindow_GifAnimation.cpp) ------------------------------
    void startGifAnimation();
    void showNextGifFrame();
    void stopGifAnimation();
    bool gifAnimating() const;
    // The ',' (faster) and '.' (slower) keys while a GIF animates.
    void changeGifSpeed(bool faster);
    GifAnimation& gifAnimation() const { return *gifAnimation_; }

    // ---- Fitting and zoom -----------------------------------------------------
    enum class ZoomRequest { Apply, StepOut, StepIn };
    void sizePictureToPane();
    double GetFitZoom() const;
    void ShowActualSize();
    void FitToHeight();
    void FitToWidth();
    void UpdateZoomDisplay();
    void zoom(ZoomRequest request);
    int Zoom() const { return zoom_; }
    void setZoom(int percent) { zoom_ = percent; }
    bool zoomActive() const { return zoomActive_; }
    bool shrinkFlag() const { return shrinkFlag_; }
    void zoomPictureOut(Qt::KeyboardModifiers shift);
    void zoomPictureIn(Qt::KeyboardModifiers shift);
    void zoomToPercent(int percent);
    void zoomToFit();
    void chooseCustomZoom();
    int AskCustomZoom(int value, bool preview);
    void zoomFromSlider(int position);
    void toggleFitOrActualSize();
    void toggleShrinkToFit();
    void toggleStretchToFit();
    void ApplyFitOptions();
    void centrePicture(bool scroll);
    void UpdateImageCursor(bool force);
    QMenu* popStretch() const { return popStretch_; }
    QLabel* zoomLabel() const { return lblzoom_; }

    // ---- Small windows and shared helpers -----------------------------------
    // The reminder box; the result is the state of its check box.
    bool showReminderWarning(const QString& heading, const QString& text, bool showBox);
    void showProgressState(bool show, bool useDialog, int current, int total, const QString& message);
    ProgressDialog* progressWindow() const;
    void playBeep() const;
    void showQuickTips();
    // The options dialog, shown modally.
    void openOptionsDialog();

    // ---- File commands and favourites ----------------------------------------
    FileCommands& fileCommands() { return *fileCommands_; }
    EditCommands& editCommands() { return *editCommands_; }
    void runEditCommand(EditCommand command);
    void ConvertPixelGraphicProgress(int step, int maximum);
    Favourites& favourites() { return *favourites_; }
    bool deleteFiles(const QString& path, bool confirm, bool overwrite, DeleteMethod method);
    bool MoveCopyFile(const QString& source, const QString& target, bool move, bool useShell);
    void runFileAction(FileAction action);
    void renameSelection();
    void launchSelection();
    void emailSelection();
    void addSelectionToFavourites();
    // With Ctrl held the editor to launch is asked for.
    void launchFromButton(Qt::KeyboardModifiers shift);
    // The "Image Information" dialog for the current file.
    void showFileInfo();
    // The same dialog for any file, such as an image window's, shown over
    // the given window (the main window without one).
    void showFileInformation(const QString& file, QWidget* over = nullptr);
    void deleteSelection();
    void saveShownPicture();
    void saveShownPictureAs();
    void prepareFilesMenu();
    void offerToSaveList();
    // Moves (or copies) the selection to the destination, or through the
    // move/copy dialog without one; carried out after a running load.
    void queueQuickMove(bool move, const QString& destination);
    QMenu* fileListMenu() const { return Popupfiles_; }
    // Ends a running load at once and waits until its worker has stopped.
    void endLoadNow();

    // ---- Watch folder (MainWindow_WatchFolder.cpp) ---------------------------
    // The watch-folder dialog; it stays alive, watching, while watching is on.
    void toggleWatchFolder();
    bool watchingFolder() const { return watchingFolder_; }
    void setWatchingFolder(bool on) { watchingFolder_ = on; }
    WatchFolderDialog* watchDialog() const { return watchDialog_.get(); }

    // ---- Folder commands, the folder chooser and moving or copying files ------
    // The text through which the input box, the folder chooser and the folder
    // commands hand a prompt in and a result out.
    QString& sharedResult() { return sharedResult_; }
    FolderCommands& folderCommands() { return *folderCommands_; }
    // The folder chooser, made on first use and kept for the whole run.
    OpenDirectoryDialog& folderChooser();
    // Asks for a folder in the folder chooser with the prompt: the chosen
    // folder, empty when the user cancelled.
    QString chooseFolder(const QString& prompt);
    void refreshFolderChooserTree();
    bool MoveCopyDirectory(const QString& source, const QString& target, bool move);
    bool createSubfolder(const QString& parent);
    void renameFolder(const QString& folder);
    void deleteFolder(const QString& folder);
    void moveOrCopyFolder(const QString& folder, bool move);
    void createSubfolderInTree();
    void renameTreeFolder();
    void moveOrCopyTreeFolder(bool move);
    void deleteTreeFolder();
    void reloadFolderTree();
    void prepareFolderMenu();
    QMenu* PopDir() const { return PopDir_; }
    // Moves or copies the selected files with the move/copy dialog.
    void moveOrCopySelection(bool move);

    // ---- Extra image windows (MainWindow_ImageWindows.cpp) -------------------------
    ImageWindows& imageWindows() { return *imageWindows_; }
    // Ctrl+click on the new-window button closes all image windows instead.
    void openOrCloseImageWindows(Qt::KeyboardModifiers shift);
    void openImageWindow();
    void switchToNextWindow();
    void switchToNextImageWindow(bool last);
    void switchToRandomImageWindow();
    void bringMainWindowForward();
    void closeImageWindows();
    void closeAllImageWindows();
    void minimizeAll();
    void rebuildWindowMenu();
    void addWindowFilesToFavourites();

    // ---- Printing, thumbnail sheets and file lists (MainWindow_Printing.cpp) ----
    void printCurrentImage();
    // The sheet and file-list dialogs are made on first use and kept, with their entries, for the run.
    void printThumbnailSheets();
    void createFileLists();
    ThumbnailSheetsDialog* thumbSheetsDialog() const { return thumbSheets_; }
    FileListDialog* fileListDialog() const { return fileList_; }

    // ---- Acquisition (MainWindow_Acquire.cpp) ------------------------------------
    // The camera and scanner wizard, then the folder listed again.
    void acquireImages();

    // ---- Shell integration, second start and tool launchers (MainWindow_Shell.cpp)
    // A later start's arguments (absolute paths), handed over by the
    // single-instance socket: the window comes forward and shows the file, or
    // starts the acquisition for a camera argument; nothing is shown while
    // the window is busy or a modal window is open.
    void openSecondStartArguments(const QStringList& arguments);
    void stopLoadOrReset(Qt::KeyboardModifiers shift);
    void editFileDescription();
    // Whether the file information window should put the focus into its
    // description box; asking clears the request.
    bool takeDescriptionFocusRequest();
    static QString askForText(const QString& caption, const QString& prompt, const QString& initialText,
                                  const QString& cancelText, int maxLength);
    static QString stripDescriptionMarkers(const QString& text);
    // Runs a tool window in the busy state, which ends however the tool ends;
    // anything the tool raises shows failureText: the frame of the tool
    // launchers (acquisition, watch folder, file information).
    void runToolDialog(const QString& failureText, PromptIcon icon, const std::function<void()>& tool);

    // ---- Exports of the current list and the wallpaper (MainWindow_Exports.cpp) ----
    QString GetModeHeading() const;
    // Without a progress of their own the lists are built under the
    // insertion progress window of the run, when one is shown.
    ExportOutcome exportTextListLines(const TextListOptions& options, QStringList& lines,
                                    ExportProgress* progress = nullptr);
    ExportOutcome ExportTextList(const TextListOptions& options, const QString& fileName,
                                 ExportProgress* progress = nullptr);
    // 0 the album program, 1 the external print program, 2 the slideshow program.
    void ExternalSupport(int mode);
    void exportNessaList();
    void printWithExternalProgram();
    void exportToSlideshowProgram();
    void openHtmlExport();
    ListExports& listExports() { return *listExports_; }
    // The folder of the wallpaper picture.
    QString GetWindowsFolder() const;
    // The current file as the desktop wallpaper in a style of SetWallpaper.
    void DoWallpaper(int style);

    // ---- Drag and drop (MainWindow_DragDrop.cpp) ---------------------------------
    DragDrop& dragDrop() { return *dragDrop_; }
    void SetDropTargets(bool registerTargets, bool unregisterTargets);
    void notePressInGrid(QPoint position);
    void startGridDragOnMove(Qt::MouseButtons buttons, QPoint position);
    void notePressInTree(QPoint position);
    void startTreeDragOnMove(Qt::MouseButtons buttons, QPoint position);
    void stopEdgeScrolling();
    void scrollGridStep();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void queueToolbarRowFit();
    // IdleActions
    bool setupFinished() const override { return !setupPending_; }
    bool loadRunning() const override { return loading_; }
    bool idleReady() const override { return idleReady_; }
    bool slideshowRunning() const override { return slideshowRunning_; }
    bool pictureShown() const override { return !pictureUnavailable_; }
    QString currentFile() const override { return currentFile_; }
    void endProgram() override;
    void showPendingFile(const QString& file) override;
    void postPrivateMessage(PrivateMessage message) override;
    void listTreeFolder() override;
    void releaseGrid() override;
    void runDeferredDelete() override;
    void runDeferredRename() override;
    void runQuickMove(bool move, const QString& destination) override;
    void closeImageWindowsOnce() override;
    void reshowCurrentItem() override;
    void repaintImagePane() override;

    // MainWindow_Widgets.cpp
    void setupWidgets();
    void settleLayout();
    void setupFolderPage();
    void keepTreeFolderInView();
    void setupFavouritesPage();
    void setupActions();
    void setupMenus();
    void setupToolbars();
    void setupSlideshowToolbar();
    void setupZoomToolbar();
    QAction* addCommand(QMenu* menu, const char* name, const QString& caption, bool checkable = false);
    QToolBar* addBar(const char* name, const QString& title);
    void hideUnofferedCommands();

    // MainWindow_Startup.cpp
    void prepareMainWindow();
    void Setup();
    void chooseFolders();
    void finishFirstShow();
    void shutDownProgram();
    void startWorkingState();
    void loadFolderLists();
    void findReplacementThumbnails();
    void prepareCacheFolder();
    void setAsideUnreadableSettings();
    void reportUnreadableSettings();
    void handleResetRequest();
    void applyOptionsAndWindow();
    void prepareDescriptionStore();
    void takeCommandLineFile();
    void applyModePageHeight();
    bool askStartupPassword();
    void startAfterPasswordProgram();
    void openStartContent();
    void saveFolderLists();
    void rememberWindowBounds();
    QString firstArgument() const;

    // MainWindow_Shell.cpp
    void registerFavouritesListType();
    void runFirstRunTasks();
    void uninstallShellIntegration();

    // MainWindow_Listing.cpp
    void setupThumbGrid();
    void connectBrowseCommands();
    // False for a command whose button or menu item is shown before anything answers it.
    static bool hasHandler(const char* name);
    void prepareThumbGrid();
    QString treeFolderRefusal(const QString& folder) const;
    bool readFolderInto(const QString& folder);
    void AddListingRow(const QString& folder, const QString& name, bool isFolder);
    void SortListing();
    void CopyListingToList();
    void clearPaneForEmptyList();
    void enableBrowseCommands(int position, int selected, int count);
    void showEmptySelectionCaption();

    // MainWindow_BrowseMenus.cpp
    void setupBrowseMenus();

    // MainWindow_Display.cpp
    void setupImagePane();
    void startLoad();
    ImageLoadRequest loadRequestFor(const QString& file) const;
    bool takesJpegRoute(const QString& file) const;
    void decodeNextAhead();
    int itemAfter(int shown);
    void showLoadProgress(int step, int max);
    void cancelRunningLoad(int percent);
    void loadFinished(const std::shared_ptr<ImageLoadResult>& result);
    void putPictureIntoPane(ImageLoadResult& result);
    void showLoadFailure(const QString& text);
    void forgetPicture();
    void finishShow();
    void ShowFileLabels(bool after);
    void ShowLoadError(const QString& text);
    void ForgetCurrentFile();
    void repaintAfterScroll();
    void requestLoadCancel();
    void setWaitCursor(bool on);
    void scrollImageToOrigin();
    void enablePictureControls();
    QString readFileDescription(const QString& file) const;

    // MainWindow_Slideshow.cpp
    void setupSlideshow();
    void restartSlideshowTimer();
    void moveToItem(int item);
    void rebuildMultishow();
    QRect findCurrentTileRect();
    void LoadMultishowTile();
    void hideMultishow();

    // MainWindow_Layouts.cpp
    struct LayoutShape {
        bool leftColumn = true;       // else a band across the top
        bool modePagesBeside = false; // else above the grid
        bool swapped = false;         // the grid in the large area, the picture in the left panel
    };
    static LayoutShape layoutShape(int layout);
    void setupLayouts();
    void fitLeftPanel();
    void fixFolderButtons();
    void fixFavouritesButtons();
    static bool swapsPanes(int layout);
    void placePanes(bool swapped);

    // MainWindow_FullScreen.cpp
    void setupFullScreen();
    void enterFullScreen(bool keepSavedBounds, bool resizeWindow);
    void leaveFullScreen();

    // MainWindow_Keyboard.cpp
    void setupKeyboard();
    bool previewKey(QWidget& receiver, QKeyEvent& event);
    bool previewWheel(int delta);
    keys::KeyState keyState() const;
    void runKeyCommand(const keys::KeyOutcome& outcome, int key, Qt::KeyboardModifiers shift);
    void runNamedCommand(const char* name);
    void showParentFolder();

    // MainWindow_Help.cpp
    QString findHelpFile() const;
    void setupHelp();
    void openHelpPage(const QString& page);

    // MainWindow_Bars.cpp
    void setupBars();
    void toggleBarSetting(Setting setting);

    // MainWindow_GifAnimation.cpp
    void setupGifAnimation();
    void prepareGifAnimation(const QString& file);

    // MainWindow_Zoom.cpp
    void setupZoomControls();
    void paneResized();
    QSize paneSize() const;
    QSize pictureSize() const;
    void setPictureControlSize(QSize size, bool scrollBars);
    void showFitIndicators();
    void pressPicture(Qt::MouseButton button, QPoint position);
    void dragPicture(QPoint position);
    void releasePicture(Qt::MouseButton button);
    void prepareStretchMenu();
    void popUpStretchMenu(QWidget* sender, QPoint position);

    // MainWindow_Windows.cpp
    void setupSmallWindows();

    // MainWindow_ImageWindows.cpp
    friend class ImageWindows;
    friend class ImageWindow;
    void setupImageWindows();

    // MainWindow_Files.cpp
    friend class EditCommands;
    friend class FileCommands;
    friend class Favourites;
    friend class RenameDialog;
    friend class ConversionDialog;
    void setupFileCommands();
    void setupWatchFolder();
    void updateWatchFolderItem();
    // MainWindow_Edit.cpp
    void setupEditCommands();
    QMenu* makeFilterMenu(const char* objectName, const char* prefix);
    void startFavourites();
    // MainWindow_Folders.cpp
    void setupFolderCommands();
    // MainWindow_Printing.cpp
    void setupPrintCommands();
    void setupQuickMoveMenu(const char* name, const char* button, int mode);
    // MainWindow_DragDrop.cpp
    void setupDragDrop();
    // Removes the mouse and focus watchers of the tree and the grid, so none
    // of them calls into the window while its widgets are being destroyed.
    void removeDragDropWatchers();

    // MainWindow_Exports.cpp
    void setupExportCommands();
    // The external print command, beside an enabled Print once a print program is set.
    void showExternalPrintCommand();

    // MainWindow_Settings.cpp
    SettingsContext settingsContext() const;
    void loadUserSettings();
    void applySettingEffect(SettingEffect effect);
    void applyLeftPanelSize(int size);
    void remindAboutWebSite();
    void unpackOptions();
    void packOptions();
    void captureLiveSettings();
    void restoreToolbarPositions();
    RegistryChanges toolbarPositionChanges() const;

    StartOptions start_;
    ProgramFolders folders_;
    Settings settings_;
    OptionsString options_;
    FolderLists folderLists_;
    TempFileQueue tempFiles_;
    TempFileQueue convertedFiles_;
    DescriptionStore descriptions_;
    TwoLevelStringCache dimensionsCache_;
    QStringList randomSlideshow_;
    // The random show's next item, chosen early so that its picture can be
    // decoded while the delay runs.
    std::optional<int> upcomingRandomItem_;
    std::unique_ptr<IdleDispatcher> idle_;
    std::unique_ptr<QWidget> splash_;

    // Start-up state
    bool firstShow_ = true;
    bool setupPending_ = true;
    bool ready_ = false;
    bool endRequested_ = false;
    bool firstRunOfVersion_ = false;
    bool largeToolbarImages_ = true;
    bool reminderFlagsDeleted_ = false;
    bool shutDown_ = false;
    bool endingWithoutQuestions_ = false;
    int endAttempts_ = 0;
    bool colours256_ = false;
    QString helpFile_;
    QString errorThumb_;
    QString nonSupportedThumb_;
    QString cacheFolder_;
    QStringList unreadableSettingsKept_;
    QString startFolder_;
    QString startFile_;

    // Working state of the display and the browser
    bool keyPreview_ = true;
    bool loading_ = false;
    bool idleReady_ = true;
    bool cancelRequest_ = false;
    bool pictureUnavailable_ = true;
    bool repaintOnFirstScroll_ = false;
    bool hideAll_ = false;
    bool fullScreen_ = false;
    int browseMode_ = 3;
    int layout_ = 1;
    QString currentFile_;
    QString sharedResult_;
    bool descriptionFocusRequest_ = false;

    // Folder listing and browse modes
    BrowseList* lbxDirectory_ = nullptr;
    BrowseList* LbxBookmarks_ = nullptr;
    ThumbnailGrid* ThumbGrid_ = nullptr;
    std::unique_ptr<ThumbnailProvider> thumbnails_;
    ListingTable StringGrid1_;
    StringTableSorter SortGrid_;
    QString lastListedFolder_;
    int fullScreenIndex_ = -1;
    int storedPosition_ = 0;

    // Image display
    ImageLoader* loader_ = nullptr;
    std::unique_ptr<PixelGraphic> workingImage_;
    QString lastShownFile_;
    QString shownPictureFile_;
    std::int64_t fileSize_ = 0;
    QDateTime fileCreated_;
    QDateTime fileModified_;
    bool jpegRoute_ = false;
    bool directRoute_ = false;
    bool skipSizing_ = false;
    bool skipSetCurrentFile_ = false;
    bool imageChanged_ = false;
    int fastScale_ = 1;
    int gifFrameCount_ = 0;
    // The item last shown and the direction of the last step (1 or -1).
    int lastShownItem_ = -1;
    int travelStep_ = 1;

    // Layouts and full screen
    bool layoutApplied_ = false;
    bool resizeHandling_ = true;
    bool wasMaximised_ = false;
    int rememberedFavourite_ = -1;
    QRect normalGeometry_;

    // Slideshow, multishow and GIF animation
    bool slideshowRunning_ = false;
    bool multishowMode_ = false;
    bool slideshowHidView_ = false;
    bool multishowRebuild_ = false;
    int multishowTile_ = 1;
    QTimer* slideshowtimer_ = nullptr;
    std::function<std::uint32_t(std::uint32_t)> slideshowRandom_;
    ImageView* PGImage_ = nullptr;
    GifAnimation* gifAnimation_ = nullptr;

    // Fitting and zoom
    int zoom_ = 100;
    bool zoomActive_ = false;
    bool shrinkFlag_ = true;
    bool zoomDisplayUpdating_ = false;
    QPoint dragStart_{-1, -1};
    std::optional<QPoint> pointerReference_;

    // Keyboard and mouse wheel
    QHash<int, Qt::KeyboardModifiers> pressedWith_; // the modifiers each held key was pressed with
    WheelSteps wheelSteps_;

    QPointer<ProgressDialog> progress_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<EditCommands> editCommands_;
    std::unique_ptr<Favourites> favourites_;
    QMenu* Popupfiles_ = nullptr;
    std::unique_ptr<FolderCommands> folderCommands_;
    std::unique_ptr<OpenDirectoryDialog> folderChooser_;
    ThumbnailSheetsDialog* thumbSheets_ = nullptr; // owned as a child window
    FileListDialog* fileList_ = nullptr;
    std::unique_ptr<WatchFolderDialog> watchDialog_;
    bool watchingFolder_ = false;
    QMenu* PopDir_ = nullptr;
    std::unique_ptr<ListExports> listExports_;
    std::unique_ptr<HtmlExportDialog> htmlExportDialog_;
    std::unique_ptr<DragDrop> dragDrop_;

    // Widgets
    QSplitter* splMain_ = nullptr;
    QSplitter* splModes_ = nullptr;
    QWidget* LeftPanel_ = nullptr;
    QTabWidget* pgcModes_ = nullptr;
    QWidget* tbsDrives_ = nullptr;
    QWidget* tabfavorites_ = nullptr;
    QTreeView* DirBox_ = nullptr;
    QFileSystemModel* dirModel_ = nullptr;
    QString treeFolderToShow_; // kept in view while the tree reads the folders above it
    bool treeScrollQueued_ = false;
    bool toolbarFitQueued_ = false;
    QPushButton* btnShowFavDir_ = nullptr;
    QPushButton* btnCreateSubFolder_ = nullptr;
    QComboBox* edtbookmark_ = nullptr;
    QWidget* pnlFileGrid_ = nullptr;
    QWidget* ImagePanel_ = nullptr;
    NotifyingScrollBox* ImageScrollBox_ = nullptr;
    QLabel* lblselected_ = nullptr;
    QLabel* lblfile_ = nullptr;
    QLabel* lblssname_ = nullptr;
    QSlider* DelayTrack_ = nullptr;
    QLineEdit* DelayEdit_ = nullptr;
    QSlider* trkZoom_ = nullptr;
    QLineEdit* edtZoom_ = nullptr;
    QToolBar* tbrMain_ = nullptr;
    QToolBar* tbrSlideshow_ = nullptr;
    QToolBar* tbrediting_ = nullptr;
    QToolBar* tbrZoom_ = nullptr;
    ImagePicture* Image_ = nullptr;
    QProgressBar* pbrload_ = nullptr;
    QLabel* lblzoom_ = nullptr;
    QLabel* Imgpl_ = nullptr;
    QLabel* imgmi_ = nullptr;
    QLabel* imgplmi_ = nullptr;
    QMenu* popStretch_ = nullptr;
    QMenu* popFileSort_ = nullptr;
    QMenu* popThumbMode_ = nullptr;
    FullScreenThumbnailView* thumbView_ = nullptr; // while the full-screen thumbnail view runs
    QList<QAction*> zoomPresets_;
    QList<QMenu*> topMenus_;
    QActionGroup* slideshowOrder_ = nullptr;
    QHash<QString, QAction*> actions_;
    // Last, so that the image windows go before anything they use.
    std::unique_ptr<ImageWindows> imageWindows_;
};

} // namespace quiv

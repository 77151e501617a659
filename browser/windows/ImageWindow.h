// ImageWindow: an extra top-level image window with its own view, zoom and load.
#pragma once

#include <QMainWindow>

#include <memory>

class QAction;
class QMenu;
class QToolBar;

namespace quiv {

class ImageLoader;
class MainWindow;
class ImageView;
struct ImageLoadResult;

// Shows one picture: a copy of the main window's or its file loaded anew, on a
// worker when threads are on. The window is freed only after its loader has
// ended; closed while a load runs, it hides, stops the load and frees itself
// when the load reports its end.
class ImageWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class ZoomRequest { In, Out, Apply };

    // fromFile: the window loads the main window's current file itself.
    ImageWindow(MainWindow& main, bool fromFile);
    ~ImageWindow() override;

    // Settles the window from the settings, shows it and puts the picture in;
    // runs once.
    void showAndLoadPicture();

    // ---- Zoom and fitting ---------------------------------------------------
    void zoom(ZoomRequest request);
    void zoomToPercent(int percent);
    void chooseCustomZoom();
    void UpdateImageDisplay();
    void toggleShrink();
    void toggleStretch();
    // The zoom buttons; with Ctrl they toggle shrink (out) or stretch (in).
    void pressZoomOut(bool control);
    void pressZoomIn(bool control);

    // ---- Window commands --------------------------------------------------------
    void toggleThinBorder();
    void applyBorderStyle();
    void saveWindowDefaults();
    void addFileToFavourites();
    // The file information dialog for this window's file.
    void showFileInformation();
    // Prints the picture through the print dialog, turned to fit the page.
    void printImage();
    void cancelLoad();
    // F8: cancels and clears the loading state.
    void cancelAndClearLoading();

    // ---- State ------------------------------------------------------------------
    QString windowFile() const { return currentFile_; }
    bool isCreating() const { return creating_; }
    bool isLoading() const { return loading_; }
    int cancelRequests() const { return cancelRequests_; }
    int zoomSetting() const { return zoomValue_; }
    bool shrinksToFit() const { return shrink_; }
    bool stretchesToFit() const { return stretch_; }
    bool hasThinBorder() const { return thinBorder_; }
    // True once a load has ended: the window may be freed.
    bool loaderEnded() const;
    ImageView* imageView() const { return newimage_; }
    QToolBar* toolbar() const { return toolbar_; }
    QAction* command(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void setupToolbar();
    void setupPopup();
    void updatePopupCommands();
    void remindAboutDefaults();
    void restoreToolbarPosition();
    void applyOpeningSize();
    void putPictureIn();
    void copyMainPicture();
    void loadOnWorker();
    void loadInPlace();
    void showLoadProgress(int step, int maximum, bool& abort);
    void finishLoadProgress();
    void threadLoadFinished(const std::shared_ptr<ImageLoadResult>& result);
    void failLoad();
    void zoomFactorChanged();
    void showFileCaption(int zoomPercent = -1);
    void lockSize(bool locked);
    // True when the key was one of the window's.
    bool handleWindowKey(int key, Qt::KeyboardModifiers shift);
    bool handleScrollKey(const QString& text);

    MainWindow& main_;
    ImageView* newimage_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* popup_ = nullptr;
    ImageLoader* loader_ = nullptr;

    bool fromFile_ = false;
    bool creating_ = true;
    bool loading_ = true;
    bool cancelled_ = false;
    int cancelRequests_ = 0;
    bool shrink_ = false;
    bool stretch_ = false;
    bool thinBorder_ = false;
    bool closePending_ = false;
    int zoomValue_ = 100;
    QString currentFile_;
};

} // namespace quiv

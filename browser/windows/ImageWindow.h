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
    void dostart();

    // ---- Zoom and fitting ---------------------------------------------------
    void zoom(ZoomRequest request);
    void specialzoom(int percent);
    void mkCustomZoomClick();
    void UpdateImageDisplay();
    void mkShrinkClick();
    void mkStretchClick();
    // The zoom buttons; with Ctrl they toggle shrink (out) or stretch (in).
    void btnzoomoutClick(bool control);
    void btnzoominClick(bool control);

    // ---- Window commands --------------------------------------------------------
    void mkThinBorderClick();
    void dohideall();
    void mkdefaultClick();
    void BtnBookmarkClick();
    // The file information dialog for this window's file.
    void showFileInformation();
    // Prints the picture through the print dialog, turned to fit the page.
    void printImage();
    void puCancelLoadClick();
    // F8: cancels and clears the loading state.
    void cancelAndClearLoading();

    // ---- State ------------------------------------------------------------------
    QString lblcurrfile() const { return currentFile_; }
    bool Chkcreating() const { return creating_; }
    bool Chkloading() const { return loading_; }
    int cancelRequests() const { return cancelRequests_; }
    int spnZoom() const { return zoomValue_; }
    bool chkNewWinShrink() const { return shrink_; }
    bool chknewwinstretch() const { return stretch_; }
    bool btnthinborder() const { return thinBorder_; }
    // True once a load has ended: the window may be freed.
    bool loaderEnded() const;
    ImageView* newimage() const { return newimage_; }
    QToolBar* toolbar() const { return toolbar_; }
    QAction* command(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void setupToolbar();
    void setupPopup();
    void PopupMenuPopup();
    void remindAboutDefaults();
    void restoreToolbarPosition();
    void applyOpeningSize();
    void putPictureIn();
    void copyMainPicture();
    void dothreadload();
    void LoadThreadThread();
    void PGImagePixelGraphicProgress(int step, int maximum, bool& abort);
    void PGImagePixelGraphicProgressEnd();
    void threadLoadFinished(const std::shared_ptr<ImageLoadResult>& result);
    void failLoad();
    void zoomFactorChanged();
    void showFileCaption(int zoomPercent = -1);
    void lockSize(bool locked);
    // True when the key was one of the window's.
    bool FormKeyUp(int key, Qt::KeyboardModifiers shift);
    bool FormKeyPress(const QString& text);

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

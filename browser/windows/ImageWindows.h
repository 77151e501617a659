// The main window's side of the extra image windows: opening them, cycling
// through them, the Window menu, closing and minimising them all.
#pragma once

#include "browser/windows/WindowActivationList.h"

#include <QList>

#include <functional>

class QMenu;

namespace quiv {

class MainWindow;
class ImageWindow;

// Keeps no list of the image windows: they are found among the application's
// open forms.
class ImageWindows {
public:
    explicit ImageWindows(MainWindow& main);
    // Frees every image window that is left, each after its loader has ended.
    ~ImageWindows();
    ImageWindows(const ImageWindows&) = delete;
    ImageWindows& operator=(const ImageWindows&) = delete;

    // Opens the current file in a new window, or brings forward the window
    // that already shows it.
    void openImageWindow();
    // Makes and shows the window; fromFile: it loads the file itself.
    void createWindow(bool fromFile);
    // The window the idle handler's new-window request makes.
    void createRequestedWindow();

    void switchToNextWindow();
    void switchToNextImageWindow(bool last);
    void switchToRandomImageWindow();
    void bringMainWindowForward();
    void closeImageWindowsOnce();
    // Closes them all, and asks the idle handler to try again while some
    // still refuse.
    void closeImageWindows();
    void minimizeAll();
    // Rebuilds the Window menu below its two fixed commands.
    void rebuildWindowMenu(QMenu& menu);
    void bringWindowForward(QWidget* form);
    // Adds the files of every image window to the favourites list.
    void addWindowFilesToFavourites();
    // Moves the file to the end of the favourites list.
    void addToFavourites(const QString& file);

    WindowActivationList& forms() { return forms_; }
    // Every image window, shown or hidden while its load ends.
    static QList<ImageWindow*> allImageWindows();
    int windowCycleIndex() const { return windowCycleIndex_; }
    // Replaces the random source of switchToRandomImageWindow (random(n) gives 0 .. n - 1).
    void setRandom(std::function<int(int)> random) { random_ = std::move(random); }

private:
    ImageWindow* windowShowing(const QString& file) const;

    MainWindow& main_;
    WindowActivationList forms_;
    bool newWindowFromFile_ = false;
    int windowCycleIndex_ = 1;
    std::function<int(int)> random_;
};

} // namespace quiv

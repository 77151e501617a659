// The main window's side of the extra image windows.

#include "browser/windows/ImageWindows.h"

#include "browser/commands/Favourites.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/windows/ImageWindowRules.h"
#include "browser/windows/ImageWindow.h"
#include "foundation/core/AppCaption.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QRandomGenerator>
#include <QStyle>

#include <exception>

namespace quiv {

namespace {

// Opens, cycles, lists and closes the extra image windows on behalf of the main window. Opening
// either copies the main picture at once or, when the file must be loaded anew, notes that in
// newWindowFromFile_ and leaves the creation to the idle handler, which comes back through
// createRequestedWindow. The switching commands take one snapshot of the open forms, have the
// rules pick a position from its names and bring that form forward. The snapshot must serve for
// both steps, because each activation changes the order.
constexpr int kFavouritesMode = 4;
constexpr int kFixedWindowMenuItems = 2;

bool isImageWindow(const QWidget* form, bool strict)
{
    return !imagewindows::isOwnWindowName(form->objectName(), strict);
}

} // namespace

// The default random source needs a count above 0 and gives 0 to count - 1.
ImageWindows::ImageWindows(MainWindow& main)
    : main_(main), random_([](int count) { return int(QRandomGenerator::global()->bounded(count)); })
{
}

ImageWindows::~ImageWindows()
{
    // Goes through all top-level widgets rather than forms_, which lists visible windows only and
    // would miss one that is hidden until its load ends.
    qDeleteAll(allImageWindows());
}

QList<ImageWindow*> ImageWindows::allImageWindows()
{
    QList<ImageWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<ImageWindow*>(widget))
            windows << window;
    }
    return windows;
}

ImageWindow* ImageWindows::windowShowing(const QString& file) const
{
    // Without this, an unsaved picture with no file name would match any window whose own file
    // name is empty.
    if (file.isEmpty())
        return nullptr;
    for (QWidget* form : forms_.forms()) {
        auto* window = qobject_cast<ImageWindow*>(form);
        if (window && window->windowFile() == file)
            return window;
    }
    return nullptr;
}

void ImageWindows::openImageWindow()
{
    if (main_.pictureUnavailable_ && !main_.loading_)
        return;
    windowCycleIndex_ = 1;
    const QString file = main_.currentFile_;
    if (ImageWindow* shown = windowShowing(file)) {
        WindowActivationList::bringToFront(*shown);
        return;
    }
    bool someWindowLoading = false;
    // A title starting with "Load" is the sign of a running load, and it is looked for on every
    // form, not just image windows.
    for (const QWidget* form : forms_.forms())
        someWindowLoading = someWindowLoading || form->windowTitle().startsWith(QLatin1String("Load"));

    // While the main window loads or shows at a fast scale, its picture is not copied; the new
    // window reads the file itself.
    newWindowFromFile_ = main_.loading_ || main_.fastScale_ > 1;
    if (file.isEmpty() && !main_.loading_) {
        main_.fastScale_ = 1;
        newWindowFromFile_ = false;
    }
    // Refuses when there is no file name to load from, or when another window is loading and
    // threads are off.
    if ((newWindowFromFile_ && file.isEmpty()) || (someWindowLoading && !main_.settings_.flag(Setting::UseThreads))) {
        main_.playBeep();
        return;
    }
    if (!file.isEmpty() && main_.gifAnimating())
        newWindowFromFile_ = true;
    // A running load has already set newWindowFromFile_ above, so the main window is never copied
    // in the middle of a load; creation waits for the idle handler.
    if (main_.loading_)
        main_.cancelRequest_ = true;
    if (!newWindowFromFile_)
        createWindow(false);
    else
        main_.idle().requestNewWindow();
}

void ImageWindows::createRequestedWindow()
{
    // Relies on the flag as the latest openImageWindow left it, so nothing else may change it
    // between the request and this call.
    createWindow(newWindowFromFile_);
}

void ImageWindows::createWindow(bool fromFile)
{
    try {
        // The pointer is not kept: later calls find the window again among the application's
        // top-level widgets.
        auto* window = new ImageWindow(main_, fromFile);
        window->showAndLoadPicture();
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error encountered creating new image window!"), PromptIcon::Warning);
    }
}

void ImageWindows::switchToNextWindow()
{
    const QList<QWidget*> forms = forms_.forms();
    const QStringList names = WindowActivationList::namesOf(forms);
    if (const std::optional<int> position = imagewindows::nextWindowPosition(names)) {
        if (forms[*position] == &main_)
            bringMainWindowForward();
        else
            WindowActivationList::bringToFront(*forms[*position]);
    }
}

void ImageWindows::switchToNextImageWindow(bool last)
{
    const QList<QWidget*> forms = forms_.forms();
    const QStringList names = WindowActivationList::namesOf(forms);
    const imagewindows::CycleStep step = imagewindows::nextImageWindowPosition(names, last, windowCycleIndex_);
    // Going to the last window leaves the cycle where it was, so the next plain step carries on
    // from there.
    if (!last)
        windowCycleIndex_ = step.nextIndex;
    if (step.form)
        WindowActivationList::bringToFront(*forms[*step.form]);
}

void ImageWindows::switchToRandomImageWindow()
{
    const QList<QWidget*> forms = forms_.forms();
    const QStringList names = WindowActivationList::namesOf(forms);
    if (const std::optional<int> position = imagewindows::randomImageWindowPosition(names, random_))
        WindowActivationList::bringToFront(*forms[*position]);
}

void ImageWindows::bringMainWindowForward()
{
    // showNormal would drop the maximised state too, so a window that is both minimised and
    // maximised does not go through it.
    if (main_.isMinimized() && !main_.isMaximized())
        main_.showNormal();
    main_.raise();
    main_.activateWindow();
}

// Only the program's image windows are closed: another window that the rule
// would count stays as it is.
void ImageWindows::closeImageWindowsOnce()
{
    const QList<QWidget*> forms = forms_.forms();
    if (!imagewindows::otherFormsOpen(int(forms.size())))
        return;
    try {
        // Closes from the end of the list, so the window activated last goes last.
        for (auto form = forms.crbegin(); form != forms.crend(); ++form) {
            if (auto* window = qobject_cast<ImageWindow*>(*form); window && isImageWindow(window, true))
                window->close();
        }
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error encountered closing image windows some may still be open"),
             PromptIcon::Warning);
    }
}

void ImageWindows::closeImageWindows()
{
    closeImageWindowsOnce();
    // The list is read again after the closing. A window hidden until its load ends no longer
    // counts, but any other visible form does.
    if (imagewindows::otherFormsOpen(int(forms_.forms().size())))
        main_.idle().requestCloseAll();
}

void ImageWindows::minimizeAll()
{
    for (ImageWindow* window : allImageWindows()) {
        // showMinimized would bring back a window that was closed and is only waiting, hidden, for
        // its load to end.
        if (window->isVisible())
            window->showMinimized();
    }
    main_.showMinimized();
}

void ImageWindows::rebuildWindowMenu(QMenu& menu)
{
    // This list is a copy, so removing actions from the menu does not shift the positions still to
    // come.
    const QList<QAction*> items = menu.actions();
    for (qsizetype at = kFixedWindowMenuItems; at < items.size(); ++at) {
        menu.removeAction(items[at]);
        delete items[at];
    }
    QAction* divider = menu.addSeparator();
    const QIcon windowIcon = menu.style()->standardIcon(QStyle::SP_TitleBarNormalButton);
    for (QWidget* form : forms_.forms()) {
        // Strict, so the start-up helper windows are listed here, although
        // addWindowFilesToFavourites leaves them out.
        if (!isImageWindow(form, true))
            continue;
        QAction* item = menu.addAction(windowIcon, form->windowTitle());
        // The menu entry can outlive its window; the QPointer then turns null and
        // bringWindowForward does nothing.
        QObject::connect(item, &QAction::triggered, &menu,
                         [this, target = QPointer<QWidget>(form)] { bringWindowForward(target); });
    }
    // Two fixed commands and the divider make 3 actions, so two listed windows give 5, and exactly
    // 3 means none was listed and the divider goes again.
    const bool windowsListed = menu.actions().size() > kFixedWindowMenuItems + 1;
    for (const char* name : {"mkCloseall", "mkaddall"})
        main_.action(QLatin1String(name))->setEnabled(windowsListed);
    if (!windowsListed) {
        menu.removeAction(divider);
        delete divider;
    }
}

void ImageWindows::bringWindowForward(QWidget* form)
{
    if (form)
        WindowActivationList::bringToFront(*form);
}

void ImageWindows::addWindowFilesToFavourites()
{
    for (QWidget* form : forms_.forms()) {
        if (!isImageWindow(form, false))
            continue;
        const auto* window = qobject_cast<ImageWindow*>(form);
        const QString file = window ? window->windowFile() : QString();
        // A missing file only beeps; the remaining windows are still added.
        if (!pathExists(file)) {
            main_.playBeep();
            continue;
        }
        addToFavourites(file);
    }
}

void ImageWindows::addToFavourites(const QString& file)
{
    main_.favourites().addFile(file);
    // The grid is refreshed only in the mode that shows the favourites; elsewhere the change does
    // not concern it.
    if (main_.browseMode() == kFavouritesMode)
        main_.UpdateThumbGrid();
}

} // namespace quiv

/*
 * Collects work that event handlers ask for and carries it out later, from a timer without delay.
 * A request is recorded as a flag or a text and starts the timer; runPass() then calls
 * runIdleWork(), which goes through the requests in a fixed order and hands the work to
 * IdleActions. A pass that did something starts the timer again, so requests left over by an early
 * return get their turn. A request that is blocked keeps its record until a later pass finds the
 * way clear.
 */
#include "browser/mainwindow/IdleDispatcher.h"

#include <utility>

namespace quiv {

namespace {

// Stands for "no destination" in deferredMoveTarget_, where an empty text already means that no
// move is waiting.
const QString kNoDestination = QStringLiteral("NO");

bool isJpegFile(const QString& file)
{
    for (const char* extension : {".JPG", ".JPE", ".JPEG"}) {
        if (file.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

IdleDispatcher::IdleDispatcher(IdleActions& actions, QObject* parent) : QObject(parent), actions_(actions)
{
    // With a single shot and no delay, a pass runs once control is back in the event loop. Several
    // requests made before that share one pass, because start() only restarts the running timer.
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &IdleDispatcher::runPass);
}

void IdleDispatcher::schedule()
{
    timer_.start();
}

void IdleDispatcher::runPass()
{
    if (runIdleWork())
        schedule();
}

bool IdleDispatcher::runIdleWork()
{
    if (closeRequest_) {
        // The refused password has already said that the program cannot be opened.
        closeRequest_ = false;
        actions_.endProgram();
        return true;
    }
    if (!pendingFile_.isEmpty()) {
        // The name is copied and cleared before the call, so a file requested while this one is
        // being shown is kept for the next pass.
        const QString file = pendingFile_;
        pendingFile_.clear();
        actions_.showPendingFile(file);
        return true;
    }

    bool acted = false;
    // While idleReady() is false the flag stays set and the pass moves on to the later requests. A
    // blocked request does not set acted, so it cannot keep the timer running by itself.
    if (newWindow_ && actions_.idleReady()) {
        newWindow_ = false;
        actions_.postPrivateMessage(PrivateMessage::NewWindow);
        acted = true;
    }
    if (folderChanged_) {
        folderChanged_ = false;
        actions_.listTreeFolder();
        acted = true;
    }
    if (gridRelease_) {
        gridRelease_ = false;
        actions_.releaseGrid();
        return true;
    }
    if (deferredDelete_ && actions_.idleReady()) {
        deferredDelete_ = false;
        actions_.runDeferredDelete();
        acted = true;
    }
    if (deferredRename_ && actions_.idleReady()) {
        deferredRename_ = false;
        actions_.runDeferredRename();
        acted = true;
    }
    if (!deferredMoveTarget_.isEmpty() && actions_.idleReady()) {
        const QString destination = deferredMoveTarget_ == kNoDestination ? QString() : deferredMoveTarget_;
        actions_.runQuickMove(deferredMoveFlag_, destination);
        deferredMoveTarget_.clear();
        acted = true;
    }
    if (closeAll_) {
        closeAll_ = false;
        actions_.closeImageWindowsOnce();
        return true;
    }
    // The device stays recorded after the message is posted; takeCameraDevice() is what empties
    // it.
    if (actions_.setupFinished() && !cameraDevice_.isEmpty()) {
        actions_.postPrivateMessage(PrivateMessage::AcquireCamera);
        return true;
    }
    if (treeRefresh_) {
        treeRefresh_ = false;
        actions_.RefreshFolderTree();
        return true;
    }
    // A reshow goes before a repaint and ends the pass, so a waiting repaint is tried in the next
    // one.
    if (!actions_.loadRunning() && !actions_.slideshowRunning()) {
        if (reshow_) {
            reshow_ = false;
            actions_.reshowCurrentItem();
            return true;
        }
        if (repaintJpegPicture())
            return true;
    }
    return acted;
}

bool IdleDispatcher::repaintJpegPicture()
{
    if (!repaintNeeded_ || actions_.loadRunning() || !actions_.pictureShown())
        return false;
    const QString file = actions_.currentFile();
    if (file.isEmpty())
        return false;
    // The request is used up for any kind of file, though only a JPEG is repainted. The early
    // returns above leave it recorded.
    repaintNeeded_ = false;
    if (isJpegFile(file))
        actions_.repaintImagePane();
    return true;
}

void IdleDispatcher::requestClose()
{
    closeRequest_ = true;
    schedule();
}

void IdleDispatcher::setPendingFile(const QString& file)
{
    pendingFile_ = file;
    schedule();
}

void IdleDispatcher::requestNewWindow()
{
    newWindow_ = true;
    schedule();
}

void IdleDispatcher::requestFolderListing()
{
    folderChanged_ = true;
    schedule();
}

void IdleDispatcher::requestDeferredDelete()
{
    deferredDelete_ = true;
    schedule();
}

void IdleDispatcher::requestDeferredRename()
{
    deferredRename_ = true;
    schedule();
}

void IdleDispatcher::requestDeferredMove(bool move, const QString& destination)
{
    deferredMoveFlag_ = move;
    deferredMoveTarget_ = destination.isEmpty() ? kNoDestination : destination;
    schedule();
}

void IdleDispatcher::requestCloseAll()
{
    closeAll_ = true;
    schedule();
}

void IdleDispatcher::setCameraDevice(const QString& device)
{
    cameraDevice_ = device;
    schedule();
}

QString IdleDispatcher::takeCameraDevice()
{
    return std::exchange(cameraDevice_, QString());
}

void IdleDispatcher::requestTreeRefresh()
{
    treeRefresh_ = true;
    schedule();
}

void IdleDispatcher::requestReshow(bool on)
{
    // Switching the request off only clears the flag, which needs no pass.
    reshow_ = on;
    if (on)
        schedule();
}

void IdleDispatcher::requestRepaint(bool on)
{
    repaintNeeded_ = on;
    if (on)
        schedule();
}

} // namespace quiv

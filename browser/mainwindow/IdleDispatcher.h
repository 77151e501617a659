#pragma once

#include "browser/mainwindow/PrivateMessages.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace quiv {

// What the idle dispatcher asks of the main window: the loading state it
// reads and the work it hands back.
class IdleActions {
public:
    virtual bool setupFinished() const = 0;
    virtual bool loadRunning() const = 0;
    virtual bool idleReady() const = 0;
    virtual bool slideshowRunning() const = 0;
    virtual bool pictureShown() const = 0;
    virtual QString currentFile() const = 0;

    virtual void endProgram() = 0;
    virtual void showPendingFile(const QString& file) = 0;
    virtual void postPrivateMessage(PrivateMessage message) = 0;
    virtual void listTreeFolder() = 0;
    virtual void releaseGrid() = 0;
    virtual void runDeferredDelete() = 0;
    virtual void runDeferredRename() = 0;
    virtual void runQuickMove(bool move, const QString& destination) = 0;
    virtual void closeImageWindowsOnce() = 0;
    virtual void RefreshFolderTree() = 0;
    virtual void reshowCurrentItem() = 0;
    virtual void repaintImagePane() = 0;

protected:
    ~IdleActions() = default;
};

// Work that must not run inside the event handler that asks for it is
// recorded here and carried out once the event queue has run empty. Every
// request schedules a pass; a pass that did something schedules the next, and
// a pass that found every request blocked waits for schedule(), which whoever
// unblocks a request (the end of a load, for one) calls.
class IdleDispatcher : public QObject {
    Q_OBJECT
public:
    explicit IdleDispatcher(IdleActions& actions, QObject* parent = nullptr);

    // One pass over the requests; true when it did any work.
    bool runIdleWork();
    void schedule();

    void requestClose();
    void setPendingFile(const QString& file);
    void requestNewWindow();
    void requestFolderListing();
    void clearFolderListing() { folderChanged_ = false; }
    void requestDeferredDelete();
    void requestDeferredRename();
    // An empty destination is recorded as "NO", the text for none.
    void requestDeferredMove(bool move, const QString& destination);
    void requestCloseAll();
    void setCameraDevice(const QString& device);
    QString takeCameraDevice();
    void requestTreeRefresh();
    void requestReshow(bool on = true);
    void requestRepaint(bool on = true);

    bool closeRequested() const { return closeRequest_; }
    QString pendingFile() const { return pendingFile_; }
    bool folderListingRequested() const { return folderChanged_; }
    bool gridReleasePending() const { return gridRelease_; }
    bool reshowRequested() const { return reshow_; }
    bool repaintRequested() const { return repaintNeeded_; }
    QString cameraDevice() const { return cameraDevice_; }

private:
    void runPass();
    bool repaintJpegPicture();

    IdleActions& actions_;
    QTimer timer_;

    bool closeRequest_ = false;
    QString pendingFile_;
    bool newWindow_ = false;
    bool folderChanged_ = true;
    bool gridRelease_ = true;
    bool deferredDelete_ = false;
    bool deferredRename_ = false;
    bool deferredMoveFlag_ = false;
    QString deferredMoveTarget_;
    bool closeAll_ = false;
    QString cameraDevice_;
    bool treeRefresh_ = false;
    bool reshow_ = false;
    bool repaintNeeded_ = false;
};

} // namespace quiv

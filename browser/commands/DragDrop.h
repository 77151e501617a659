// The main window's drag and drop: files and folders dragged out of the grid and the folder tree, and the three drop targets.
#pragma once

#include "platform/FileDragDrop.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QTimer;

namespace quiv {

class MainWindow;

// The main window is a drag source for the selected files of the grid and
// for the folder selected in the tree, and it has three drop targets: the
// grid (`DrpFiles`: files are copied or moved into the current folder in
// Folders mode, or put into the favourites list at the drop position in
// Favorites mode), the folder tree (`DrpDirectory`: files are copied or
// moved into the folder under the pointer) and the window (`DrpForm`: the
// dropped file is shown). During a drag of its own the targets that would
// take the files back (the grid outside Favorites mode, and the window) are
// off.
class DragDrop {
public:
    explicit DragDrop(MainWindow& window);
    DragDrop(const DragDrop&) = delete;
    DragDrop& operator=(const DragDrop&) = delete;

    void SetDropTargets(bool registerTargets, bool unregisterTargets);
    // Follows the browse mode: the favourites drop (copies, shown as links)
    // in Favorites mode, the folder drop (copy and move) otherwise.
    void switchGridTarget();

    // ---- Dragging out ---------------------------------------------------------
    void fileboxMouseDown(QPoint position);
    void fileboxMouseMove(Qt::MouseButtons buttons, QPoint position);
    void DirBoxMouseDown(QPoint position);
    void DirBoxMouseMove(Qt::MouseButtons buttons, QPoint position);
    // A release in the grid or the tree: no press, no favourites drag, no scrolling.
    void mouseReleased();
    void LbxBookmarksExit();
    void tmrscrollTimer();

    // ---- Drop targets ------------------------------------------------------------
    void DrpFilesEnter(const QStringList& files);
    void DrpFilesDragOver(QPoint point);
    // Also the end of a drag over the grid that did not drop there.
    void DrpFilesLeave();
    // The drops give what the drag's source is told of them.
    Qt::DropAction DrpFilesDrop(Qt::DropAction type, QPoint point);
    void DrpFilesGetDropEffect(Qt::KeyboardModifiers keys, Qt::DropAction& effect) const;
    void DrpDirectoryDragOver(QPoint point);
    void DrpDirectoryLeave();
    Qt::DropAction DrpDirectoryDrop(Qt::DropAction type, QPoint point);
    Qt::DropAction DrpBookmarkDrop(Qt::DropAction type, QPoint point);
    Qt::DropAction DrpFormDrop();

    // ---- Routines ------------------------------------------------------------------
    // The folder of the tree's node at a point of the tree's viewport; empty
    // when there is none.
    QString GetFolderAt(QPoint point) const;
    static QString GetPLuralText(const QStringList& paths);
    // One file or folder of a drop into another folder.
    bool DoDragDropmove(const QString& source, const QString& target, bool move);

    // Set while a drag that entered a target in Folders mode goes on: the
    // tree's folder, to which the tree returns when the drag leaves it.
    const QString& rememberedTreeFolder() const { return rememberedTreeFolder_; }
    bool favouritesPress() const { return favouritesPress_; }
    QPoint pressPoint() const { return pressPoint_; }
    QTimer* tmrscroll() const { return tmrscroll_; }
    FileDropTarget& DrpFiles() { return DrpFiles_; }
    FileDropTarget& DrpDirectory() { return DrpDirectory_; }
    FileDropTarget& DrpForm() { return DrpForm_; }
    FileDragSource& DropSource1() { return DropSource1_; }

private:
    void setupTargets();
    bool dragStarts(QPoint position) const;
    void runFileDrag();
    void runFolderDrag();
    // The dropped files into a folder: the count of files that arrived.
    int dropInto(const QStringList& files, const QString& folder, Qt::DropAction type);
    bool confirmDrop(const QStringList& files, Qt::DropAction type, const QString& folder) const;
    void showCount(Qt::DropAction type, int count);
    void putIntoFavourites(const QString& file, QPoint point);
    void endDrag();
    // The drop as the source hears of it: nothing when nothing arrived, and
    // a move for another program as a copy, so that no source ever deletes
    // what the drop already moved.
    Qt::DropAction toldToSource(Qt::DropAction type, int count) const;

    MainWindow& window_;
    FileDragSource DropSource1_;
    FileDropTarget DrpFiles_;
    FileDropTarget DrpDirectory_;
    FileDropTarget DrpForm_;
    QTimer* tmrscroll_ = nullptr;
    QPoint pressPoint_{-1, -1};
    bool ownDrag_ = false;
    bool favouritesPress_ = false;
    QString dropOrigin_; // the first path of the drag that entered last
    QString rememberedTreeFolder_;
    int scrollStep_ = 1;
};

} // namespace quiv

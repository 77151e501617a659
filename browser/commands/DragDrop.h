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
// grid (`gridDropTarget`: files are copied or moved into the current folder in
// Folders mode, or put into the favourites list at the drop position in
// Favorites mode), the folder tree (`treeDropTarget`: files are copied or
// moved into the folder under the pointer) and the window (`windowDropTarget`: the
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
    void notePressInGrid(QPoint position);
    void startGridDragOnMove(Qt::MouseButtons buttons, QPoint position);
    void notePressInTree(QPoint position);
    void startTreeDragOnMove(Qt::MouseButtons buttons, QPoint position);
    // A release in the grid or the tree: no press, no favourites drag, no scrolling.
    void mouseReleased();
    void stopEdgeScrolling();
    void scrollGridStep();

    // ---- Drop targets ------------------------------------------------------------
    void startDragOverGrid(const QStringList& files);
    void dragOverGrid(QPoint point);
    // Also the end of a drag over the grid that did not drop there.
    void leaveGrid();
    // The drops give what the drag's source is told of them.
    Qt::DropAction dropOnGrid(Qt::DropAction type, QPoint point);
    void chooseGridDropEffect(Qt::KeyboardModifiers keys, Qt::DropAction& effect) const;
    void dragOverTree(QPoint point);
    void leaveTree();
    Qt::DropAction dropOnTree(Qt::DropAction type, QPoint point);
    Qt::DropAction dropIntoFavourites(Qt::DropAction type, QPoint point);
    Qt::DropAction dropOnWindow();

    // ---- Routines ------------------------------------------------------------------
    // The folder of the tree's node at a point of the tree's viewport; empty
    // when there is none.
    QString GetFolderAt(QPoint point) const;
    static QString describePaths(const QStringList& paths);
    // One file or folder of a drop into another folder.
    bool moveOrCopyDropped(const QString& source, const QString& target, bool move);

    // Set while a drag that entered a target in Folders mode goes on: the
    // tree's folder, to which the tree returns when the drag leaves it.
    const QString& rememberedTreeFolder() const { return rememberedTreeFolder_; }
    bool favouritesPress() const { return favouritesPress_; }
    QPoint pressPoint() const { return pressPoint_; }
    QTimer* scrollTimer() const { return tmrscroll_; }
    FileDropTarget& gridDropTarget() { return DrpFiles_; }
    FileDropTarget& treeDropTarget() { return DrpDirectory_; }
    FileDropTarget& windowDropTarget() { return DrpForm_; }
    FileDragSource& dragSource() { return DropSource1_; }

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

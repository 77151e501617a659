// The seven window layouts: where the left panel, the mode pages, the
// thumbnail grid and the image pane go.

#include "browser/mainwindow/MainWindow.h"

#include "browser/thumbnails/ThumbnailGrid.h"
#include "foundation/core/CommonRoutines.h"

#include <QBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

namespace quiv {

namespace {

void setLeading(QSplitter* splitter, int size)
{
    const int total = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    size = std::clamp(size, 0, std::max(0, total - 1));
    splitter->setSizes({size, std::max(0, total - size)});
}

// The box layout, at any depth, that holds the widget.
QBoxLayout* boxHolding(QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int item = 0; item < layout->count(); ++item) {
        if (QBoxLayout* found = boxHolding(layout->itemAt(item)->layout(), widget))
            return found;
    }
    return nullptr;
}

} // namespace

bool MainWindow::swapsPanes(int layout)
{
    return layout == 0 || layout == 2 || layout == 6;
}

MainWindow::LayoutShape MainWindow::layoutShape(int layout)
{
    LayoutShape shape;
    shape.leftColumn = layout >= 1 && layout <= 3;
    shape.modePagesBeside = layout == 3 || layout == 5 || layout == 6;
    shape.swapped = swapsPanes(layout);
    return shape;
}

// The image pane in the image panel and the grid in the grid panel, or the
// other way round.
void MainWindow::placePanes(bool swapped)
{
    QWidget* paneHome = swapped ? pnlFileGrid_ : ImagePanel_;
    QWidget* gridHome = swapped ? ImagePanel_ : pnlFileGrid_;
    if (ImageScrollBox_->parentWidget() != paneHome)
        paneHome->layout()->addWidget(ImageScrollBox_);
    if (ThumbGrid_->parentWidget() != gridHome)
        gridHome->layout()->addWidget(ThumbGrid_);
}

void MainWindow::applyWindowLayout(int layout, bool resetSizes)
{
    layout = std::clamp(layout, 0, 6);
    if (layout == layout_ && layoutApplied_)
        return;
    layout_ = layout;
    layoutApplied_ = true;
    setUpdatesEnabled(false);
    ImagePanel_->show();
    pnlFileGrid_->show();
    const LayoutShape shape = layoutShape(layout);
    splModes_->setOrientation(shape.modePagesBeside ? Qt::Horizontal : Qt::Vertical);
    splMain_->setOrientation(shape.leftColumn ? Qt::Horizontal : Qt::Vertical);
    placePanes(shape.swapped && !fullScreen_);
    if (resetSizes) {
        settings_.setNumber(Setting::Mode3Height, ScaleForDPI(220));
        settings_.setNumber(Setting::Mode4Height, ScaleForDPI(130));
        // The left panel's share never leaves the picture without room.
        const int limit = (shape.leftColumn ? width() : height()) - ImagePanel_->minimumWidth();
        int leading = PercentOf(height(), layout == 4 ? 55 : 40);
        if (shape.leftColumn)
            leading = std::min(PercentOf(height(), 60), limit);
        setLeading(splMain_, std::max(0, leading));
        if (shape.modePagesBeside)
            setLeading(splModes_, (shape.leftColumn ? leading : splMain_->width()) / 2);
        else
            setLeading(splModes_, settings_.number(browseMode_ == 4 ? Setting::Mode4Height : Setting::Mode3Height));
    }
    fitPanelButtons();
    centrePicture(true);
    setUpdatesEnabled(true);
}

void MainWindow::setupLayouts()
{
    for (QSplitter* splitter : {splMain_, splModes_})
        connect(splitter, &QSplitter::splitterMoved, this, &MainWindow::fitPanelButtons);
}

void MainWindow::fitLeftPanel()
{
    fitPanelButtons();
}

void MainWindow::fitPanelButtons()
{
    if (browseMode_ == 4)
        fixFavouritesButtons();
    else
        fixFolderButtons();
}

// The two buttons under the tree meet in the middle, each at most 105 wide,
// with shorter captions when they are narrow.
void MainWindow::fixFolderButtons()
{
    const int half = btnCreateSubFolder_->parentWidget()->width() / 2;
    const int width = std::max(0, std::min(ScaleForDPI(105), half - 3));
    for (QPushButton* button : {btnShowFavDir_, btnCreateSubFolder_})
        button->setFixedWidth(width);
    btnCreateSubFolder_->setText(width < ScaleForDPI(89) ? QStringLiteral("Create") : QStringLiteral("Create Folder"));
    btnShowFavDir_->setText(width >= ScaleForDPI(103) ? QStringLiteral("Favorite Folders") : QStringLiteral("Favorites"));
}

// The favourites buttons stand in a column on the tall narrow page of layout
// 3 and in one row otherwise.
void MainWindow::fixFavouritesButtons()
{
    auto* remove = tabfavorites_->findChild<QToolButton*>(QStringLiteral("btnremovebkmk"));
    if (!remove)
        return;
    const bool column = layout_ == 3;
    if (QBoxLayout* row = boxHolding(tabfavorites_->layout(), remove))
        row->setDirection(column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (const char* name : {"btnremovebkmk", "btnclearall", "btnupdatebkmk", "bkmkup", "bkmkdown"}) {
        if (auto* button = tabfavorites_->findChild<QToolButton*>(QLatin1String(name)))
            button->setSizePolicy(column ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    remove->setText(remove->width() < ScaleForDPI(63) && !column ? QStringLiteral("Rmve") : QStringLiteral("Remove"));
}

} // namespace quiv

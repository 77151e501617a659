// The seven window layouts: where the left panel, the mode pages, the
// thumbnail grid and the image pane go.

#include "browser/mainwindow/MainUnit.h"

#include "browser/thumbnails/lbxThumbGrid.h"
#include "foundation/WRoutine.h"

#include <QLayout>
#include <QSplitter>
#include <QTabWidget>

namespace quiv {

namespace {

void setLeading(QSplitter* splitter, int size)
{
    const int total = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    size = std::clamp(size, 0, std::max(0, total - 1));
    splitter->setSizes({size, std::max(0, total - size)});
}

} // namespace

bool TfrmMain::swapsPanes(int layout)
{
    return layout == 0 || layout == 2 || layout == 6;
}

TfrmMain::LayoutShape TfrmMain::layoutShape(int layout)
{
    LayoutShape shape;
    shape.leftColumn = layout >= 1 && layout <= 3;
    shape.modePagesBeside = layout == 3 || layout == 5 || layout == 6;
    shape.swapped = swapsPanes(layout);
    return shape;
}

// The image pane in the image panel and the grid in the grid panel, or the
// other way round.
void TfrmMain::placePanes(bool swapped)
{
    QWidget* paneHome = swapped ? pnlFileGrid_ : ImagePanel_;
    QWidget* gridHome = swapped ? ImagePanel_ : pnlFileGrid_;
    if (ImageScrollBox_->parentWidget() != paneHome)
        paneHome->layout()->addWidget(ImageScrollBox_);
    if (ThumbGrid_->parentWidget() != gridHome)
        gridHome->layout()->addWidget(ThumbGrid_);
}

void TfrmMain::SetFRMLayout(int layout, bool resetSizes)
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
            setLeading(splModes_, leading / 2);
        else
            setLeading(splModes_, settings_.number(browseMode_ == 4 ? Setting::Mode4Height : Setting::Mode3Height));
    }
    centreimage(true);
    setUpdatesEnabled(true);
}

} // namespace quiv

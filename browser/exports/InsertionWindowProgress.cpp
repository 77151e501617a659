// The progress of an export of the current list in the insertion progress window, whose Cancel stops it.

#include "browser/exports/InsertionWindowProgress.h"

#include "dialogs/output/ThumbnailPageRenderer.h"
#include "dialogs/editing/InsertionProgressDialog.h"

#include <QCoreApplication>

namespace quiv {

void InsertionWindowProgress::step()
{
    InsertionProgressDialog::stepActive();
    QCoreApplication::processEvents();
}

bool InsertionWindowProgress::stopRequested() const
{
    return thumbnailRunFlags().cancelled();
}

void InsertionWindowProgress::clearStopFlags()
{
    thumbnailRunFlags().stop = false;
    thumbnailRunFlags().printingAbort = false;
}

} // namespace quiv

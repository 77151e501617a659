// The progress of an export of the current list in the insertion progress window, whose Cancel stops it.
#pragma once

#include "browser/exports/ExportProgress.h"

namespace quiv {

// Steps the insertion progress window of the run, when one is shown, and
// lets it paint and take its Cancel; a stop is the thumbnail runs' stop or
// printing-abort flag.
class InsertionWindowProgress : public ExportProgress {
public:
    void step() override;
    bool stopRequested() const override;
    // Clears both flags before a run.
    static void clearStopFlags();
};

} // namespace quiv

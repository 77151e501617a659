#pragma once

#include "imaging/PixelGraphic.h"

namespace quiv {

// Runs body between the image's OnProgressStart and OnProgressEnd events, with
// sender as the Sender of both; OnProgressEnd also fires when body throws.
template <class Body>
void runWithProgress(const PixelGraphic& graphic, const void* sender, Body&& body)
{
    graphic.DoProgressStart(sender);
    try {
        body();
    } catch (...) {
        graphic.DoProgressEnd(sender);
        throw;
    }
    graphic.DoProgressEnd(sender);
}

} // namespace quiv

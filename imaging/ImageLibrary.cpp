/*
 * Brings the library's global state up and down, with one flag that makes repeated initialization
 * do nothing until finalization resets it.
 */
#include "imaging/ImageLibrary.h"

#include "imaging/FormatRegistry.h"
#include "imaging/PixelCanvas.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/formats/Formats.h"

namespace quiv {

namespace {
bool initialized = false;
}

void InitializeImageLibrary()
{
    if (initialized)
        return;
    checkMessageTable();
    resetImagingSettings();
    resetCodecOptions();
    FormatRegistry& registry = fileFormatRegistry();
    // Empties and reopens the registry, so a start that threw halfway can be repeated; the flag is
    // set only at the end.
    registry.clear();
    registerAllFormats(registry);
    registry.seal();
    initialized = true;
}

void FinalizeImageLibrary() noexcept
{
    releaseCanvasContexts();
    fileFormatRegistry().clear();
    initialized = false;
}

bool imageLibraryInitialized() noexcept
{
    return initialized;
}

} // namespace quiv

#include "imaging/formats/Formats.h"

#include "imaging/FormatRegistry.h"

namespace quiv {

void registerAllFormats(FormatRegistry& registry)
{
    // The registration order of the codecs: one line per codec, in this order:
    // BMP, JPEG, PNG, PCX, PBM/PGM/PPM, Targa, TIFF, GIF, ICO, WMF/EMF.
    registerBmpFormat(registry);
    registerJpegFormat(registry);
    registerPngFormat(registry);
    registerPcxFormat(registry);
    registerPxmFormat(registry);
    registerTgaFormat(registry);
    registerTiffFormat(registry);
    registerGifFormat(registry);
    registerIcoFormat(registry);
    registerMetafileFormats(registry);
    (void)registry;
}

} // namespace quiv

#pragma once

namespace quiv {

class FormatRegistry;

// One registration routine per codec. Each adds its readers and then its writers
// to the registry in the order of its extensions; the BMP codec also sets the
// registry's DefaultBMPWriter.
void registerBmpFormat(FormatRegistry& registry);
void registerJpegFormat(FormatRegistry& registry);
void registerPngFormat(FormatRegistry& registry);
void registerPcxFormat(FormatRegistry& registry);
void registerPxmFormat(FormatRegistry& registry);
void registerTgaFormat(FormatRegistry& registry);
void registerTiffFormat(FormatRegistry& registry);
void registerGifFormat(FormatRegistry& registry);
void registerIcoFormat(FormatRegistry& registry);
void registerMetafileFormats(FormatRegistry& registry);

// Calls the routines above in the registration order of the library.
void registerAllFormats(FormatRegistry& registry);

} // namespace quiv

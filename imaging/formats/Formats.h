#pragma once

namespace quiv {

class TFileFormatRegistry;

// One registration routine per codec. Each adds its readers and then its writers
// to the registry in the order of its extensions; the BMP codec also sets the
// registry's DefaultBMPWriter.
void registerBmpFormat(TFileFormatRegistry& registry);
void registerJpegFormat(TFileFormatRegistry& registry);
void registerPngFormat(TFileFormatRegistry& registry);
void registerPcxFormat(TFileFormatRegistry& registry);
void registerPxmFormat(TFileFormatRegistry& registry);
void registerTgaFormat(TFileFormatRegistry& registry);
void registerTiffFormat(TFileFormatRegistry& registry);
void registerGifFormat(TFileFormatRegistry& registry);
void registerIcoFormat(TFileFormatRegistry& registry);
void registerMetafileFormats(TFileFormatRegistry& registry);

// Calls the routines above in the registration order of the library.
void registerAllFormats(TFileFormatRegistry& registry);

} // namespace quiv

#pragma once

#include "foundation/core/Numbers.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quiv {

// A font as the library's settings describe it.
struct FontDescription {
    QString Face;
    int Height = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// The library-wide settings record.
struct ImagingSettings {
    // Column of the message table: 0 English (the only one the system uses),
    // 1 German, 2 French, 3 Dutch, 4 Spanish, 5 the sixth column.
    std::uint8_t PGLanguage = 0;
    // Font of the filter dialogs; none means the default dialog font.
    std::optional<FontDescription> FilterDialogFont;
    // Font of the open dialog's information panel.
    FontDescription InfoPanelFont;
};

extern ImagingSettings PGSettings;

struct Fraction {
    std::int32_t Numerator = 0;
    std::int32_t Denominator = 1;
};

// Option variables, read by the codecs at each call. The program changes
// PGJPEGQuality and PGJPEGProgressive between calls; the rest keep their
// start-up values (listed in ImagingSettings.cpp; tests set what they need).
extern ExtendedFloat& PGDisplayGamma;
extern bool& PGCorrectGamma;
extern bool& PGExpand16BitChannels;
extern std::uint8_t& PGJPEGReadDCTMethod;
extern std::uint8_t& PGJPEGWriteDCTMethod;
extern std::uint8_t& PGJPEGQuality;
extern bool& PGJPEGProgressive;
extern bool& PGPNGUseBackground;
extern bool& PGPNGWriteGamma;
extern bool& PGPxMWriteBinary;
extern bool& PGTIFFReadAllIFDs;
extern std::int32_t& PGTIFFMaxIFDs;
extern std::int32_t& PGTIFFCompression;
extern bool& PGTIFFWriteCMYK;
extern bool& PGTIFFMinIsWhite;
extern bool& PGTIFFBigEndian;
extern std::uint8_t& PGTIFFResolutionUnit;
extern Fraction& PGTIFFXResolution;
extern Fraction& PGTIFFYResolution;

// Put the settings record and the option variables back to their start-up values.
void resetImagingSettings();
void resetCodecOptions();

} // namespace quiv

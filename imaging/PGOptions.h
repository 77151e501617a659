#pragma once

#include "foundation/Numbers.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quiv {

// A font as the library's settings describe it.
struct TPGFontDescription {
    QString Face;
    int Height = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// The library-wide settings record.
struct TPGSettings {
    // Column of the message table: 0 English (the only one the system uses),
    // 1 German, 2 French, 3 Dutch, 4 Spanish, 5 the sixth column.
    std::uint8_t PGLanguage = 0;
    // Font of the filter dialogs; none means the default dialog font.
    std::optional<TPGFontDescription> FilterDialogFont;
    // Font of the open dialog's information panel.
    TPGFontDescription InfoPanelFont;
};

extern TPGSettings PGSettings;

struct TPGRational {
    std::int32_t Numerator = 0;
    std::int32_t Denominator = 1;
};

// Option variables, read by the codecs at each call. The program changes
// PGJPEGQuality and PGJPEGProgressive between calls; the rest keep their
// start-up values (tests set what they need).
extern Extended PGDisplayGamma;        // 2.2
extern bool PGCorrectGamma;            // true
extern bool PGExpand16BitChannels;     // true
extern std::uint8_t PGJPEGReadDCTMethod;  // 0 (JDCT_ISLOW)
extern std::uint8_t PGJPEGWriteDCTMethod; // 2 (JDCT_FLOAT)
extern std::uint8_t PGJPEGQuality;     // 80
extern bool PGJPEGProgressive;         // false
extern bool PGPNGUseBackground;        // true
extern bool PGPNGWriteGamma;           // true
extern bool PGPxMWriteBinary;          // false
extern bool PGTIFFReadAllIFDs;         // false
extern std::int32_t PGTIFFMaxIFDs;     // 1000
extern std::int32_t PGTIFFCompression; // 1 (none); 32773 PackBits
extern bool PGTIFFWriteCMYK;           // false
extern bool PGTIFFMinIsWhite;          // false
extern bool PGTIFFBigEndian;           // false
extern std::uint8_t PGTIFFResolutionUnit; // 1
extern TPGRational PGTIFFXResolution;  // 300/1
extern TPGRational PGTIFFYResolution;  // 300/1

// Put the settings record and the option variables back to their start-up values.
void resetPGSettings();
void resetPGOptions();

} // namespace quiv

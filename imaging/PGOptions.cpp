#include "imaging/PGOptions.h"

namespace quiv {

TPGSettings PGSettings;

Extended PGDisplayGamma = 2.2L;
bool PGCorrectGamma = true;
bool PGExpand16BitChannels = true;
std::uint8_t PGJPEGReadDCTMethod = 0;
std::uint8_t PGJPEGWriteDCTMethod = 2;
std::uint8_t PGJPEGQuality = 80;
bool PGJPEGProgressive = false;
bool PGPNGUseBackground = true;
bool PGPNGWriteGamma = true;
bool PGPxMWriteBinary = false;
bool PGTIFFReadAllIFDs = false;
std::int32_t PGTIFFMaxIFDs = 1000;
std::int32_t PGTIFFCompression = 1;
bool PGTIFFWriteCMYK = false;
bool PGTIFFMinIsWhite = false;
bool PGTIFFBigEndian = false;
std::uint8_t PGTIFFResolutionUnit = 1;
TPGRational PGTIFFXResolution{300, 1};
TPGRational PGTIFFYResolution{300, 1};

void resetPGSettings()
{
    PGSettings.PGLanguage = 0;
    PGSettings.FilterDialogFont.reset();
    PGSettings.InfoPanelFont = TPGFontDescription{QStringLiteral("MS Sans Serif"), 8, 400,
                                                  false, false, false};
}

void resetPGOptions()
{
    PGDisplayGamma = 2.2L;
    PGCorrectGamma = true;
    PGExpand16BitChannels = true;
    PGJPEGReadDCTMethod = 0;
    PGJPEGWriteDCTMethod = 2;
    PGJPEGQuality = 80;
    PGJPEGProgressive = false;
    PGPNGUseBackground = true;
    PGPNGWriteGamma = true;
    PGPxMWriteBinary = false;
    PGTIFFReadAllIFDs = false;
    PGTIFFMaxIFDs = 1000;
    PGTIFFCompression = 1;
    PGTIFFWriteCMYK = false;
    PGTIFFMinIsWhite = false;
    PGTIFFBigEndian = false;
    PGTIFFResolutionUnit = 1;
    PGTIFFXResolution = {300, 1};
    PGTIFFYResolution = {300, 1};
}

} // namespace quiv

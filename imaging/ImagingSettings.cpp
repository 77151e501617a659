/*
 * Holds the library's global settings: PGSettings, and the codec options, which live in one struct
 * and are reached through references to its members. As those references share the single options
 * object, assigning a fresh struct to it resets them all at once. The variables are plain rather
 * than atomic, so a change must not overlap an access from another thread.
 */
#include "imaging/ImagingSettings.h"

namespace quiv {

ImagingSettings PGSettings;

namespace {

// The option variables with their start-up values; resetCodecOptions puts them
// all back.
struct OptionVariables {
    // The L suffix keeps the constant in long double precision; a plain 2.2 would first be rounded
    // to double.
    ExtendedFloat PGDisplayGamma = 2.2L;
    bool PGCorrectGamma = true;
    bool PGExpand16BitChannels = true;
    std::uint8_t PGJPEGReadDCTMethod = 0; // JDCT_ISLOW
    std::uint8_t PGJPEGWriteDCTMethod = 2; // JDCT_FLOAT
    std::uint8_t PGJPEGQuality = 80;
    bool PGJPEGProgressive = false;
    bool PGPNGUseBackground = true;
    bool PGPNGWriteGamma = true;
    bool PGPxMWriteBinary = false;
    bool PGTIFFReadAllIFDs = false;
    std::int32_t PGTIFFMaxIFDs = 1000;
    std::int32_t PGTIFFCompression = 1; // none; 32773 PackBits
    bool PGTIFFWriteCMYK = false;
    bool PGTIFFMinIsWhite = false;
    bool PGTIFFBigEndian = false;
    std::uint8_t PGTIFFResolutionUnit = 1;
    Fraction PGTIFFXResolution{300, 1};
    Fraction PGTIFFYResolution{300, 1};
};

// constinit has the values in place before any dynamic initializer runs, so start-up code in other
// source files can read them. Each member initializer must therefore stay a constant expression.
constinit OptionVariables options;

} // namespace

// A reference cannot be bound again, so a reset has to write into options rather than use another
// object.
constinit ExtendedFloat& PGDisplayGamma = options.PGDisplayGamma;
constinit bool& PGCorrectGamma = options.PGCorrectGamma;
constinit bool& PGExpand16BitChannels = options.PGExpand16BitChannels;
constinit std::uint8_t& PGJPEGReadDCTMethod = options.PGJPEGReadDCTMethod;
constinit std::uint8_t& PGJPEGWriteDCTMethod = options.PGJPEGWriteDCTMethod;
constinit std::uint8_t& PGJPEGQuality = options.PGJPEGQuality;
constinit bool& PGJPEGProgressive = options.PGJPEGProgressive;
constinit bool& PGPNGUseBackground = options.PGPNGUseBackground;
constinit bool& PGPNGWriteGamma = options.PGPNGWriteGamma;
constinit bool& PGPxMWriteBinary = options.PGPxMWriteBinary;
constinit bool& PGTIFFReadAllIFDs = options.PGTIFFReadAllIFDs;
constinit std::int32_t& PGTIFFMaxIFDs = options.PGTIFFMaxIFDs;
constinit std::int32_t& PGTIFFCompression = options.PGTIFFCompression;
constinit bool& PGTIFFWriteCMYK = options.PGTIFFWriteCMYK;
constinit bool& PGTIFFMinIsWhite = options.PGTIFFMinIsWhite;
constinit bool& PGTIFFBigEndian = options.PGTIFFBigEndian;
constinit std::uint8_t& PGTIFFResolutionUnit = options.PGTIFFResolutionUnit;
constinit Fraction& PGTIFFXResolution = options.PGTIFFXResolution;
constinit Fraction& PGTIFFYResolution = options.PGTIFFYResolution;

void resetImagingSettings()
{
    // Language 0 picks the first text column, English.
    PGSettings.PGLanguage = 0;
    PGSettings.FilterDialogFont.reset();
    PGSettings.InfoPanelFont = FontDescription{QStringLiteral("MS Sans Serif"), 8, 400,
                                                  false, false, false};
}

void resetCodecOptions()
{
    // The temporary takes its values from the member initializers, so a new option with an
    // initializer is reset without any change here.
    options = OptionVariables{};
}

} // namespace quiv

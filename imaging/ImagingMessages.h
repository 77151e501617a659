#pragma once

#include <QString>

#include <cstdint>

namespace quiv {

// Numbers of the library's message table. Every text the image library shows
// or puts into an exception is looked up by one of these.
enum class ImagingMessage : std::uint8_t {
    None = 0,
    XYIndexOutOfRange = 1,       // "X, Y index out of range"
    NoPalette = 2,               // "No palette"
    InvalidPaletteIndex = 3,     // "Invalid palette index"
    UnknownClipboardFormat = 4,  // "Unknown clipboard format"
    InvalidTemporaryFile = 5,    // "Invalid temporary file"
    UnknownFileFormat = 6,       // "Unknown file format"
    FieldInvalid = 7,            // "%S1 invalid"
    BlackAndWhite = 8,           // "black and white"
    TwoColors = 9,               // "2 colors"
    SixteenShadesOfGray = 10,    // "16 shades of gray"
    SixteenSystemColors = 11,    // "16 system colors"
    SixteenColors = 12,          // "16 colors"
    ShadesOfGray256 = 13,        // "256 shades of gray"
    Colors256 = 14,              // "256 colors"
    MillionColors = 15,          // "16.7 million colors"
    IsEmpty = 16,                // "%S1 is empty"
    SaveResolutionWarning = 17,  // "The graphic cannot be saved to a %S1 file ... (%S3)."
    CannotSaveResolution = 18,   // "The graphic cannot be saved with to a %S1 file ... (%S2)"
    UnknownFileExtension = 19,   // "Unknown file extension "%S1""
    InvalidValueFor = 20,        // "Invalid value for %S1"
    NegativeHeight = 21,         // "Negative height"
    NegativeWidth = 22,          // "Negative width"
    FilterSourceIsTarget = 23,   // "Cannot apply this filter to a source that is identical to the target"
    Bit = 24,                    // "bit"
    ImageFiles = 25,             // "Image files"
    AllFiles = 26,               // "All files"
    InvalidSizeOf = 27,          // "Invalid size of %S1"
    Warning = 28,                // "Warning"
    OperationAborted = 29,       // "Operation aborted on user request"
    NotSupportedSubformat = 30,  // "Not supported subformat"
    Failed = 31,                 // "%S1 failed"
    UnexpectedEndOfFile = 32,    // "Unexpected end of file"
    UnknownSubformat = 33,       // "Unknown subformat"
    NotAFile = 34,               // "Not a %S1 file"
    WidthOrHeightZero = 35,      // "Width = 0 or Height = 0"
    InvalidColorResolution = 36, // "Invalid color resolution"
    UnsupportedFieldType = 37,   // "Unsupported field type %S1"
    InvalidRowByteCount = 38,    // "Invalid count of bytes in row %S1"
    UnsupportedCompression = 39, // "Unsupported Compression"
    SaturationHue = 40,          // "Saturation=0 and Hue defined"
    OutOfRange = 41,             // "%S1 out of range"
    OK = 42,
    Cancel = 43,
    RGBFilter = 44,
    R = 45,
    G = 46,
    B = 47,
    CMYFilter = 48,
    C = 49,
    M = 50,
    CmyY = 51,
    YCbCrFilter = 52,
    YCbCrY = 53,
    Cb = 54,
    Cr = 55,
    HLSFilter = 56,
    H = 57,
    L = 58,
    S = 59,
    HSVFilter = 60,
    V = 61,
    NegativeFilter = 62,
    Gamma = 63,
    RGB = 64,
    Y = 65,
    Brightness = 66,
    Contrast = 67,
    ApplyOn = 68,
    BCGFilter = 69,              // "Brightness, Contrast, Gamma Filter"
    GrayscaleFilter = 70,
    RGBWeighting = 71,
    StdDeviation = 72,
    Strength = 73,
    Sharpen = 74,
    Detail = 75,
    Smooth = 76,
    Radius = 77,
    Blur = 78,
    Contour = 79,
    White = 80,
    Black = 81,
    PlusMinus = 82,              // the plus-minus sign
    Degree = 83,                 // the degree sign
    Last = 84,
};

inline constexpr int PGLangStrEntryCount = 85;
inline constexpr int PGLanguageCount = 6; // English, German, French, Dutch, Spanish, sixth column

// One record of the message table: its number and one text per language column
// (nullptr for no text).
struct ImagingMessageEntry {
    std::uint8_t Number;
    const char* Texts[PGLanguageCount];
};

// The table in number order.
const ImagingMessageEntry* getMessageTable() noexcept;

// The text of message Id in the current language (PGSettings.PGLanguage). A
// selector above 5 leaves S unchanged.
void loadMessage(std::uint8_t id, QString& s);
void loadMessageWithS1(std::uint8_t id, const QString& s1, QString& s);
void loadMessageWithS2(std::uint8_t id, const QString& s1, const QString& s2, QString& s);
void loadMessageWithS3(std::uint8_t id, const QString& s1, const QString& s2, const QString& s3,
                 QString& s);

// Returning forms of the same look-ups; each fills exactly as many placeholders
// as it is given arguments.
QString lookUpMessage(ImagingMessage id);
QString lookUpMessage(ImagingMessage id, const QString& s1);
QString lookUpMessage(ImagingMessage id, const QString& s1, const QString& s2);
QString lookUpMessage(ImagingMessage id, const QString& s1, const QString& s2, const QString& s3);

// Replaces the first occurrence of placeholder (e.g. "%S1") in text by value.
void replaceFirstPlaceholder(QString& text, const QString& placeholder, const QString& value);

// The order self-check of the table; raises PixelGraphicError when a record is out
// of place.
void checkMessageTable();

// The same check over any table, so that a broken table can be tested.
void checkMessageTableOrder(const ImagingMessageEntry* entries, int count);

} // namespace quiv

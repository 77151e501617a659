#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QIODevice;

namespace quiv {

class PixelGraphic;

// The fast JPEG decode of the picture display and the thumbnails: the library
// scales the picture down while it decodes (DCT scaling), so a reduced picture
// costs a fraction of a full decode.
enum class JpegReduction : std::uint8_t { Full = 1, Half = 2, Quarter = 4, Eighth = 8 };

struct JpegScaledDecodeOptions {
    JpegReduction reduction = JpegReduction::Full;
    // When set, picks the reduction from the picture's full width and height
    // once the header is read (in place of reduction).
    std::function<JpegReduction(int width, int height)> chooseReduction = {};
    // The fast integer transform and plain upsampling instead of the exact ones.
    bool bestSpeed = false;
};

struct JpegScaledDecodeResult {
    int fullWidth = 0;
    int fullHeight = 0;
    JpegReduction reduction = JpegReduction::Full;
};

// A side of the decoded picture: the full side divided by the reduction,
// rounded up, as the library scales.
int jpegScaledSide(int fullSide, JpegReduction reduction) noexcept;

// Decodes the JPEG stream into graphic at the reduction, row by row straight
// into its pixels: grey files give 8-bit images with the 256-grey palette,
// colour files 24-bit images; CMYK and YCCK files are refused. The graphic's
// Gamma becomes PGDisplayGamma, its progress events report the rows (Sender the
// graphic) and may abort, and library warnings follow its ReadWarningAction.
// Failures raise JpegCodecError with the codec's "JPG: " texts;
// what was decoded before a failure stays in the graphic.
JpegScaledDecodeResult decodeJpegScaled(QIODevice& stream, PixelGraphic& graphic,
                                        const JpegScaledDecodeOptions& options);
// The same for a file; a file that cannot be opened raises JpegCodecError.
JpegScaledDecodeResult decodeJpegFileScaled(const QString& fileName, PixelGraphic& graphic,
                                            const JpegScaledDecodeOptions& options);

} // namespace quiv

/*
 * Decodes a JPEG at full, half, quarter or eighth size by handing the reduction to the library.
 * The header is read first, since the caller's choice of reduction needs the full size; the
 * scaling and quality settings follow, and then the rows go into the graphic.
 */
#include "imaging/JpegScaledDecode.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/JpegGlue.h"
#include "platform/SystemPath.h"

#include <QFile>

namespace quiv {

int jpegScaledSide(int fullSide, JpegReduction reduction) noexcept
{
    // The enumerator's value is the divisor. Adding divisor - 1 rounds up: 1001 at Eighth gives
    // 1008 / 8 = 126. The sum is 64-bit so that a side near the int limit cannot overflow.
    const int divisor = static_cast<int>(reduction);
    return static_cast<int>((static_cast<std::int64_t>(fullSide) + divisor - 1) / divisor);
}

JpegScaledDecodeResult decodeJpegScaled(QIODevice& stream, PixelGraphic& graphic,
                                        const JpegScaledDecodeOptions& options)
{
    jpeg::Decompressor decompressor(stream, graphic.GetReadWarningAction());
    graphic.SetGamma(PGDisplayGamma);
    decompressor.readHeader();

    jpeg_decompress_struct& info = decompressor.info();
    JpegScaledDecodeResult result{.fullWidth = static_cast<int>(info.image_width),
                                  .fullHeight = static_cast<int>(info.image_height),
                                  .reduction = options.reduction};
    if (options.chooseReduction)
        result.reduction = options.chooseReduction(result.fullWidth, result.fullHeight);
    // These settings must follow readHeader, because reading the header puts libjpeg's parameters
    // back to their defaults.
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned int>(result.reduction);
    info.dct_method = options.bestSpeed ? JDCT_IFAST : JDCT_ISLOW;
    info.do_fancy_upsampling = options.bestSpeed ? FALSE : TRUE;
    info.quantize_colors = FALSE;
    info.dither_mode = JDITHER_NONE;
    info.two_pass_quantize = FALSE;
    jpeg::decodeIntoGraphic(decompressor, graphic, nullptr);
    return result;
}

JpegScaledDecodeResult decodeJpegFileScaled(const QString& fileName, PixelGraphic& graphic,
                                            const JpegScaledDecodeOptions& options)
{
    QFile file;
    QString reason;
    if (!openForReading(file, fileName, &reason))
        throw JpegCodecError(QStringLiteral("JPG: ") + reason);
    return decodeJpegScaled(file, graphic, options);
}

} // namespace quiv

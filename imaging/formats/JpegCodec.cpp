#include "imaging/formats/JpegCodec.h"

#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/Palettes.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/JpegGlue.h"

#include <algorithm>
#include <array>

namespace quiv {

namespace {

const QString FormatDescription = QStringLiteral("JPEG (JFIF compliant)");
const QString Prefix = QStringLiteral("JPG: ");

// The sets of save codes 5 (256 shades of grey) and 7 (16.7 million colours).
constexpr TSaveColorResolutions JpegResolutions{(1u << 5) | (1u << 7)};

QString colorSpaceName(J_COLOR_SPACE space)
{
    static const std::array<const char*, 6> names = {"unknown", "GrayScale", "RGB",
                                                      "YCbCr",   "CMYK",      "YCbCrK"};
    const auto index = static_cast<std::size_t>(space);
    return index < names.size() ? QString::fromLatin1(names[index]) : QString();
}

QString subFormatText(const jpeg_decompress_struct& header)
{
    QString text = colorSpaceName(header.jpeg_color_space);
    if (header.progressive_mode)
        text += QStringLiteral(", Progressive");
    if (header.saw_Adobe_marker)
        text.prepend(QStringLiteral("Adope, "));
    if (header.saw_JFIF_marker)
        text.prepend(QStringLiteral("JFIF, "));
    return text;
}

QString colorsText(int components)
{
    switch (components) {
    case 1:
        return QStringLiteral("256");
    case 2:
        return QStringLiteral("64K");
    case 3:
        return QStringLiteral("16.7M");
    case 4:
        return QStringLiteral("4294.9M");
    default:
        return QStringLiteral("?");
    }
}

bool hasGray256Palette(const TPixelGraphic& graphic)
{
    return std::ranges::equal(graphic.GetPaletteEntries(), StandardPalette(pGray256));
}

} // namespace

TJPGFileFormatReader::TJPGFileFormatReader()
    : TJPGFileFormatReader(QStringLiteral("TJPGFileFormatReader"), QStringLiteral("jpg"))
{
}

TJPGFileFormatReader::TJPGFileFormatReader(QString className, QString extension)
    : TFileFormatReader(std::move(className), std::move(extension), FormatDescription, true)
{
}

TJPEGFileFormatReader::TJPEGFileFormatReader()
    : TJPGFileFormatReader(QStringLiteral("TJPEGFileFormatReader"), QStringLiteral("jpeg"))
{
}

TJIFFileFormatReader::TJIFFileFormatReader()
    : TJPGFileFormatReader(QStringLiteral("TJIFFileFormatReader"), QStringLiteral("jif"))
{
}

bool TJPGFileFormatReader::CheckSignature(const Header& header) const noexcept
{
    return header[0] == 0xFF && header[1] == 0xD8;
}

void TJPGFileFormatReader::Read(QIODevice& stream, TPixelGraphic& graphic, int index) const
{
    if (index != 0)
        throw EPGJPGFileFormatReaderWriter(Prefix + pgMessage(PGMsg::FieldInvalid, QStringLiteral("Index")));
    jpeg::Decompressor decompressor(stream, graphic.GetReadWarningAction());
    graphic.SetGamma(PGDisplayGamma);
    decompressor.readHeader();

    jpeg_decompress_struct& info = decompressor.info();
    info.scale_num = 1;
    info.scale_denom = 1;
    info.dct_method = graphic.GetFastLoad() ? JDCT_IFAST : static_cast<J_DCT_METHOD>(PGJPEGReadDCTMethod);
    info.quantize_colors = FALSE;
    info.dither_mode = JDITHER_NONE;
    info.two_pass_quantize = FALSE;
    jpeg::decodeIntoGraphic(decompressor, graphic, this);
}

void TJPGFileFormatReader::ReadInfo(QIODevice& stream, int index, TImageInfo& info) const
{
    TFileFormatReader::ReadInfo(stream, index, info);
    if (index != 0)
        throw EPGJPGFileFormatReaderWriter(Prefix + pgMessage(PGMsg::InvalidValueFor, QStringLiteral("Index")));
    // A warning in the header (an odd marker, a newer JFIF revision) does not
    // make a loadable file unreadable here.
    jpeg::Decompressor decompressor(stream, pgwaIgnore);
    decompressor.readHeader();
    const jpeg_decompress_struct& header = decompressor.info();
    info.Width = static_cast<int>(header.image_width);
    info.Height = static_cast<int>(header.image_height);
    info.SubFormat = subFormatText(header);
    info.Colors = colorsText(header.num_components);
    info.BitCount = 8 * header.num_components;
}

TJPGFileFormatWriter::TJPGFileFormatWriter()
    : TJPGFileFormatWriter(QStringLiteral("TJPGFileFormatWriter"), QStringLiteral("jpg"), true)
{
}

TJPGFileFormatWriter::TJPGFileFormatWriter(QString className, QString extension, bool listed)
    : TFileFormatWriter(std::move(className), std::move(extension), FormatDescription, listed, JpegResolutions)
{
}

TJPEGFileFormatWriter::TJPEGFileFormatWriter()
    : TJPGFileFormatWriter(QStringLiteral("TJPEGFileFormatWriter"), QStringLiteral("jpeg"), false)
{
}

TJIFFileFormatWriter::TJIFFileFormatWriter()
    : TJPGFileFormatWriter(QStringLiteral("TJIFFileFormatWriter"), QStringLiteral("jif"), false)
{
}

void TJPGFileFormatWriter::Write(QIODevice& stream, const TPixelGraphic& graphic) const
{
    jpeg::Compressor compressor(stream, graphic.GetReadWarningAction());
    const TColorResolution resolution = graphic.GetColorResolution();
    const bool grey = resolution == TColorResolution::Bits8 && hasGray256Palette(graphic);
    if (!grey && resolution != TColorResolution::Bits24)
        throw EPGJPGFileFormatReaderWriter(Prefix + pgMessage(PGMsg::InvalidValueFor, QStringLiteral("BitCount")));

    const int height = graphic.GetHeight();
    compressor.configure({.width = graphic.GetWidth(),
                          .height = height,
                          .grey = grey,
                          .progressive = PGJPEGProgressive,
                          .quality = PGJPEGQuality,
                          .dctMethod = static_cast<J_DCT_METHOD>(PGJPEGWriteDCTMethod)});
    compressor.start();
    // A save always runs to the end: Abort is not consulted.
    runWithProgress(graphic, this, [&] {
        for (int next = 0; next < height; ++next) {
            compressor.writeScanline(graphic.ScanLine(next));
            graphic.DoProgress(next + 1, height, this);
        }
    });
    compressor.finish();
}

void registerJpegFormat(TFileFormatRegistry& registry)
{
    registry.addReader(std::make_unique<TJPGFileFormatReader>());
    registry.addReader(std::make_unique<TJPEGFileFormatReader>());
    registry.addReader(std::make_unique<TJIFFileFormatReader>());
    registry.addWriter(std::make_unique<TJPGFileFormatWriter>());
    registry.addWriter(std::make_unique<TJPEGFileFormatWriter>());
    registry.addWriter(std::make_unique<TJIFFileFormatWriter>());
}

} // namespace quiv

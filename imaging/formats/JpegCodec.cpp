/*
 * Connects the application's images and JPEG settings with the libjpeg wrappers, and registers
 * readers and writers for three file extensions. The jpeg and jif classes pass other constructor
 * arguments and inherit all their behaviour from the jpg ones. Read parses the header, sets the
 * decoding options and leaves the pixels to decodeIntoGraphic, while ReadInfo stops after the
 * header. Write first makes sure that the image is 24-bit or true 256-grey, then feeds its rows to
 * the compressor from top to bottom.
 */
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
constexpr SaveColorResolutions JpegResolutions{(1u << 5) | (1u << 7)};

QString colorSpaceName(J_COLOR_SPACE space)
{
    // Indexed by the numeric value of J_COLOR_SPACE, so the order must follow that enumeration;
    // values from 6 up give an empty name.
    static const std::array<const char*, 6> names = {"unknown", "GrayScale", "RGB",
                                                      "YCbCr",   "CMYK",      "YCbCrK"};
    const auto index = static_cast<std::size_t>(space);
    return index < names.size() ? QString::fromLatin1(names[index]) : QString();
}

// Prefixes are put in front one after the other, so the JFIF one, added last, comes first: a
// progressive grey JFIF file gives "JFIF, GrayScale, Progressive".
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

// The number of values that 8 bits per component can express: two components give 65536, shown as
// 64K.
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

bool hasGray256Palette(const PixelGraphic& graphic)
{
    // Length, values and order must all agree, because Write passes the pixel indexes on unchanged
    // as grey samples.
    return std::ranges::equal(graphic.GetPaletteEntries(), StandardPalette(pGray256));
}

} // namespace

JpgFileReader::JpgFileReader()
    : JpgFileReader(QStringLiteral("TJPGFileFormatReader"), QStringLiteral("jpg"))
{
}

JpgFileReader::JpgFileReader(QString className, QString extension)
    : FileFormatReader(std::move(className), std::move(extension), FormatDescription, true)
{
}

JpegFileReader::JpegFileReader()
    : JpgFileReader(QStringLiteral("TJPEGFileFormatReader"), QStringLiteral("jpeg"))
{
}

JifFileReader::JifFileReader()
    : JpgFileReader(QStringLiteral("TJIFFileFormatReader"), QStringLiteral("jif"))
{
}

bool JpgFileReader::CheckSignature(const Header& header) const noexcept
{
    // These two bytes are the start-of-image marker that opens a JPEG stream.
    return header[0] == 0xFF && header[1] == 0xD8;
}

void JpgFileReader::Read(QIODevice& stream, PixelGraphic& graphic, int index) const
{
    if (index != 0)
        throw JpegCodecError(Prefix + lookUpMessage(ImagingMessage::FieldInvalid, QStringLiteral("Index")));
    jpeg::Decompressor decompressor(stream, graphic.GetReadWarningAction());
    graphic.SetGamma(PGDisplayGamma);
    decompressor.readHeader();

    // The options have to follow readHeader, since jpeg_read_header fills these fields with its
    // defaults and would overwrite earlier settings.
    jpeg_decompress_struct& info = decompressor.info();
    info.scale_num = 1;
    info.scale_denom = 1;
    // Fast loading overrides the configured DCT method.
    info.dct_method = graphic.GetFastLoad() ? JDCT_IFAST : static_cast<J_DCT_METHOD>(PGJPEGReadDCTMethod);
    info.quantize_colors = FALSE;
    info.dither_mode = JDITHER_NONE;
    info.two_pass_quantize = FALSE;
    jpeg::decodeIntoGraphic(decompressor, graphic, this);
}

void JpgFileReader::ReadInfo(QIODevice& stream, int index, ImageInfo& info) const
{
    FileFormatReader::ReadInfo(stream, index, info);
    if (index != 0)
        throw JpegCodecError(Prefix + lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("Index")));
    // A warning in the header (an odd marker, a newer JFIF revision) does not
    // make a loadable file unreadable here.
    jpeg::Decompressor decompressor(stream, pgwaIgnore);
    decompressor.readHeader();
    const jpeg_decompress_struct& header = decompressor.info();
    info.Width = static_cast<int>(header.image_width);
    info.Height = static_cast<int>(header.image_height);
    info.SubFormat = subFormatText(header);
    // Colours and bit count describe the file's components, not the loaded image: a four-component
    // file is reported with 32 bits here, although decodeIntoGraphic refuses it.
    info.Colors = colorsText(header.num_components);
    info.BitCount = 8 * header.num_components;
}

JpgFileWriter::JpgFileWriter()
    : JpgFileWriter(QStringLiteral("TJPGFileFormatWriter"), QStringLiteral("jpg"), true)
{
}

JpgFileWriter::JpgFileWriter(QString className, QString extension, bool listed)
    : FileFormatWriter(std::move(className), std::move(extension), FormatDescription, listed, JpegResolutions)
{
}

JpegFileWriter::JpegFileWriter()
    : JpgFileWriter(QStringLiteral("TJPEGFileFormatWriter"), QStringLiteral("jpeg"), false)
{
}

JifFileWriter::JifFileWriter()
    : JpgFileWriter(QStringLiteral("TJIFFileFormatWriter"), QStringLiteral("jif"), false)
{
}

void JpgFileWriter::Write(QIODevice& stream, const PixelGraphic& graphic) const
{
    jpeg::Compressor compressor(stream, graphic.GetReadWarningAction());
    const ColorResolution resolution = graphic.GetColorResolution();
    const bool grey = resolution == ColorResolution::Bits8 && hasGray256Palette(graphic);
    // Refused before start, so nothing has been written to the stream yet.
    if (!grey && resolution != ColorResolution::Bits24)
        throw JpegCodecError(Prefix + lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("BitCount")));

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
            // Reports finished rows, so the last call passes height of height.
            graphic.DoProgress(next + 1, height, this);
        }
    });
    // Writes the end-of-image marker and the bytes still in the buffer; for a progressive file the
    // library also runs its remaining coding passes here. Without this call the file would be
    // incomplete.
    compressor.finish();
}

void registerJpegFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<JpgFileReader>());
    registry.addReader(std::make_unique<JpegFileReader>());
    registry.addReader(std::make_unique<JifFileReader>());
    registry.addWriter(std::make_unique<JpgFileWriter>());
    registry.addWriter(std::make_unique<JpegFileWriter>());
    registry.addWriter(std::make_unique<JifFileWriter>());
}

} // namespace quiv

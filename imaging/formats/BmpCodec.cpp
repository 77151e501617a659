/*
 * Handles the 14-byte file header and hands everything after it to the DIB code, in reading as in
 * writing. Both the full read and the information query start with readFileStart, which leaves the
 * stream at the DIB header, so they go on from the same place. The bmp, dib and rle readers differ
 * just in the class name and extension given to the shared constructor; the two writers differ
 * also in whether they are listed. registerBmpFormat gives the registry one of each, and a second
 * bmp writer as the default.
 */
#include "imaging/formats/BmpCodec.h"

#include "imaging/ByteReader.h"
#include "imaging/DIBBody.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/Formats.h"

#include <QIODevice>

namespace quiv {

namespace {

constexpr int FileHeaderSize = 14;

// Refusals made in this codec throw here, so they share the exception type and the "BMP: " prefix.
// The field name must be Latin-1.
[[noreturn]] void refuse(ImagingMessage message, const char* field)
{
    throw BmpReadError(QStringLiteral("BMP: ") + lookUpMessage(message, QString::fromLatin1(field)));
}

// What the 14-byte file header and the following header-size field say. The
// stream is left at the start of the DIB header.
struct BmpFileStart {
    std::uint32_t pixelDataOffset = 0;
    std::uint32_t headerSize = 0;
};

BmpFileStart readFileStart(QIODevice& stream)
{
    ByteReader in(stream, raiseBMPUnexpectedEnd);
    BmpFileStart start;
    in.skip(10);
    start.pixelDataOffset = in.u32le();
    // The size is peeked because it is also the first field of the DIB header, which the callers
    // go on to read from its start. A peek may return fewer bytes without an error, hence the
    // length test.
    const QByteArray size = stream.peek(4);
    if (size.size() < 4)
        raiseBMPUnexpectedEnd();
    ByteReader sizeReader(std::span(reinterpret_cast<const std::uint8_t*>(size.constData()), 4),
                          raiseBMPUnexpectedEnd);
    start.headerSize = sizeReader.u32le();
    // Tested before returning because both callers narrow the size to int.
    if (!isReadableDIBHeaderSize(start.headerSize))
        refuse(ImagingMessage::InvalidSizeOf, "BitmapInfoHeader/BitmapCoreHeader");
    return start;
}

QString compressionSuffix(std::uint32_t compression)
{
    switch (compression) {
    case DIBCompressionNone:
        return QStringLiteral(", RGB");
    case DIBCompressionRLE8:
        return QStringLiteral(", RLE8");
    case DIBCompressionRLE4:
        return QStringLiteral(", RLE4");
    default:
        return {};
    }
}

QString colorsText(int bitCount)
{
    switch (bitCount) {
    case 1:
        return QStringLiteral("2");
    case 4:
        return QStringLiteral("16");
    case 8:
        return QStringLiteral("256");
    case 16:
        return QStringLiteral("64K");
    default:
        return QStringLiteral("16.7M");
    }
}

} // namespace

BmpFileReader::BmpFileReader()
    : BmpFileReader(QStringLiteral("TBMPFileFormatReader"), QStringLiteral("bmp"))
{
}

BmpFileReader::BmpFileReader(QString className, QString extension)
    : FileFormatReader(std::move(className), std::move(extension), QStringLiteral("Bitmap"), true)
{
}

bool BmpFileReader::CheckSignature(const Header& header) const noexcept
{
    return header[0] == 'B' && header[1] == 'M';
}

void BmpFileReader::Read(QIODevice& stream, PixelGraphic& graphic, int index) const
{
    if (index != 0)
        refuse(ImagingMessage::FieldInvalid, "Index");
    const BmpFileStart start = readFileStart(stream);
    // The file counts the pixel offset from its own start, readDIB from the DIB header: 54 becomes
    // 40. Subtracting in 64 bits lets an offset below 14 turn negative instead of wrapping to a
    // huge value.
    readDIB(stream, graphic, static_cast<int>(start.headerSize),
            std::int64_t(start.pixelDataOffset) - FileHeaderSize);
}

void BmpFileReader::ReadInfo(QIODevice& stream, int index, ImageInfo& info) const
{
    FileFormatReader::ReadInfo(stream, index, info);
    if (index != 0)
        refuse(ImagingMessage::InvalidValueFor, "Index");
    const BmpFileStart start = readFileStart(stream);
    ByteReader in(stream, raiseBMPUnexpectedEnd);
    const bool core = start.headerSize == DIBCoreHeaderSize;
    info.SubFormat = core ? QStringLiteral("OS/2") : QStringLiteral("Windows");
    const DIBHeader header = readDIBHeader(in, static_cast<int>(start.headerSize));
    info.Width = static_cast<int>(header.width);
    info.Height = static_cast<int>(header.height);
    info.BitCount = header.bitCount;
    // Core files keep the bare "OS/2"; the others grow by parts, as in "Windows, RLE8" or
    // "Windows, RGB, Top-Down".
    if (!core) {
        info.SubFormat += compressionSuffix(header.compression);
        if (header.height < 0)
            info.SubFormat += QStringLiteral(", Top-Down");
    }
    info.Colors = colorsText(header.bitCount);
}

DibFileReader::DibFileReader()
    : BmpFileReader(QStringLiteral("TDIBFileFormatReader"), QStringLiteral("dib"))
{
}

RleFileReader::RleFileReader()
    : BmpFileReader(QStringLiteral("TRLEFileFormatReader"), QStringLiteral("rle"))
{
}

BmpFileWriter::BmpFileWriter()
    : BmpFileWriter(QStringLiteral("TBMPFileFormatWriter"), QStringLiteral("bmp"), true)
{
}

BmpFileWriter::BmpFileWriter(QString className, QString extension, bool listed)
    : FileFormatWriter(std::move(className), std::move(extension), QStringLiteral("Bitmap"), listed,
                        AllSaveColorResolutions)
{
}

void BmpFileWriter::Write(QIODevice& stream, const PixelGraphic& graphic) const
{
    // Comes before the first byte goes out, so a palette refused here leaves the stream untouched.
    checkWritablePalette(graphic);
    // Pixels follow both headers and a palette of four bytes a colour. With a 40-byte information
    // header and 256 colours that is 14 + 40 + 1024 = 1078.
    const std::uint32_t dataOffset = FileHeaderSize + DIBInfoHeaderSize + 4 * graphic.GetPaletteCount();
    QByteArray fileHeader("BM");
    appendU32le(fileHeader, dataOffset + static_cast<std::uint32_t>(graphic.GetImageSize()));
    appendU16le(fileHeader, 0);
    appendU16le(fileHeader, 0);
    appendU32le(fileHeader, dataOffset);
    writeAllBytes(stream, fileHeader.constData(), fileHeader.size());
    writeDIB(stream, graphic);
}

DibFileWriter::DibFileWriter()
    : BmpFileWriter(QStringLiteral("TDIBFileFormatWriter"), QStringLiteral("dib"), false)
{
}

void registerBmpFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<BmpFileReader>());
    registry.addReader(std::make_unique<DibFileReader>());
    registry.addReader(std::make_unique<RleFileReader>());
    registry.addWriter(std::make_unique<BmpFileWriter>());
    registry.addWriter(std::make_unique<DibFileWriter>());
    // The default writer is an instance of its own, as a unique_ptr cannot also stay in the writer
    // list.
    registry.setDefaultBMPWriter(std::make_unique<BmpFileWriter>());
}

} // namespace quiv

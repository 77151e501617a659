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

[[noreturn]] void refuse(PGMsg message, const char* field)
{
    throw EPGBMPFileFormatReader(QStringLiteral("BMP: ") + pgMessage(message, QString::fromLatin1(field)));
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
    const QByteArray size = stream.peek(4);
    if (size.size() < 4)
        raiseBMPUnexpectedEnd();
    ByteReader sizeReader(std::span(reinterpret_cast<const std::uint8_t*>(size.constData()), 4),
                          raiseBMPUnexpectedEnd);
    start.headerSize = sizeReader.u32le();
    if (!isReadableDIBHeaderSize(start.headerSize))
        refuse(PGMsg::InvalidSizeOf, "BitmapInfoHeader/BitmapCoreHeader");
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

TBMPFileFormatReader::TBMPFileFormatReader()
    : TBMPFileFormatReader(QStringLiteral("TBMPFileFormatReader"), QStringLiteral("bmp"))
{
}

TBMPFileFormatReader::TBMPFileFormatReader(QString className, QString extension)
    : TFileFormatReader(std::move(className), std::move(extension), QStringLiteral("Bitmap"), true)
{
}

bool TBMPFileFormatReader::CheckSignature(const Header& header) const noexcept
{
    return header[0] == 'B' && header[1] == 'M';
}

void TBMPFileFormatReader::Read(QIODevice& stream, TPixelGraphic& graphic, int index) const
{
    if (index != 0)
        refuse(PGMsg::FieldInvalid, "Index");
    const BmpFileStart start = readFileStart(stream);
    readDIB(stream, graphic, static_cast<int>(start.headerSize),
            std::int64_t(start.pixelDataOffset) - FileHeaderSize);
}

void TBMPFileFormatReader::ReadInfo(QIODevice& stream, int index, TImageInfo& info) const
{
    TFileFormatReader::ReadInfo(stream, index, info);
    if (index != 0)
        refuse(PGMsg::InvalidValueFor, "Index");
    const BmpFileStart start = readFileStart(stream);
    ByteReader in(stream, raiseBMPUnexpectedEnd);
    const bool core = start.headerSize == DIBCoreHeaderSize;
    info.SubFormat = core ? QStringLiteral("OS/2") : QStringLiteral("Windows");
    const TDIBHeader header = readDIBHeader(in, static_cast<int>(start.headerSize));
    info.Width = static_cast<int>(header.width);
    info.Height = static_cast<int>(header.height);
    info.BitCount = header.bitCount;
    if (!core) {
        info.SubFormat += compressionSuffix(header.compression);
        if (header.height < 0)
            info.SubFormat += QStringLiteral(", Top-Down");
    }
    info.Colors = colorsText(header.bitCount);
}

TDIBFileFormatReader::TDIBFileFormatReader()
    : TBMPFileFormatReader(QStringLiteral("TDIBFileFormatReader"), QStringLiteral("dib"))
{
}

TRLEFileFormatReader::TRLEFileFormatReader()
    : TBMPFileFormatReader(QStringLiteral("TRLEFileFormatReader"), QStringLiteral("rle"))
{
}

TBMPFileFormatWriter::TBMPFileFormatWriter()
    : TBMPFileFormatWriter(QStringLiteral("TBMPFileFormatWriter"), QStringLiteral("bmp"), true)
{
}

TBMPFileFormatWriter::TBMPFileFormatWriter(QString className, QString extension, bool listed)
    : TFileFormatWriter(std::move(className), std::move(extension), QStringLiteral("Bitmap"), listed,
                        AllSaveColorResolutions)
{
}

void TBMPFileFormatWriter::Write(QIODevice& stream, const TPixelGraphic& graphic) const
{
    checkWritablePalette(graphic);
    const std::uint32_t dataOffset = FileHeaderSize + DIBInfoHeaderSize + 4 * graphic.GetPaletteCount();
    QByteArray fileHeader("BM");
    appendU32le(fileHeader, dataOffset + static_cast<std::uint32_t>(graphic.GetImageSize()));
    appendU16le(fileHeader, 0);
    appendU16le(fileHeader, 0);
    appendU32le(fileHeader, dataOffset);
    writeAllBytes(stream, fileHeader.constData(), fileHeader.size());
    writeDIB(stream, graphic);
}

TDIBFileFormatWriter::TDIBFileFormatWriter()
    : TBMPFileFormatWriter(QStringLiteral("TDIBFileFormatWriter"), QStringLiteral("dib"), false)
{
}

void registerBmpFormat(TFileFormatRegistry& registry)
{
    registry.addReader(std::make_unique<TBMPFileFormatReader>());
    registry.addReader(std::make_unique<TDIBFileFormatReader>());
    registry.addReader(std::make_unique<TRLEFileFormatReader>());
    registry.addWriter(std::make_unique<TBMPFileFormatWriter>());
    registry.addWriter(std::make_unique<TDIBFileFormatWriter>());
    registry.setDefaultBMPWriter(std::make_unique<TBMPFileFormatWriter>());
}

} // namespace quiv

/*
 * Writes a picture to a stream as a device-independent bitmap: info header, palette and then the
 * pixel bytes, with no file header in front. Header and palette are gathered in memory and go out
 * in one write; the pixels follow straight from the image's own buffer. The palette check runs
 * before the first write, so a refused picture leaves the stream untouched.
 */
#include "imaging/DIBBody.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"

#include <QIODevice>

namespace quiv {

void appendU16le(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void appendU32le(QByteArray& out, std::uint32_t value)
{
    // The low half goes first, so 0x00012345 comes out as the bytes 45 23 01 00.
    appendU16le(out, value & 0xFFFF);
    appendU16le(out, value >> 16);
}

void checkWritablePalette(const PixelGraphic& image)
{
    if (image.GetColorResolution() != ColorResolution::Bits24 && image.GetPaletteCount() == 0)
        throw NoPaletteError(lookUpMessage(ImagingMessage::NoPalette));
}

void writeAllBytes(QIODevice& stream, const char* data, std::int64_t size)
{
    // A size of zero writes nothing and succeeds. A short write counts as failure, and what had
    // already gone out stays in the stream.
    if (size > 0 && stream.write(data, size) != size)
        throw PixelGraphicError(QStringLiteral("Stream write error"));
}

void writeDIB(QIODevice& stream, const PixelGraphic& image)
{
    checkWritablePalette(image);
    QByteArray head;
    appendU32le(head, DIBInfoHeaderSize);
    appendU32le(head, static_cast<std::uint32_t>(image.GetWidth()));
    appendU32le(head, static_cast<std::uint32_t>(image.GetHeight()));
    appendU16le(head, 1);
    appendU16le(head, static_cast<std::uint32_t>(image.GetBitCount()));
    appendU32le(head, DIBCompressionNone);
    appendU32le(head, static_cast<std::uint32_t>(image.GetImageSize()));
    appendU32le(head, 0);
    appendU32le(head, 0);
    appendU32le(head, static_cast<std::uint32_t>(image.GetPaletteCount()));
    appendU32le(head, 0);
    // Each entry takes four bytes: blue, green, red and a zero.
    for (const Color color : image.GetPaletteEntries()) {
        head.append(static_cast<char>(colorBlue(color)));
        head.append(static_cast<char>(colorGreen(color)));
        head.append(static_cast<char>(colorRed(color)));
        head.append('\0');
    }
    writeAllBytes(stream, head.constData(), head.size());
    writeAllBytes(stream, reinterpret_cast<const char*>(image.GetBits()), image.GetImageSize());
}

void PixelGraphic::WriteDIB(QIODevice& stream)
{
    writeDIB(stream, *this);
}

} // namespace quiv

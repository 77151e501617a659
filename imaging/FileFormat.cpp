/*
 * Stores what the registry needs to know about a codec and supplies the base behaviour of readers
 * and writers. A derived codec overrides the operations it supports; the others do nothing,
 * without reporting an error.
 */
#include "imaging/FileFormat.h"

namespace quiv {

// The extension is stored in lower case because the registry lowers the wanted extension and then
// compares for equality.
FileFormatCodec::FileFormatCodec(QString className, QString extension,
                                                 QString description, bool listed)
    : className_(std::move(className)), extension_(extension.toLower()),
      description_(std::move(description)), listed_(listed)
{
}

FileFormatReader::FileFormatReader(QString className, QString extension, QString description,
                                     bool hasSignature)
    : FileFormatCodec(std::move(className), std::move(extension), std::move(description)),
      hasSignature_(hasSignature)
{
}

// A reader that sets hasSignature but keeps this version is never chosen by findReader, though
// extensionFallback can still return it.
bool FileFormatReader::CheckSignature(const Header&) const noexcept
{
    return false;
}

void FileFormatReader::Read(QIODevice&, PixelGraphic&, int) const
{
}

void FileFormatReader::ReadInfo(QIODevice&, int, ImageInfo& info) const
{
    info.SubFormat.clear();
    info.Details.clear();
    info.Colors.clear();
    info.Width = 0;
    info.Height = 0;
    info.BitCount = 0;
    // One image is assumed until a codec that calls this first sets another count.
    info.ImageCount = 1;
}

FileFormatWriter::FileFormatWriter(QString className, QString extension, QString description,
                                     bool listed, SaveColorResolutions canWriteResolutions,
                                     bool multiImage)
    : FileFormatCodec(std::move(className), std::move(extension), std::move(description),
                              listed),
      multiImage_(multiImage), canWriteResolutions_(canWriteResolutions)
{
}

void FileFormatWriter::Write(QIODevice&, const PixelGraphic&) const
{
}

void FileFormatWriter::BeginWrite(QIODevice&)
{
}

void FileFormatWriter::WriteImage(QIODevice&, const PixelGraphic&)
{
}

void FileFormatWriter::EndWrite(QIODevice&)
{
}

} // namespace quiv

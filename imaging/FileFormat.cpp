/*
 * Supplies the neutral base behaviour of the codecs: constructors that store the properties, and
 * virtual methods that recognise, read and write nothing until a codec overrides them.
 */
#include "imaging/FileFormat.h"

namespace quiv {

// Only the extension is lowered here; the registry lowers the wanted extension and then compares
// the two exactly.
TFileFormatReaderWriter::TFileFormatReaderWriter(QString className, QString extension,
                                                 QString description, bool listed)
    : className_(std::move(className)), extension_(extension.toLower()),
      description_(std::move(description)), listed_(listed)
{
}

TFileFormatReader::TFileFormatReader(QString className, QString extension, QString description,
                                     bool hasSignature)
    : TFileFormatReaderWriter(std::move(className), std::move(extension), std::move(description)),
      hasSignature_(hasSignature)
{
}

// A reader created with hasSignature set must override this, or findReader can't find it: its
// extension pass skips such readers.
bool TFileFormatReader::CheckSignature(const Header&) const noexcept
{
    return false;
}

void TFileFormatReader::Read(QIODevice&, TPixelGraphic&, int) const
{
}

void TFileFormatReader::ReadInfo(QIODevice&, int, TImageInfo& info) const
{
    // FormatName is not touched because the registry fills it in just before calling ReadInfo.
    info.SubFormat.clear();
    info.Details.clear();
    info.Colors.clear();
    info.Width = 0;
    info.Height = 0;
    info.BitCount = 0;
    info.ImageCount = 1;
}

TFileFormatWriter::TFileFormatWriter(QString className, QString extension, QString description,
                                     bool listed, TSaveColorResolutions canWriteResolutions,
                                     bool multiImage)
    : TFileFormatReaderWriter(std::move(className), std::move(extension), std::move(description),
                              listed),
      multiImage_(multiImage), canWriteResolutions_(canWriteResolutions)
{
}

void TFileFormatWriter::Write(QIODevice&, const TPixelGraphic&) const
{
}

void TFileFormatWriter::BeginWrite(QIODevice&)
{
}

void TFileFormatWriter::WriteImage(QIODevice&, const TPixelGraphic&)
{
}

void TFileFormatWriter::EndWrite(QIODevice&)
{
}

} // namespace quiv

#pragma once

#include "imaging/FileFormat.h"

#include <cstdint>

namespace quiv {

// Tagged Image File Format with our own directory parser: one image directory
// by index, strips uncompressed or PackBits, 1, 4 and 8-bit grey or palette,
// 24-bit RGB, 32-bit RGB with an extra sample and 32-bit CMYK.
class TTIFFileFormatReader : public TFileFormatReader {
public:
    TTIFFileFormatReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, TPixelGraphic& graphic, int index) const override;
    // ImageCount is the number of directories (1 unless PGTIFFReadAllIFDs is set).
    void ReadInfo(QIODevice& stream, int index, TImageInfo& info) const override;

protected:
    TTIFFileFormatReader(QString className, QString extension);
};

// The same reader under "tiff".
class TTIFFFileFormatReader : public TTIFFileFormatReader {
public:
    TTIFFFileFormatReader();
};

// Where a multi-image file stands between BeginWrite and EndWrite. All offsets
// in the file count from fileStart.
struct TTIFFWriteState {
    std::int64_t fileStart = 0;
    // The position of the next-directory offset that the next directory is linked from.
    std::int64_t pendingLink = 0;
    bool bigEndian = false;
};

// Writes one directory per image, in either byte order, uncompressed or
// PackBits, as the PGTIFF* options say. The output stream must be seekable:
// offsets are written back once known.
class TTIFFileFormatWriter : public TFileFormatWriter {
public:
    TTIFFileFormatWriter();

    void Write(QIODevice& stream, const TPixelGraphic& graphic) const override;
    void BeginWrite(QIODevice& stream) override;
    void WriteImage(QIODevice& stream, const TPixelGraphic& graphic) override;
    void EndWrite(QIODevice& stream) override;

protected:
    TTIFFileFormatWriter(QString className, QString extension, bool listed);

private:
    TTIFFWriteState state_;
};

// The same writer under "tiff", not listed.
class TTIFFFileFormatWriter : public TTIFFileFormatWriter {
public:
    TTIFFFileFormatWriter();
};

} // namespace quiv

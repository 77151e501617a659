#pragma once

#include "imaging/FileFormat.h"

#include <cstdint>

namespace quiv {

// Tagged Image File Format with our own directory parser: one image directory
// by index, strips uncompressed or PackBits, 1, 4 and 8-bit grey or palette,
// 24-bit RGB, 32-bit RGB with an extra sample and 32-bit CMYK.
class TifFileReader : public FileFormatReader {
public:
    TifFileReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override;
    // ImageCount is the number of directories (1 unless PGTIFFReadAllIFDs is set).
    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override;

protected:
    TifFileReader(QString className, QString extension);
};

// The same reader under "tiff".
class TiffFileReader : public TifFileReader {
public:
    TiffFileReader();
};

// Where a multi-image file stands between BeginWrite and EndWrite. All offsets
// in the file count from fileStart.
struct TiffWriteState {
    std::int64_t fileStart = 0;
    // The position of the next-directory offset that the next directory is linked from.
    std::int64_t pendingLink = 0;
    bool bigEndian = false;
};

// Writes one directory per image, in either byte order, uncompressed or
// PackBits, as the PGTIFF* options say. The output stream must be seekable:
// offsets are written back once known.
class TifFileWriter : public FileFormatWriter {
public:
    TifFileWriter();

    void Write(QIODevice& stream, const PixelGraphic& graphic) const override;
    void BeginWrite(QIODevice& stream) override;
    void WriteImage(QIODevice& stream, const PixelGraphic& graphic) override;
    void EndWrite(QIODevice& stream) override;

protected:
    TifFileWriter(QString className, QString extension, bool listed);

private:
    TiffWriteState state_;
};

// The same writer under "tiff", not listed.
class TiffFileWriter : public TifFileWriter {
public:
    TiffFileWriter();
};

} // namespace quiv

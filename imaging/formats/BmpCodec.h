#pragma once

#include "imaging/FileFormat.h"

namespace quiv {

// Windows and OS/2 bitmap files: the 14-byte file header and the choice of the
// core or information header; the body is the image model's DIB reader.
class BmpFileReader : public FileFormatReader {
public:
    BmpFileReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override;
    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override;

protected:
    BmpFileReader(QString className, QString extension);
};

class DibFileReader : public BmpFileReader {
public:
    DibFileReader();
};

class RleFileReader : public BmpFileReader {
public:
    RleFileReader();
};

// Uncompressed Windows bitmap files in the image's own colour resolution.
class BmpFileWriter : public FileFormatWriter {
public:
    BmpFileWriter();

    void Write(QIODevice& stream, const PixelGraphic& graphic) const override;

protected:
    BmpFileWriter(QString className, QString extension, bool listed);
};

class DibFileWriter : public BmpFileWriter {
public:
    DibFileWriter();
};

} // namespace quiv

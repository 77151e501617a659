#pragma once

#include "imaging/FileFormat.h"

namespace quiv {

// JPEG files through libjpeg: grey files load as 8-bit images with the 256-grey
// palette, colour files as 24-bit images; CMYK and YCCK files are refused.
class TJPGFileFormatReader : public TFileFormatReader {
public:
    TJPGFileFormatReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, TPixelGraphic& graphic, int index) const override;
    void ReadInfo(QIODevice& stream, int index, TImageInfo& info) const override;

protected:
    TJPGFileFormatReader(QString className, QString extension);
};

class TJPEGFileFormatReader : public TJPGFileFormatReader {
public:
    TJPEGFileFormatReader();
};

class TJIFFileFormatReader : public TJPGFileFormatReader {
public:
    TJIFFileFormatReader();
};

// Writes 24-bit images and 8-bit images with the 256-grey palette with the
// quality, progressive and DCT options.
class TJPGFileFormatWriter : public TFileFormatWriter {
public:
    TJPGFileFormatWriter();

    void Write(QIODevice& stream, const TPixelGraphic& graphic) const override;

protected:
    TJPGFileFormatWriter(QString className, QString extension, bool listed);
};

class TJPEGFileFormatWriter : public TJPGFileFormatWriter {
public:
    TJPEGFileFormatWriter();
};

class TJIFFileFormatWriter : public TJPGFileFormatWriter {
public:
    TJIFFileFormatWriter();
};

} // namespace quiv

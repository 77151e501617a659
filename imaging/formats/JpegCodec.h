#pragma once

#include "imaging/FileFormat.h"

namespace quiv {

// JPEG files through libjpeg: grey files load as 8-bit images with the 256-grey
// palette, colour files as 24-bit images; CMYK and YCCK files are refused.
class JpgFileReader : public FileFormatReader {
public:
    JpgFileReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override;
    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override;

protected:
    JpgFileReader(QString className, QString extension);
};

class JpegFileReader : public JpgFileReader {
public:
    JpegFileReader();
};

class JifFileReader : public JpgFileReader {
public:
    JifFileReader();
};

// Writes 24-bit images and 8-bit images with the 256-grey palette with the
// quality, progressive and DCT options.
class JpgFileWriter : public FileFormatWriter {
public:
    JpgFileWriter();

    void Write(QIODevice& stream, const PixelGraphic& graphic) const override;

protected:
    JpgFileWriter(QString className, QString extension, bool listed);
};

class JpegFileWriter : public JpgFileWriter {
public:
    JpegFileWriter();
};

class JifFileWriter : public JpgFileWriter {
public:
    JifFileWriter();
};

} // namespace quiv

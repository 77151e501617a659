#pragma once

#include "imaging/FileFormat.h"

namespace quiv {

// Windows and OS/2 bitmap files: the 14-byte file header and the choice of the
// core or information header; the body is the image model's DIB reader.
class TBMPFileFormatReader : public TFileFormatReader {
public:
    TBMPFileFormatReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, TPixelGraphic& graphic, int index) const override;
    void ReadInfo(QIODevice& stream, int index, TImageInfo& info) const override;

protected:
    TBMPFileFormatReader(QString className, QString extension);
};

class TDIBFileFormatReader : public TBMPFileFormatReader {
public:
    TDIBFileFormatReader();
};

class TRLEFileFormatReader : public TBMPFileFormatReader {
public:
    TRLEFileFormatReader();
};

// Uncompressed Windows bitmap files in the image's own colour resolution.
class TBMPFileFormatWriter : public TFileFormatWriter {
public:
    TBMPFileFormatWriter();

    void Write(QIODevice& stream, const TPixelGraphic& graphic) const override;

protected:
    TBMPFileFormatWriter(QString className, QString extension, bool listed);
};

class TDIBFileFormatWriter : public TBMPFileFormatWriter {
public:
    TDIBFileFormatWriter();
};

} // namespace quiv

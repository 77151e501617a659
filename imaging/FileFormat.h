#pragma once

#include <QString>

#include <array>
#include <bitset>
#include <cstdint>

class QIODevice;

namespace quiv {

class PixelGraphic;

// Save colour-resolution codes: 0 black and white, 1 two colours, 2 16 shades of
// grey, 3 16 system colours, 4 16 colours, 5 256 shades of grey, 6 256 colours,
// 7 16.7 million colours. A set has bit n for code n.
using SaveColorResolution = std::uint8_t;
using SaveColorResolutions = std::bitset<8>;

inline constexpr SaveColorResolutions AllSaveColorResolutions{0xFF};

// What a file holds, as told without decoding the picture.
struct ImageInfo {
    QString FormatName;
    QString SubFormat;
    QString Details;
    int Width = 0;
    int Height = 0;
    QString Colors;
    int BitCount = 0;
    int ImageCount = 0;
};

// The common base of the format codecs: one object per registered extension.
// Codec objects are shared by all threads and keep their working state per call.
class FileFormatCodec {
public:
    FileFormatCodec(QString className, QString extension, QString description,
                            bool listed = true);
    virtual ~FileFormatCodec() = default;

    // Offered in the open and save dialogs' filters.
    bool Listed() const noexcept { return listed_; }
    // Lower case, without the dot ("bmp").
    const QString& Extension() const noexcept { return extension_; }
    // The format's name as shown to the user ("Bitmap").
    const QString& Description() const noexcept { return description_; }
    // The codec's class name ("BmpFileWriter"), used in messages.
    const QString& ClassName() const noexcept { return className_; }

private:
    QString className_;
    QString extension_;
    QString description_;
    bool listed_;
};

class FileFormatReader : public FileFormatCodec {
public:
    static constexpr int SignatureSize = 17;
    // The first 17 bytes of a stream; bytes beyond the end of a shorter stream are 0.
    using Header = std::array<std::uint8_t, SignatureSize>;

    FileFormatReader(QString className, QString extension, QString description,
                      bool hasSignature);

    // Found only by the signature test when set, only by the extension when clear.
    bool HasSignature() const noexcept { return hasSignature_; }

    // Only looks at the bytes; never throws. The base says no.
    virtual bool CheckSignature(const Header& header) const noexcept;
    // Decodes image number index (from 0) of the stream, positioned at the start
    // of the file, into graphic. The base does nothing.
    virtual void Read(QIODevice& stream, PixelGraphic& graphic, int index) const;
    // Reads the header of image index without decoding pixels. The base clears
    // SubFormat, Details and Colors, sets Width, Height and BitCount to 0 and
    // ImageCount to 1 (FormatName is left alone); every codec calls it first.
    // The caller puts the stream back afterwards (a sequential stream through a
    // QIODevice transaction), so a reader starts no transaction of its own.
    virtual void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const;

private:
    bool hasSignature_;
};

class FileFormatWriter : public FileFormatCodec {
public:
    FileFormatWriter(QString className, QString extension, QString description, bool listed,
                      SaveColorResolutions canWriteResolutions, bool multiImage = false);

    // Can put several images into one file through BeginWrite/WriteImage/EndWrite.
    bool MultiImage() const noexcept { return multiImage_; }
    SaveColorResolutions CanWriteResolutions() const noexcept { return canWriteResolutions_; }

    // Writes one image as a whole file. The base does nothing.
    virtual void Write(QIODevice& stream, const PixelGraphic& graphic) const;
    // A multi-image file; the writer keeps the file's state from BeginWrite to EndWrite.
    virtual void BeginWrite(QIODevice& stream);
    virtual void WriteImage(QIODevice& stream, const PixelGraphic& graphic);
    virtual void EndWrite(QIODevice& stream);

private:
    bool multiImage_;
    SaveColorResolutions canWriteResolutions_;
};

} // namespace quiv
